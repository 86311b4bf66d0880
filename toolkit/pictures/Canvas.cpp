// SPDX-License-Identifier: MIT
#include "toolkit/pictures/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace toolkit {

// Clips lines, fills and copied blocks to the attached surface, writes their pixels and keeps
// boxes of what changed. ClippedLine takes the lines that the inlined LineTo cannot settle, and
// sets the run or skip window that lets the next one stay inline. Lines and blocks grow the dirty
// edges, which FillRect and TakeDirty fold into longer-lived boxes before ForgetDirty resets them.
// PaintedSinceFill_ outlives a take, so that a repeated fill still knows what to overwrite.
template <class TPixel>
typename TBasicCanvas<TPixel>::TBox TBasicCanvas<TPixel>::TBox::operator|(const TBox& B) const
{
    if (Empty())
        return B;
    if (B.Empty())
        return *this;
    return {std::min(Left, B.Left), std::min(Top, B.Top), std::max(Right, B.Right), std::max(Bottom, B.Bottom)};
}

template <class TPixel>
typename TBasicCanvas<TPixel>::TBox TBasicCanvas<TPixel>::TBox::operator&(const TBox& B) const
{
    return {std::max(Left, B.Left), std::max(Top, B.Top), std::min(Right, B.Right), std::min(Bottom, B.Bottom)};
}

template <class TPixel>
void TBasicCanvas<TPixel>::FillRect(const runtime::TRect& R)
{
    const TBox Area = TBox{R.Left, R.Top, R.Right, R.Bottom} & TBox{0, 0, Width_, Height_};
    if (Area.Empty())
        return;
    // Within the rectangle last filled with this colour, only what lines
    // painted since can differ from it.
    const TBox Painted = PaintedSinceFill_ | DirtyBox();
    TBox Write = Area;
    if (FilledColor_ == BrushColor && Area.Within(Filled_)) {
        Write = Area & Painted;
        // One box cannot describe a hole, so it is dropped only when this fill covers all of it.
        // With paint in 10..50 both ways, filling 0..20 writes 10..20 but keeps the box at 10..50.
        PaintedSinceFill_ = Painted.Within(Area) ? TBox{} : Painted;
    } else {
        Filled_ = Area;
        FilledColor_ = BrushColor;
        PaintedSinceFill_ = {};
    }
    if (!Write.Empty())
        for (int64_t Y = Write.Top; Y < Write.Bottom; ++Y)
            std::fill(PixelAt(Write.Left, Y), PixelAt(Write.Right, Y), BrushColor);
    // The lines' box is folded in before ForgetDirty empties it, since TakeDirty must still report
    // paint outside this fill.
    FilledDirty_ = FilledDirty_ | DirtyBox() | Write;
    ForgetDirty();
}

template <class TPixel>
void TBasicCanvas<TPixel>::Put(const TBasicSurface<const TPixel>& Block, int32_t X, int32_t Y)
{
    // The far edges are summed in 64 bits, so a block near the 32-bit limit is clipped rather than
    // overflowing. At X = -4, copying starts from the block's column 4.
    const TBox Area = TBox{X, Y, int64_t{X} + Block.Width, int64_t{Y} + Block.Height} & TBox{0, 0, Width_, Height_};
    if (Area.Empty())
        return;
    for (int64_t Row = Area.Top; Row < Area.Bottom; ++Row) {
        const TPixel* From = Block.Bits + (Row - Y) * Block.Stride + (Area.Left - X);
        std::copy(From, From + (Area.Right - Area.Left), PixelAt(Area.Left, Row));
    }
    MarkDirty(Area.Left, Area.Top, Area.Right, Area.Bottom);
}

template <class TPixel>
runtime::TRect TBasicCanvas<TPixel>::TakeDirty()
{
    const TBox Dirty = FilledDirty_ | DirtyBox();
    // Without this, a later fill in the same colour would leave lines already taken standing.
    PaintedSinceFill_ = PaintedSinceFill_ | DirtyBox();
    FilledDirty_ = {};
    ForgetDirty();
    if (Dirty.Empty())
        return {};
    return {static_cast<int32_t>(Dirty.Left), static_cast<int32_t>(Dirty.Top), static_cast<int32_t>(Dirty.Right),
            static_cast<int32_t>(Dirty.Bottom)};
}

// Lines after this start their own dirty area, so the current pixel is no
// longer known to be in it.
template <class TPixel>
void TBasicCanvas<TPixel>::ForgetDirty()
{
    // These limits make the box empty and let the next MarkDirty set all four edges. Runs have to
    // stop as well: one going right moves only the right edge, so Left would stay at INT64_MAX and
    // its paint go unreported.
    DirtyLeft_ = DirtyTop_ = INT64_MAX;
    DirtyRight_ = DirtyBottom_ = INT64_MIN;
    LeaveRuns();
}

template <class TPixel>
void TBasicCanvas<TPixel>::ClippedLine(int64_t X0, int64_t Y0, int64_t X1, int64_t Y1)
{
    X_ = X1;
    Y_ = Y1;
    // Going left or up, the half-open range shifts by one to keep the start and leave out the end:
    // from X 5 to 2 it is [3, 6), pixels 5, 4 and 3.
    if (Y1 == Y0)
        HorizontalRun(Y0, X1 > X0 ? X0 : X1 + 1, X1 > X0 ? X1 : X0 + 1);
    else if (X1 == X0)
        VerticalRun(X0, Y1 > Y0 ? Y0 : Y1 + 1, Y1 > Y0 ? Y1 : Y0 + 1);
    else
        SlantedLine(X0, Y0, X1, Y1);
    if (static_cast<uint64_t>(X1) < static_cast<uint64_t>(Width_)
        && static_cast<uint64_t>(Y1) < static_cast<uint64_t>(Height_)) {
        MarkDirty(X1, Y1, X1 + 1, Y1 + 1);
        RunWidth_ = Width_;
        RunHeight_ = Height_;
    } else {
        LeaveRuns();
    }
    SkipBeside(X1, Y1);
}

template <class TPixel>
void TBasicCanvas<TPixel>::SkipBeside(int64_t X, int64_t Y)
{
    constexpr int64_t Beyond = int64_t{1} << 32;
    LeaveSkips();
    // LineTo compares only the coordinate that moves, so a window spans all 32-bit values along
    // the surface's edge and ends at that edge across it. From Y = -3, a vertical line to -1 is
    // skipped, one to 0 is not.
    if (Y < 0)
        SkipLeft_ = -Beyond, SkipWidth_ = 2 * Beyond, SkipTop_ = -Beyond, SkipHeight_ = Beyond;
    else if (Y >= Height_)
        SkipLeft_ = -Beyond, SkipWidth_ = 2 * Beyond, SkipTop_ = Height_, SkipHeight_ = Beyond;
    else if (X < 0)
        SkipLeft_ = -Beyond, SkipWidth_ = Beyond, SkipTop_ = -Beyond, SkipHeight_ = 2 * Beyond;
    else if (X >= Width_)
        SkipLeft_ = Width_, SkipWidth_ = Beyond, SkipTop_ = -Beyond, SkipHeight_ = 2 * Beyond;
}

// Pixels [From, To) of row Y.
template <class TPixel>
void TBasicCanvas<TPixel>::HorizontalRun(int64_t Y, int64_t From, int64_t To)
{
    if (static_cast<uint64_t>(Y) >= static_cast<uint64_t>(Height_))
        return;
    const int64_t Lo = std::max<int64_t>(From, 0);
    const int64_t Hi = std::min<int64_t>(To, Width_);
    if (Lo >= Hi)
        return;
    std::fill(PixelAt(Lo, Y), PixelAt(Hi, Y), PenColor);
    MarkDirty(Lo, Y, Hi, Y + 1);
}

// Pixels [From, To) of column X.
template <class TPixel>
void TBasicCanvas<TPixel>::VerticalRun(int64_t X, int64_t From, int64_t To)
{
    if (static_cast<uint64_t>(X) >= static_cast<uint64_t>(Width_))
        return;
    const int64_t Lo = std::max<int64_t>(From, 0);
    const int64_t Hi = std::min<int64_t>(To, Height_);
    // Run stores before it counts, so an empty range must not reach it.
    if (Lo >= Hi)
        return;
    Run(PixelAt(X, Lo), Hi - Lo, Stride_);
    MarkDirty(X, Lo, X + 1, Hi);
}

// Walks the major axis one pixel at a time and rounds the minor coordinate to
// the nearest pixel (halves away from the start). Only the steps whose major
// coordinate lies on the surface are walked, so any coordinates end quickly.
template <class TPixel>
void TBasicCanvas<TPixel>::SlantedLine(int64_t X0, int64_t Y0, int64_t X1, int64_t Y1)
{
    const int64_t DX = X1 - X0;
    const int64_t DY = Y1 - Y0;
    const bool XMajor = std::llabs(DX) >= std::llabs(DY);
    const int64_t Major0 = XMajor ? X0 : Y0;
    const int64_t Minor0 = XMajor ? Y0 : X0;
    const int64_t DMajor = XMajor ? DX : DY;
    const int64_t DMinor = XMajor ? DY : DX;
    const int64_t Length = std::llabs(DMajor);
    const int64_t MajorSign = DMajor > 0 ? 1 : -1;
    const int64_t MajorLimit = XMajor ? Width_ : Height_;
    const int64_t MinorLimit = XMajor ? Height_ : Width_;

    // Steps T in [0, Length) with 0 <= Major0 + MajorSign * T < MajorLimit.
    int64_t First = MajorSign > 0 ? -Major0 : Major0 - MajorLimit + 1;
    // Going down from 12 on a 10-pixel axis, First is 3, the step that lands on 9, and Last is 12,
    // the one on 0.
    int64_t Last = MajorSign > 0 ? MajorLimit - 1 - Major0 : Major0;
    First = std::max<int64_t>(First, 0);
    Last = std::min<int64_t>(Last, Length - 1);

    for (int64_t T = First; T <= Last; ++T) {
        // T * |DMinor| stays below 2^64 only in 128 bits; the quotient fits 32.
        using Wide = runtime::TInt128;
        // Adding Length, half the divisor, does the rounding. From (0, 0) to (4, 2), steps 0 to 3
        // give 0, 1, 1 and 2.
        const Wide Offset = (Wide{2} * T * std::llabs(DMinor) + Length) / (Wide{2} * Length);
        const int64_t Minor = Minor0 + (DMinor >= 0 ? 1 : -1) * static_cast<int64_t>(Offset);
        // Goes on rather than stopping, as a line that starts beside the surface may still enter
        // it.
        if (Minor < 0 || Minor >= MinorLimit)
            continue;
        const int64_t Major = Major0 + MajorSign * T;
        const int64_t X = XMajor ? Major : Minor;
        const int64_t Y = XMajor ? Minor : Major;
        *PixelAt(X, Y) = PenColor;
        MarkDirty(X, Y, X + 1, Y + 1);
    }
}

// The header declares these two extern, and the members above are defined only here, so another
// pixel type needs its own line.
template class TBasicCanvas<uint32_t>;
template class TBasicCanvas<uint8_t>;

}  // namespace toolkit
