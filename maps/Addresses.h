// SPDX-License-Identifier: MIT
#pragma once

// An IPv4 address or block as a list gives it, and as Go to takes it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace maps {

// "a.b.c.d" or "a.b.c.d/n": the first address and the length of the block.
// A list has millions of lines whose parts have one to three digits each,
// as they come: the address is read a character at a time with no branch
// on what the character is, and checked once at its end.
inline std::optional<std::pair<uint32_t, int32_t>> Ipv4Block(std::string_view Text)
{
    int32_t Length = 32;
    if (const size_t Slash = Text.find('/'); Slash != std::string_view::npos) {
        const std::string_view Suffix = Text.substr(Slash + 1);
        if (Suffix.empty() || Suffix.size() > 2)
            return std::nullopt;
        Length = 0;
        for (const char C : Suffix) {
            if (C < '0' || C > '9')
                return std::nullopt;
            Length = Length * 10 + (C - '0');
        }
        if (Length > 32)
            return std::nullopt;
        Text = Text.substr(0, Slash);
    }
    uint32_t Address = 0, Part = 0, Digits = 0, Dots = 0;
    bool Wrong = Text.size() > 15;
    for (const char C : Text.substr(0, 15)) {
        const uint32_t Digit = static_cast<uint32_t>(static_cast<uint8_t>(C)) - '0';
        const bool IsDigit = Digit < 10;
        const bool IsDot = C == '.';
        // A dot ends a part of one to three digits, at most 255.
        Wrong |= !(IsDigit || IsDot) || (IsDot && (Digits == 0 || Part > 255)) || (IsDigit && Digits >= 3);
        Address = IsDot ? Address << 8 | Part : Address;
        Part = IsDigit ? Part * 10 + Digit : 0;
        Digits = IsDigit ? Digits + 1 : 0;
        Dots += IsDot;
    }
    if (Wrong || Dots != 3 || Digits == 0 || Part > 255)
        return std::nullopt;
    Address = Address << 8 | Part;
    // The block that holds the address, as the address-space tools read it.
    const uint32_t Mask = Length == 0 ? 0 : ~uint32_t{0} << (32 - Length);
    return std::pair{Address & Mask, Length};
}

// "a.b.c.d/n": the block of Length bits from First, as a list writes it.
inline std::string Ipv4BlockText(uint32_t First, int32_t Length)
{
    return std::to_string(First >> 24) + '.' + std::to_string(First >> 16 & 0xff) + '.'
           + std::to_string(First >> 8 & 0xff) + '.' + std::to_string(First & 0xff) + '/' + std::to_string(Length);
}

}  // namespace maps
