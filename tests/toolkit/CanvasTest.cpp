// SPDX-License-Identifier: MIT
#include "toolkit/Canvas.h"

#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The three colours must differ from one another, because Rows tells pixels apart by comparing
// them with Pen and Brush.
constexpr uint32_t Pen = 0xff000000;
constexpr uint32_t Brush = 0xffefefef;
constexpr uint32_t Blank = 0xff0000ff;

// A small surface written and read as rows of text: '#' pen, '+' brush, '.' untouched.
struct TPicture {
    int32_t Width, Height;
    std::vector<uint32_t> Pixels;
    toolkit::TCanvas Canvas;

    // Pixels is filled with Blank before its address goes to the canvas, which then paints
    // straight into the vector's storage. The vector must therefore keep its size from here on, as
    // a reallocation would leave the canvas painting into freed memory.
    TPicture(int32_t W, int32_t H) : Width(W), Height(H), Pixels(static_cast<size_t>(W) * static_cast<size_t>(H), Blank)
    {
        Canvas.PenColor = Pen;
        Canvas.BrushColor = Brush;
        Canvas.Attach({Pixels.data(), W, H, W});
    }

    // Gives one string per row, top row first, so a failed comparison prints as a small picture. A
    // colour that is neither pen nor brush also reads as '.'.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> Result;
        for (int32_t Y = 0; Y < Height; ++Y) {
            std::string Row;
            for (int32_t X = 0; X < Width; ++X) {
                const uint32_t P = Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)];
                Row += P == Pen ? '#' : P == Brush ? '+' : '.';
            }
            Result.push_back(Row);
        }
        return Result;
    }
};

struct TLineCase {
    const char* Name;
    int32_t X0, Y0, X1, Y1;
    std::vector<std::string> Expected;
};

class LineTo : public testing::TestWithParam<TLineCase> {};

// A fresh surface of 5 by 4 pixels serves for a single line, so the expected rows hold nothing but
// that line.
TEST_P(LineTo, PaintsFromTheStartUpToNotIncludingTheEnd)
{
    const TLineCase& Case = GetParam();
    TPicture P(5, 4);
    P.Canvas.MoveTo(Case.X0, Case.Y0);
    P.Canvas.LineTo(Case.X1, Case.Y1);
    EXPECT_EQ(P.Rows(), Case.Expected);
}

// The start is painted and the end is not: "Right" from 1 to 4 paints columns 1, 2 and 3, and
// "Left" from 4 to 1 paints 4, 3 and 2. "Shallow" reaches row 0.5 at column 1 and paints row 1;
// "SteepUpLeft" reaches column 2.5 at row 2 and paints column 2, so in both a half goes towards
// the end. The rows with INT32_MIN and INT32_MAX span a distance that does not fit in 32 bits, and
// they must still paint the visible part exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTo,
    testing::Values(
        TLineCase{"Right", 1, 1, 4, 1, {".....", ".###.", ".....", "....."}},
        TLineCase{"Left", 4, 1, 1, 1, {".....", "..###", ".....", "....."}},
        TLineCase{"Down", 2, 0, 2, 3, {"..#..", "..#..", "..#..", "....."}},
        TLineCase{"Up", 2, 3, 2, 0, {".....", "..#..", "..#..", "..#.."}},
        TLineCase{"ToItself", 2, 2, 2, 2, {".....", ".....", ".....", "....."}},
        TLineCase{"ClippedBothEnds", -100, 2, 100, 2, {".....", ".....", "#####", "....."}},
        TLineCase{"OutsideAbove", -5, -1, 10, -1, {".....", ".....", ".....", "....."}},
        TLineCase{"OutsideRight", 5, -7, 5, 70, {".....", ".....", ".....", "....."}},
        TLineCase{"FarCoordinates", INT32_MIN, 0, INT32_MAX, 0, {"#####", ".....", ".....", "....."}},
        TLineCase{"Diagonal", 0, 0, 4, 4, {"#....", ".#...", "..#..", "...#."}},
        TLineCase{"Shallow", 0, 0, 4, 2, {"#....", ".##..", "...#.", "....."}},
        TLineCase{"SteepUpLeft", 3, 3, 1, -1, {".#...", "..#..", "..#..", "...#."}},
        TLineCase{"FarSlanted", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, {"#....", ".#...", "..#..", "...#."}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A line starts where the one before ended. The corner (3, 0) is left out by the first line and
// painted by the second, and (3, 2) likewise by the third. The last end, (0, 2), stays blank,
// which gives ".###." in row 2.
TEST(Canvas, LineToMovesTheCurrentPosition)
{
    TPicture P(5, 4);
    P.Canvas.MoveTo(0, 0);
    P.Canvas.LineTo(3, 0);
    P.Canvas.LineTo(3, 2);
    P.Canvas.LineTo(0, 2);
    EXPECT_EQ(P.Rows(), (std::vector<std::string>{"####.", "...#.", ".###.", "....."}));
}

struct TFillCase {
    const char* Name;
    runtime::TRect Rect;
    std::vector<std::string> Expected;
};

class FillRect : public testing::TestWithParam<TFillCase> {};

TEST_P(FillRect, IncludesLeftAndTopExcludesRightAndBottom)
{
    TPicture P(5, 4);
    P.Canvas.FillRect(GetParam().Rect);
    EXPECT_EQ(P.Rows(), GetParam().Expected);
}

// {1, 1, 3, 3} fills columns 1 and 2 of rows 1 and 2. A rectangle whose left is past its right is
// treated as empty; its edges are not swapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillRect,
    testing::Values(TFillCase{"Inside", {1, 1, 3, 3}, {".....", ".++..", ".++..", "....."}},
                    TFillCase{"Clipped", {-10, 2, 100, 100}, {".....", ".....", "+++++", "+++++"}},
                    TFillCase{"Empty", {2, 2, 2, 4}, {".....", ".....", ".....", "....."}},
                    TFillCase{"Inverted", {4, 3, 1, 1}, {".....", ".....", ".....", "....."}},
                    TFillCase{"Outside", {50, 50, 60, 60}, {".....", ".....", ".....", "....."}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Canvas, DirtyIsThePaintedAreaOnce)
{
    TPicture P(10, 10);
    P.Canvas.MoveTo(2, 3);
    P.Canvas.LineTo(2, 3);
    // A line to its own start paints no pixel, so it must not leave a dirty area of one pixel
    // either.
    EXPECT_EQ(P.Canvas.TakeDirty(), runtime::TRect{});
    P.Canvas.LineTo(5, 3);
    P.Canvas.MoveTo(20, 1);
    P.Canvas.LineTo(7, 1);
    P.Canvas.FillRect({4, 6, 6, 8});
    // The first line paints columns 2 to 4 of row 3, the second is clipped to columns 8 and 9 of
    // row 1, and the fill covers columns 4 and 5 of rows 6 and 7. The smallest box around them is
    // {2, 1, 10, 8}, with right and bottom excluded. The second line's start at column 20 must not
    // push the right edge beyond the surface.
    EXPECT_EQ(P.Canvas.TakeDirty(), (runtime::TRect{2, 1, 10, 8}));
    // Taking the dirty area also clears it, so a second call with no painting between gives an
    // empty rectangle.
    EXPECT_EQ(P.Canvas.TakeDirty(), runtime::TRect{});
}

// Runs one after another take a shorter path than a line after a move, so
// long random walks of runs, leaving the surface and coming back, now and then
// moving or taking the dirty area, must paint exactly as the reference pen.
// The dirty area must cover what was painted since it was last taken, and go
// beyond it at most to the pixels where lines ended.
TEST(Canvas, RunsInARowPaintAsTheReferencePen)
{
    constexpr int32_t Width = 7, Height = 5;
    TPicture P(Width, Height);
    std::vector<uint32_t> Expected = P.Pixels;
    // A bounding box with right and bottom excluded. It starts inside out, with Left above Right,
    // so that the first Add sets all four edges without a separate flag for emptiness.
    struct TBox {
        int32_t Left = INT32_MAX, Top = INT32_MAX, Right = INT32_MIN, Bottom = INT32_MIN;
        void Add(int32_t X, int32_t Y)
        {
            Left = std::min(Left, X), Top = std::min(Top, Y), Right = std::max(Right, X + 1), Bottom = std::max(Bottom, Y + 1);
        }
        // An empty box lies in any other, even in one that is itself empty. The test depends on
        // this when nothing visible was painted between two takes.
        bool Contains(const TBox& B) const
        {
            return B.Left >= B.Right || (Left <= B.Left && Top <= B.Top && Right >= B.Right && Bottom >= B.Bottom);
        }
    } Painted, PaintedOrEnds;
    // The reference pen may wander off the surface, so clipping happens here, pixel by pixel. Both
    // boxes grow with what is painted; PaintedOrEnds also receives the visible ends of lines
    // further down.
    auto Paint = [&](int32_t X, int32_t Y) {
        if (X < 0 || X >= Width || Y < 0 || Y >= Height)
            return;
        Expected[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)] = Pen;
        Painted.Add(X, Y);
        PaintedOrEnds.Add(X, Y);
    };
    TReferencePen<decltype(Paint)> Reference{Paint};

    // The seed is fixed, so a failure comes back at the same step on every run.
    std::mt19937 Random(20261215);
    // Both limits are included, so for a width of 7 the range is -3 to 9: three pixels beyond the
    // surface on either side.
    auto Coordinate = [&](int32_t Size) { return std::uniform_int_distribution<int32_t>(-3, Size + 2)(Random); };
    for (int Step = 0; Step < 20000; ++Step) {
        // Out of 100 values, 3 move the pen, 3 take the dirty area and 94 draw a run. Moves are
        // kept rare so that long chains of runs build up.
        const int Choice = std::uniform_int_distribution<int>(0, 99)(Random);
        if (Choice < 3) {
            const int32_t X = Coordinate(Width), Y = Coordinate(Height);
            P.Canvas.MoveTo(X, Y);
            Reference.MoveTo(X, Y);
        } else if (Choice < 6) {
            const runtime::TRect Dirty = P.Canvas.TakeDirty();
            const TBox Taken{Dirty.Left, Dirty.Top, Dirty.Right, Dirty.Bottom};
            // The two checks hold the dirty area from both sides: it may not miss a painted pixel,
            // and it may not reach past the painted pixels and the line ends.
            ASSERT_TRUE(Taken.Contains(Painted)) << "step " << Step;
            ASSERT_TRUE(PaintedOrEnds.Contains(Taken)) << "step " << Step;
            // The canvas forgot its dirty area when it was taken, so both boxes must start again
            // from empty to stay in step with it.
            Painted = PaintedOrEnds = {};
        } else {
            // One coordinate keeps the pen's position and the other is drawn at random, which
            // makes the line horizontal for an odd Choice and vertical for an even one. The
            // position has to be read before either pen draws.
            int32_t X = Reference.X, Y = Reference.Y;
            (Choice % 2 ? X : Y) = Coordinate(Choice % 2 ? Width : Height);
            P.Canvas.LineTo(X, Y);
            Reference.LineTo(X, Y);
            if (X >= 0 && X < Width && Y >= 0 && Y < Height)
                PaintedOrEnds.Add(X, Y);
            ASSERT_EQ(P.Pixels, Expected) << "step " << Step << ", line to " << X << ", " << Y;
        }
        // The fill writes into the existing storage, so the canvas stays attached. Expected is
        // copied from it to keep the two pictures equal, while the boxes are left alone because
        // the canvas has not given up its dirty area.
        if (Step % 500 == 0)  // a fresh picture now and then, so that runs keep painting new pixels
            std::fill(P.Pixels.begin(), P.Pixels.end(), Blank), Expected = P.Pixels;
    }
}

// A canvas without a surface must accept moves, straight and slanted lines and fills, and must
// report no dirty area for them.
TEST(Canvas, NothingAttachedPaintsNothing)
{
    toolkit::TCanvas Canvas;
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(10, 0);
    Canvas.LineTo(0, 10);
    Canvas.FillRect({0, 0, 10, 10});
    EXPECT_EQ(Canvas.TakeDirty(), runtime::TRect{});
}

}  // namespace
