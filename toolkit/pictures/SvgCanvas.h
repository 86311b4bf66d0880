// SPDX-License-Identifier: MIT
#pragma once

// A canvas that writes what is drawn on it as an SVG document: the
// background, then the lines as paths through the points they go to, in
// client coordinates. Points sit on pixel centres (offset by 0.5), so that
// the 1-pixel stroke covers whole pixels. The text goes to a sink in pieces,
// so that a curve of millions of points is never held whole.
//
// Lines are cut at the client area's edge rather than clipped by the
// document, which pen plotters and several editors ignore: a cut line ends
// on the last pixel centre inside, its square cap on the edge, so that
// nothing is written outside the picture and every tool draws what a
// browser shows. Each unbroken run inside is one path. A line that shows
// nothing in the client area is left out, and a path ends
// after a few thousand points: a wide window's curve lies mostly outside it,
// and common tools refuse an attribute of more than 10 MB. Where a path ends
// and the next begins, the square caps of both cover the corner's pixel, as
// the corner of one path does. As on the raster canvas, the end point of the
// pen's last line is not painted.

#include "runtime/Canvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

class TSvgCanvas final {
public:
    using TSink = std::function<void(std::string_view Text)>;

    // Colours are 0xAARRGGBB, as the raster canvas takes them; a background
    // of alpha 0 is left out.
    // A pen PenWidth pixels wide widens each line about its centre, as the
    // raster canvas's wide pen does.
    TSvgCanvas(int32_t Width, int32_t Height, uint32_t Background, uint32_t Pen, TSink Sink, int32_t PenWidth = 1);

    void MoveTo(int32_t X, int32_t Y);
    void LineTo(int32_t X, int32_t Y);
    // Whether a line within R, as wide as the pen, can reach the picture.
    bool Shows(const runtime::TRect& R) const;
    // The document starts as the background, so a fill adds nothing.
    void FillRect(const runtime::TRect& /*R*/) {}

    // The pen's colour from here on: the lines after it go in a group of
    // their own, whose first point is the last line's end.
    void SetPen(uint32_t Pen);

    // Ends the document and hands the rest to the sink.
    void Finish();

    // The points a path holds at most.
    static constexpr int32_t PathPoints = 8192;

private:
    void AxisLine(int32_t X, int32_t Y);
    void SlantedLine(int32_t X, int32_t Y);
    void CutLine(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom);
    void Group();
    void StartPath(int32_t X, int32_t Y);
    void EndPath();
    void EndLines();
    void Command(char Name, int32_t Value);
    void Coordinate(int32_t Value);
    void Half(int64_t Twice);
    void Flush();

    int32_t Width_;
    int32_t Height_;
    int32_t PenWidth_;
    uint32_t Pen_;
    TSink Sink_;
    std::string Buffer_;
    bool InGroup_ = false;
    int32_t Points_ = 0;  // in the current path; 0 outside one
    int32_t X_ = 0;
    int32_t Y_ = 0;
    int32_t LastFrom_ = 0;      // where the last H or V line written began, cut to the picture
    bool LastClipped_ = false;  // whether its end was cut
    size_t Last_ = 0;           // where the last line's command begins in Buffer_
};

}  // namespace toolkit
