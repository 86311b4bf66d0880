#pragma once

// The raster canvas over a window's pixel surface. It knows nothing of the
// window toolkit: the form hands it the pixels, and later asks which part was
// painted so that only that part is put on the screen.

#include "curve/Canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace toolkit {

// A block of 32-bit pixels; Stride counts pixels from one row to the next.
struct TSurface {
    uint32_t* Bits = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    std::ptrdiff_t Stride = 0;
};

class TCanvas final {
public:
    uint32_t PenColor = 0xff000000;
    uint32_t BrushColor = 0xffffffff;

    void Attach(const TSurface& Surface)
    {
        Bits_ = Surface.Bits;
        Width_ = Surface.Width;
        Height_ = Surface.Height;
        Stride_ = Surface.Stride;
    }

    void MoveTo(int32_t X, int32_t Y)
    {
        X_ = X;
        Y_ = Y;
    }

    // Paints from the current position up to, not including, (X, Y). The curve
    // only ever draws horizontal and vertical runs, so those are straight loops
    // clipped once, and a line to the current position returns at once. Inlined
    // into every call site, whose direction is then always the same, so the
    // branches on it are predicted.
    [[gnu::always_inline]] void LineTo(int32_t X, int32_t Y)
    {
        const int64_t X0 = X_;
        const int64_t Y0 = Y_;
        X_ = X;
        Y_ = Y;
        if (Y == Y0) {
            if (X != X0)
                HorizontalRun(Y, X > X0 ? X0 : X + int64_t{1}, X > X0 ? X : X0 + 1);
        } else if (X == X0) {
            VerticalRun(X, Y > Y0 ? Y0 : Y + int64_t{1}, Y > Y0 ? Y : Y0 + 1);
        } else {
            SlantedLine(X0, Y0, X, Y);
        }
    }

    // Left and top edges in, right and bottom out; empty or inverted fills nothing.
    void FillRect(const curve::TRect& R);

    // The part painted since the last call, and forgets it.
    curve::TRect TakeDirty()
    {
        curve::TRect Dirty;
        if (DirtyLeft_ < DirtyRight_)
            Dirty = {static_cast<int32_t>(DirtyLeft_), static_cast<int32_t>(DirtyTop_),
                     static_cast<int32_t>(DirtyRight_), static_cast<int32_t>(DirtyBottom_)};
        DirtyLeft_ = DirtyTop_ = INT64_MAX;
        DirtyRight_ = DirtyBottom_ = INT64_MIN;
        return Dirty;
    }

private:
    // The state is kept in 64-bit integers, which no pixel store can alias:
    // the compiler keeps them in registers across the stores.

    // Pixels [From, To) of row Y.
    [[gnu::always_inline]] void HorizontalRun(int64_t Y, int64_t From, int64_t To)
    {
        if (static_cast<uint64_t>(Y) >= static_cast<uint64_t>(Height_))
            return;
        const int64_t Lo = std::max<int64_t>(From, 0);
        const int64_t Hi = std::min<int64_t>(To, Width_);
        if (Lo >= Hi)
            return;
        uint32_t* Row = Bits_ + Y * Stride_;
        const auto Pen = static_cast<uint32_t>(PenColor);
        for (int64_t X = Lo; X < Hi; ++X)
            Row[X] = Pen;
        MarkDirty(Lo, Y, Hi, Y + 1);
    }

    // Pixels [From, To) of column X.
    [[gnu::always_inline]] void VerticalRun(int64_t X, int64_t From, int64_t To)
    {
        if (static_cast<uint64_t>(X) >= static_cast<uint64_t>(Width_))
            return;
        const int64_t Lo = std::max<int64_t>(From, 0);
        const int64_t Hi = std::min<int64_t>(To, Height_);
        if (Lo >= Hi)
            return;
        uint32_t* Pixel = Bits_ + Lo * Stride_ + X;
        const auto Pen = static_cast<uint32_t>(PenColor);
        for (int64_t Y = Lo; Y < Hi; ++Y, Pixel += Stride_)
            *Pixel = Pen;
        MarkDirty(X, Lo, X + 1, Hi);
    }

    void SlantedLine(int64_t X0, int64_t Y0, int64_t X1, int64_t Y1);

    [[gnu::always_inline]] void MarkDirty(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom)
    {
        // Branches, not min and max: after the first few segments the area
        // rarely grows, and a store each time would chain one segment to the next.
        if (Left < DirtyLeft_) DirtyLeft_ = Left;
        if (Top < DirtyTop_) DirtyTop_ = Top;
        if (Right > DirtyRight_) DirtyRight_ = Right;
        if (Bottom > DirtyBottom_) DirtyBottom_ = Bottom;
    }

    uint32_t* Bits_ = nullptr;
    int64_t Width_ = 0;
    int64_t Height_ = 0;
    std::ptrdiff_t Stride_ = 0;
    int64_t X_ = 0;
    int64_t Y_ = 0;
    int64_t DirtyLeft_ = INT64_MAX;
    int64_t DirtyTop_ = INT64_MAX;
    int64_t DirtyRight_ = INT64_MIN;
    int64_t DirtyBottom_ = INT64_MIN;
};

}  // namespace toolkit
