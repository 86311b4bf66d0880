#pragma once

// The raster canvas over a window's pixel surface. It knows nothing of the
// window toolkit: the form hands it the pixels, and later asks which part was
// painted so that only that part is put on the screen.

#include "curve/Canvas.h"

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

    void Attach(const TSurface& Surface) { Surface_ = Surface; }
    const TSurface& Surface() const { return Surface_; }

    void MoveTo(int32_t X, int32_t Y)
    {
        X_ = X;
        Y_ = Y;
    }

    // Paints from the current position up to, not including, (X, Y). The curve
    // only ever draws horizontal and vertical runs, so those are straight loops
    // clipped once, and a line to the current position returns at once.
    void LineTo(int32_t X, int32_t Y)
    {
        const int32_t X0 = X_;
        const int32_t Y0 = Y_;
        X_ = X;
        Y_ = Y;
        if (Y == Y0) {
            if (X > X0)
                HorizontalRun(Y, X0, int64_t{X});
            else if (X < X0)
                HorizontalRun(Y, int64_t{X} + 1, int64_t{X0} + 1);
        } else if (X == X0) {
            if (Y > Y0)
                VerticalRun(X, Y0, int64_t{Y});
            else
                VerticalRun(X, int64_t{Y} + 1, int64_t{Y0} + 1);
        } else {
            SlantedLine(X0, Y0, X, Y);
        }
    }

    // Left and top edges in, right and bottom out; empty or inverted fills nothing.
    void FillRect(const curve::TRect& R);

    // The part painted since the last call, and forgets it.
    curve::TRect TakeDirty()
    {
        const curve::TRect Dirty = Dirty_;
        Dirty_ = {};
        return Dirty;
    }

private:
    // Pixels [From, To) of row Y.
    void HorizontalRun(int32_t Y, int64_t From, int64_t To)
    {
        if (Y < 0 || Y >= Surface_.Height)
            return;
        const int32_t Lo = From < 0 ? 0 : static_cast<int32_t>(From);
        const int32_t Hi = To > Surface_.Width ? Surface_.Width : static_cast<int32_t>(To);
        if (Lo >= Hi)
            return;
        uint32_t* Row = Surface_.Bits + Y * Surface_.Stride;
        for (int32_t X = Lo; X < Hi; ++X)
            Row[X] = PenColor;
        MarkDirty(Lo, Y, Hi, Y + 1);
    }

    // Pixels [From, To) of column X.
    void VerticalRun(int32_t X, int64_t From, int64_t To)
    {
        if (X < 0 || X >= Surface_.Width)
            return;
        const int32_t Lo = From < 0 ? 0 : static_cast<int32_t>(From);
        const int32_t Hi = To > Surface_.Height ? Surface_.Height : static_cast<int32_t>(To);
        if (Lo >= Hi)
            return;
        uint32_t* Pixel = Surface_.Bits + Lo * Surface_.Stride + X;
        for (int32_t Y = Lo; Y < Hi; ++Y, Pixel += Surface_.Stride)
            *Pixel = PenColor;
        MarkDirty(X, Lo, X + 1, Hi);
    }

    void SlantedLine(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1);

    void MarkDirty(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
    {
        if (Dirty_.Left >= Dirty_.Right) {
            Dirty_ = {Left, Top, Right, Bottom};
            return;
        }
        if (Left < Dirty_.Left) Dirty_.Left = Left;
        if (Top < Dirty_.Top) Dirty_.Top = Top;
        if (Right > Dirty_.Right) Dirty_.Right = Right;
        if (Bottom > Dirty_.Bottom) Dirty_.Bottom = Bottom;
    }

    TSurface Surface_;
    int32_t X_ = 0;
    int32_t Y_ = 0;
    curve::TRect Dirty_;
};

}  // namespace toolkit
