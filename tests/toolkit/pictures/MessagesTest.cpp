// SPDX-License-Identifier: MIT
#include "toolkit/pictures/Messages.h"

#include "runtime/Exception.h"
#include "runtime/StrToInt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Checks the texts shown to a user for errors and refused values. MessageForDisplay ends a message
// with a dot where its last character calls for one, Visibly spells out characters that cannot be
// seen, and StartupErrorText puts the exception's class, the module and the message into one text,
// with the same rule for the dot.
struct TMessageCase {
    const char* Name;
    std::string Message;
    const char* Shown;
};

class MessageForDisplay : public testing::TestWithParam<TMessageCase> {};

TEST_P(MessageForDisplay, AddsAFinalDotAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(toolkit::MessageForDisplay(runtime::Exception(GetParam().Message)), QString::fromUtf8(GetParam().Shown));
}

// The dot is 0x2E. Space (0x20), quote (0x27) and comma (0x2C) sort before it and get none, while
// the digit 3 (0x33), letters and the non-ASCII ö sort after it. An empty message has no last
// character and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageForDisplay,
    testing::Values(TMessageCase{"Letter", "'abc' is not a valid integer value", "'abc' is not a valid integer value."},
                    TMessageCase{"Digit", "the largest is 13", "the largest is 13."},
                    TMessageCase{"Dot", "done.", "done."}, TMessageCase{"Comma", "wait,", "wait,"},
                    TMessageCase{"Quote", "'5 '", "'5 '"}, TMessageCase{"Space", "end ", "end "},
                    TMessageCase{"Empty", "", ""}, TMessageCase{"NonAscii", "görbe ö", "görbe ö."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// What shows as nothing or as a space is written as its code, so that a
// refused value never looks right; every other character is itself.
TEST(Visibly, WritesInvisibleCharactersAsTheirCodes)
{
    // Line break and tab get their short escapes, the others four hexadecimal digits. The ordinary
    // space in the last case stays as it is, unlike the no-break spaces U+00A0 and U+202F.
    const struct {
        const char16_t* Text;
        const char* Shown;
    } Cases[] = {
        {u"10.0.0.1\u00A0", "10.0.0.1\\u00A0"}, {u"\uFEFF5", "\\uFEFF5"},  {u"a\u200Bb", "a\\u200Bb"},
        {u"1\u202F000", "1\\u202F000"},         {u"x\ny\tz", "x\\ny\\tz"}, {u"a b görbe", "a b görbe"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(toolkit::Visibly(QStringView(Case.Text).toString()), QString::fromUtf8(Case.Shown));
}

TEST(StartupErrorText, NamesTheClassModuleAndMessage)
{
    EXPECT_EQ(toolkit::StartupErrorText(runtime::EConvertError("bad"), "hilbert"),
              "Exception runtime::EConvertError in module hilbert at 00000000.\nbad.");
    EXPECT_EQ(toolkit::StartupErrorText(std::runtime_error("done."), "hilbert"),
              "Exception std::runtime_error in module hilbert at 00000000.\ndone.");
    // With an empty message the text ends at the line break, without a dot.
    EXPECT_EQ(toolkit::StartupErrorText(std::runtime_error(""), "m"),
              "Exception std::runtime_error in module m at 00000000.\n");
}

}  // namespace
