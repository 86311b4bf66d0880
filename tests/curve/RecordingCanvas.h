#pragma once

#include "curve/Canvas.h"

#include <cstdint>
#include <vector>

// Keeps the canvas operations in the order they were made.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRecordingCanvas {
    std::vector<curve::TRect> Fills;
    std::vector<TPoint> Moves;
    std::vector<TPoint> Lines;  // the end point of every LineTo

    void MoveTo(int32_t X, int32_t Y) { Moves.push_back({X, Y}); }
    void LineTo(int32_t X, int32_t Y) { Lines.push_back({X, Y}); }
    void FillRect(const curve::TRect& R) { Fills.push_back(R); }
};

// Calls Pixel(X, Y) for every pixel the recorded axis-parallel path paints:
// each segment from its start pixel up to, not including, its end pixel.
template <class TPixelFn>
void ForEachPathPixel(const TRecordingCanvas& Path, TPixelFn&& Pixel)
{
    if (Path.Moves.empty())
        return;
    TPoint Pen = Path.Moves.back();
    for (const TPoint& To : Path.Lines) {
        const int32_t DX = (To.X > Pen.X) - (To.X < Pen.X);
        const int32_t DY = (To.Y > Pen.Y) - (To.Y < Pen.Y);
        for (TPoint P = Pen; !(P == To); P = {P.X + DX, P.Y + DY})
            Pixel(P.X, P.Y);
        Pen = To;
    }
}
