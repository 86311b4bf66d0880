// SPDX-License-Identifier: MIT
#pragma once

// The one way colours become palette indices for a picture written one byte
// per pixel: each colour (0xAARRGGBB, its alpha kept) in the order first
// met, at most 256. What a picture does with a colour past them is its own
// choice: the window's picture goes to three bytes a pixel, exact; the
// one-byte picture drawn for a file takes the nearest colour (Nearest).

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace toolkit {

class TPalette {
public:
    TPalette() = default;
    explicit TPalette(const std::vector<uint32_t>& Colours)
    {
        for (const uint32_t Colour : Colours)
            Add(Colour);
    }

    // Whether Colour has an index, given one if there is room.
    bool Add(uint32_t Colour)
    {
        if (Colour == Last_ && !Colours_.empty())
            return true;
        const auto At = Find(Colour);
        if (At != Sorted_.end() && At->first == Colour) {
            Last_ = Colour;
            return true;
        }
        if (Colours_.size() == 256)
            return false;
        Sorted_.insert(At, {Colour, static_cast<uint8_t>(Colours_.size())});
        Colours_.push_back(Colour);
        Last_ = Colour;
        return true;
    }

    // The index of a colour added.
    uint8_t IndexOf(uint32_t Colour) const { return Find(Colour)->second; }

    // The index of the colour nearest Colour, alpha counted as a channel.
    uint8_t Nearest(uint32_t Colour) const
    {
        const auto Distance = [Colour](uint32_t Other) {
            int Sum = 0;
            for (const int Shift : {0, 8, 16, 24}) {
                const int D = static_cast<int>((Colour >> Shift) & 0xff) - static_cast<int>((Other >> Shift) & 0xff);
                Sum += D * D;
            }
            return Sum;
        };
        return static_cast<uint8_t>(std::min_element(Colours_.begin(), Colours_.end(),
                                                     [&](uint32_t A, uint32_t B) { return Distance(A) < Distance(B); })
                                    - Colours_.begin());
    }

    const std::vector<uint32_t>& Colours() const { return Colours_; }

private:
    std::vector<std::pair<uint32_t, uint8_t>>::const_iterator Find(uint32_t Colour) const
    {
        return std::lower_bound(Sorted_.begin(), Sorted_.end(), Colour,
                                [](const auto& Entry, uint32_t C) { return Entry.first < C; });
    }

    std::vector<uint32_t> Colours_;
    std::vector<std::pair<uint32_t, uint8_t>> Sorted_;
    uint32_t Last_ = 0;
};

}  // namespace toolkit
