// SPDX-License-Identifier: MIT
#pragma once

// A whole number as people type an offset, an index or a count: decimal
// digits, or hexadecimal after "0x" or "0X", as readelf, xxd and debuggers
// print offsets. Nothing else: no sign, no blank, no separator.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace runtime {

inline std::optional<uint64_t> WholeNumber(std::string_view Text)
{
    int Base = 10;
    if (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
        Text.remove_prefix(2);
        Base = 16;
    }
    uint64_t Value = 0;
    // from_chars alone would take a minus sign, and "0x" with no digits as 0.
    if (Text.empty() || Text.front() == '-' || Text.front() == '+')
        return std::nullopt;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, Base);
    if (Error != std::errc() || End != Text.data() + Text.size())
        return std::nullopt;
    return Value;
}

}  // namespace runtime
