// SPDX-License-Identifier: MIT
// Points and cells converted both ways, against the curve the window draws.
#include "curve/Cells.h"
#include "curve/HilbertCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Walks the curve of an order a pixel a step from the top right corner of
// its square, and checks each point it reaches against CellOf and IndexOf.
struct TCheckingCanvas {
    int32_t Order = 0;
    uint64_t Next = 1;  // the point the next line reaches
    uint64_t Wrong = 0;
    uint64_t FirstWrong = 0;

    void Check(int32_t X, int32_t Y)
    {
        const curve::TCell Cell{X, Y};
        if (curve::CellOf(Next, Order) != Cell || curve::IndexOf(Cell, Order) != Next) {
            if (Wrong++ == 0)
                FirstWrong = Next;
        }
        ++Next;
    }
    void MoveTo(int32_t X, int32_t Y)
    {
        Next = 0;
        Check(X, Y);
    }
    void LineTo(int32_t X, int32_t Y) { Check(X, Y); }
    void FillRect(const runtime::TRect&) {}
};

uint64_t WalkAndCheck(int32_t Order)
{
    TCheckingCanvas Canvas;
    Canvas.Order = Order;
    curve::THilbertCurve<TCheckingCanvas> Curve(Canvas);
    Curve.Step = 1;
    Curve.PenX = (int32_t{1} << Order) - 1;
    Curve.PenY = 0;
    Canvas.MoveTo(Curve.PenX, Curve.PenY);
    Curve.A(Order);
    EXPECT_EQ(Canvas.Next, uint64_t{1} << (2 * Order)) << "order " << Order;
    EXPECT_EQ(Canvas.Wrong, 0u) << "order " << Order << ", first at point " << Canvas.FirstWrong;
    return Canvas.Wrong;
}

TEST(Cells, EveryPointOfTheWindowsCurveUpToOrder8AndAt13)
{
    for (int32_t Order = 1; Order <= 8; ++Order)
        WalkAndCheck(Order);
    WalkAndCheck(13);
}

TEST(Cells, TheCurveStartsTopRightAndEndsBottomRight)
{
    EXPECT_EQ(curve::CellOf(0, 1), (curve::TCell{1, 0}));
    EXPECT_EQ(curve::CellOf(1, 1), (curve::TCell{0, 0}));
    EXPECT_EQ(curve::CellOf(2, 1), (curve::TCell{0, 1}));
    EXPECT_EQ(curve::CellOf(3, 1), (curve::TCell{1, 1}));
    EXPECT_EQ(curve::CellOf(0, 16), (curve::TCell{65535, 0}));
    EXPECT_EQ(curve::CellOf((uint64_t{1} << 32) - 1, 16), (curve::TCell{65535, 65535}));
}

// A row's points at once, as a picture of the cells lays them out, are the
// points of its cells one by one, for rows of every order up to 9 and rows
// of orders 12 and 16.
TEST(Cells, RowsGiveEachCellsPoint)
{
    for (const int32_t Order : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16}) {
        const int64_t Side = int64_t{1} << Order;
        std::vector<uint64_t> Points(static_cast<size_t>(Side));
        int Wrong = 0;
        for (int64_t Row = 0; Row < Side && Wrong < 5; Row += Order <= 9 ? 1 : Side / 16 - 1) {
            curve::PointsOfRow(Row, Order, Points.data());
            for (int64_t Column = 0; Column < Side && Wrong < 5; ++Column)
                if (Points[static_cast<size_t>(Column)] != curve::IndexOf({Column, Row}, Order)) {
                    ++Wrong;
                    ADD_FAILURE() << "order " << Order << ", column " << Column << ", row " << Row;
                }
        }
    }
}

// A block of 16 x 16 cells holds 256 points in a row of the curve, each
// where a conversion puts it, for blocks of every order up to 9 (the whole
// square below order 4) and of orders 12 and 16.
TEST(Cells, BlocksHoldARunOfPoints)
{
    for (const int32_t Order : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16}) {
        const int64_t Side = int64_t{1} << Order;
        const int64_t Size = std::min<int64_t>(Side, 16);
        const int64_t Apart = Order <= 9 ? 16 : Side / 4 - 16;
        for (int64_t Top = 0; Top < Side; Top += Apart) {
            for (int64_t Left = 0; Left < Side; Left += Apart) {
                const curve::TBlock Block = curve::BlockAt(Top, Left, Order);
                std::vector<bool> Seen(static_cast<size_t>(Size * Size));
                for (int64_t R = 0; R < Size; ++R)
                    for (int64_t C = 0; C < Size; ++C) {
                        const uint64_t Offset = Block.Offset(static_cast<uint64_t>(R), static_cast<uint64_t>(C));
                        ASSERT_EQ(Block.First + Offset, curve::IndexOf({Left + C, Top + R}, Order))
                            << "order " << Order << ", column " << Left + C << ", row " << Top + R;
                        Seen[static_cast<size_t>(Offset)] = true;
                    }
                ASSERT_EQ(std::count(Seen.begin(), Seen.end(), true), Size * Size) << "order " << Order;
            }
        }
    }
}

// Beyond a walk's reach: random points of orders 13, 16 and the largest go
// there and back, lie next to the point after them, and lie in the cell of
// the smaller curve that their first quarters make.
TEST(Cells, RandomPointsOfLargeOrdersAreConsistent)
{
    std::mt19937_64 Random(20261217);
    for (const int32_t Order : {13, 16, curve::LargestCellOrder}) {
        const uint64_t Points = uint64_t{1} << (2 * Order);
        int Wrong = 0;
        for (int K = 0; K < 200000 && Wrong < 5; ++K) {
            const uint64_t Index = Random() % (Points - 1);
            const curve::TCell Cell = curve::CellOf(Index, Order);
            const curve::TCell After = curve::CellOf(Index + 1, Order);
            const int32_t Smaller = 1 + static_cast<int32_t>(Random() % static_cast<uint64_t>(Order));
            const curve::TCell Whole = curve::CellOf(Index >> (2 * (Order - Smaller)), Smaller);
            const bool Right = curve::IndexOf(Cell, Order) == Index
                               && std::llabs(Cell.Column - After.Column) + std::llabs(Cell.Row - After.Row) == 1
                               && Cell.Column >> (Order - Smaller) == Whole.Column
                               && Cell.Row >> (Order - Smaller) == Whole.Row;
            if (!Right) {
                ++Wrong;
                ADD_FAILURE() << "order " << Order << ", point " << Index;
            }
        }
    }
}

// The grid of a click's curve: each point the click draws lies where the
// grid puts its cell, and the nearest point to a pixel is the one whose
// cell's place is nearest, on windows of several sizes and orders.
struct TGridCase {
    const char* Name;
    int32_t Width, Height, Order;
};

class ClickGrids : public testing::TestWithParam<TGridCase> {};

TEST_P(ClickGrids, PutEachPointWhereTheClickDrawsIt)
{
    const TGridCase& Case = GetParam();
    struct TPoints {
        curve::TGrid Grid;
        uint64_t Next = 0;
        uint64_t Wrong = 0;
        void MoveTo(int32_t X, int32_t Y) { LineTo(X, Y); }
        void LineTo(int32_t X, int32_t Y)
        {
            const curve::TCell Cell = curve::CellOf(Next++, Grid.Order);
            Wrong += Grid.XOf(Cell) != X || Grid.YOf(Cell) != Y || Grid.NearestCell(X, Y) != Cell
                     || Grid.NearestCell(X + (Grid.Step - 1) / 2, Y - Grid.Step / 2) != Cell;
        }
        void FillRect(const runtime::TRect&) {}
    } Points{curve::ClickGrid(Case.Width, Case.Height, Case.Order)};
    curve::THilbertCurve<TPoints> Curve(Points);
    Curve.RajzolClick(Case.Width, Case.Height, std::to_string(Case.Order));
    EXPECT_EQ(Curve.Step, Points.Grid.Step);
    EXPECT_EQ(Points.Next, uint64_t{1} << (2 * Case.Order));
    EXPECT_EQ(Points.Wrong, 0u);
    // Beyond the square, the nearest cell on its edge.
    EXPECT_EQ(Points.Grid.NearestCell(-100000, -100000), (curve::TCell{0, 0}));
    EXPECT_EQ(Points.Grid.NearestCell(100000, 100000), (curve::TCell{Points.Grid.Side() - 1, Points.Grid.Side() - 1}));
}

INSTANTIATE_TEST_SUITE_P(Windows, ClickGrids,
                         testing::Values(TGridCase{"Designed", 696, 480, 5}, TGridCase{"Order1", 696, 480, 1},
                                         TGridCase{"OddSizes", 1001, 333, 6}, TGridCase{"OnePixelSteps", 1024, 700, 9},
                                         TGridCase{"Small", 100, 90, 2}),
                         [](const testing::TestParamInfo<TGridCase>& Info) { return Info.param.Name; });

}  // namespace
