// SPDX-License-Identifier: MIT
#pragma once

// A pen of whole pixels' width over a raster canvas: every pixel a line of
// the canvas would paint is widened to a square Width on a side about it,
// reaching Width / 2 pixels before it and (Width - 1) / 2 after, so that a
// line widens evenly about its centre (an even width a pixel more to the
// top and left). The vector canvas's wide pen paints the same squares.

#include "runtime/Canvas.h"

#include <algorithm>
#include <cstdint>

namespace toolkit {

template <class TCanvasT>
class TWidePen final {
public:
    TWidePen(TCanvasT& Canvas, int32_t Width) : Canvas_(Canvas), Lo_(Width / 2), Hi_((Width - 1) / 2) {}

    void MoveTo(int32_t X, int32_t Y)
    {
        X_ = X;
        Y_ = Y;
    }

    // A horizontal or vertical line as the rectangle of its pixels' squares,
    // in rows on the canvas; a slanted one, which the curve never draws, as
    // the canvas draws it.
    void LineTo(int32_t X, int32_t Y)
    {
        if (X == X_ && Y == Y_)
            return;
        if (Y == Y_ || X == X_) {
            const int64_t EndX = X == X_ ? X : X + (X > X_ ? -1 : 1);
            const int64_t EndY = Y == Y_ ? Y : Y + (Y > Y_ ? -1 : 1);
            const int64_t Left = std::min<int64_t>(X_, EndX) - Lo_;
            const int64_t Right = std::max<int64_t>(X_, EndX) + Hi_;
            for (int64_t Row = std::min<int64_t>(Y_, EndY) - Lo_; Row <= std::max<int64_t>(Y_, EndY) + Hi_; ++Row) {
                Canvas_.MoveTo(Clamp(Left), Clamp(Row));
                Canvas_.LineTo(Clamp(Right + 1), Clamp(Row));
            }
        } else {
            Canvas_.MoveTo(X_, Y_);
            Canvas_.LineTo(X, Y);
        }
        X_ = X;
        Y_ = Y;
    }

    void FillRect(const runtime::TRect& R) { Canvas_.FillRect(R); }

    // Where the canvas can tell: whether R, widened as the pen widens a
    // line, meets what shows.
    bool Shows(const runtime::TRect& R) const requires runtime::CullingCanvas<TCanvasT>
    {
        return Canvas_.Shows({Clamp(R.Left - Lo_), Clamp(R.Top - Lo_), Clamp(R.Right + Hi_), Clamp(R.Bottom + Hi_)});
    }

private:
    static int32_t Clamp(int64_t V)
    {
        return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN / 2, INT32_MAX / 2));
    }

    TCanvasT& Canvas_;
    int64_t Lo_;
    int64_t Hi_;
    int32_t X_ = 0;
    int32_t Y_ = 0;
};

}  // namespace toolkit
