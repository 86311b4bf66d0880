// SPDX-License-Identifier: MIT
#pragma once

// A map as a picture: its cells in the square at the top left, each a square
// of pixels in its shade's colour, and beside the square the legend that
// says what the colours mean.

#include "maps/DataMap.h"
#include "maps/Regions.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace toolkit {
class TIndexedPicture;
}

namespace maps {

// The colours of a map on Background, all in one place: the byte classes
// in colours told apart with the common colour-vision deficiencies, and the
// scale ordered by lightness, readable in grey; each stands out at least 3:1
// from the program's light and dark backgrounds.
struct TMapColours {
    std::array<uint32_t, ByteClasses> Classes{};
    std::array<uint32_t, ScaleLevels> Scale{};
};
TMapColours ColoursOn(uint32_t Background);

// What a map is drawn with besides its cells.
struct TMapLook {
    uint32_t Background = 0xffefefef;
    uint32_t Text = 0xff000000;
    QFont Font;
    // No background: the cells with nothing and the legend's ground are
    // transparent.
    bool Transparent = false;
    // The input's name, as the legend shows it.
    QString Name;
    // Its regions named and shaded, if any.
    std::shared_ptr<const TRegions> Regions;
};

// "1,234,567 bytes at order 10, 1,206 bytes a cell, layout: window": what a
// map holds and how it lies, in words, translated.
QString MapSummary(const TCells& Map);

// The width the legend of Map takes beside its square, margins included.
int32_t LegendWidth(const TCells& Map, const TMapLook& Look);

// The widest legend a map of Kind can have, of an input of Units (bytes,
// lines) at most: what to leave room for before the input is read.
int32_t WidestLegend(TKind Kind, uint64_t Units, const TMapLook& Look);

// How a map and its legend, Legend pixels wide, fit in Area: the largest
// order whose square, a pixel a cell, leaves room for the legend beside it,
// and the most whole pixels a cell of Order can take; 0 where none fits.
int32_t LargestOrderIn(QSize Area, int32_t Legend);
int32_t CellPixelsIn(QSize Area, int32_t Order, int32_t Legend);

// The map's picture, cells CellPixels a side.
std::shared_ptr<toolkit::TIndexedPicture> MapPicture(const TCells& Map, const TMapLook& Look, int32_t CellPixels);

// The same written to Path, which must name a PNG.
void WriteMap(const TCells& Map, const TMapLook& Look, int32_t CellPixels, const std::filesystem::path& Path);

}  // namespace maps
