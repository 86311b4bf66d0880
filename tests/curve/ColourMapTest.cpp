// SPDX-License-Identifier: MIT
#include "curve/ColourMap.h"
#include "curve/HilbertCurve.h"

#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TBackgroundCase {
    const char* Name;
    uint32_t Background;
};

class ColourMapOn : public testing::TestWithParam<TBackgroundCase> {};

// Every colour stands out from the background, and the map goes one way
// in lightness, so that the eye reads the order of the curve's parts.
TEST_P(ColourMapOn, StandsOutAndIsOrderedByLightness)
{
    const uint32_t Background = GetParam().Background;
    const std::vector<uint32_t> Map = curve::ColourMap(Background);
    ASSERT_EQ(Map.size(), static_cast<size_t>(curve::MapColours));
    for (size_t J = 0; J < Map.size(); ++J) {
        EXPECT_GE(curve::Contrast(Map[J], Background), 3.0) << J;
        EXPECT_EQ(Map[J] >> 24, 0xffu) << J;
        // Between viridis's stops, drawn straight in sRGB, lightness may dip
        // by a fraction too small to see.
        if (J > 0) {
            EXPECT_GE(curve::Luminance(Map[J]), curve::Luminance(Map[J - 1]) * 0.99) << J;
        }
    }
    // A stretch long enough to tell the start from the end.
    EXPECT_GE(curve::Contrast(Map.front(), Map.back()), 1.5);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, ColourMapOn,
                         testing::Values(TBackgroundCase{"LightWindow", 0xffefefef},
                                         TBackgroundCase{"White", 0xffffffff},
                                         TBackgroundCase{"DarkWindow", 0xff202020},
                                         TBackgroundCase{"Black", 0xff000000}, TBackgroundCase{"Breeze", 0xffeff0f1},
                                         TBackgroundCase{"BreezeDark", 0xff31363b}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// On a mid-grey window no third of the map stands out 3:1: the whole map is
// taken, so that its ends differ plainly, rather than shades within a
// colour difference of a few steps.
TEST(ColourMap, OnAMidGreyWindowTakesTheWholeMap)
{
    for (const uint32_t Grey : {0xff808080u, 0xff767676u, 0xff8c8c8cu}) {
        const std::vector<uint32_t> Map = curve::ColourMap(Grey);
        EXPECT_EQ(Map.front(), curve::Viridis(0.0)) << std::hex << Grey;
        EXPECT_EQ(Map.back(), curve::Viridis(1.0)) << std::hex << Grey;
        EXPECT_GE(curve::Contrast(Map.front(), Map.back()), 3.0) << std::hex << Grey;
    }
}

TEST(ColourMap, ASegmentsEntryIsItsShareOfTheMap)
{
    // Fewer segments than colours: the first and the last reach the map's ends.
    EXPECT_EQ(curve::MapEntry(0, 63, 128), 0);
    EXPECT_EQ(curve::MapEntry(31, 63, 128), 63);
    EXPECT_EQ(curve::MapEntry(62, 63, 128), 127);
    EXPECT_EQ(curve::MapEntry(1, 3, curve::MapColours), 31);
    EXPECT_EQ(curve::MapEntry(2, 3, curve::MapColours), curve::MapColours - 1);
    EXPECT_EQ(curve::MapEntry(0, 1, curve::MapColours), 0);
    EXPECT_EQ(curve::MapEntry(1022, 1023, curve::MapColours), curve::MapColours - 1);
    const int64_t Order29 = (int64_t{1} << 58) - 1;
    EXPECT_EQ(curve::MapEntry(Order29 - 1, Order29, 128), 127);
    EXPECT_EQ(curve::MapEntry(Order29 / 2, Order29, 128), 63);
    // The run of segments that takes an entry starts where FirstOfEntry says.
    for (const int64_t Segments : {int64_t{3}, int64_t{63}, int64_t{127}, int64_t{128}, int64_t{1023}, Order29})
        for (const int64_t K : {int64_t{0}, int64_t{1}, Segments / 3, Segments / 2, Segments - 2, Segments - 1}) {
            const int32_t J = curve::MapEntry(K, Segments, 128);
            EXPECT_LE(curve::FirstOfEntry(J, Segments, 128), K) << Segments << ' ' << K;
            EXPECT_GT(curve::FirstOfEntry(J + 1, Segments, 128), K) << Segments << ' ' << K;
        }
}

// A canvas that records each line's colour, as the pen stood when it was drawn.
struct TColouredCanvas {
    int32_t Pen = -1;
    std::vector<int32_t> Colours;
    TRecordingCanvas Lines;
    void MoveTo(int32_t X, int32_t Y) { Lines.MoveTo(X, Y); }
    void LineTo(int32_t X, int32_t Y)
    {
        Lines.LineTo(X, Y);
        Colours.push_back(Pen);
    }
    void FillRect(const runtime::TRect& R) { Lines.FillRect(R); }
};

// Drawn in pieces or whole, each line is the click's and in its place's colour.
TEST(ColourMap, EachLineTakesItsPlacesColourInPiecesOrWhole)
{
    for (const auto& Cuts : {std::vector<int64_t>{0, 255}, std::vector<int64_t>{0, 1, 100, 101, 200, 255},
                             std::vector<int64_t>{0, 17, 999}}) {
        TColouredCanvas Canvas;
        curve::THilbertCurve<TColouredCanvas> Curve(Canvas);
        Curve.Prepare(400, 300, "4");
        for (size_t K = 1; K < Cuts.size(); ++K)
            Curve.DrawSegments(Cuts[K - 1], Cuts[K], 128, [&](int32_t Entry) { Canvas.Pen = Entry; });
        TRecordingCanvas Click;
        curve::THilbertCurve<TRecordingCanvas>(Click).RajzolClick(400, 300, "4");
        EXPECT_EQ(Canvas.Lines.Lines, Click.Lines);
        ASSERT_EQ(Canvas.Colours.size(), 255u);
        for (int64_t K = 0; K < 255; ++K)
            EXPECT_EQ(Canvas.Colours[static_cast<size_t>(K)], curve::MapEntry(K, 255, 128)) << K;
    }
}

}  // namespace
