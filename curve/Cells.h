// SPDX-License-Identifier: MIT
#pragma once

// Which cell of the grid the curve's points make holds point k, and which
// point a cell holds: the curve of order N runs through the 2^N x 2^N cells
// of its square, one point to a cell. Cells are counted from the top left,
// from 0. The window draws the curve one way (point 0 in the top right
// cell, the last in the bottom right); a map may lay its cells another, as
// the maps people know are laid: a layout.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace curve {

// Orders up to this one convert: a point's index fits 64 bits.
inline constexpr int32_t LargestCellOrder = 31;

struct TCell {
    int64_t Column = 0;
    int64_t Row = 0;
    friend bool operator==(const TCell&, const TCell&) = default;
};

// How the points lie in the square. The three curves are one curve turned
// or mirrored, so that a coarser square's cells are a finer one's blocks.
enum class TLayout : uint8_t {
    Window,      // the window's curve: from the top right cell to the bottom right
    Classic,     // the classic address-space maps': from the top left to the top right
    Transposed,  // the classic with rows and columns swapped: top left to bottom left
    ZOrder,      // the Z-order (Morton) curve: rows and columns' bits interleaved
};

// The layouts by the names the command line and the settings give them.
struct TLayoutName {
    std::string_view Name;
    TLayout Layout;
};
inline constexpr TLayoutName LayoutNames[] = {
    {"window", TLayout::Window},
    {"classic", TLayout::Classic},
    {"transposed", TLayout::Transposed},
    {"z-order", TLayout::ZOrder},
};

constexpr std::optional<TLayout> LayoutNamed(std::string_view Name)
{
    for (const TLayoutName& Known : LayoutNames)
        if (Known.Name == Name)
            return Known.Layout;
    return std::nullopt;
}

constexpr std::string_view NameOf(TLayout Layout)
{
    for (const TLayoutName& Known : LayoutNames)
        if (Known.Layout == Layout)
            return Known.Name;
    return {};
}

namespace cells {

// The curve is worked out in a frame of its own, (x, y) from its start, in
// which its first quarter is at (0, 0), the second at (0, 1), the third at
// (1, 1) and the last at (1, 0), at every order. Each quarter is a smaller
// curve turned one of four ways, a state: bit 0 swaps x and y, bit 1 turns
// both over (1 - x, 1 - y); turns compose by exclusive or, and each is its
// own inverse. The window's cell is then column 2^N - 1 - y and row x, the
// classic layout's column x and row y, the transposed one's column y and
// row x.
constexpr std::array<uint8_t, 4> QuarterX{0, 0, 1, 1};
constexpr std::array<uint8_t, 4> QuarterY{0, 1, 1, 0};
constexpr std::array<uint8_t, 4> QuarterTurn{1, 0, 0, 3};

// A cell of a block of 16 x 16, by its row and column: R << 4 | C.
constexpr size_t BlockCells = 256;

// Four levels at a time, from cell to point: x's and y's four bits and a
// state to the index's eight bits, with the new state in the top bits.
// Then, for each Hilbert layout and state, and for the Z-order, where each
// cell of a block of 16 x 16 lies along the curve: a pattern.
inline constexpr size_t HilbertPatterns = 3 * 4;
inline constexpr size_t Patterns = HilbertPatterns + 1;
struct TTables {
    // From point to cell: by state and the index's byte, x's four bits in
    // bits 0 to 3, y's in bits 32 to 35, and the new state times 256.
    std::array<uint64_t, 4 * BlockCells> ToCell{};
    std::array<uint16_t, 4 * BlockCells> ToIndex{};  // by state, x << 4 | y
    std::array<uint8_t, Patterns * BlockCells> Pattern{};
};

// The Z-order's index of a cell of a block, its row's bits the odd ones.
constexpr uint8_t Interleaved(uint32_t Row, uint32_t Column)
{
    uint32_t Index = 0;
    for (uint32_t Bit = 0; Bit < 4; ++Bit)
        Index |= (Column >> Bit & 1) << (2 * Bit) | (Row >> Bit & 1) << (2 * Bit + 1);
    return static_cast<uint8_t>(Index);
}

constexpr TTables MakeTables()
{
    TTables Tables;
    for (uint32_t Start = 0; Start < 4; ++Start) {
        for (uint32_t Byte = 0; Byte < 256; ++Byte) {
            uint32_t State = Start, X = 0, Y = 0;
            for (int32_t Level = 3; Level >= 0; --Level) {
                const uint32_t Quarter = Byte >> (2 * Level) & 3;
                uint32_t Bx = QuarterX[Quarter], By = QuarterY[Quarter];
                if (State & 1) {
                    const uint32_t T = Bx;
                    Bx = By;
                    By = T;
                }
                if (State & 2) {
                    Bx ^= 1;
                    By ^= 1;
                }
                X |= Bx << Level;
                Y |= By << Level;
                State ^= QuarterTurn[Quarter];
            }
            Tables.ToCell[size_t{Start} * BlockCells + Byte] = uint64_t{Y} << 32 | State << 8 | X;
            Tables.ToIndex[size_t{Start} * BlockCells + (X << 4 | Y)] = static_cast<uint16_t>(State << 8 | Byte);
        }
    }
    for (uint32_t State = 0; State < 4; ++State)
        for (uint32_t R = 0; R < 16; ++R)
            for (uint32_t C = 0; C < 16; ++C) {
                const auto Of = [&](uint32_t X, uint32_t Y) {
                    return static_cast<uint8_t>(Tables.ToIndex[size_t{State} * BlockCells + (X << 4 | Y)]);
                };
                const size_t Cell = R << 4 | C;
                Tables.Pattern[(0 * 4 + State) * BlockCells + Cell] = Of(R, 15 - C);  // window
                Tables.Pattern[(1 * 4 + State) * BlockCells + Cell] = Of(C, R);       // classic
                Tables.Pattern[(2 * 4 + State) * BlockCells + Cell] = Of(R, C);       // transposed
            }
    for (uint32_t R = 0; R < 16; ++R)
        for (uint32_t C = 0; C < 16; ++C)
            Tables.Pattern[HilbertPatterns * BlockCells + (R << 4 | C)] = Interleaved(R, C);
    return Tables;
}

inline constexpr TTables Tables = MakeTables();

// Four levels at a time, the levels above the order, filled in to make whole
// groups of four, are first quarters: each swaps, so where there is an odd
// number of them, as at an odd order, they start swapped, to leave the
// order's own top level unturned.
constexpr uint32_t PaddedStart(int32_t Order) { return static_cast<uint32_t>(Order) & 1; }

// The even bits of V, packed into its low half, and the odd ones into its
// high half.
constexpr uint64_t Unshuffled(uint64_t V)
{
    uint64_t T = (V ^ (V >> 1)) & 0x2222222222222222u;
    V ^= T ^ (T << 1);
    T = (V ^ (V >> 2)) & 0x0c0c0c0c0c0c0c0cu;
    V ^= T ^ (T << 2);
    T = (V ^ (V >> 4)) & 0x00f000f000f000f0u;
    V ^= T ^ (T << 4);
    T = (V ^ (V >> 8)) & 0x0000ff000000ff00u;
    V ^= T ^ (T << 8);
    T = (V ^ (V >> 16)) & 0x00000000ffff0000u;
    V ^= T ^ (T << 16);
    return V;
}

// The inverse: the low half's bits to the even places, the high half's to
// the odd ones.
constexpr uint64_t Shuffled(uint64_t V)
{
    uint64_t T = (V ^ (V >> 16)) & 0x00000000ffff0000u;
    V ^= T ^ (T << 16);
    T = (V ^ (V >> 8)) & 0x0000ff000000ff00u;
    V ^= T ^ (T << 8);
    T = (V ^ (V >> 4)) & 0x00f000f000f000f0u;
    V ^= T ^ (T << 4);
    T = (V ^ (V >> 2)) & 0x0c0c0c0c0c0c0c0cu;
    V ^= T ^ (T << 2);
    T = (V ^ (V >> 1)) & 0x2222222222222222u;
    V ^= T ^ (T << 1);
    return V;
}

struct TFrame {
    uint64_t X = 0;
    uint64_t Y = 0;
};

// Point Index in the curve's frame, four levels at a time: x's bits gather
// in the low half of one word and y's in its high half.
constexpr TFrame FrameOf(uint64_t Index, int32_t Order)
{
    uint64_t State = PaddedStart(Order) << 8;
    uint64_t Both = 0;
    for (int32_t Shift = (Order + 3) / 4 * 8 - 8; Shift >= 0; Shift -= 8) {
        const uint64_t Entry = Tables.ToCell[State | (Index >> Shift & 0xff)];
        Both = Both << 4 | (Entry & 0x0000000f0000000fu);
        State = Entry & 0x300;
    }
    return {Both & 0xffffffffu, Both >> 32};
}

// The point at X, Y of the curve's frame: four levels at a time, each
// group's state from the group above.
constexpr uint64_t IndexInFrame(uint64_t X, uint64_t Y, int32_t Order)
{
    uint32_t State = PaddedStart(Order);
    uint64_t Index = 0;
    for (int32_t Shift = (Order + 3) / 4 * 4 - 4; Shift >= 0; Shift -= 4) {
        const uint32_t Entry
            = Tables.ToIndex[size_t{State} * BlockCells + ((X >> Shift & 0xf) << 4 | (Y >> Shift & 0xf))];
        Index = Index << 8 | (Entry & 0xff);
        State = Entry >> 8;
    }
    return Index;
}

}  // namespace cells

// The cell of point Index of the curve of Order (1 to LargestCellOrder),
// Index below 4^Order, as Layout lays it.
constexpr TCell CellOf(uint64_t Index, int32_t Order, TLayout Layout = TLayout::Window)
{
    if (Layout == TLayout::ZOrder) {
        const uint64_t Halves = cells::Unshuffled(Index);
        return {static_cast<int64_t>(Halves & 0xffffffffu), static_cast<int64_t>(Halves >> 32)};
    }
    const cells::TFrame Frame = cells::FrameOf(Index, Order);
    const auto X = static_cast<int64_t>(Frame.X), Y = static_cast<int64_t>(Frame.Y);
    switch (Layout) {
    case TLayout::Classic: return {X, Y};
    case TLayout::Transposed: return {Y, X};
    default: return {(int64_t{1} << Order) - 1 - Y, X};
    }
}

// The point of the curve of Order that lies in Cell, which must be in its
// square.
constexpr uint64_t IndexOf(TCell Cell, int32_t Order, TLayout Layout = TLayout::Window)
{
    const auto Column = static_cast<uint64_t>(Cell.Column), Row = static_cast<uint64_t>(Cell.Row);
    switch (Layout) {
    case TLayout::ZOrder: return cells::Shuffled(Row << 32 | Column);
    case TLayout::Classic: return cells::IndexInFrame(Column, Row, Order);
    case TLayout::Transposed: return cells::IndexInFrame(Row, Column, Order);
    default: return cells::IndexInFrame(Row, ((uint64_t{1} << Order) - 1) - Column, Order);
    }
}

// A block of 16 x 16 cells of the square of Order (4 or more), its rows and
// columns those of a cell's row and column but for their last four bits,
// holds the points First to First + 255, one a cell: the cell R rows and C
// columns into the block holds First + Offset(R, C). A picture of the cells
// is laid out a block at a time at the speed of its memory: one conversion
// of the upper levels and a pattern's entry a cell.
struct TBlock {
    uint64_t First = 0;
    const uint8_t* Pattern = nullptr;  // of the layout, and the block's state

    constexpr uint64_t Offset(uint64_t R, uint64_t C) const { return Pattern[R << 4 | C]; }
};

constexpr TBlock BlockAt(int64_t Row, int64_t Column, int32_t Order, TLayout Layout = TLayout::Window)
{
    const uint64_t Top = static_cast<uint64_t>(Row) >> 4, Left = static_cast<uint64_t>(Column) >> 4;
    if (Layout == TLayout::ZOrder)
        return {cells::Shuffled(Top << 32 | Left) << 8,
                &cells::Tables.Pattern[cells::HilbertPatterns * cells::BlockCells]};
    // The block's upper levels in the frame, a curve of Order - 4 whose
    // start the four levels below leave as it was.
    uint64_t X = Top, Y = Top;
    size_t Kind = 0;
    switch (Layout) {
    case TLayout::Classic:
        X = Left;
        Kind = 1;
        break;
    case TLayout::Transposed:
        Y = Left;
        Kind = 2;
        break;
    default: Y = (((uint64_t{1} << Order) - 1) >> 4) - Left; break;
    }
    uint32_t State = cells::PaddedStart(Order);
    uint64_t Upper = 0;
    for (int32_t Shift = (Order + 3) / 4 * 4 - 8; Shift >= 0; Shift -= 4) {
        const uint32_t Entry
            = cells::Tables.ToIndex[size_t{State} * cells::BlockCells + ((X >> Shift & 0xf) << 4 | (Y >> Shift & 0xf))];
        Upper = Upper << 8 | (Entry & 0xff);
        State = Entry >> 8;
    }
    return {Upper << 8, &cells::Tables.Pattern[(Kind * 4 + State) * cells::BlockCells]};
}

// The points of the cells of Row of the square of Order, column by column:
// Take(Column, Point) for each of its 2^Order cells.
template <class TTake>
inline void EachPointOfRow(int64_t Row, int32_t Order, TLayout Layout, TTake&& Take)
{
    const uint64_t Side = uint64_t{1} << Order;
    if (Order < 4) {
        for (uint64_t Column = 0; Column < Side; ++Column)
            Take(Column, IndexOf({static_cast<int64_t>(Column), Row}, Order, Layout));
        return;
    }
    const auto R = static_cast<uint64_t>(Row) & 0xf;
    for (uint64_t Column = 0; Column < Side; Column += 16) {
        const TBlock Block = BlockAt(Row, static_cast<int64_t>(Column), Order, Layout);
        for (uint64_t C = 0; C < 16; ++C)
            Take(Column + C, Block.First | Block.Offset(R, C));
    }
}

// The same into Points, which holds 2^Order of them.
inline void PointsOfRow(int64_t Row, int32_t Order, uint64_t* Points, TLayout Layout = TLayout::Window)
{
    EachPointOfRow(Row, Order, Layout, [Points](uint64_t Column, uint64_t Point) { Points[Column] = Point; });
}

// Where the points of a curve drawn on a window lie: Step pixels apart, the
// first of them (the top right cell's) at StartX, StartY.
struct TGrid {
    int64_t Step = 0;
    int64_t StartX = 0;
    int64_t StartY = 0;
    int32_t Order = 0;

    int64_t Side() const { return int64_t{1} << Order; }
    // The pixel of Cell's point.
    int64_t XOf(TCell Cell) const { return StartX - (Side() - 1 - Cell.Column) * Step; }
    int64_t YOf(TCell Cell) const { return StartY + Cell.Row * Step; }

    // The cell whose point lies nearest the pixel X, Y: beyond the square,
    // the nearest on its edge.
    TCell NearestCell(int64_t X, int64_t Y) const
    {
        const auto Nearest = [this](int64_t Distance) {
            return Distance <= 0 ? 0 : std::min(Side() - 1, (Distance + Step / 2) / Step);
        };
        return {Nearest(X - XOf({0, 0})), Nearest(Y - StartY)};
    }
};

// The grid of the curve a click draws in a client area ClientWidth x
// ClientHeight, as the click fits it: a step of half the width halved once
// an order, the start moved a half step right and up each time.
constexpr TGrid ClickGrid(int32_t ClientWidth, int32_t ClientHeight, int32_t Order)
{
    TGrid Grid{ClientWidth / 2, ClientWidth / 2, ClientHeight / 2, Order};
    for (int32_t Level = 0; Level < Order; ++Level) {
        Grid.Step /= 2;
        Grid.StartX += Grid.Step / 2;
        Grid.StartY -= Grid.Step / 2;
    }
    return Grid;
}

}  // namespace curve
