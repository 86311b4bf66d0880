// SPDX-License-Identifier: MIT
#pragma once

// Parts of a map named or shaded, from the two plain files the address-space
// heat-map tools take and people share: labels ("CIDR<TAB>label", and
// optionally a smaller line under it, or the word "prefix" for the block
// itself) and shades ("CIDR<TAB>0xRRGGBB<TAB>alpha", alpha 0 opaque to 127
// clear). A map of bytes or values takes a range in place of the block:
// "START-END" (END included) or "START+LENGTH", in decimal or 0x
// hexadecimal. An ELF file's own sections label its map as well.

#include "maps/DataMap.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace maps {

// Addresses, bytes or values First to Last of a map's input.
struct TSpan {
    uint64_t First = 0;
    uint64_t Last = 0;
    friend bool operator==(const TSpan&, const TSpan&) = default;
};

struct TShade {
    TSpan Span;
    uint32_t Colour = 0;  // 0xRRGGBB
    int32_t Alpha = 0;    // 0 opaque to 127 clear
    QString Where;        // "shades.txt, line 3", for a message
};

struct TLabel {
    TSpan Span;
    QString Text;
    QString Under;  // the smaller line under it, if any
    QString Where;
};

struct TRegions {
    std::vector<TShade> Shades;
    std::vector<TLabel> Labels;
    bool Empty() const { return Shades.empty() && Labels.empty(); }
};

// The largest alpha: a shade of it leaves what it lies on as it was.
inline constexpr int32_t ClearAlpha = 127;

// Read from the file at Path for a map of Kind; each throws EMapError
// naming the file and the line for a line that is not what the file holds,
// or for a file that is not text.
std::vector<TShade> ReadShades(const std::filesystem::path& Path, TKind Kind);
std::vector<TLabel> ReadLabels(const std::filesystem::path& Path, TKind Kind);

// The sections of the ELF file at Path that occupy room in it, by their
// names; EMapError for a file that is not ELF or whose headers do not fit.
std::vector<TLabel> SectionLabels(const std::filesystem::path& Path);

// Throws EMapError for a region past the end of Map's input.
void CheckRegions(const TRegions& Regions, const TCells& Map);

// The cells of Map that hold any of Span.
TSpan CellsOf(const TSpan& Span, const TCells& Map);

// The label of the smallest labelled region that holds cell Index of Map,
// for a readout; none where no label does.
const TLabel* LabelOfCell(const TRegions& Regions, const TCells& Map, uint64_t Index);

}  // namespace maps
