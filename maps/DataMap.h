// SPDX-License-Identifier: MIT
#pragma once

// Data laid along the curve: the bytes of a file, a list of IPv4 addresses or
// a column of numbers, one cell of the curve's grid for each share of it, in
// the order of the curve's points. Cell k lies where the curve of the map's
// order, in the map's layout, has its point k: in the window's layout a map
// lies under the curve of that order drawn in the same orientation. No
// window is needed.

#include "curve/Cells.h"
#include "runtime/Exception.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace maps {

// What a map shows of its input.
enum class TKind {
    Bytes,    // what each cell's bytes are: zero, 0xFF, text, control, other
    Entropy,  // the Shannon entropy of the bytes around each cell
    Ipv4,     // how many of a list's addresses fall in each cell's block
    Numbers,  // the mean of each cell's values
};

// "bytes", "entropy", "ipv4", "numbers": the kinds by the names the command
// line gives them.
std::optional<TKind> KindNamed(std::string_view Name);

// The layout a map of Kind takes where none is asked for: an address map the
// classic one, which the published maps of the address space take, any
// other the window's.
curve::TLayout DefaultLayout(TKind Kind);

// What the bytes of a cell are, by the kind most of them have (ties to the
// first): the classes, in the order of the legend.
enum class TByteClass : uint8_t { Zero, Ones, Text, Control, Other };
inline constexpr int32_t ByteClasses = 5;
TByteClass ClassOf(uint8_t Byte);

// An input that cannot be mapped: unreadable, a folder, empty, cut short as
// it is read, too large to hold, or a line of a list that is not what the
// list holds. The message names the input.
class EMapError : public runtime::Exception {
public:
    using Exception::Exception;
};

// A reading stopped because it was asked to stop.
class EMapCancelled : public runtime::Exception {
public:
    using Exception::Exception;
};

// Orders a map is made at: from 1 to the largest whose square of cells
// leaves room beside it for the legend, in a picture at most 32767 pixels a
// side; without an order, the smallest whose cells hold one unit of the
// input each, at most DefaultLargestOrder.
inline constexpr int32_t LegendRoom = 400;
inline constexpr int32_t LargestSide = 32767;
inline constexpr int32_t DefaultLargestOrder = 12;
int32_t LargestOrder(int32_t CellPixels);

struct TMapOptions {
    TKind Kind = TKind::Bytes;
    std::optional<int32_t> Order;
    // Without an order, the largest chosen: a window's drawing area may
    // hold less than the default's.
    int32_t LargestDefault = DefaultLargestOrder;
    // Asked between chunks of the input; a stop requested ends the reading
    // with EMapCancelled.
    std::stop_token Stop;
    // Told, when given, how much of the input is read, from 0 to 1; where
    // its length is not known beforehand, only once it has ended.
    std::function<void(double Done)> Progress;
    // Told, when given, how many bytes of an input whose length is not
    // known beforehand (a pipe, a device) are held so far, while it lasts.
    std::function<void(uint64_t Bytes)> Collected;
    // Whether the cells keep what they hold besides their shades (the
    // addresses counted in each block, the values' means), for a readout.
    bool KeepValues = false;
    // The kind's default where none.
    std::optional<curve::TLayout> Layout;
};

// The cells of a map, each a shade: 0 where the cell has nothing (past the
// end of the input, or no address in its block), else 1 + the byte class,
// or 1 + the level on the kind's scale (0 to ScaleLevels - 1).
inline constexpr int32_t ScaleLevels = 64;
struct TCells {
    TKind Kind = TKind::Bytes;
    int32_t Order = 0;
    curve::TLayout Layout = curve::TLayout::Window;
    std::vector<uint8_t> Shades;  // by the curve's point, 4^Order of them
    // What was read: the bytes, the addresses of the list, the values.
    uint64_t Units = 0;
    // Whether the file grew while it was read: it is mapped as long as it
    // was when it was opened, its first bytes only.
    bool Grew = false;
    // How much of it a cell holds: bytes or values a cell (the last may
    // hold fewer), the addresses of a cell's block.
    uint64_t PerCell = 0;
    // The scale's ends: 0 and 8 bits a byte, 1 and the most addresses in a
    // block, the smallest and the largest value (of the cells' means).
    double Low = 0;
    double High = 0;
    // With KeepValues: each block's count of addresses, or each cell's mean,
    // by the curve's point (the means as far as there are values).
    std::vector<uint32_t> Counts;
    std::vector<double> Means;
};

// Reads Input ("-" for standard input) once, as a stream (a list of numbers
// twice, first to count its values), and lays it on the cells; throws
// EMapError for what cannot be mapped. An input whose length shows only at
// its end is held first, beyond a bound in a file without a name in
// $TMPDIR (or /tmp), which it never fills: it stops while HeldMargin(size of
// that file system) would still be free.
//
// A list may begin with a byte-order mark, and a number may be written with
// the decimal sign of the locale (a comma) as well as with a dot.
TCells ReadCells(const std::filesystem::path& Input, const TMapOptions& Options);

// The same for text or bytes held in memory, named Name in messages.
TCells CellsOf(std::string_view Data, std::string_view Name, const TMapOptions& Options);

// What an input held in a file leaves free of its file system, of Total
// bytes: a twentieth, and at least 64 MiB.
uint64_t HeldMargin(uint64_t Total);

// Up to Count bytes of the file at Path from Offset, for a readout: a regular
// file that can be read at once; nothing for anything else (a pipe waits).
std::string BytesAt(const std::filesystem::path& Path, uint64_t Offset, size_t Count);

}  // namespace maps
