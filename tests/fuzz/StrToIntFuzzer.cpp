// SPDX-License-Identifier: MIT
// Fuzzes the order text conversion against a decoder of its own, written
// differently: a regular grammar and arithmetic on digit strings of any length.
// Every accepted value must also come back from each of its written forms.
#include "runtime/StrToInt.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

namespace {

// Aborting is what makes the fuzzer stop and keep the input; a plain return would let the run go
// on.
void Check(bool Holds, const char* What, const std::string& Text)
{
    if (Holds)
        return;
    std::fprintf(stderr, "%s for a text of %zu bytes\n", What, Text.size());
    std::abort();
}

std::string WithoutLeadingZeros(const std::string& Digits)
{
    const auto First = Digits.find_first_not_of('0');
    // A text of zeros only keeps one digit, so the result is never empty and std::stoll has
    // something to read.
    return First == std::string::npos ? "0" : Digits.substr(First);
}

// Compares two decimal digit strings without leading zeros as numbers.
int CompareDecimal(const std::string& A, const std::string& B)
{
    // Without leading zeros the longer number is the greater, so "99" comes before "100"; at equal
    // lengths the order of the characters is the order of the values.
    if (A.size() != B.size())
        return A.size() < B.size() ? -1 : 1;
    return A.compare(B) < 0 ? -1 : A.compare(B) > 0 ? 1 : 0;
}

std::optional<int64_t> Reference(const std::string& Text)
{
    // Only spaces may lead, nothing may follow the digits, and a sign goes with decimal digits
    // only. The two patterns share no text, as hexadecimal needs a prefix.
    static const std::regex Decimal("^ *([+-]?)([0-9]+)$");
    static const std::regex Hex("^ *(?:\\$|x|X|0x|0X)([0-9A-Fa-f]+)$");
    std::smatch M;
    if (std::regex_match(Text, M, Decimal)) {
        const bool Negative = M[1] == "-";
        const std::string Digits = WithoutLeadingZeros(M[2]);
        // The range is checked on the digits, before std::stoll, which throws on numbers too long
        // for it. The negative side reaches one further.
        if (CompareDecimal(Digits, Negative ? "2147483648" : "2147483647") > 0)
            return std::nullopt;
        const int64_t Magnitude = std::stoll(Digits);
        return Negative ? -Magnitude : Magnitude;
    }
    if (std::regex_match(Text, M, Hex)) {
        const std::string Digits = WithoutLeadingZeros(M[1]);
        // Eight hexadecimal digits fill 32 bits; zeros in front do not count.
        if (Digits.size() > 8)
            return std::nullopt;
        const int64_t Pattern = std::stoll(Digits, nullptr, 16);
        // The digits are a 32-bit two's complement pattern: 7FFFFFFF stays positive, while
        // FFFFFFFF is 4294967295 - 4294967296 = -1.
        return Pattern >= (int64_t{1} << 31) ? Pattern - (int64_t{1} << 32) : Pattern;
    }
    return std::nullopt;
}

void CheckRoundTrips(int32_t Value)
{
    const auto Pattern = static_cast<uint32_t>(Value);
    char Hex[16];
    std::snprintf(Hex, sizeof Hex, "%X", Pattern);
    char LowerHex[16];
    std::snprintf(LowerHex, sizeof LowerHex, "%x", Pattern);
    const std::string Dec = std::to_string(Value);
    // Negative values take their hexadecimal forms from the unsigned pattern, so -1 is also
    // "$FFFFFFFF". The last form runs past eight digits without changing the value.
    std::string Forms[] = {Dec,
                           "   " + Dec,
                           std::string("$") + Hex,
                           std::string("x") + LowerHex,
                           std::string("X") + Hex,
                           std::string("0x") + LowerHex,
                           std::string("0X") + Hex,
                           std::string("$000000000") + Hex};
    for (const std::string& Form : Forms)
        Check(runtime::StrToInt(Form) == Value, "a written form does not come back", Form);
    if (Value >= 0) {
        Check(runtime::StrToInt("+" + Dec) == Value, "a signed form does not come back", Dec);
        Check(runtime::StrToInt("000" + Dec) == Value, "leading zeros change the value", Dec);
    } else {
        // The minus is cut from the text so that the zeros stand between sign and digits: -5
        // becomes "-0005".
        Check(runtime::StrToInt("-000" + Dec.substr(1)) == Value, "leading zeros change the value", Dec);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // Built from pointer and length, so zero bytes in the input stay part of the text.
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    const std::optional<int64_t> Expected = Reference(Text);
    try {
        const int32_t Value = runtime::StrToInt(Text);
        // Must come before the comparison below, which reads the optional's value.
        Check(Expected.has_value(), "accepted a text the grammar refuses", Text);
        Check(*Expected == Value, "converted to another value", Text);
        CheckRoundTrips(Value);
    } catch (const runtime::EConvertError& E) {
        // Only this exception counts as a refusal; another type would leave the function and end
        // the run.
        Check(!Expected.has_value(), "refused a text the grammar accepts", Text);
        Check(E.Message() == "'" + Text + "' is not a valid integer value", "the message is not exact", Text);
    }
    return 0;
}
