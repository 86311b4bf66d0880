// SPDX-License-Identifier: MIT
#include "ui/Play.h"

#include "curve/Pace.h"

#include <QTimer>

namespace ui {

TPlay::TPlay(QObject* Parent, std::function<void()> Tick) : QObject(Parent), Timer_(new QTimer(this))
{
    // Qt's default coarse timer may be some 5% off, too much for an even pace of frames.
    Timer_->setTimerType(Qt::PreciseTimer);
    connect(Timer_, &QTimer::timeout, this, std::move(Tick));
    // Reads Started_ at each call, so it follows every restart; Due and Next take the time only
    // from here.
    Clock = [this] { return std::chrono::milliseconds{Started_.elapsed()}; };
}

void TPlay::Start(int64_t Segments, int32_t Order, qreal Rate)
{
    Segments_ = Segments;
    Duration_ = curve::PlayDuration(Order);
    Rate_ = Rate;
    // Multiplied before dividing, as whole numbers would otherwise lose the fraction. A curve of
    // few segments can still come to 0.
    PerFrame_ = Segments * curve::FrameDue(1, Rate).count() / Duration_.count();
    Started_.start();
    Timer_->start(curve::NextFrameIn(std::chrono::milliseconds::zero(), Rate));
}

void TPlay::Stop() { Timer_->stop(); }

bool TPlay::Running() const { return Timer_->isActive(); }

int64_t TPlay::Due() const
{
    return curve::FrameEnd(curve::SegmentsShownAt(Segments_, Clock(), Duration_), Segments_, PerFrame_);
}

// Setting the interval of a running timer restarts it, so the wait counts from this call.
void TPlay::Next() { Timer_->setInterval(curve::NextFrameIn(Clock(), Rate_)); }

std::chrono::milliseconds TPlay::NextFrameIn() const { return Timer_->intervalAsDuration(); }

}  // namespace ui
