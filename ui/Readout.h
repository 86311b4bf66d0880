// SPDX-License-Identifier: MIT
#pragma once

// What the readout says of a point of the curve or a cell of a map, a fact a
// line, in the user's language. No widget: the window shows it beside the
// pointer or the mark, and a screen reader hears it.

#include "maps/DataMap.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// A count as the user's locale writes it: "1,023", in Hungarian with a
// no-break space between the groups.
QString Count(uint64_t N);

// Point Index of the curve of Order: its place along the curve, the
// quadrants it lies in (the index in base 4, largest first) and its cell,
// as Layout lays it.
QStringList PointReadout(uint64_t Index, int32_t Order, curve::TLayout Layout = curve::TLayout::Window);

// The same of a curve drawn as far as segment Shown: a point not reached
// yet says so, as a play draws.
QStringList CurveReadout(uint64_t Index, int32_t Order, int64_t Shown);

// Up to Count bytes of the mapped file from Offset, or none.
using TBytesAt = std::function<std::string(uint64_t Offset, size_t Count)>;

// How many of a cell's bytes a byte map's readout shows.
inline constexpr size_t ShownBytes = 8;

// Cell Index of the map Cells, and what it holds: its bytes' offsets and a
// byte map's first bytes (from BytesAt), its entropy, its values and their
// mean, or its block of addresses and how many of the list fall in it.
QStringList MapReadout(const maps::TCells& Cells, uint64_t Index, const TBytesAt& BytesAt);

}  // namespace ui
