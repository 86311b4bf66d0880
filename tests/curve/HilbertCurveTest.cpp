// SPDX-License-Identifier: MIT
#include "curve/HilbertCurve.h"

#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

using runtime::TRect;

namespace {

// Canvas has to stay declared before Curve: members are initialised in the order of declaration,
// and Curve is built on Canvas.
struct TDrawing {
    TRecordingCanvas Canvas;
    curve::THilbertCurve<TRecordingCanvas> Curve{Canvas};
};

// The extremes are points that are themselves on the path, so a width is MaxX - MinX: 100 to 200
// is one step of 100 pixels. The defaulted comparison is what lets EXPECT_EQ compare two spans.
struct TSpan {
    int32_t MinX, MaxX, MinY, MaxY;
    friend bool operator==(const TSpan&, const TSpan&) = default;
};

// The points a drawing passes through: where the pen started, then every line's end.
std::vector<TPoint> PathOf(const TRecordingCanvas& C, TPoint Start)
{
    // The canvas keeps only the ends of lines, so the start has to come from the caller; n lines
    // give n + 1 points.
    std::vector<TPoint> Path{Start};
    Path.insert(Path.end(), C.Lines.begin(), C.Lines.end());
    return Path;
}

// Path must not be empty, since the first point seeds all four extremes. PathOf keeps to this by
// putting the start in even when no line was drawn.
TSpan SpanOf(const std::vector<TPoint>& Path)
{
    TSpan S{Path.front().X, Path.front().X, Path.front().Y, Path.front().Y};
    for (const TPoint& P : Path) {
        S.MinX = std::min(S.MinX, P.X);
        S.MaxX = std::max(S.MaxX, P.X);
        S.MinY = std::min(S.MinY, P.Y);
        S.MaxY = std::max(S.MaxY, P.Y);
    }
    return S;
}

// A curve of order n joins 4^n points with one line fewer: 15 at order 2, 65535 at order 8. Orders
// of 0 and below are answered first, because a shift by a negative count is undefined.
int64_t SegmentsOfOrder(int Order) { return Order <= 0 ? 0 : (int64_t{1} << (2 * Order)) - 1; }

// Step and Start can be worked out by halving. The step begins at half the width and is halved,
// rounding down, once for each order; the start begins at the centre and moves right and up by
// half of each new step. For 688 x 446 at order 3 the steps are 172, 86 and 43, their halves 86,
// 43 and 21 add up to 150, and the centre 344, 223 gives 494, 73.
struct TClickCase {
    const char* Name;
    int32_t Width, Height;
    const char* Text;
    int32_t Step;
    TPoint Start;
    std::optional<TSpan> Span;      // where the curve has any extent
    std::vector<TPoint> Path = {};  // checked when given
};

class ClickTest : public testing::TestWithParam<TClickCase> {};

TEST_P(ClickTest, ClearsFitsAndDrawsTheCurve)
{
    const TClickCase& Case = GetParam();
    TDrawing D;
    D.Curve.RajzolClick(Case.Width, Case.Height, Case.Text);

    // The text goes through StrToInt here too, so that "$2" is expected to behave as order 2 and
    // "-3" as a negative order.
    const int32_t Order = runtime::StrToInt(Case.Text);
    EXPECT_EQ(D.Canvas.Fills, (std::vector<TRect>{{50, 50, Case.Width, Case.Height}}));
    EXPECT_EQ(D.Curve.Step, Case.Step);
    EXPECT_EQ(D.Curve.Order, Order);
    // The counter ends at the number of halvings, so a negative order leaves it at 0 although
    // Order itself keeps the negative value.
    EXPECT_EQ(D.Curve.Counter, std::max(Order, 0));
    // One move and no more: the curve is a single unbroken line. Orders of 0 and below still move
    // the pen, to the centre.
    EXPECT_EQ(D.Canvas.Moves, (std::vector<TPoint>{Case.Start}));
    EXPECT_EQ(static_cast<int64_t>(D.Canvas.Lines.size()), SegmentsOfOrder(Order));
    // Left out for orders of 0 and below, which draw no line, and for order 8, whose square
    // Order8SpansTheFittedSquare measures from its start.
    if (Case.Span) {
        EXPECT_EQ(SpanOf(PathOf(D.Canvas, D.Canvas.Moves.front())), *Case.Span);
    }
    if (!Case.Path.empty()) {
        EXPECT_EQ(D.Canvas.Lines, Case.Path);
    }
}

// The paths of the smallest curves, vertex by vertex after the start.
const std::vector<TPoint> Order1Path = {{150, 100}, {150, 200}, {250, 200}};
// Four order-1 shapes joined by single lines: D's shape, a line left, A's, a line down, A's again,
// a line right, and B's. That makes 4 * 3 + 3 = 15 lines, the joins being the 4th, 8th and 12th.
const std::vector<TPoint> Order2Path
    = {{275, 125}, {225, 125}, {225, 75},  {175, 75},  {125, 75},  {125, 125}, {175, 125}, {175, 175},
       {125, 175}, {125, 225}, {175, 225}, {225, 225}, {225, 175}, {275, 175}, {275, 225}};
// The window is only 200 high, so with a step of 150 the curve starts at y = 100 - 75 = 25, above
// the 50 where the cleared rectangle begins.
const std::vector<TPoint> TopStripPath = {{225, 25}, {225, 175}, {375, 175}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTest,
    testing::Values(
        TClickCase{"Order1", 400, 300, "1", 100, {250, 100}, TSpan{150, 250, 100, 200}, Order1Path},
        TClickCase{"Order2", 400, 300, "2", 50, {275, 75}, TSpan{125, 275, 75, 225}, Order2Path},
        TClickCase{"OddSizeTruncates", 401, 301, "1", 100, {250, 100}, TSpan{150, 250, 100, 200}, Order1Path},
        TClickCase{"IntoTheTopStrip", 600, 200, "1", 150, {375, 25}, TSpan{225, 375, 25, 175}, TopStripPath},
        TClickCase{"Order3OffCentre", 688, 446, "3", 43, {494, 73}, TSpan{193, 494, 73, 374}},
        TClickCase{"Order5OffCentre", 688, 446, "5", 10, {509, 58}, TSpan{199, 509, 58, 368}},
        TClickCase{"Order8StepOne", 688, 446, "8", 1, {512, 55}, std::nullopt},
        TClickCase{"WideWindowRunsPastTheTop", 688, 300, "5", 10, {509, -15}, TSpan{199, 509, -15, 295}},
        TClickCase{"OrderZero", 400, 300, "0", 200, {200, 150}, std::nullopt},
        TClickCase{"NegativeOrder", 400, 300, "-3", 200, {200, 150}, std::nullopt},
        TClickCase{"HexOrder", 400, 300, "$2", 50, {275, 75}, TSpan{125, 275, 75, 225}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Click, Order8SpansTheFittedSquare)
{
    TDrawing D;
    D.Curve.RajzolClick(688, 446, "8");
    const TPoint S = D.Canvas.Moves.front();
    // At a step of one pixel the square's side is 2^8 - 1 = 255. The start is its top right
    // corner, so the square reaches left and down from there.
    EXPECT_EQ(SpanOf(PathOf(D.Canvas, D.Canvas.Moves.front())), (TSpan{S.X - 255, S.X, S.Y, S.Y + 255}));
}

struct TFailureCase {
    const char* Name;
    const char* Text;
    const char* Message;
};

class FailureTest : public testing::TestWithParam<TFailureCase> {};

// The order of events matters here: the clearing comes first and is seen even when the text is
// refused, while the counter still at 0 shows that no halving had begun.
TEST_P(FailureTest, ClearsThenFailsBeforeHalvingOrDrawing)
{
    const TFailureCase& Case = GetParam();
    TDrawing D;
    // Caught by hand rather than with EXPECT_THROW because the message is compared as well. The
    // base class is caught, so one test serves both the conversion failures and the orders that
    // are too large.
    try {
        D.Curve.RajzolClick(400, 300, Case.Text);
        FAIL() << "no failure";
    } catch (const runtime::Exception& E) {
        EXPECT_STREQ(E.what(), Case.Message);
    }
    EXPECT_EQ(D.Canvas.Fills, (std::vector<TRect>{{50, 50, 400, 300}}));
    EXPECT_EQ(D.Curve.Counter, 0);
    EXPECT_TRUE(D.Canvas.Moves.empty());
    EXPECT_TRUE(D.Canvas.Lines.empty());
}

// At a width of 400, order 7 has a step of 400 / 256 = 1 and order 8 would have 400 / 512 = 0,
// hence the largest of 7. The huge values check that an order is refused by its size before
// anything is computed from it by halving or recursion.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    testing::Values(
        TFailureCase{"NotAnInteger", "abc", "'abc' is not a valid integer value"},
        TFailureCase{"Empty", "", "'' is not a valid integer value"},
        TFailureCase{"JustAboveTheLargest", "8", "The order 8 is too large for this window; the largest is 7"},
        TFailureCase{"LargestInteger", "2147483647",
                     "The order 2147483647 is too large for this window; the largest is 7"},
        TFailureCase{"HugeHex", "$7FFFFFFF", "The order 2147483647 is too large for this window; the largest is 7"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Counts the lines, for curves too large to record.
struct TCountingCanvas {
    // The widest cases here draw order 13, which is 67108863 lines; recording each as a point
    // would take hundreds of megabytes.
    int64_t Lines = 0;
    void MoveTo(int32_t, int32_t) {}
    void LineTo(int32_t, int32_t) { ++Lines; }
    void FillRect(const TRect&) {}
};

struct TWidthCase {
    const char* Name;
    int32_t Width;
    int32_t Largest;
};

class LargestOrderTest : public testing::TestWithParam<TWidthCase> {};

// The largest order draws segments of a pixel or more; the next is refused,
// naming both, before anything is drawn.
TEST_P(LargestOrderTest, IsTheLastWhoseSegmentsAreAPixelLong)
{
    const TWidthCase& Case = GetParam();
    // The largest order is the last n for which Width / 2^(n + 1) is at least 1: 1024 / 2^10 is 1,
    // so 1024 allows 9, while 1023 allows only 8. The height has no say, which is why the clicks
    // below can all use 100.
    EXPECT_EQ(curve::LargestOrder(Case.Width), Case.Largest);
    // A largest order of 0 has no segments to measure, and at a width of 1 its step would be 1 / 2
    // = 0.
    if (Case.Largest > 0) {
        TCountingCanvas Canvas;
        curve::THilbertCurve<TCountingCanvas> Curve(Canvas);
        Curve.RajzolClick(Case.Width, 100, std::to_string(Case.Largest));
        EXPECT_GE(Curve.Step, 1);
        EXPECT_EQ(Canvas.Lines, SegmentsOfOrder(Case.Largest));
    }

    TDrawing D;
    const std::string Next = std::to_string(Case.Largest + 1);
    try {
        D.Curve.RajzolClick(Case.Width, 100, Next);
        FAIL() << "order " << Next << " drawn";
    } catch (const curve::EOrderTooLarge& E) {
        EXPECT_EQ(E.Message(), "The order " + Next + " is too large for this window; the largest is "
                                   + std::to_string(Case.Largest));
    }
    EXPECT_EQ(D.Canvas.Fills.size(), 1U);
    EXPECT_TRUE(D.Canvas.Moves.empty());
    EXPECT_TRUE(D.Canvas.Lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Widths, LargestOrderTest,
                         testing::Values(TWidthCase{"OnePixel", 1, 0}, TWidthCase{"ThreePixels", 3, 0},
                                         TWidthCase{"FourPixels", 4, 1}, TWidthCase{"AsTheWindowOpens", 696, 8},
                                         TWidthCase{"JustBelow1024", 1023, 8}, TWidthCase{"Exactly1024", 1024, 9},
                                         TWidthCase{"Exactly2048", 2048, 10}, TWidthCase{"Exactly16384", 16384, 13},
                                         TWidthCase{"Widest", 32767, 13}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The recursion is governed by the order alone, so a step of 0 still gives 4^4 - 1 = 255 lines,
// each ending where the pen already is. A is called directly because a click refuses such a step.
TEST(Curve, StepZeroStillIssuesEveryLine)
{
    TDrawing D;
    D.Curve.Step = 0;
    D.Curve.PenX = 1;
    D.Curve.PenY = 150;
    D.Curve.A(4);
    EXPECT_EQ(static_cast<int64_t>(D.Canvas.Lines.size()), SegmentsOfOrder(4));
    EXPECT_TRUE(std::all_of(D.Canvas.Lines.begin(), D.Canvas.Lines.end(), [](TPoint P) {
        return P == TPoint{1, 150};
    }));
}

// The four orientations, started from the pen at a fixed point.
enum class TProcedure { A, B, C, D };

struct TOrientation {
    TProcedure Procedure;
    const char* Name;
    // The corners of the square it starts and ends at: 0 left/top, 1 right/bottom.
    int StartX, StartY, EndX, EndY;
};

// OrderOneShapes pairs these with its expected shapes by index, so the sequence A, B, C, D has to
// be kept in both places.
constexpr TOrientation Orientations[] = {
    {TProcedure::A, "A", 1, 0, 1, 1},
    {TProcedure::B, "B", 0, 1, 1, 1},
    {TProcedure::C, "C", 0, 1, 0, 0},
    {TProcedure::D, "D", 1, 0, 0, 0},
};

// Draws from wherever PenX and PenY stand, with the Step already set; the caller sets both
// beforehand.
void Draw(curve::THilbertCurve<TRecordingCanvas>& Curve, TProcedure P, int32_t I)
{
    switch (P) {
    case TProcedure::A: Curve.A(I); break;
    case TProcedure::B: Curve.B(I); break;
    case TProcedure::C: Curve.C(I); break;
    case TProcedure::D: Curve.D(I); break;
    }
}

class CurveTest : public testing::TestWithParam<std::tuple<TOrientation, int>> {};

TEST_P(CurveTest, VisitsEveryGridPointOnceWithUnitAxisParallelSteps)
{
    const auto& [O, Order] = GetParam();
    // A step other than 1 tells a pixel distance from a count of steps.
    constexpr int32_t Step = 3;
    TDrawing D;
    D.Curve.Step = Step;
    D.Curve.PenX = 1000;
    D.Curve.PenY = 2000;
    Draw(D.Curve, O.Procedure, Order);

    // The start is given by hand, as the procedures are called without the preparation that a
    // click makes.
    const std::vector<TPoint> Path = PathOf(D.Canvas, {1000, 2000});
    ASSERT_EQ(static_cast<int64_t>(Path.size()), int64_t{1} << (2 * Order));
    for (size_t K = 1; K < Path.size(); ++K) {
        const int32_t DX = Path[K].X - Path[K - 1].X;
        const int32_t DY = Path[K].Y - Path[K - 1].Y;
        // The sum alone would let a slanted line of 1 by 2 pass as a length of 3; the next check
        // rules that out.
        ASSERT_EQ(std::abs(DX) + std::abs(DY), Step) << "segment " << K;
        ASSERT_TRUE(DX == 0 || DY == 0) << "segment " << K;
    }

    const TSpan S = SpanOf(Path);
    const int32_t Side = ((1 << Order) - 1) * Step;
    ASSERT_EQ(S.MaxX - S.MinX, Side);
    ASSERT_EQ(S.MaxY - S.MinY, Side);
    // Together these checks prove full coverage: 4^Order different points, all on a grid of
    // 2^Order by 2^Order places, must fill it. At order 3 that is 64 points on 8 x 8 places, 21
    // pixels a side.
    std::set<std::pair<int32_t, int32_t>> Seen;
    for (const TPoint& P : Path) {
        ASSERT_EQ((P.X - S.MinX) % Step, 0);
        ASSERT_EQ((P.Y - S.MinY) % Step, 0);
        ASSERT_TRUE(Seen.insert({P.X, P.Y}).second) << "visited twice: " << P.X << "," << P.Y;
    }

    auto Corner = [&](int X, int Y) { return TPoint{X ? S.MaxX : S.MinX, Y ? S.MaxY : S.MinY}; };
    EXPECT_EQ(Path.front(), Corner(O.StartX, O.StartY));
    EXPECT_EQ(Path.back(), Corner(O.EndX, O.EndY));
    // The pen fields must agree with the last line drawn, since the next line is reckoned from
    // them.
    EXPECT_EQ(Path.back(), (TPoint{D.Curve.PenX, D.Curve.PenY}));
}

// Range leaves out its upper end, so the orders are 1 to 7, with names such as A_Order3.
INSTANTIATE_TEST_SUITE_P(OrdersOneToSeven, CurveTest,
                         testing::Combine(testing::ValuesIn(Orientations), testing::Range(1, 8)), [](const auto& Info) {
                             return std::string(std::get<0>(Info.param).Name) + "_Order"
                                    + std::to_string(std::get<1>(Info.param));
                         });

TEST(Curve, OrderZeroAndBelowDrawNothingAndKeepThePen)
{
    for (const TOrientation& O : Orientations) {
        // INT32_MIN is here because taking 1 from it overflows: the order has to be tested before
        // it is lowered.
        for (int32_t I : {0, -1, INT32_MIN}) {
            TDrawing D;
            D.Curve.Step = 10;
            D.Curve.PenX = 7;
            D.Curve.PenY = 9;
            Draw(D.Curve, O.Procedure, I);
            EXPECT_TRUE(D.Canvas.Lines.empty()) << O.Name << I;
            EXPECT_EQ(D.Curve.PenX, 7);
            EXPECT_EQ(D.Curve.PenY, 9);
        }
    }
}

TEST(Curve, OrderOneShapes)
{
    // A: left, down, right; B: up, right, down; C: right, up, left; D: down, left, up.
    const std::vector<std::vector<TPoint>> Expected = {
        {{-1, 0}, {-1, 1}, {0, 1}},
        {{0, -1}, {1, -1}, {1, 0}},
        {{1, 0}, {1, -1}, {0, -1}},
        {{0, 1}, {-1, 1}, {-1, 0}},
    };
    // The pen is not set, so the expected points rely on a new curve's pen being at 0, 0. Y grows
    // downwards, so a step up is -1.
    for (size_t K = 0; K < 4; ++K) {
        TDrawing D;
        D.Curve.Step = 1;
        Draw(D.Curve, Orientations[K].Procedure, 1);
        EXPECT_EQ(D.Canvas.Lines, Expected[K]) << Orientations[K].Name;
    }
}

// A play draws the curve in pieces of any size; together they must be the
// click's lines, in its order, and leave the pen where the click leaves it.
struct TPiecesCase {
    const char* Name;
    int32_t Width, Height;
    const char* Text;
    // At least one piece must be above 0, or the loop that repeats them would never end.
    std::vector<int64_t> Pieces;  // repeated until the curve is drawn
};

class PiecesTest : public testing::TestWithParam<TPiecesCase> {};

TEST_P(PiecesTest, DrawTheClicksLinesInOrder)
{
    const TPiecesCase& P = GetParam();
    TDrawing Click;
    Click.Curve.RajzolClick(P.Width, P.Height, P.Text);

    TDrawing Play;
    Play.Curve.Prepare(P.Width, P.Height, P.Text);
    // The number of segments is known once the curve is prepared, before a line is drawn; the loop
    // below depends on it.
    ASSERT_EQ(Play.Curve.Segments(), static_cast<int64_t>(Click.Canvas.Lines.size()));
    EXPECT_EQ(Play.Canvas.Fills, Click.Canvas.Fills);
    int64_t Drawn = 0;
    for (size_t K = 0; Drawn < Play.Curve.Segments(); ++K) {
        // The last piece is cut to what is left. At order 5 the pieces 14, 17, 64 and 1 add up to
        // 96 a round; ten rounds and two pieces reach 991, and the next 64 is cut to 32 to end at
        // 1023.
        const int64_t To = std::min(Drawn + P.Pieces[K % P.Pieces.size()], Play.Curve.Segments());
        Play.Curve.DrawSegments(Drawn, To);
        ASSERT_EQ(static_cast<int64_t>(Play.Canvas.Lines.size()), To) << "after piece " << K;
        // A first piece of 0 would leave no lines, and back() on an empty vector is undefined.
        if (To > 0) {
            ASSERT_EQ(Play.Canvas.Lines.back(), (TPoint{Play.Curve.PenX, Play.Curve.PenY})) << "piece " << K;
        }
        Drawn = To;
    }
    EXPECT_EQ(Play.Canvas.Lines, Click.Canvas.Lines);
    EXPECT_EQ(Play.Curve.PenX, Click.Curve.PenX);
    EXPECT_EQ(Play.Curve.PenY, Click.Curve.PenY);
}

// An order-2 part takes 15 lines and its join one more, so in the order-5 case the first cut, at
// 14, falls inside such a part, the second, at 31, just before a join, and the one at 96 just
// after a join.
INSTANTIATE_TEST_SUITE_P(Plays, PiecesTest,
                         testing::Values(TPiecesCase{"Order1OneByOne", 696, 480, "1", {1}},
                                         TPiecesCase{"Order3InUnevenPieces", 696, 480, "3", {1, 2, 5, 0, 7}},
                                         TPiecesCase{"Order5AcrossSubCurveEdges", 696, 480, "5", {14, 17, 64, 1}},
                                         TPiecesCase{"Order8OffTheSurfaceAndWhole", 600, 100, "8", {1000, 65535}},
                                         TPiecesCase{"Order7AllAtOnce", 1000, 1000, "7", {16383}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Pieces, OrderZeroOrBelowHasNoSegments)
{
    for (const char* Text : {"0", "-3"}) {
        TDrawing D;
        D.Curve.Prepare(696, 480, Text);
        EXPECT_EQ(D.Curve.Segments(), 0);
        // Asking for more segments than there are must draw nothing, not run past the end.
        D.Curve.DrawSegments(0, 5);
        EXPECT_TRUE(D.Canvas.Lines.empty()) << Text;
    }
}

// A filled picture: the curve as large as the picture allows, a whole
// number of pixels a step, a margin of at least a step all round, centred.
struct TFillCase {
    const char* Name;
    int32_t Width, Height;
    const char* Text;
    // The step is the shorter side less 1, divided by 2^Order + 1 and rounded down: the curve's
    // 2^Order - 1 steps and one of margin at each end. For 300 x 200 at order 3 that is 199 / 9 =
    // 22.
    int32_t Step;
};

class FillTest : public testing::TestWithParam<TFillCase> {};

// The extent of what is drawn, without a list of the lines: an order-13
// poster has 67 million.
struct TBoundsCanvas {
    int64_t Lines = 0;
    TPoint LastMove{};
    // The extremes start reversed, so the first point taken replaces all four.
    int32_t Left = INT32_MAX, Right = INT32_MIN, Top = INT32_MAX, Bottom = INT32_MIN;

    void Take(TPoint P)
    {
        Left = std::min(Left, P.X);
        Right = std::max(Right, P.X);
        Top = std::min(Top, P.Y);
        Bottom = std::max(Bottom, P.Y);
    }
    // A move only notes its place, because a move that no line follows is no part of the drawing.
    void MoveTo(int32_t X, int32_t Y) { LastMove = {X, Y}; }
    void LineTo(int32_t X, int32_t Y)
    {
        ++Lines;
        Take({X, Y});
    }
    void FillRect(const runtime::TRect&) {}
};

TEST_P(FillTest, TakesThePictureWithAStepOfMargin)
{
    const TFillCase& C = GetParam();
    TBoundsCanvas Canvas;
    curve::THilbertCurve<TBoundsCanvas> Curve(Canvas);
    Curve.PrepareFilled(C.Width, C.Height, C.Text);
    Curve.A(Curve.Order);
    EXPECT_EQ(Curve.Step, C.Step);
    ASSERT_EQ(Canvas.Lines, Curve.Segments());
    // The curve's every point: each line's end, and where the last move went.
    Canvas.Take(Canvas.LastMove);
    // In the 300 x 200 case the span is 7 * 22 = 154, so Left is 145 / 2 = 72 and Top is 45 / 2 =
    // 22, which leaves 73 pixels on the right and 23 below.
    const int32_t Span = ((1 << Curve.Order) - 1) * C.Step;
    EXPECT_EQ(Canvas.Right - Canvas.Left, Span);
    EXPECT_EQ(Canvas.Bottom - Canvas.Top, Span);
    // Centred, a pixel up and to the left where it cannot be exactly.
    EXPECT_EQ(Canvas.Left, (C.Width - 1 - Span) / 2);
    EXPECT_EQ(Canvas.Top, (C.Height - 1 - Span) / 2);
    EXPECT_GE(std::min({Canvas.Left, Canvas.Top, C.Width - 1 - Canvas.Right, C.Height - 1 - Canvas.Bottom}), C.Step);
    // A step a pixel longer would not fit with its margins.
    EXPECT_GT(((1 << Curve.Order) + 1) * (C.Step + 1), std::min(C.Width, C.Height) - 1);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FillTest,
                         testing::Values(TFillCase{"Wide", 300, 200, "3", 22}, TFillCase{"Tall", 200, 300, "4", 11},
                                         TFillCase{"StepOfAPixel", 101, 101, "6", 1},
                                         TFillCase{"Smallest", 4, 4, "1", 1}, TFillCase{"Odd", 5, 9, "1", 1},
                                         TFillCase{"Poster", 16400, 16400, "13", 2}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Fill, RefusesAnOrderWhoseStepIsUnderAPixelAndKeepsTheClicksRefusals)
{
    TRecordingCanvas Canvas;
    curve::THilbertCurve<TRecordingCanvas> Curve(Canvas);
    EXPECT_EQ(curve::THilbertCurve<TRecordingCanvas>::LargestFilledOrder(101), 6);
    // One order more than a click allows at this width, since 32766 / (2^14 + 1) is still 1.
    EXPECT_EQ(curve::THilbertCurve<TRecordingCanvas>::LargestFilledOrder(32767), 14);
    try {
        // The shorter side decides: 99 / 65 gives order 6 a step of 1, and 99 / 129 gives order 7
        // none, however wide the picture is.
        Curve.PrepareFilled(300, 100, "7");
        FAIL() << "order 7 in 100 pixels";
    } catch (const curve::EOrderTooLarge& E) {
        EXPECT_STREQ(E.what(), "The order 7 is too large for this picture; the largest is 6");
    }
    EXPECT_THROW(Curve.PrepareFilled(300, 100, "x"), runtime::EConvertError);
    // The same curve is used after two refusals, so a refused call must leave it fit to be
    // prepared again.
    Curve.PrepareFilled(300, 100, "0");
    EXPECT_EQ(Curve.Segments(), 0);
}

}  // namespace
