// SPDX-License-Identifier: MIT
#pragma once

// What a map does many bytes at a time with the processor's vector
// instructions, where it has them: the lines of an address list as most
// lines are, an address alone, read many at once (every other line, and
// every line where it has none, is read as a line of the list always is,
// to the same address); and a written map's rows laid out a block of
// cells at a time (where it has none, a pixel at a time, the same).

#include "curve/Cells.h"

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

// Whether the vector instructions are used where the processor has them
// (they are unless told otherwise): both ways give the same cells and
// pixels, which the tests hold them to.
void UseVectors(bool Use);

// Rows From up to To (0 to 16) of Block, a block of 16 x 16 cells of a
// curve of order 4 or more, its shades at Shades in the curve's order, each
// laid in the ink Ink gives it (InkCount of them, below 16): each row's 16
// pixels from Into, Stride apart, half a byte a pixel, the left in the high
// half. False, with nothing laid, where the processor cannot or there are
// more than 16 inks.
bool QuickBlockRows(const curve::TBlock& Block, const uint8_t* Shades, const uint8_t* Ink, size_t InkCount,
                    int32_t From, int32_t To, uint8_t* Into, size_t Stride);

}  // namespace maps
