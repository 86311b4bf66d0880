// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace runtime {

// The top and left strips of the client area, this many pixels wide, keep
// the controls: a drawing is cleared below and right of them.
inline constexpr int32_t ControlStrip = 50;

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
//            then makes (X, Y) current. Any line: the curve's are horizontal
//            or vertical, and a canvas may make those its fast case, but a
//            slanted one is drawn too.
//   FillRect fills with the brush, left and top edges in, right and bottom out.
template <class T>
concept Canvas = requires(T& C, int32_t X, int32_t Y, const TRect& R)
{
    C.MoveTo(X, Y);
    C.LineTo(X, Y);
    C.FillRect(R);
};

// A canvas may also tell where nothing can show:
//   Shows(R)  false where no line with both ends in R changes anything on
//             the canvas but its current position: a drawing may then
//             move to the end of a run of lines that stays in R at once.
template <class T>
concept CullingCanvas = Canvas<T> && requires(const T& C, const TRect& R)
{
    static_cast<bool>(C.Shows(R));
};

}  // namespace runtime
