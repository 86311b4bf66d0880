// SPDX-License-Identifier: MIT
#include "curve/Pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace runtime::literals;
using runtime::THundredths;

TEST(Pace, TwoSecondsAnOrderAndTenAtMost)
{
    EXPECT_EQ(curve::PlayDuration(0), 0s);
    EXPECT_EQ(curve::PlayDuration(1), 2s);
    EXPECT_EQ(curve::PlayDuration(3), 6s);
    // Order 5 is where the cap is first met, at 5 * 2 = 10 seconds; order 13 would take 26 without
    // it.
    EXPECT_EQ(curve::PlayDuration(5), 10s);
    EXPECT_EQ(curve::PlayDuration(13), 10s);
}

TEST(Pace, EachSegmentAtItsShareOfTheTime)
{
    EXPECT_EQ(curve::SegmentsShownAt(3, 0ms, 2000ms), 0);
    // The share is rounded down: 3 * 666 / 2000 is 1998 / 2000, so no segment yet, while 667 ms
    // gives 2001 / 2000 and shows the first.
    EXPECT_EQ(curve::SegmentsShownAt(3, 666ms, 2000ms), 0);
    EXPECT_EQ(curve::SegmentsShownAt(3, 667ms, 2000ms), 1);
    EXPECT_EQ(curve::SegmentsShownAt(3, 1999ms, 2000ms), 2);
    EXPECT_EQ(curve::SegmentsShownAt(3, 2000ms, 2000ms), 3);
    // A time past the end stays at the full count and does not run on to 7.
    EXPECT_EQ(curve::SegmentsShownAt(3, 5000ms, 2000ms), 3);
    // Order 29's segments times an hour in milliseconds overflow 64 bits.
    const int64_t Order29 = (int64_t{1} << 58) - 1;
    const std::chrono::milliseconds HalfAnHour = 30min, AnHour = 1h;
    // The count is odd, so its exact half is rounded down, to 2^57 - 1.
    EXPECT_EQ(curve::SegmentsShownAt(Order29, HalfAnHour, AnHour), Order29 / 2);
}

TEST(Pace, AFrameEndsAfterWholeSubCurves)
{
    // A segment a frame or less: as due.
    EXPECT_EQ(curve::FrameEnd(37, 63, 1), 37);
    // 1000 a frame: after sub-curves of 256, the largest that fits twice.
    EXPECT_EQ(curve::FrameEnd(1000, 1048575, 1000), 768);
    // Three whole 256s fit in 1023, so the frame ends at 768; one more segment completes the
    // fourth, at 1024.
    EXPECT_EQ(curve::FrameEnd(1023, 1048575, 1000), 768);
    EXPECT_EQ(curve::FrameEnd(1024, 1048575, 1000), 1024);
    // The last frame shows all.
    EXPECT_EQ(curve::FrameEnd(1048575, 1048575, 1000), 1048575);
}

// Whole milliseconds that keep the display's own pace: its rate's frames in
// each second, not one fewer for a rounded period.
TEST(Pace, FramesComeAtTheDisplaysRate)
{
    EXPECT_EQ(curve::FrameDue(0, 60), 0ms);
    // Each time is rounded to the nearest millisecond from the frame's number, not added up from a
    // rounded period: 16.67 gives 17 and 33.33 gives 33, while sixty steps of 17 ms would end at
    // 1020.
    EXPECT_EQ(curve::FrameDue(1, 60), 17ms);
    EXPECT_EQ(curve::FrameDue(2, 60), 33ms);
    EXPECT_EQ(curve::FrameDue(3, 60), 50ms);
    EXPECT_EQ(curve::FrameDue(60, 60), 1s);
    EXPECT_EQ(curve::FrameDue(144, 144), 1s);
    EXPECT_EQ(curve::FrameDue(600, 59.94), 10010ms);
    EXPECT_EQ(curve::FrameDue(60, 0), 1s) << "a display that gives no rate";
    // From any moment, the display's next frame.
    EXPECT_EQ(curve::NextFrameIn(0ms, 60), 17ms);
    EXPECT_EQ(curve::NextFrameIn(16ms, 60), 1ms);
    // A frame due at this very moment is not the next one: at 17 ms the answer is the frame at 33,
    // 16 ms on.
    EXPECT_EQ(curve::NextFrameIn(17ms, 60), 16ms);
    EXPECT_EQ(curve::NextFrameIn(1000ms, 60), 17ms);
    EXPECT_EQ(curve::NextFrameIn(1001ms, 144), 6ms);
}

struct TFramesCase {
    const char* Name;
    int64_t Segments;
    THundredths Duration, Tick;
    std::vector<curve::TFrame> Expected;  // checked when given
};

class PlayFramesTest : public testing::TestWithParam<TFramesCase> {};

TEST_P(PlayFramesTest, GrowFromNothingToTheCurveInTheDuration)
{
    const TFramesCase& C = GetParam();
    const std::vector<curve::TFrame> Frames = curve::PlayFrames(C.Segments, C.Duration, C.Tick, 2s);
    if (!C.Expected.empty()) {
        EXPECT_EQ(Frames, C.Expected);
    }
    // An assertion that stops the test, as front() and back() below are undefined on an empty
    // vector.
    ASSERT_FALSE(Frames.empty());
    EXPECT_EQ(Frames.front().Segments, 0);
    EXPECT_EQ(Frames.back().Segments, C.Segments);
    EXPECT_EQ(Frames.back().Delay, 2s);
    for (size_t K = 1; K < Frames.size(); ++K) {
        EXPECT_GT(Frames[K].Segments, Frames[K - 1].Segments) << K;
        EXPECT_GE(Frames[K - 1].Delay, curve::ShortestDelay) << K;
    }
    // The last frame's delay is the hold on the finished curve, so it is left out of the playing
    // time. With no segments the only frame is that hold, and the sum is zero.
    const THundredths Played = std::accumulate(Frames.begin(), Frames.end() - 1, THundredths{},
                                               [](THundredths Sum, const curve::TFrame& F) { return Sum + F.Delay; });
    EXPECT_EQ(Played, C.Segments > 0 ? C.Duration : THundredths{});
}

// In the first case the segments fall due at 66.7, 133.3 and 200; the first ticks of 4 to reach
// them are 68, 136 and 200, hence delays of 68, 68 and 64. In the last case a frame at tick 12
// would stay for only 1 before the end at 13, so it is dropped and the frame from tick 8 lasts 5.
INSTANTIATE_TEST_SUITE_P(
    Plays, PlayFramesTest,
    testing::Values(
        TFramesCase{"Order1SegmentBySegment", 3, 200_cs, 4_cs, {{0, 68_cs}, {1, 68_cs}, {2, 64_cs}, {3, 200_cs}}},
        TFramesCase{"NoSegmentsOneFrame", 0, 200_cs, 4_cs, {{0, 200_cs}}},
        TFramesCase{"DurationShorterThanATick", 15, 3_cs, 4_cs, {{0, 3_cs}, {15, 200_cs}}},
        TFramesCase{"DurationNotAMultipleOfTheTick", 63, 601_cs, 4_cs, {}},
        TFramesCase{"Order8EveryTick", 65535, 10s, 4_cs, {}},
        TFramesCase{
            "LastStepTooShortForBrowsers", 1023, 13_cs, 4_cs, {{0, 4_cs}, {314, 4_cs}, {629, 5_cs}, {1023, 200_cs}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// 1000 hundredths in ticks of 4 make 250 steps, and the empty frame at the start is one more.
TEST(Pace, ManySegmentsGiveAFrameEveryTick) { EXPECT_EQ(curve::PlayFrames(65535, 10s, 4_cs, 2s).size(), 251u); }

}  // namespace
