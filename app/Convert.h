// SPDX-License-Identifier: MIT
#pragma once

// Points of the curve to cells and back, one value or a line of standard
// input at a time.

#include "app/CommandLine.h"
#include "curve/Cells.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>

namespace app {

// The largest order of a conversion: a script's numbering for any data it
// lays out.
inline constexpr int32_t LargestConvertOrder = 16;

// "37" or "0x25", a point of the curve of Order; the problem with it, if any.
std::function<QString()> ReadIndex(std::string_view Text, int32_t Order, uint64_t& Index);

// "12,5", a cell of the curve of Order's square; the problem with it, if any.
std::function<QString()> ReadCell(std::string_view Text, int32_t Order, curve::TCell& Cell);

// Converts as Convert asks and prints the answers; the exit code: 0,
// UsageError for a line of standard input that is not a value (said with
// its number, after the answers before it), or 1 where the answers could
// not be written.
int Converted(const TConvert& Convert);

}  // namespace app
