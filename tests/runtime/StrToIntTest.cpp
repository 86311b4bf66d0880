// SPDX-License-Identifier: MIT
#include "runtime/StrToInt.h"

#include "runtime/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs two tables of texts through StrToInt: those it must accept, each with its value, and those
// it must refuse with an EConvertError that quotes the text unchanged. A new case is one more row
// in the right table, and its Name becomes part of the test's name, so it must be unique there and
// plain letters, digits or underscores.
struct TAccepted {
    const char* Name;
    std::string Text;
    int32_t Value;
};

class StrToIntAccepts : public testing::TestWithParam<TAccepted> {};

TEST_P(StrToIntAccepts, Value) { EXPECT_EQ(runtime::StrToInt(GetParam().Text), GetParam().Value); }

// Leading spaces are skipped, and a sign may stand before decimal digits. Hexadecimal is read as a
// 32-bit pattern, so $80000000 is INT32_MIN and $FFFFFFFF is -1, though decimal 2147483648 is
// refused. Leading zeros do not count towards the size: $000000000001 has twelve digits and is 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntAccepts,
    testing::Values(TAccepted{"Plain", "5", 5}, TAccepted{"LeadingSpaces", "   5", 5}, TAccepted{"Plus", "+5", 5},
                    TAccepted{"Minus", "-3", -3}, TAccepted{"MinusZero", "-0", 0}, TAccepted{"LeadingZeros", "007", 7},
                    TAccepted{"ManyLeadingZeros", "000000000000000000000000012", 12}, TAccepted{"Dollar", "$A", 10},
                    TAccepted{"LowerX", "x0A", 10}, TAccepted{"UpperX", "XfF", 255}, TAccepted{"ZeroX", "0xa", 10},
                    TAccepted{"ZeroUpperX", "0X1f", 31}, TAccepted{"SpacesBeforeHex", "  $10", 16},
                    TAccepted{"Largest", "2147483647", 2147483647}, TAccepted{"Smallest", "-2147483648", INT32_MIN},
                    TAccepted{"AllOnes", "$FFFFFFFF", -1}, TAccepted{"TopBit", "$80000000", INT32_MIN},
                    TAccepted{"HexLeadingZerosAreNotSignificant", "$000000000001", 1}, TAccepted{"ZeroAlone", "0", 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TRejected {
    const char* Name;
    std::string Text;
};

class StrToIntRejects : public testing::TestWithParam<TRejected> {};

// FAIL records the failure and returns from the test. An exception of another type is not caught
// here, and GoogleTest reports it as a failure.
TEST_P(StrToIntRejects, WithTheTextAsTyped)
{
    const std::string& Text = GetParam().Text;
    try {
        runtime::StrToInt(Text);
        FAIL() << "accepted";
    } catch (const runtime::EConvertError& E) {
        EXPECT_EQ(E.Message(), "'" + Text + "' is not a valid integer value");
    }
}

// The limits are tried one step outside: 2147483648, -2147483649, and $100000000, which needs 33
// bits. Spaces are refused after the number or its sign, and signs before a hexadecimal prefix.
// Digits and spaces outside ASCII are given as UTF-8 bytes. Two literals are split before their 5
// because a hex escape would otherwise take it in as another digit. The NUL case gives its length
// so that the NUL stays in the string.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntRejects,
    testing::Values(TRejected{"Empty", ""}, TRejected{"Spaces", "   "}, TRejected{"TrailingSpace", "5 "},
                    TRejected{"SpaceAfterSign", "- 5"}, TRejected{"SignBeforeHex", "-$5"},
                    TRejected{"PlusBeforeHex", "+0x5"}, TRejected{"Letters", "abc"}, TRejected{"TrailingLetter", "5a"},
                    TRejected{"SignAlone", "-"}, TRejected{"PrefixAlone", "$"}, TRejected{"ZeroXAlone", "0x"},
                    TRejected{"DoubleSign", "--5"}, TRejected{"Tab", "\t5"}, TRejected{"TooLarge", "2147483648"},
                    TRejected{"TooSmall", "-2147483649"}, TRejected{"Huge", "99999999999999999999999999"},
                    TRejected{"NineHexDigits", "$100000000"}, TRejected{"Decimal", "1.5"}, TRejected{"Exponent", "1e3"},
                    TRejected{"ArabicIndicDigit", "\xD9\xA5"}, TRejected{"FullWidthDigit", "\xEF\xBC\x95"},
                    TRejected{"NulInside", std::string("5\0", 2)},
                    TRejected{"RightToLeftMark", "\xE2\x80\x8F"
                                                 "5"},
                    TRejected{"Emoji", "\xF0\x9F\x98\x80"}, TRejected{"DevanagariDigit", "\xE0\xA5\xAB"},
                    TRejected{"NonBreakingSpace", "\xC2\xA0"
                                                  "5"},
                    TRejected{"HexInDecimal", "0x5g"}, TRejected{"DollarLowerX", "$x5"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
