// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/Canvas.h"

#include <cstdint>
#include <vector>

// Keeps the canvas operations in the order they were made.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRecordingCanvas {
    std::vector<runtime::TRect> Fills;
    std::vector<TPoint> Moves;
    std::vector<TPoint> Lines;  // the end point of every LineTo

    void MoveTo(int32_t X, int32_t Y) { Moves.push_back({X, Y}); }
    void LineTo(int32_t X, int32_t Y) { Lines.push_back({X, Y}); }
    void FillRect(const runtime::TRect& R) { Fills.push_back(R); }
};

// A canvas that paints the way the raster canvas must, one pixel at a time:
// each axis-parallel segment from its start pixel up to, not including, its
// end pixel. Fills are left to the caller.
template <class TPixelFn>
struct TReferencePen {
    TPixelFn Pixel;
    int32_t X = 0;
    int32_t Y = 0;

    void MoveTo(int32_t NewX, int32_t NewY)
    {
        X = NewX;
        Y = NewY;
    }
    void LineTo(int32_t NewX, int32_t NewY)
    {
        const int32_t DX = (NewX > X) - (NewX < X);
        const int32_t DY = (NewY > Y) - (NewY < Y);
        for (; X != NewX || Y != NewY; X += DX, Y += DY)
            Pixel(X, Y);
    }
    void FillRect(const runtime::TRect&) {}
};
