// SPDX-License-Identifier: MIT
#pragma once

// Animated GIF pictures, written frame by frame as they are drawn, by
// giflib. The first frame is the whole picture; each one after it is the
// rectangle that changed, laid over the frames before it, so that a play
// of a million segments stays a small file. The animation loops for ever.

#include "runtime/Canvas.h"
#include "runtime/Durations.h"
#include "toolkit/pictures/PngEncoder.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace toolkit {

class TGifEncoder {
public:
    // Starts the file: Width x Height pixels of at most 256 colours
    // (0xAARRGGBB), the palette's first the background.
    TGifEncoder(int32_t Width, int32_t Height, const std::vector<uint32_t>& Palette, TByteSink Sink);
    ~TGifEncoder();
    TGifEncoder(const TGifEncoder&) = delete;
    TGifEncoder& operator=(const TGifEncoder&) = delete;

    // Adds Area of Picture (its palette's indices) as the next frame, shown
    // for Delay. An empty area adds a frame that
    // changes nothing, for its time. Encoded, when given, is told now and
    // then how many of the frame's pixels are written: a whole picture's
    // frame takes a while.
    void Frame(const TPngPicture& Picture, const runtime::TRect& Area, runtime::THundredths Delay,
               const std::function<void(int64_t Pixels)>& Encoded = {});

    // Ends the file. Throws what the sink throws, std::bad_alloc where
    // giflib had no memory, and runtime::Exception for giflib's other errors.
    void Finish();

private:
    struct TState;
    std::unique_ptr<TState> State_;
};

}  // namespace toolkit
