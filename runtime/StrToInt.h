// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/Exception.h"

#include <cstdint>
#include <string_view>

namespace runtime {

// A text that is not an integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Converts an order text to a 32-bit signed integer. Accepted: leading
// spaces, then a decimal number with an optional sign, or an unsigned
// hexadecimal number after "$", "x", "X", "0x" or "0X" of at most eight
// significant digits, taken as a two's-complement pattern. Nothing may follow.
// Anything else throws EConvertError naming the text as typed.
int32_t StrToInt(std::string_view Text);

}  // namespace runtime
