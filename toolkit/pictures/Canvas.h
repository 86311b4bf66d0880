// SPDX-License-Identifier: MIT
#pragma once

// The raster canvas over a window's pixel surface. It knows nothing of the
// window toolkit: the form hands it the pixels, and later asks which part was
// painted so that only that part is put on the screen.

#include "runtime/Canvas.h"
#include "runtime/Compiler.h"

#include <cstddef>
#include <cstdint>

namespace toolkit {

// A block of pixels; Stride counts pixels from one row to the next.
template <class TPixel>
struct TBasicSurface {
    TPixel* Bits = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    std::ptrdiff_t Stride = 0;
};

// The canvas over pixels of any size: 32-bit colours on the window's surface
// (TCanvas), or one byte per pixel, an index into a palette, for a picture
// drawn only to be written (TIndexCanvas).
template <class TPixel>
class TBasicCanvas final {
public:
    TPixel PenColor = static_cast<TPixel>(0xff000000);
    TPixel BrushColor = static_cast<TPixel>(0xffffffff);

    void Attach(const TBasicSurface<TPixel>& Surface)
    {
        Bits_ = Surface.Bits;
        Width_ = Surface.Width;
        Height_ = Surface.Height;
        Stride_ = Surface.Stride;
        LeaveRuns();
        LeaveSkips();
        Filled_ = PaintedSinceFill_ = {};
    }

    // The same, for a surface known to hold Filled everywhere but in
    // Painted: a fill of that colour then writes only what may differ.
    void Attach(const TBasicSurface<TPixel>& Surface, TPixel Filled, const runtime::TRect& Painted)
    {
        Attach(Surface);
        Filled_ = {0, 0, Width_, Height_};
        FilledColor_ = Filled;
        PaintedSinceFill_ = TBox{Painted.Left, Painted.Top, Painted.Right, Painted.Bottom} & Filled_;
    }

    void MoveTo(int32_t X, int32_t Y)
    {
        X_ = X;
        Y_ = Y;
        LeaveRuns();
        LeaveSkips();
    }

    // Paints from the current position up to, not including, (X, Y).
    //
    // A drawing can be a million one-pixel runs in a row, so the two common
    // cases are kept to a few instructions each, one unsigned comparison
    // deciding either:
    // - A run: a horizontal or vertical line from a current pixel known to be
    //   on the surface, and already in the dirty area, to an end on the
    //   surface too. It is a loop from the current pixel that stops on the new
    //   one, and only the far edge of the dirty area can move.
    // - A skip: a line from a current position known to lie in a half-plane
    //   beside the surface to an end in the same half-plane. It paints
    //   nothing; only the position moves. A wide window's curve draws most of
    //   its lines so.
    // A horizontal line keeps its row and a vertical one its column, so only
    // the coordinate that changes is compared. Anything else goes out of line.
    // Inlined into every call site, whose direction is always the same, so the
    // branches on it are predicted.
    HILBERT_ALWAYS_INLINE void LineTo(int32_t X, int32_t Y)
    {
        const int64_t X0 = X_;
        const int64_t Y0 = Y_;
        const int64_t X1 = X;
        const int64_t Y1 = Y;
        if (Y1 == Y0) {
            if (X1 == X0)
                return;
            if (static_cast<uint64_t>(X1) < static_cast<uint64_t>(RunWidth_)) [[likely]] {
                X_ = X1;
                if (X1 > X0) {
                    Run(PixelAt(X0, Y0), X1 - X0, 1);
                    if (X1 + 1 > DirtyRight_)
                        DirtyRight_ = X1 + 1;
                } else {
                    Run(PixelAt(X0, Y0), X0 - X1, -1);
                    if (X1 < DirtyLeft_)
                        DirtyLeft_ = X1;
                }
                return;
            }
            if (static_cast<uint64_t>(X1 - SkipLeft_) < static_cast<uint64_t>(SkipWidth_)) {
                X_ = X1;
                return;
            }
        } else if (X1 == X0) {
            if (static_cast<uint64_t>(Y1) < static_cast<uint64_t>(RunHeight_)) [[likely]] {
                Y_ = Y1;
                if (Y1 > Y0) {
                    Run(PixelAt(X0, Y0), Y1 - Y0, Stride_);
                    if (Y1 + 1 > DirtyBottom_)
                        DirtyBottom_ = Y1 + 1;
                } else {
                    Run(PixelAt(X0, Y0), Y0 - Y1, -Stride_);
                    if (Y1 < DirtyTop_)
                        DirtyTop_ = Y1;
                }
                return;
            }
            if (static_cast<uint64_t>(Y1 - SkipTop_) < static_cast<uint64_t>(SkipHeight_)) {
                Y_ = Y1;
                return;
            }
        }
        ClippedLine(X0, Y0, X1, Y1);
    }

    // Whether a line within R can paint a pixel: whether R meets the surface.
    bool Shows(const runtime::TRect& R) const
    {
        return R.Right > 0 && R.Bottom > 0 && R.Left < Width_ && R.Top < Height_;
    }

    // Left and top edges in, right and bottom out; empty or inverted fills nothing.
    //
    // A fill writes only pixels that may not hold the brush's colour already.
    // The canvas knows the rectangle it last filled, with which colour, and the
    // box of everything its lines have painted since; filling within that
    // rectangle again rewrites just that box. A window filled before every
    // drawing so rewrites the last drawing, not the whole area. Attaching a
    // surface forgets what is known.
    void FillRect(const runtime::TRect& R);

    // Copies a block of pixels with its top left at X, Y, as far as it lies
    // on the surface: a picture made elsewhere, shown on this one.
    void Put(const TBasicSurface<const TPixel>& Block, int32_t X, int32_t Y);

    // The part changed since the last call, and forgets it. The pixel where a
    // line ends counts as painted, since the next run starts on it; that is
    // what lets a run move one edge of the area only. So the area can reach
    // past the painted pixels to the ends of lines, never further.
    runtime::TRect TakeDirty();

private:
    // A rectangle of the bookkeeping off the lines' path; empty as made.
    struct TBox {
        int64_t Left = INT64_MAX;
        int64_t Top = INT64_MAX;
        int64_t Right = INT64_MIN;
        int64_t Bottom = INT64_MIN;

        bool Empty() const { return Left >= Right || Top >= Bottom; }
        bool Within(const TBox& B) const
        {
            return Empty() || (Left >= B.Left && Top >= B.Top && Right <= B.Right && Bottom <= B.Bottom);
        }
        TBox operator|(const TBox& B) const;  // the box around both, an empty one left out
        TBox operator&(const TBox& B) const;  // where both are
    };

    // The state is kept in 64-bit integers and pointers, which no pixel store
    // can alias: the compiler keeps them in registers across the stores.

    // Paints Count pixels from Pixel on, Step apart.
    HILBERT_ALWAYS_INLINE void Run(TPixel* Pixel, int64_t Count, std::ptrdiff_t Step) const
    {
        const TPixel Pen = PenColor;
        do {
            *Pixel = Pen;
            Pixel += Step;
            // Opaque to the vectoriser: almost every run is one pixel long, and
            // the checks of a vectorised loop would cost more than its stores.
            runtime::OpaqueToOptimiser(Pixel);
        } while (--Count != 0);
    }

    // Any line the inlined path does not take: clipped to the surface, and
    // then the current position and pixel placed at its end.
    void ClippedLine(int64_t X0, int64_t Y0, int64_t X1, int64_t Y1);
    void HorizontalRun(int64_t Y, int64_t From, int64_t To);
    void VerticalRun(int64_t X, int64_t From, int64_t To);
    // A slanted line, as the canvas concept asks any line to be drawn: the
    // curve draws none, other drawings may.
    void SlantedLine(int64_t X0, int64_t Y0, int64_t X1, int64_t Y1);

    // Computed afresh rather than carried from line to line: a pointer kept in
    // the canvas would chain every line to the one before through memory.
    HILBERT_ALWAYS_INLINE TPixel* PixelAt(int64_t X, int64_t Y) const { return Bits_ + Y * Stride_ + X; }

    void LeaveRuns() { RunWidth_ = RunHeight_ = 0; }
    void LeaveSkips() { SkipWidth_ = SkipHeight_ = 0; }
    // Where the current position lies beside the surface, the half-plane it
    // lies in becomes the skip window; else there is none.
    void SkipBeside(int64_t X, int64_t Y);

    void MarkDirty(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom)
    {
        if (Left < DirtyLeft_)
            DirtyLeft_ = Left;
        if (Top < DirtyTop_)
            DirtyTop_ = Top;
        if (Right > DirtyRight_)
            DirtyRight_ = Right;
        if (Bottom > DirtyBottom_)
            DirtyBottom_ = Bottom;
    }

    TPixel* Bits_ = nullptr;
    int64_t Width_ = 0;
    int64_t Height_ = 0;
    std::ptrdiff_t Stride_ = 0;
    int64_t X_ = 0;
    int64_t Y_ = 0;
    // The surface's size while the current pixel is on it and in the dirty
    // area, else 0 so that every line goes out of line.
    int64_t RunWidth_ = 0;
    int64_t RunHeight_ = 0;
    // A half-plane beside the surface that holds the current position, or
    // nothing (0 wide and high). Coordinates are 32-bit, so 2^32 is beyond any.
    int64_t SkipLeft_ = 0;
    int64_t SkipTop_ = 0;
    int64_t SkipWidth_ = 0;
    int64_t SkipHeight_ = 0;
    // What lines have painted since the last fill or take of the dirty area.
    int64_t DirtyLeft_ = INT64_MAX;
    int64_t DirtyTop_ = INT64_MAX;
    int64_t DirtyRight_ = INT64_MIN;
    int64_t DirtyBottom_ = INT64_MIN;
    TBox DirtyBox() const { return {DirtyLeft_, DirtyTop_, DirtyRight_, DirtyBottom_}; }
    void ForgetDirty();

    TBox FilledDirty_;  // what fills changed since the dirty area was last taken
    TBox Filled_;       // the rectangle last filled in full, with FilledColor_
    TPixel FilledColor_ = 0;
    TBox PaintedSinceFill_;  // what lines painted in it since, as far as taken
};

using TSurface = TBasicSurface<uint32_t>;
// Pixels to read only.
using TPixels = TBasicSurface<const uint32_t>;
using TCanvas = TBasicCanvas<uint32_t>;
using TIndexCanvas = TBasicCanvas<uint8_t>;

extern template class TBasicCanvas<uint32_t>;
extern template class TBasicCanvas<uint8_t>;

}  // namespace toolkit
