// SPDX-License-Identifier: MIT
#include "toolkit/pictures/Canvas.h"

#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t Pen = 0xff000000;
constexpr uint32_t Brush = 0xffefefef;
constexpr uint32_t Blank = 0xff0000ff;

// A small surface written and read as rows of text: '#' pen, '+' brush, '.' untouched.
struct TPicture {
    int32_t Width, Height;
    std::vector<uint32_t> Pixels;
    toolkit::TCanvas Canvas;

    TPicture(int32_t W, int32_t H) : Width(W), Height(H), Pixels(static_cast<size_t>(W) * static_cast<size_t>(H), Blank)
    {
        Canvas.PenColor = Pen;
        Canvas.BrushColor = Brush;
        Canvas.Attach({Pixels.data(), W, H, W});
    }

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

TEST_P(LineTo, PaintsFromTheStartUpToNotIncludingTheEnd)
{
    const TLineCase& Case = GetParam();
    TPicture P(5, 4);
    P.Canvas.MoveTo(Case.X0, Case.Y0);
    P.Canvas.LineTo(Case.X1, Case.Y1);
    EXPECT_EQ(P.Rows(), Case.Expected);
}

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

INSTANTIATE_TEST_SUITE_P(Cases, FillRect,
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
    EXPECT_EQ(P.Canvas.TakeDirty(), runtime::TRect{});
    P.Canvas.LineTo(5, 3);
    P.Canvas.MoveTo(20, 1);
    P.Canvas.LineTo(7, 1);
    P.Canvas.FillRect({4, 6, 6, 8});
    EXPECT_EQ(P.Canvas.TakeDirty(), (runtime::TRect{2, 1, 10, 8}));
    EXPECT_EQ(P.Canvas.TakeDirty(), runtime::TRect{});
}

// Runs one after another take a shorter path than a line after a move, lines
// beside the surface a shorter one still, and a fill skips what it knows holds
// its colour; so long random walks of lines, leaving the surface and coming
// back, now and then moving, filling (with one brush or another) or taking
// the dirty area, must paint exactly as the reference pen and a plain fill.
// The dirty area must cover every pixel changed and every pixel a line
// painted since it was last taken, and go beyond them at most to the pixels
// where lines ended and those a fill covered.
TEST(Canvas, RandomWalksPaintAsTheReferencePenAndAPlainFill)
{
    constexpr int32_t Width = 7, Height = 5;
    constexpr uint32_t OtherBrush = 0xff00ff00;
    TPicture P(Width, Height);
    std::vector<uint32_t> Expected = P.Pixels;
    struct TBox {
        int32_t Left = INT32_MAX, Top = INT32_MAX, Right = INT32_MIN, Bottom = INT32_MIN;
        void Add(int32_t X, int32_t Y)
        {
            Left = std::min(Left, X), Top = std::min(Top, Y), Right = std::max(Right, X + 1),
            Bottom = std::max(Bottom, Y + 1);
        }
        bool Contains(const TBox& B) const
        {
            return B.Left >= B.Right || (Left <= B.Left && Top <= B.Top && Right >= B.Right && Bottom >= B.Bottom);
        }
    } MustShow, MayShow;
    auto Set = [&](int32_t X, int32_t Y, uint32_t Colour) {
        uint32_t& Pixel = Expected[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)];
        if (Pixel != Colour)
            MustShow.Add(X, Y);
        Pixel = Colour;
        MayShow.Add(X, Y);
    };
    auto Paint = [&](int32_t X, int32_t Y) {
        if (X < 0 || X >= Width || Y < 0 || Y >= Height)
            return;
        Set(X, Y, Pen);
        MustShow.Add(X, Y);
    };
    TReferencePen<decltype(Paint)> Reference{Paint};

    std::mt19937 Random(20261215);
    auto Coordinate = [&](int32_t Size) { return std::uniform_int_distribution<int32_t>(-3, Size + 2)(Random); };
    for (int Step = 0; Step < 40000; ++Step) {
        const int Choice = std::uniform_int_distribution<int>(0, 99)(Random);
        if (Choice < 3) {
            const int32_t X = Coordinate(Width), Y = Coordinate(Height);
            P.Canvas.MoveTo(X, Y);
            Reference.MoveTo(X, Y);
        } else if (Choice < 6) {
            const runtime::TRect Dirty = P.Canvas.TakeDirty();
            const TBox Taken{Dirty.Left, Dirty.Top, Dirty.Right, Dirty.Bottom};
            ASSERT_TRUE(Taken.Contains(MustShow)) << "step " << Step;
            ASSERT_TRUE(MayShow.Contains(Taken)) << "step " << Step;
            MustShow = MayShow = {};
        } else if (Choice < 9) {
            if (Choice == 6)
                P.Canvas.BrushColor = P.Canvas.BrushColor == Brush ? OtherBrush : Brush;
            // Mostly the same rectangle, as a window fills before every drawing.
            const runtime::TRect R = Choice == 7 ? runtime::TRect{Coordinate(Width), Coordinate(Height),
                                                                  Coordinate(Width), Coordinate(Height)}
                                                 : runtime::TRect{1, 1, Width, Height};
            P.Canvas.FillRect(R);
            for (int32_t Y = std::max(R.Top, 0); Y < std::min(R.Bottom, Height); ++Y)
                for (int32_t X = std::max(R.Left, 0); X < std::min(R.Right, Width); ++X)
                    Set(X, Y, P.Canvas.BrushColor);
            ASSERT_EQ(P.Pixels, Expected) << "step " << Step << ", fill";
        } else {
            int32_t X = Reference.X, Y = Reference.Y;
            (Choice % 2 ? X : Y) = Coordinate(Choice % 2 ? Width : Height);
            P.Canvas.LineTo(X, Y);
            Reference.LineTo(X, Y);
            if (X >= 0 && X < Width && Y >= 0 && Y < Height)
                MayShow.Add(X, Y);
            ASSERT_EQ(P.Pixels, Expected) << "step " << Step << ", line to " << X << ", " << Y;
        }
        if (Step % 500 == 0) {
            // A fresh picture now and then, so that runs keep painting new
            // pixels; written behind the canvas's back, so attached anew.
            std::fill(P.Pixels.begin(), P.Pixels.end(), Blank), Expected = P.Pixels;
            P.Canvas.Attach({P.Pixels.data(), Width, Height, Width});
        }
    }
}

// The canvas trusts that it alone writes the surface while attached: a
// pixel changed behind its back inside a rectangle it filled stays, which
// shows that a repeated fill writes only what lines painted since.
TEST(Canvas, ARepeatedFillRewritesOnlyWhatLinesPaintedSince)
{
    TPicture P(10, 6);
    P.Canvas.FillRect({1, 1, 10, 6});
    P.Canvas.MoveTo(2, 2);
    P.Canvas.LineTo(5, 2);
    EXPECT_EQ(P.Canvas.TakeDirty(), (runtime::TRect{1, 1, 10, 6}));
    P.Pixels[9 * 1 + 5 * 10] = Blank;  // (9, 5)

    P.Canvas.FillRect({1, 1, 10, 6});
    EXPECT_EQ(P.Rows(), (std::vector<std::string>{"..........", ".+++++++++", ".+++++++++", ".+++++++++", ".+++++++++",
                                                  ".++++++++."}));
    EXPECT_EQ(P.Canvas.TakeDirty(), (runtime::TRect{2, 2, 6, 3})) << "the line and where it ended";

    P.Canvas.FillRect({1, 1, 10, 6});
    EXPECT_EQ(P.Canvas.TakeDirty(), runtime::TRect{}) << "nothing left to change";

    P.Canvas.BrushColor = Pen;
    P.Canvas.FillRect({1, 1, 10, 6});
    P.Canvas.BrushColor = Brush;
    P.Canvas.FillRect({1, 1, 10, 6});
    EXPECT_EQ(P.Rows()[5], ".+++++++++") << "another colour in between fills all";

    P.Pixels[9 + 5 * 10] = Blank;
    P.Canvas.Attach({P.Pixels.data(), 10, 6, 10});
    P.Canvas.FillRect({1, 1, 10, 6});
    EXPECT_EQ(P.Rows()[5], ".+++++++++") << "a surface attached anew is filled all";
}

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
