// SPDX-License-Identifier: MIT
#pragma once

// A play: the curve drawn segment by segment at the pace of curve/Pace.h (two
// seconds an order, ten at most), a frame for each of the display's, on a
// timer, while the window answers. It keeps the pace and the clock; each
// tick, the window draws what is due.

#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>

class QTimer;

namespace ui {

class TPlay final : public QObject {
    Q_OBJECT
public:
    // Tick runs at each frame's time, while the play runs.
    TPlay(QObject* Parent, std::function<void()> Tick);

    // A play of Segments of the curve of Order, on a display of Rate frames
    // a second (none known: 0), from now.
    void Start(int64_t Segments, int32_t Order, qreal Rate);
    void Stop();
    bool Running() const;

    // How many segments a frame drawn now shows: ended after whole
    // sub-curves, all of them at the end.
    int64_t Due() const;
    // The next frame's time, from the clock, so that whole milliseconds do
    // not drift from the display's pace.
    void Next();
    std::chrono::milliseconds NextFrameIn() const;

    // The time since the play began; a test may set it.
    std::function<std::chrono::milliseconds()> Clock;

private:
    QTimer* Timer_ = nullptr;
    QElapsedTimer Started_;
    std::chrono::milliseconds Duration_{};
    int64_t Segments_ = 0;
    int64_t PerFrame_ = 0;
    qreal Rate_ = 0;
};

}  // namespace ui
