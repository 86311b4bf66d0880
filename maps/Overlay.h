// SPDX-License-Identifier: MIT
#pragma once

// What a map's regions add to its square: shades laid over their cells,
// outlines about the labelled regions, and the labels inside them. Made
// once for a map's picture, its inks added to the picture's palette, and
// laid on the square's rows a band at a time, as the rows are made.

#include "maps/MapPicture.h"
#include "maps/Regions.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace toolkit {
class TIndexedPicture;
}

namespace maps {

// Where the labels go: each inside its region, as large as fits from
// LargestLabel down to LeastLabel pixels high, clear of the others; the
// rest left out, for the legend to list.
inline constexpr int32_t LeastLabel = 9;
inline constexpr int32_t LargestLabel = 32;

struct TPlacedLabel {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;  // in the square's pixels
    // A pixel a byte, row by row: 0 none, 1 the halo, 2 the text.
    std::vector<uint8_t> Mask;
};

struct TLabelPlaces {
    std::vector<TPlacedLabel> Placed;
    QStringList LeftOut;  // "label (region)", in the labels' order
};

// The labels of Regions placed on Map's square, cells CellPixels a side.
TLabelPlaces PlaceLabels(const TCells& Map, const TRegions& Regions, int32_t CellPixels, const QFont& Font);

class TOverlay {
public:
    // Inks are added to Picture, whose cells are inked with CellInks (by
    // shade, CellColours their colours).
    TOverlay(const TCells& Map, const TRegions& Regions, TLabelPlaces Places, int32_t CellPixels,
             toolkit::TIndexedPicture& Picture, const std::vector<std::pair<uint8_t, uint32_t>>& CellInks,
             uint32_t Text, uint32_t Halo);

    // Lays what it adds on the square's rows First up to End, from Into,
    // Stride apart, a byte a pixel.
    void Lay(int32_t First, int32_t End, uint8_t* Into, size_t Stride) const;

private:
    using TTable = std::array<uint8_t, 256>;
    struct TRun {
        int32_t X;
        int32_t Length;
        uint32_t Table;
    };
    void AddRuns(int64_t X, int64_t Y, int64_t Width, int64_t Height, uint32_t Table);

    std::vector<TTable> Tables_;
    std::vector<std::vector<TRun>> Rows_;  // by the square's row
    TLabelPlaces Places_;
    uint8_t TextInk_ = 0;
    uint8_t HaloInk_ = 0;
};

}  // namespace maps
