// SPDX-License-Identifier: MIT
#pragma once

// The pace of a play, the curve drawn segment by segment: in the window and
// in an animated picture alike.

#include "runtime/Compiler.h"
#include "runtime/Durations.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace curve {

// Two seconds per order, ten at most: order 1's three segments come one by
// one, order 3's sixty-three slowly enough to follow, and no order takes longer.
constexpr std::chrono::milliseconds PlayDuration(int32_t Order)
{
    return std::chrono::seconds{2} * std::clamp(Order, 0, 5);
}

// How many of a play's Segments show after Elapsed of its Duration: each
// segment appears at its share of the time, the last at the end.
template <class Rep, class Period>
constexpr int64_t SegmentsShownAt(int64_t Segments, std::chrono::duration<Rep, Period> Elapsed,
                                  std::chrono::duration<Rep, Period> Duration)
{
    if (Elapsed >= Duration)
        return Segments;
    if (Elapsed <= Elapsed.zero())
        return 0;
    return static_cast<int64_t>(runtime::TInt128{Segments} * Elapsed.count() / Duration.count());
}

// Where a frame showing about PerFrame new segments ends, short of Shown:
// after whole sub-curves of the largest size that gives it two or more, a
// power of four. Each frame then adds a few squares of the curve rather
// than ragged ends, and what it changes, to be put on the screen, is about
// as large as what it draws. Frames of a segment or less are not touched,
// nor the last, which shows all Segments.
constexpr int64_t FrameEnd(int64_t Shown, int64_t Segments, int64_t PerFrame)
{
    if (Shown >= Segments)
        return Segments;
    int64_t Whole = 1;
    while (Whole * 8 <= PerFrame)
        Whole *= 4;
    return Shown & ~(Whole - 1);  // Whole is a power of two
}

// When frame Frame of a play is due, in whole milliseconds from its start,
// on a display that shows Hertz frames a second: at 60, after 17, 33, 50, 67
// ... milliseconds, sixty frames a second as the display, where a period of
// 17 milliseconds would give fifty-nine. A display that gives no rate is
// taken as one of 60.
inline std::chrono::milliseconds FrameDue(int64_t Frame, double Hertz)
{
    return std::chrono::milliseconds{std::llround(static_cast<double>(Frame) * 1000 / (Hertz > 0 ? Hertz : 60))};
}

// How long after Elapsed of a play its next frame is due: when the display
// shows its next, so that a late frame is followed by one in time, not by a
// burst that catches up.
inline std::chrono::milliseconds NextFrameIn(std::chrono::milliseconds Elapsed, double Hertz)
{
    Elapsed = std::max(Elapsed, std::chrono::milliseconds::zero());
    auto Frame = static_cast<int64_t>(static_cast<double>(Elapsed.count()) * (Hertz > 0 ? Hertz : 60) / 1000);
    while (FrameDue(Frame, Hertz) <= Elapsed)
        ++Frame;
    return FrameDue(Frame, Hertz) - Elapsed;
}

// Browsers show a frame of an animated picture that is shorter than this for
// a tenth of a second.
constexpr runtime::THundredths ShortestDelay{2};

// One frame of a recorded play: the segments it shows, and how long it stays.
struct TFrame {
    int64_t Segments = 0;
    runtime::THundredths Delay{};
    friend bool operator==(const TFrame&, const TFrame&) = default;
};

// The frames of a play lasting Duration, looked at every Tick, each where
// more shows than before; the first shows none, and the last, the finished
// curve, stays Pause before the play starts again. All but the last stay
// Duration together. Only the last step can be shorter than a Tick; where it
// is shorter than ShortestDelay, the frame before the finished curve stays
// that much longer in its place.
inline std::vector<TFrame> PlayFrames(int64_t Segments, runtime::THundredths Duration, runtime::THundredths Tick,
                                      runtime::THundredths Pause)
{
    std::vector<TFrame> Frames{{0, {}}};
    runtime::THundredths Shown{};  // when the last frame appeared
    for (runtime::THundredths Time = std::min(Tick, Duration); Segments > 0; Time = std::min(Time + Tick, Duration)) {
        const int64_t Now = SegmentsShownAt(Segments, Time, Duration);
        if (Now > Frames.back().Segments) {
            if (Time - Shown < ShortestDelay && Frames.size() >= 2) {
                Frames.pop_back();
                Shown -= Frames.back().Delay;
            }
            Frames.back().Delay = Time - Shown;
            Frames.push_back({Now, {}});
            Shown = Time;
        }
        if (Time >= Duration)
            break;
    }
    Frames.back().Delay = Pause;
    return Frames;
}

}  // namespace curve
