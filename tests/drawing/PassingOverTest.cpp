// SPDX-License-Identifier: MIT
// A curve that cannot show where it lies is passed over, not walked: what
// every canvas holds afterwards is what the walk would have left.
#include "curve/HilbertCurve.h"
#include "toolkit/pictures/Canvas.h"
#include "toolkit/pictures/SvgCanvas.h"
#include "toolkit/pictures/WidePen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A canvas as it is, but that cannot tell where nothing shows: the curve
// walks every line on it.
template <class TCanvasT>
struct TWalked {
    TCanvasT& Canvas;
    void MoveTo(int32_t X, int32_t Y) { Canvas.MoveTo(X, Y); }
    void LineTo(int32_t X, int32_t Y) { Canvas.LineTo(X, Y); }
    void FillRect(const runtime::TRect& R) { Canvas.FillRect(R); }
};

// A canvas as it is, its lines counted.
template <class TCanvasT>
struct TCounted {
    TCanvasT& Canvas;
    int64_t Lines = 0;
    void MoveTo(int32_t X, int32_t Y) { Canvas.MoveTo(X, Y); }
    void LineTo(int32_t X, int32_t Y)
    {
        ++Lines;
        Canvas.LineTo(X, Y);
    }
    void FillRect(const runtime::TRect& R) { Canvas.FillRect(R); }
    bool Shows(const runtime::TRect& R) const { return Canvas.Shows(R); }
};

struct TPassCase {
    const char* Name;
    int32_t Width, Height;
    int32_t Order, Step, StartX, StartY;
    int32_t PenWidth = 1;
    // The segments of a play's frames, drawn one piece after another; none:
    // the curve at once.
    int64_t Piece = 0;
};

// Pixels of a surface, the part its lines changed, and where the curve's pen
// ended.
struct TRaster {
    std::vector<uint8_t> Pixels;
    runtime::TRect Dirty;
    int32_t PenX = 0, PenY = 0;
    friend bool operator==(const TRaster&, const TRaster&) = default;
};

template <class TCanvasT>
void Draw(curve::THilbertCurve<TCanvasT>& Curve, TCanvasT& Canvas, const TPassCase& Case)
{
    Curve.Step = Case.Step;
    Curve.PenX = Case.StartX;
    Curve.PenY = Case.StartY;
    Curve.Order = Case.Order;
    Canvas.MoveTo(Case.StartX, Case.StartY);
    if (Case.Piece == 0) {
        Curve.A(Case.Order);
        return;
    }
    for (int64_t From = 0; From < Curve.Segments(); From += Case.Piece)
        Curve.DrawSegments(From, From + Case.Piece);
}

// The curve on a surface of one byte a pixel, with the pen PenWidth wide,
// on the canvas as it is or walked line by line.
template <bool Walk>
TRaster Raster(const TPassCase& Case, int64_t* Lines = nullptr)
{
    TRaster Out;
    Out.Pixels.assign(static_cast<size_t>(Case.Width) * static_cast<size_t>(Case.Height), 0);
    toolkit::TIndexCanvas Canvas;
    Canvas.PenColor = 1;
    Canvas.Attach({Out.Pixels.data(), Case.Width, Case.Height, Case.Width});
    toolkit::TWidePen<toolkit::TIndexCanvas> Pen(Canvas, Case.PenWidth);
    const auto Finish = [&](const auto& Curve) {
        Out.Dirty = Canvas.TakeDirty();
        Out.PenX = Curve.PenX;
        Out.PenY = Curve.PenY;
    };
    if constexpr (Walk) {
        TWalked<toolkit::TWidePen<toolkit::TIndexCanvas>> Walked{Pen};
        curve::THilbertCurve<decltype(Walked)> Curve(Walked);
        Draw(Curve, Walked, Case);
        Finish(Curve);
    } else {
        TCounted<toolkit::TWidePen<toolkit::TIndexCanvas>> Counted{Pen};
        curve::THilbertCurve<decltype(Counted)> Curve(Counted);
        Draw(Curve, Counted, Case);
        Finish(Curve);
        if (Lines)
            *Lines = Counted.Lines;
    }
    return Out;
}

// The same as an SVG document.
template <bool Walk>
std::string Svg(const TPassCase& Case)
{
    std::string Document;
    toolkit::TSvgCanvas Canvas(
        Case.Width, Case.Height, 0xffffffffu, 0xff000000u, [&](std::string_view Text) { Document += Text; },
        Case.PenWidth);
    if constexpr (Walk) {
        TWalked<toolkit::TSvgCanvas> Walked{Canvas};
        curve::THilbertCurve<decltype(Walked)> Curve(Walked);
        Draw(Curve, Walked, Case);
    } else {
        curve::THilbertCurve<toolkit::TSvgCanvas> Curve(Canvas);
        Draw(Curve, Canvas, Case);
    }
    Canvas.Finish();
    return Document;
}

class PassingOver : public testing::TestWithParam<TPassCase> {};

// The same pixels, the same part painted, the pen in the same place and the
// same document, with fewer lines drawn wherever some of the curve lies
// beside the surface.
TEST_P(PassingOver, LeavesWhatTheWalkLeaves)
{
    const TPassCase& Case = GetParam();
    int64_t Lines = 0;
    const TRaster Passed = Raster<false>(Case, &Lines);
    const TRaster Walked = Raster<true>(Case);
    EXPECT_EQ(Passed.PenX, Walked.PenX);
    EXPECT_EQ(Passed.PenY, Walked.PenY);
    EXPECT_EQ(Passed.Dirty, Walked.Dirty);
    EXPECT_TRUE(Passed.Pixels == Walked.Pixels);
    EXPECT_EQ(Svg<false>(Case), Svg<true>(Case));
    const int64_t All = (int64_t{1} << (2 * Case.Order)) - 1;
    if (std::string_view(Case.Name) == "Inside")
        EXPECT_EQ(Lines, All);
    else
        EXPECT_LT(Lines, All);
}

INSTANTIATE_TEST_SUITE_P(Curves, PassingOver,
                         testing::Values(TPassCase{"Inside", 300, 300, 5, 8, 280, 20},
                                         TPassCase{"PartlyBeside", 200, 150, 6, 4, 190, -60},
                                         TPassCase{"MostlyBeside", 1600, 40, 9, 2, 1200, 10},
                                         TPassCase{"WhollyBeside", 100, 100, 7, 3, -20, 150},
                                         TPassCase{"AcrossACorner", 120, 90, 7, 2, 100, 40},
                                         TPassCase{"MostlyBesideWithAWidePen", 1600, 40, 9, 2, 1200, 10, 3},
                                         TPassCase{"JustBesideAWidePensReach", 100, 100, 6, 4, 300, 101, 4},
                                         TPassCase{"InAPlaysFrames", 1600, 40, 9, 2, 1200, 10, 1, 1000},
                                         TPassCase{"AStepOfNothing", 100, 100, 6, 0, 150, 50}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
