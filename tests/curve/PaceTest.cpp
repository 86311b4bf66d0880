// SPDX-License-Identifier: MIT
#include "curve/Pace.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace {

TEST(Pace, TwoSecondsAnOrderAndTenAtMost)
{
    EXPECT_EQ(curve::PlayMilliseconds(0), 0);
    EXPECT_EQ(curve::PlayMilliseconds(1), 2000);
    EXPECT_EQ(curve::PlayMilliseconds(3), 6000);
    EXPECT_EQ(curve::PlayMilliseconds(5), 10000);
    EXPECT_EQ(curve::PlayMilliseconds(13), 10000);
}

TEST(Pace, EachSegmentAtItsShareOfTheTime)
{
    EXPECT_EQ(curve::SegmentsShownAt(3, 0, 2000), 0);
    EXPECT_EQ(curve::SegmentsShownAt(3, 666, 2000), 0);
    EXPECT_EQ(curve::SegmentsShownAt(3, 667, 2000), 1);
    EXPECT_EQ(curve::SegmentsShownAt(3, 1999, 2000), 2);
    EXPECT_EQ(curve::SegmentsShownAt(3, 2000, 2000), 3);
    EXPECT_EQ(curve::SegmentsShownAt(3, 5000, 2000), 3);
    // Order 29's segments times an hour in milliseconds overflow 64 bits.
    const int64_t Order29 = (int64_t{1} << 58) - 1;
    EXPECT_EQ(curve::SegmentsShownAt(Order29, 1800000, 3600000), Order29 / 2);
}

TEST(Pace, AFrameEndsAfterWholeSubCurves)
{
    // A segment a frame or less: as due.
    EXPECT_EQ(curve::FrameEnd(37, 63, 1), 37);
    // 1000 a frame: after sub-curves of 256, the largest that fits twice.
    EXPECT_EQ(curve::FrameEnd(1000, 1048575, 1000), 768);
    EXPECT_EQ(curve::FrameEnd(1023, 1048575, 1000), 768);
    EXPECT_EQ(curve::FrameEnd(1024, 1048575, 1000), 1024);
    // The last frame shows all.
    EXPECT_EQ(curve::FrameEnd(1048575, 1048575, 1000), 1048575);
}

// Whole milliseconds that keep the display's own pace: its rate's frames in
// each second, not one fewer for a rounded period.
TEST(Pace, FramesComeAtTheDisplaysRate)
{
    EXPECT_EQ(curve::FrameDue(0, 60), 0);
    EXPECT_EQ(curve::FrameDue(1, 60), 17);
    EXPECT_EQ(curve::FrameDue(2, 60), 33);
    EXPECT_EQ(curve::FrameDue(3, 60), 50);
    EXPECT_EQ(curve::FrameDue(60, 60), 1000);
    EXPECT_EQ(curve::FrameDue(144, 144), 1000);
    EXPECT_EQ(curve::FrameDue(600, 59.94), 10010);
    EXPECT_EQ(curve::FrameDue(60, 0), 1000) << "a display that gives no rate";
    // From any moment, the display's next frame.
    EXPECT_EQ(curve::NextFrameIn(0, 60), 17);
    EXPECT_EQ(curve::NextFrameIn(16, 60), 1);
    EXPECT_EQ(curve::NextFrameIn(17, 60), 16);
    EXPECT_EQ(curve::NextFrameIn(1000, 60), 17);
    EXPECT_EQ(curve::NextFrameIn(1001, 144), 6);
}

struct TFramesCase {
    const char* Name;
    int64_t Segments;
    int32_t Duration, Tick;
    std::vector<curve::TFrame> Expected;  // checked when given
};

class PlayFramesTest : public testing::TestWithParam<TFramesCase> {};

TEST_P(PlayFramesTest, GrowFromNothingToTheCurveInTheDuration)
{
    const TFramesCase& C = GetParam();
    const std::vector<curve::TFrame> Frames = curve::PlayFrames(C.Segments, C.Duration, C.Tick, 200);
    if (!C.Expected.empty()) {
        EXPECT_EQ(Frames, C.Expected);
    }
    ASSERT_FALSE(Frames.empty());
    EXPECT_EQ(Frames.front().Segments, 0);
    EXPECT_EQ(Frames.back().Segments, C.Segments);
    EXPECT_EQ(Frames.back().Delay, 200);
    for (size_t K = 1; K < Frames.size(); ++K) {
        EXPECT_GT(Frames[K].Segments, Frames[K - 1].Segments) << K;
        EXPECT_GE(Frames[K - 1].Delay, curve::ShortestDelay) << K;
    }
    const int64_t Played = std::accumulate(Frames.begin(), Frames.end() - 1, int64_t{0},
                                           [](int64_t Sum, const curve::TFrame& F) { return Sum + F.Delay; });
    EXPECT_EQ(Played, C.Segments > 0 ? C.Duration : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, PlayFramesTest,
    testing::Values(TFramesCase{"Order1SegmentBySegment", 3, 200, 4, {{0, 68}, {1, 68}, {2, 64}, {3, 200}}},
                    TFramesCase{"NoSegmentsOneFrame", 0, 200, 4, {{0, 200}}},
                    TFramesCase{"DurationShorterThanATick", 15, 3, 4, {{0, 3}, {15, 200}}},
                    TFramesCase{"DurationNotAMultipleOfTheTick", 63, 601, 4, {}},
                    TFramesCase{"Order8EveryTick", 65535, 1000, 4, {}},
                    TFramesCase{"LastStepTooShortForBrowsers", 1023, 13, 4, {{0, 4}, {314, 4}, {629, 5}, {1023, 200}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Pace, ManySegmentsGiveAFrameEveryTick) { EXPECT_EQ(curve::PlayFrames(65535, 1000, 4, 200).size(), 251u); }

}  // namespace
