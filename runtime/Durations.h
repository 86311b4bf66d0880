// SPDX-License-Identifier: MIT
#pragma once

// How long things last, with the unit in the type: the window's play counts
// in milliseconds, an animated picture in the hundredths of a second its
// file holds, and the command line in seconds. A duration given in one and
// read in another does not compile; std::chrono converts where it is exact.

#include <chrono>
#include <cstdint>
#include <ratio>

namespace runtime {

// A delay as an animated picture's file holds it.
using THundredths = std::chrono::duration<int32_t, std::centi>;

namespace literals {

// 250_cs is 250 hundredths of a second, as 250ms is milliseconds.
constexpr THundredths operator""_cs(unsigned long long Count) { return THundredths{static_cast<int32_t>(Count)}; }

}  // namespace literals

}  // namespace runtime
