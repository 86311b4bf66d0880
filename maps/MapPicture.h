// SPDX-License-Identifier: MIT
#pragma once

// A map as a picture: its cells in the square at the top left, each a square
// of pixels in its shade's colour, and beside the square the legend that
// says what the colours mean.

#include "maps/DataMap.h"

#include <QFont>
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
};

// "1,234,567 bytes at order 10, 1,206 bytes a cell": what a map holds, in
// words, translated.
QString MapSummary(const TCells& Map);

// The map's picture, cells CellPixels a side.
std::shared_ptr<toolkit::TIndexedPicture> MapPicture(const TCells& Map, const TMapLook& Look, int32_t CellPixels);

// The same written to Path, which must name a PNG.
void WriteMap(const TCells& Map, const TMapLook& Look, int32_t CellPixels, const std::filesystem::path& Path);

}  // namespace maps
