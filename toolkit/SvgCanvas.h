// SPDX-License-Identifier: MIT
#pragma once

// A canvas that writes what is drawn on it as an SVG document: the
// background, then one path through the start point and every point a line
// goes to, in client coordinates. Points sit on pixel centres (offset by 0.5),
// so that the 1-pixel stroke covers whole pixels; the drawing is clipped to
// the client area. The text goes to a sink in pieces, so that a curve of
// millions of points is never held whole.

#include "runtime/Canvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

class TSvgCanvas final {
public:
    using TSink = std::function<void(std::string_view Text)>;

    // Colours are 0xAARRGGBB, as the raster canvas takes them.
    TSvgCanvas(int32_t Width, int32_t Height, uint32_t Background, uint32_t Pen, TSink Sink);

    void MoveTo(int32_t X, int32_t Y);
    void LineTo(int32_t X, int32_t Y);
    // The document starts as the background, so a fill adds nothing.
    void FillRect(const runtime::TRect& /*R*/) {}

    // Ends the document and hands the rest to the sink.
    void Finish();

private:
    void Command(char Name, int32_t Value);
    void Coordinate(int32_t Value);
    void Flush();

    uint32_t Pen_;
    TSink Sink_;
    std::string Buffer_;
    bool InPath_ = false;
    int32_t X_ = 0;
    int32_t Y_ = 0;
};

}  // namespace toolkit
