// SPDX-License-Identifier: MIT
#pragma once

// A drawing's pictures, from plain values: what a fresh drawing area looks
// like (its colours and captions), the drawing (its size, order text and how
// far it went) and the options of a picture. It makes the indexed picture,
// the SVG drawing and the play's animation that the window saves and the
// command line writes, and needs no window: the window gives it its own
// look, the command line the look a fresh window would have.

#include "curve/HilbertCurve.h"
#include "runtime/Durations.h"
#include "toolkit/pictures/PictureFile.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace drawing {

// A drawing as drawn: drawn again, it gives the same points.
struct TDrawing {
    int32_t Width = 0;
    int32_t Height = 0;
    std::string OrderText;
    int64_t Shown = 0;  // the segments drawn, all of them after a click
    bool Coloured = false;
    bool Filled = false;  // as large as the picture allows, not as a click fits it
};

// What a fresh drawing area shows before any drawing: the background and the
// pen, and its captions where they stand, painted on the background and on
// nothing (for a transparent picture).
struct TLook {
    uint32_t Background = 0xffffffffu;
    uint32_t Pen = 0xff000000u;
    QImage Captions;
    QImage CaptionsOnNothing;
    QPoint CaptionsAt;
};

// How a drawing without a window is written, beyond its size and order.
struct TDrawOptions {
    // Each segment in the colour of its place along the curve.
    bool Gradient = false;
    // No background: a PNG's is transparent, an SVG has none.
    bool Transparent = false;
    // Every line widened about its centre, to this many pixels.
    int32_t PenWidth = 1;
    // The curve as large as the picture allows, with a margin of a step.
    bool Fill = false;
    // A GIF's play; the window's pace when none.
    std::optional<runtime::THundredths> Duration;
    // Told how much of a long write is done, from 0 to 1.
    std::function<void(double Done)> Progress;
};

// Fits Curve to the picture as Drawing was fitted: as a click fits it, or filling it.
template <class TCurve>
void Fit(TCurve& Curve, const TDrawing& Drawing)
{
    if (Drawing.Filled)
        Curve.PrepareFilled(Drawing.Width, Drawing.Height, Drawing.OrderText);
    else
        Curve.Prepare(Drawing.Width, Drawing.Height, Drawing.OrderText);
}

// The play of Drawing lasting as long as its share of the window's pace: a
// stopped play's segments take their share of the whole play's time, at
// least a hundredth of a second.
runtime::THundredths WatchedDuration(const TDrawing& Drawing);

// What the window saves of Drawing, on a picture of Look: the SVG drawing and
// the play; the pixels are the window's own, which Source already holds.
void AddDrawing(toolkit::TPictureSource& Source, const TLook& Look, const TDrawing& Drawing);

// Writes to Path what a click draws in a fresh drawing area of Look and Size,
// with OrderText in the order box, as the options ask. Throws the click's
// refusals, a pen too wide for the curve, and what writing the file throws.
void WriteDrawing(const TLook& Look, QSize Size, const std::string& OrderText, const std::filesystem::path& Path,
                  const TDrawOptions& Options);

}  // namespace drawing
