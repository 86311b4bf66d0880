// SPDX-License-Identifier: MIT
#include "runtime/StrToInt.h"

#include <optional>
#include <string>

namespace runtime {
namespace {

constexpr bool IsDigit(char C) { return C >= '0' && C <= '9'; }

constexpr std::optional<uint32_t> HexDigit(char C)
{
    if (IsDigit(C))
        return static_cast<uint32_t>(C - '0');
    if (C >= 'a' && C <= 'f')
        return static_cast<uint32_t>(C - 'a' + 10);
    if (C >= 'A' && C <= 'F')
        return static_cast<uint32_t>(C - 'A' + 10);
    return std::nullopt;
}

// Digits after a hexadecimal prefix: at most eight significant ones, so the
// value always fits an unsigned 32-bit pattern.
std::optional<uint32_t> ParseHex(std::string_view Digits)
{
    if (Digits.empty())
        return std::nullopt;
    uint32_t Value = 0;
    int Significant = 0;
    for (char C : Digits) {
        const auto D = HexDigit(C);
        if (!D)
            return std::nullopt;
        if (Value != 0 || *D != 0)
            ++Significant;
        if (Significant > 8)
            return std::nullopt;
        Value = (Value << 4) | *D;
    }
    return Value;
}

// Decimal digits as a magnitude, in 64 bits, capped just above 2^31 so that
// any number of digits stays defined.
std::optional<uint64_t> ParseDecimal(std::string_view Digits)
{
    if (Digits.empty())
        return std::nullopt;
    constexpr uint64_t Cap = uint64_t{1} << 32;
    uint64_t Value = 0;
    for (char C : Digits) {
        if (!IsDigit(C))
            return std::nullopt;
        Value = Value * 10 + static_cast<uint64_t>(C - '0');
        if (Value > Cap)
            Value = Cap;
    }
    return Value;
}

std::optional<int32_t> Parse(std::string_view S)
{
    while (!S.empty() && S.front() == ' ')
        S.remove_prefix(1);
    if (S.empty())
        return std::nullopt;

    for (std::string_view Prefix : {"0x", "0X", "$", "x", "X"}) {
        if (S.starts_with(Prefix)) {
            const auto Bits = ParseHex(S.substr(Prefix.size()));
            if (!Bits)
                return std::nullopt;
            // Since C++20 this conversion is modular: the pattern's top bit is the sign.
            return static_cast<int32_t>(*Bits);
        }
    }

    const bool Negative = S.front() == '-';
    if (S.front() == '+' || S.front() == '-')
        S.remove_prefix(1);
    const auto Magnitude = ParseDecimal(S);
    if (!Magnitude)
        return std::nullopt;
    const int64_t Value = Negative ? -static_cast<int64_t>(*Magnitude) : static_cast<int64_t>(*Magnitude);
    if (Value < INT32_MIN || Value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(Value);
}

}  // namespace

int32_t StrToInt(std::string_view Text)
{
    if (const auto Value = Parse(Text))
        return *Value;
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
}

}  // namespace runtime
