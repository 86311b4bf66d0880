// SPDX-License-Identifier: MIT
#pragma once

// The colours of a curve coloured along its length: segment K of N takes
// entry K * M / N (rounded down) of a map of M colours, so that a segment's
// colour depends on its place alone, on any canvas. A curve of fewer
// segments than colours spreads them over the whole map, K * (M - 1) /
// (N - 1): its first segment takes the first colour and its last the last,
// as a longer curve's do. The map is viridis,
// ordered by lightness and readable with the common colour-vision
// deficiencies, of which the part is taken that stands out at least 3:1
// from the background: its dark part on a light window, its light part on
// a dark one.

#include "runtime/Compiler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace curve {

// Colours are 0xAARRGGBB, opaque. 64 steps read as a smooth gradient and
// leave a one-byte PNG's palette room for the captions' smoothed edges.
constexpr int32_t MapColours = 64;

// WCAG's relative luminance of an sRGB colour, and the contrast of two.
inline double Luminance(uint32_t Colour)
{
    const auto Linear = [](uint32_t Channel) {
        const double C = static_cast<double>(Channel & 0xffu) / 255;
        return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(Colour >> 16) + 0.7152 * Linear(Colour >> 8) + 0.0722 * Linear(Colour);
}

inline double Contrast(uint32_t A, uint32_t B)
{
    const double La = Luminance(A);
    const double Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

// Viridis at T from 0 to 1: between its eleven stops, in a straight line.
inline uint32_t Viridis(double T)
{
    static constexpr std::array<uint32_t, 11> Stops = {0x440154, 0x482475, 0x414487, 0x355f8d, 0x2a788e, 0x21918c,
                                                       0x22a884, 0x44bf70, 0x7ad151, 0xbddf26, 0xfde725};
    const double At = std::clamp(T, 0.0, 1.0) * (Stops.size() - 1);
    const auto Low = std::min(static_cast<size_t>(At), Stops.size() - 2);
    const double F = At - static_cast<double>(Low);
    uint32_t Colour = 0xff000000u;
    for (const int Shift : {16, 8, 0}) {
        const double A = (Stops[Low] >> Shift) & 0xffu;
        const double B = (Stops[Low + 1] >> Shift) & 0xffu;
        Colour |= static_cast<uint32_t>(std::lround(A + (B - A) * F)) << Shift;
    }
    return Colour;
}

// The MapColours colours of the map on Background: the longest stretch of
// viridis whose every colour stands out 3:1 from it, first to last in the
// map's order; the whole map where no stretch of a third of it does.
inline std::vector<uint32_t> ColourMap(uint32_t Background)
{
    constexpr int Samples = 1024;
    int Best = 0, BestLength = 0, Start = 0;
    for (int K = 0; K <= Samples; ++K) {
        const bool Stands = Contrast(Viridis(static_cast<double>(K) / Samples), Background) >= 3.0;
        if (!Stands)
            Start = K + 1;
        else if (K - Start + 1 > BestLength) {
            Best = Start;
            BestLength = K - Start + 1;
        }
    }
    // On a mid-grey window the longest such stretch is short, and its
    // colours would barely differ: the order along the curve would not show.
    // There the whole map is taken, its order plain though some colours are
    // faint.
    const bool Long = BestLength * 3 >= Samples + 1;
    const double From = Long ? static_cast<double>(Best) / Samples : 0.0;
    const double To = Long ? static_cast<double>(Best + BestLength - 1) / Samples : 1.0;
    std::vector<uint32_t> Colours(MapColours);
    for (int32_t J = 0; J < MapColours; ++J)
        Colours[static_cast<size_t>(J)] = Viridis(From + (To - From) * J / (MapColours - 1));
    return Colours;
}

// Segment K of Segments takes entry K * Share.Colours / Share.Segments.
struct TMapShare {
    int64_t Colours;
    int64_t Segments;
};
constexpr TMapShare MapShare(int64_t Segments, int32_t Colours)
{
    if (Segments >= Colours || Segments < 2)
        return {Colours, std::max<int64_t>(Segments, 1)};
    return {Colours - 1, Segments - 1};
}

// The entry segment K of Segments takes, of Colours.
constexpr int32_t MapEntry(int64_t K, int64_t Segments, int32_t Colours)
{
    const TMapShare Share = MapShare(Segments, Colours);
    return static_cast<int32_t>(runtime::TInt128{K} * Share.Colours / Share.Segments);
}

// The first segment that takes entry J: the least K with K * Share.Colours
// >= J * Share.Segments.
constexpr int64_t FirstOfEntry(int32_t J, int64_t Segments, int32_t Colours)
{
    const TMapShare Share = MapShare(Segments, Colours);
    return static_cast<int64_t>((runtime::TInt128{J} * Share.Segments + Share.Colours - 1) / Share.Colours);
}

// What DrawSegments calls before each run of one entry: sets Canvas's pen to
// Pens' entry (the map's colours, or a picture's inks for them).
template <class TCanvasT, class TPens>
auto PenFromMap(TCanvasT& Canvas, const TPens& Pens)
{
    return [&Canvas, &Pens](int32_t Entry) { Canvas.PenColor = Pens[static_cast<size_t>(Entry)]; };
}

}  // namespace curve
