#include "toolkit/Canvas.h"

#include <gtest/gtest.h>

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
    curve::TRect Rect;
    std::vector<std::string> Expected;
};

class FillRect : public testing::TestWithParam<TFillCase> {};

TEST_P(FillRect, IncludesLeftAndTopExcludesRightAndBottom)
{
    TPicture P(5, 4);
    P.Canvas.FillRect(GetParam().Rect);
    EXPECT_EQ(P.Rows(), GetParam().Expected);
}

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
    EXPECT_EQ(P.Canvas.TakeDirty(), curve::TRect{});
    P.Canvas.LineTo(5, 3);
    P.Canvas.MoveTo(20, 1);
    P.Canvas.LineTo(7, 1);
    P.Canvas.FillRect({4, 6, 6, 8});
    EXPECT_EQ(P.Canvas.TakeDirty(), (curve::TRect{2, 1, 10, 8}));
    EXPECT_EQ(P.Canvas.TakeDirty(), curve::TRect{});
}

TEST(Canvas, NothingAttachedPaintsNothing)
{
    toolkit::TCanvas Canvas;
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(10, 0);
    Canvas.LineTo(0, 10);
    Canvas.FillRect({0, 0, 10, 10});
    EXPECT_EQ(Canvas.TakeDirty(), curve::TRect{});
}

}  // namespace
