// SPDX-License-Identifier: MIT
#pragma once

// The lines of an address list as most lines are, an address alone, read
// many at a time with the processor's vector instructions, where it has
// them; every other line, and every line where it has none, is read as a
// line of the list always is, to the same address.

#include <cstddef>
#include <cstdint>

namespace maps {

// A line is read from the 16 bytes at its start, which must all be there.
inline constexpr size_t QuickSpan = 16;

struct TQuickLines {
    size_t Bytes = 0;  // what the lines take, with their newlines
    size_t Lines = 0;  // the addresses read, one a line
};

// Reads, from At on, while at least QuickSpan of its Size bytes are left,
// lines that are an address of four parts of one to three digits and a
// newline (no block, comment, space or carriage return): each line's
// address into Into, up to Most of them. Stops at the first other line.
TQuickLines QuickAddresses(const char* At, size_t Size, uint32_t* Into, size_t Most);

// Whether QuickAddresses reads any line on this processor and build.
bool QuickAddressesRead();

}  // namespace maps
