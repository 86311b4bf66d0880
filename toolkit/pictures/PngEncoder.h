// SPDX-License-Identifier: MIT
#pragma once

// PNG pictures written at about the speed the curve is drawn. A drawing has a
// handful of colours, so its pixels go out as one-byte palette indices, with
// no filter and zlib's fast deflate; the rows are taken straight from the
// picture, in bands deflated on every core at once, and written in order. A
// band starts from the rows before it as its dictionary, so the file is
// about as small as from one stream.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace toolkit {

// Where the encoder's bytes go, in order.
using TByteSink = std::function<void(const uint8_t* Data, size_t Size)>;

struct TPngPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    // Colours as 0xAARRGGBB, at most 256, their alpha kept; each pixel a
    // byte indexing them, or, with Depth 4 and at most 16 colours, half a
    // byte, the left pixel in the high half.
    // Empty for a picture of three bytes per pixel, red, green and blue.
    std::vector<uint32_t> Palette;
    int32_t Depth = 8;
    // Row Y's bytes as the file holds them: a pointer into the picture, or
    // Scratch (a row's worth) once filled. Called from several threads at once.
    std::function<const uint8_t*(int32_t Y, uint8_t* Scratch)> Row;
    // Or, where the picture holds its rows as the file does, each after its
    // filter byte (0) and one after the other: the first row's filter byte.
    const uint8_t* Filtered = nullptr;
    // Or, where rows are best made several at once, Fill(First, End, Into)
    // lays rows First up to End out from Into as Filtered holds them. Called
    // from several threads at once.
    std::function<void(int32_t First, int32_t End, uint8_t* Into)> Fill;
    // Whether the rows are mostly runs of a colour, with little to repeat
    // from further back (a map's cells): they are deflated with zlib's
    // run-length strategy, faster and smaller there, for a larger file of
    // a drawing's repeating patterns.
    bool Runs = false;
    // What holds the rows that Row and Filtered point into, where they are
    // not the caller's own: alive as long as this picture is.
    std::shared_ptr<const void> Owner;
};

// Throws what the sink throws, and std::bad_alloc.
void WritePng(const TPngPicture& Picture, const TByteSink& Sink);

}  // namespace toolkit
