// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace runtime {

// A rectangle in client-area pixels; Right and Bottom lie just outside it.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};

// The three canvas operations the drawing needs. Coordinates are client-area
// pixels, origin top-left, y downward.
//   MoveTo   makes (X, Y) the current position without drawing.
//   LineTo   draws from the current position up to, not including, (X, Y),
//            then makes (X, Y) current.
//   FillRect fills with the brush, left and top edges in, right and bottom out.
template <class T>
concept Canvas = requires(T& C, int32_t X, int32_t Y, const TRect& R)
{
    C.MoveTo(X, Y);
    C.LineTo(X, Y);
    C.FillRect(R);
};

}  // namespace runtime
