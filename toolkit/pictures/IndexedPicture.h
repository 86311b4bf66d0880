// SPDX-License-Identifier: MIT
#pragma once

// A picture drawn only to be written: one byte per pixel, an index into its
// palette, a quarter of the memory of the window's surface. The background is
// index 0 and the pen index 1 (0 too, in the background's colour); what is
// put on it adds its own colours. Its rows are laid out as a PNG holds them,
// each after a filter byte, so that the encoder deflates them where they are.

#include "runtime/ZeroedPages.h"
#include "toolkit/pictures/Canvas.h"
#include "toolkit/pictures/Palette.h"
#include "toolkit/pictures/PngEncoder.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace toolkit {

// "There is not enough memory for a W x H picture", translated: the one
// message for a picture there was no memory for, however that was found.
QString NoMemoryForPicture(int32_t Width, int32_t Height);

class TIndexedPicture {
public:
    // Colours are 0xAARRGGBB; a background of alpha 0 is transparent. Throws runtime::EOutOfResources when there is no
    // memory for the pixels.
    TIndexedPicture(int32_t Width, int32_t Height, uint32_t Background, uint32_t Pen);
    ~TIndexedPicture();
    TIndexedPicture(const TIndexedPicture&) = delete;
    TIndexedPicture& operator=(const TIndexedPicture&) = delete;

    // Draws with the pen's index, and fills with the background's.
    TIndexCanvas Canvas;

    // The index of Colour (0xAARRGGBB), added to the palette if it is new:
    // for inks beside the pen, given before anything is put.
    uint8_t Ink(uint32_t Colour) { return IndexOf(Colour | 0xff000000u); }

    // Puts Image's pixels at At, its colours (and their transparency) added
    // to the palette. A picture holds at most 256 colours; beyond them a
    // pixel takes the nearest.
    void Put(const QImage& Image, QPoint At);

    // The pixels, to be written directly, as a map's cells are: row Y's
    // start at First + Y * Stride. The canvas takes the whole picture as
    // painted from then on.
    struct TPixelRows {
        uint8_t* First;
        size_t Stride;
    };
    TPixelRows PixelRows();
    // The rows as a PNG holds them, read from the picture itself.
    TPngPicture Rows() const;

    // The picture in its colours, four bytes a pixel, to be shown.
    QImage Image() const;

private:
    uint8_t IndexOf(uint32_t Colour);

    void Attach();

    int32_t Width_;
    int32_t Height_;
    size_t Stride_;
    // Pages of the system's own, zeroed: the background already.
    std::unique_ptr<runtime::TZeroedPages> Pages_;
    uint8_t* Rows_ = nullptr;
    runtime::TRect Put_;  // where pixels were put on the background
    TPalette Palette_;
};

}  // namespace toolkit
