// SPDX-License-Identifier: MIT
// Points and cells converted both ways, against the curve the window draws.
#include "curve/Cells.h"
#include "curve/HilbertCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

constexpr curve::TLayout Layouts[]
    = {curve::TLayout::Window, curve::TLayout::Classic, curve::TLayout::Transposed, curve::TLayout::ZOrder};

std::string Named(curve::TLayout Layout) { return std::string(curve::NameOf(Layout)); }

// Where the published maps put their cells: the order-2 numbering of the
// classic address-space maps and of the Z-order, row by row, and /24s at
// order 12 where the classic heat maps draw them (corners, the halves of
// the space, and 10/8's quarters, where the curve turns).
struct TPlace {
    std::string Name;
    curve::TLayout Layout;
    int32_t Order;
    uint64_t Index;
    curve::TCell Cell;
};

constexpr uint64_t Slash24(uint32_t A, uint32_t B, uint32_t C) { return uint64_t{A} << 16 | uint64_t{B} << 8 | C; }

class Places : public testing::TestWithParam<TPlace> {};

TEST_P(Places, AreWhereThePublishedMapsPutThem)
{
    const TPlace& Place = GetParam();
    EXPECT_EQ(curve::CellOf(Place.Index, Place.Order, Place.Layout), Place.Cell);
    EXPECT_EQ(curve::IndexOf(Place.Cell, Place.Order, Place.Layout), Place.Index);
}

std::vector<TPlace> Order2(const char* Name, curve::TLayout Layout, const std::array<uint64_t, 16>& Rows)
{
    std::vector<TPlace> Out;
    for (int64_t K = 0; K < 16; ++K) {
        const uint64_t Index = Rows[static_cast<size_t>(K)];
        Out.push_back({std::string(Name) + "_" + std::to_string(Index), Layout, 2, Index, {K % 4, K / 4}});
    }
    return Out;
}

std::vector<TPlace> AllPlaces()
{
    using curve::TLayout;
    std::vector<TPlace> Out
        = Order2("Classic", TLayout::Classic, {0, 1, 14, 15, 3, 2, 13, 12, 4, 7, 8, 11, 5, 6, 9, 10});
    for (const TPlace& P : Order2("ZOrder", TLayout::ZOrder, {0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15}))
        Out.push_back(P);
    for (const TPlace& P :
         Order2("Transposed", TLayout::Transposed, {0, 3, 4, 5, 1, 2, 7, 6, 14, 13, 8, 9, 15, 12, 11, 10}))
        Out.push_back(P);
    for (const TPlace& P : Order2("Window", TLayout::Window, {5, 4, 3, 0, 6, 7, 2, 1, 9, 8, 13, 14, 10, 11, 12, 15}))
        Out.push_back(P);
    const TPlace Heat[] = {
        {"First24", TLayout::Classic, 12, Slash24(0, 0, 0), {0, 0}},
        {"Last24", TLayout::Classic, 12, Slash24(255, 255, 255), {4095, 0}},
        {"LastOfFirstQuarter", TLayout::Classic, 12, Slash24(63, 255, 255), {0, 2047}},
        {"FirstOfSecondQuarter", TLayout::Classic, 12, Slash24(64, 0, 0), {0, 2048}},
        {"Loopback", TLayout::Classic, 12, Slash24(127, 0, 0), {2047, 2303}},
        {"TenFirst", TLayout::Classic, 12, Slash24(10, 0, 0), {768, 768}},
        {"TenFirstQuarterEnd", TLayout::Classic, 12, Slash24(10, 63, 255), {768, 895}},
        {"TenSecondQuarter", TLayout::Classic, 12, Slash24(10, 64, 0), {768, 896}},
        {"TenThirdQuarter", TLayout::Classic, 12, Slash24(10, 128, 0), {896, 896}},
        {"TenLastQuarter", TLayout::Classic, 12, Slash24(10, 192, 0), {1023, 895}},
        {"TenLast", TLayout::Classic, 12, Slash24(10, 255, 255), {1023, 768}},
        {"PrivateClassC", TLayout::Classic, 12, Slash24(192, 168, 1), {3871, 1822}},
        {"PublicResolver", TLayout::Classic, 12, Slash24(8, 8, 8), {546, 546}},
        {"Multicast", TLayout::Classic, 12, Slash24(224, 0, 0), {3071, 1023}},
        {"TransposedLoopback", TLayout::Transposed, 12, Slash24(127, 0, 0), {2303, 2047}},
        {"TransposedLast24", TLayout::Transposed, 12, Slash24(255, 255, 255), {0, 4095}},
        {"ZOrderLoopback", TLayout::ZOrder, 12, Slash24(127, 0, 0), {3840, 1792}},
        {"ZOrderLast24", TLayout::ZOrder, 12, Slash24(255, 255, 255), {4095, 4095}},
    };
    Out.insert(Out.end(), std::begin(Heat), std::end(Heat));
    return Out;
}

INSTANTIATE_TEST_SUITE_P(Layouts, Places, testing::ValuesIn(AllPlaces()),
                         [](const testing::TestParamInfo<TPlace>& Info) { return Info.param.Name; });

// At every order the classic curve starts in the top left cell and ends in
// the top right one, the transposed in the top left and bottom left, the
// window's in the top right and bottom right.
TEST(Cells, EachLayoutStartsAndEndsInItsCorners)
{
    for (int32_t Order = 1; Order <= curve::LargestCellOrder; ++Order) {
        const int64_t Last = (int64_t{1} << Order) - 1;
        const uint64_t End = (uint64_t{1} << (2 * Order)) - 1;
        EXPECT_EQ(curve::CellOf(0, Order, curve::TLayout::Classic), (curve::TCell{0, 0})) << Order;
        EXPECT_EQ(curve::CellOf(End, Order, curve::TLayout::Classic), (curve::TCell{Last, 0})) << Order;
        EXPECT_EQ(curve::CellOf(0, Order, curve::TLayout::Transposed), (curve::TCell{0, 0})) << Order;
        EXPECT_EQ(curve::CellOf(End, Order, curve::TLayout::Transposed), (curve::TCell{0, Last})) << Order;
        EXPECT_EQ(curve::CellOf(0, Order, curve::TLayout::Window), (curve::TCell{Last, 0})) << Order;
        EXPECT_EQ(curve::CellOf(End, Order, curve::TLayout::Window), (curve::TCell{Last, Last})) << Order;
        EXPECT_EQ(curve::CellOf(End, Order, curve::TLayout::ZOrder), (curve::TCell{Last, Last})) << Order;
    }
}

// A row's points at once, as a picture of the cells lays them out, are the
// points of its cells one by one, in each layout, for rows of every order
// up to 9 and rows of orders 12 and 16.
TEST(Cells, RowsGiveEachCellsPoint)
{
    for (const curve::TLayout Layout : Layouts)
        for (const int32_t Order : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16}) {
            const int64_t Side = int64_t{1} << Order;
            std::vector<uint64_t> Points(static_cast<size_t>(Side));
            int Wrong = 0;
            for (int64_t Row = 0; Row < Side && Wrong < 5; Row += Order <= 9 ? 1 : Side / 16 - 1) {
                curve::PointsOfRow(Row, Order, Points.data(), Layout);
                for (int64_t Column = 0; Column < Side && Wrong < 5; ++Column)
                    if (Points[static_cast<size_t>(Column)] != curve::IndexOf({Column, Row}, Order, Layout)) {
                        ++Wrong;
                        ADD_FAILURE() << Named(Layout) << ", order " << Order << ", column " << Column << ", row "
                                      << Row;
                    }
            }
        }
}

// A block of 16 x 16 cells holds 256 points in a row of the curve, each
// where a conversion puts it, in each layout, for blocks of every order
// from 4 to 9 and of orders 12 and 16.
TEST(Cells, BlocksHoldARunOfPoints)
{
    for (const curve::TLayout Layout : Layouts)
        for (const int32_t Order : {4, 5, 6, 7, 8, 9, 12, 16}) {
            const int64_t Side = int64_t{1} << Order;
            const int64_t Apart = Order <= 9 ? 16 : Side / 4 - 16;
            for (int64_t Top = 0; Top < Side; Top += Apart) {
                for (int64_t Left = 0; Left < Side; Left += Apart) {
                    const curve::TBlock Block = curve::BlockAt(Top, Left, Order, Layout);
                    std::vector<bool> Seen(256);
                    for (int64_t R = 0; R < 16; ++R)
                        for (int64_t C = 0; C < 16; ++C) {
                            const uint64_t Offset = Block.Offset(static_cast<uint64_t>(R), static_cast<uint64_t>(C));
                            ASSERT_EQ(Block.First + Offset, curve::IndexOf({Left + C, Top + R}, Order, Layout))
                                << Named(Layout) << ", order " << Order << ", column " << Left + C << ", row "
                                << Top + R;
                            Seen[static_cast<size_t>(Offset)] = true;
                        }
                    ASSERT_EQ(std::count(Seen.begin(), Seen.end(), true), 256) << "order " << Order;
                }
            }
        }
}

// Beyond a walk's reach, in each layout: random points of orders 13, 16 and
// the largest go there and back, lie next to the point after them (but in
// the Z-order, which jumps), and lie in the cell of the smaller curve that
// their first quarters make, so that a coarser map's cells are a finer
// one's blocks.
TEST(Cells, RandomPointsOfLargeOrdersAreConsistent)
{
    std::mt19937_64 Random(20261217);
    for (const curve::TLayout Layout : Layouts)
        for (const int32_t Order : {13, 16, curve::LargestCellOrder}) {
            const uint64_t Points = uint64_t{1} << (2 * Order);
            int Wrong = 0;
            for (int K = 0; K < 100000 && Wrong < 5; ++K) {
                const uint64_t Index = Random() % (Points - 1);
                const curve::TCell Cell = curve::CellOf(Index, Order, Layout);
                const curve::TCell After = curve::CellOf(Index + 1, Order, Layout);
                const int32_t Smaller = 1 + static_cast<int32_t>(Random() % static_cast<uint64_t>(Order));
                const curve::TCell Whole = curve::CellOf(Index >> (2 * (Order - Smaller)), Smaller, Layout);
                const bool Right
                    = curve::IndexOf(Cell, Order, Layout) == Index
                      && (Layout == curve::TLayout::ZOrder
                          || std::llabs(Cell.Column - After.Column) + std::llabs(Cell.Row - After.Row) == 1)
                      && Cell.Column >> (Order - Smaller) == Whole.Column && Cell.Row >> (Order - Smaller) == Whole.Row;
                if (!Right) {
                    ++Wrong;
                    ADD_FAILURE() << Named(Layout) << ", order " << Order << ", point " << Index;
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
