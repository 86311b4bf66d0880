// SPDX-License-Identifier: MIT
#pragma once

// Which cell of the grid the curve's points make holds point k, and which
// point a cell holds: the curve of order N runs through the 2^N x 2^N cells
// of its square, one point to a cell, in the orientation the window draws
// it. Cells are counted from the top left, from 0; point 0 is the curve's
// start, in the top right cell, and the last point lies in the bottom right.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace curve {

// Orders up to this one convert: a point's index fits 64 bits.
inline constexpr int32_t LargestCellOrder = 31;

struct TCell {
    int64_t Column = 0;
    int64_t Row = 0;
    friend bool operator==(const TCell&, const TCell&) = default;
};

namespace cells {

// The curve is worked out in a frame of its own, (x, y) from its start, in
// which its first quarter is at (0, 0), the second at (0, 1), the third at
// (1, 1) and the last at (1, 0); the window's cell is then column
// 2^N - 1 - y and row x. Each quarter is a smaller curve turned one of four
// ways, a state: bit 0 swaps x and y, bit 1 turns both over (1 - x, 1 - y);
// turns compose by exclusive or, and each is its own inverse.
constexpr std::array<uint8_t, 4> QuarterX{0, 0, 1, 1};
constexpr std::array<uint8_t, 4> QuarterY{0, 1, 1, 0};
constexpr std::array<uint8_t, 4> QuarterTurn{1, 0, 0, 3};

// Four levels at a time, through tables of a state and a byte: the index's
// eight bits to x's and y's four, and back. Each entry keeps the new state
// in its top bits.
struct TTables {
    std::array<uint16_t, size_t{4} * 256> ToCell{};   // x << 4 | y, state << 8
    std::array<uint16_t, size_t{4} * 256> ToIndex{};  // index byte, state << 8
};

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
            Tables.ToCell[size_t{Start} * 256 + Byte] = static_cast<uint16_t>(State << 8 | X << 4 | Y);
            Tables.ToIndex[size_t{Start} * 256 + (X << 4 | Y)] = static_cast<uint16_t>(State << 8 | Byte);
        }
    }
    return Tables;
}

inline constexpr TTables Tables = MakeTables();

// Levels above the order, filled in to make whole groups of four, are first
// quarters: each swaps, so an odd number of them leaves the start swapped.
constexpr uint32_t PaddedLevels(int32_t Order) { return static_cast<uint32_t>((4 - Order % 4) % 4); }

}  // namespace cells

// The cell of point Index of the curve of Order (1 to LargestCellOrder),
// Index below 4^Order.
constexpr TCell CellOf(uint64_t Index, int32_t Order)
{
    const uint32_t Padded = cells::PaddedLevels(Order);
    const int32_t Bytes = (Order + 3) / 4;
    uint32_t State = Padded & 1;
    uint64_t X = 0, Y = 0;
    for (int32_t K = Bytes - 1; K >= 0; --K) {
        const uint32_t Entry = cells::Tables.ToCell[size_t{State} * 256 + (Index >> (8 * K) & 0xff)];
        X = X << 4 | (Entry >> 4 & 0xf);
        Y = Y << 4 | (Entry & 0xf);
        State = Entry >> 8;
    }
    const uint64_t Last = (uint64_t{1} << Order) - 1;
    return {static_cast<int64_t>(Last - Y), static_cast<int64_t>(X)};
}

// A block of up to 16 x 16 cells of the square of Order, its rows and
// columns those of a cell's row and column but for their last four bits,
// holds the points First to First + 255 (all of them below order 4), one a
// cell: the cell R rows and C columns into the block holds First + Offset(R,
// C). A picture of the cells is laid out a block at a time at the speed of
// its memory: one conversion of the upper levels and a table's entry a cell.
struct TBlock {
    uint64_t First = 0;
    const uint16_t* Entries = nullptr;  // the last four levels, from the block's state
    uint32_t YLow = 0;                  // the last four bits of the first column's y

    constexpr uint64_t Offset(uint64_t R, uint64_t C) const { return Entries[R << 4 | ((YLow - C) & 0xf)] & 0xffu; }
};

constexpr TBlock BlockAt(int64_t Row, int64_t Column, int32_t Order)
{
    const int32_t Bytes = (Order + 3) / 4;
    const uint64_t Last = (uint64_t{1} << Order) - 1;
    const auto X = static_cast<uint64_t>(Row);
    const uint64_t Y = Last - (static_cast<uint64_t>(Column) & ~uint64_t{0xf});
    uint32_t State = cells::PaddedLevels(Order) & 1;
    uint64_t Upper = 0;
    for (int32_t K = Bytes - 1; K >= 1; --K) {
        const auto Nibbles = static_cast<uint32_t>((X >> (4 * K) & 0xf) << 4 | (Y >> (4 * K) & 0xf));
        const uint32_t Entry = cells::Tables.ToIndex[size_t{State} * 256 + Nibbles];
        Upper = Upper << 8 | (Entry & 0xff);
        State = Entry >> 8;
    }
    return {Upper << 8, &cells::Tables.ToIndex[size_t{State} * 256], static_cast<uint32_t>(Y & 0xf)};
}

// The point of the curve of Order that lies in Cell, which must be in its
// square: its block's first and its place in the block.
constexpr uint64_t IndexOf(TCell Cell, int32_t Order)
{
    const TBlock Block = BlockAt(Cell.Row, Cell.Column, Order);
    return Block.First | Block.Offset(static_cast<uint64_t>(Cell.Row) & 0xf, static_cast<uint64_t>(Cell.Column) & 0xf);
}

// The points of the cells of Row of the square of Order, column by column:
// Take(Column, Point) for each of its 2^Order cells.
template <class TTake>
inline void EachPointOfRow(int64_t Row, int32_t Order, TTake&& Take)
{
    const uint64_t Side = uint64_t{1} << Order;
    const auto R = static_cast<uint64_t>(Row) & 0xf;
    for (uint64_t Column = 0; Column < Side; Column += 16) {
        const TBlock Block = BlockAt(Row, static_cast<int64_t>(Column), Order);
        const uint64_t Count = std::min<uint64_t>(16, Side - Column);
        for (uint64_t C = 0; C < Count; ++C)
            Take(Column + C, Block.First | Block.Offset(R, C));
    }
}

// The same into Points, which holds 2^Order of them.
inline void PointsOfRow(int64_t Row, int32_t Order, uint64_t* Points)
{
    EachPointOfRow(Row, Order, [Points](uint64_t Column, uint64_t Point) { Points[Column] = Point; });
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
