// SPDX-License-Identifier: MIT
#include "toolkit/pictures/GifEncoder.h"

#include "runtime/Exception.h"

#include <gif_lib.h>

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <utility>

namespace toolkit {
namespace {

// giflib is C: nothing may unwind through it. The sink's failure is kept
// and thrown again once giflib has returned. Closing, giflib frees the file
// only when its last write succeeds, so then every write is taken as done:
// what failed is known already.
struct TOutput {
    TByteSink Sink;
    std::exception_ptr Failure;
    bool Closing = false;
};

int Write(GifFileType* File, const GifByteType* Data, int Size)
{
    auto* Output = static_cast<TOutput*>(File->UserData);
    if (!Output->Failure) {
        try {
            Output->Sink(Data, static_cast<size_t>(Size));
            return Size;
        } catch (...) {
            Output->Failure = std::current_exception();
        }
    }
    return Output->Closing ? Size : 0;
}

}  // namespace

struct TGifEncoder::TState {
    TOutput Output;
    GifFileType* File = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<GifPixelType> Line;

    // Also where the encoder's constructor failed, which runs no destructor
    // of the encoder's own.
    ~TState()
    {
        if (File) {
            Output.Closing = true;
            EGifCloseFile(File, nullptr);
        }
    }
    TState() = default;
    TState(const TState&) = delete;
    TState& operator=(const TState&) = delete;

    // After a call into giflib: the sink's failure, or giflib's own.
    void Check(int Result) const
    {
        if (Output.Failure)
            std::rethrow_exception(Output.Failure);
        if (Result == GIF_ERROR) {
            const int Error = File ? File->Error : E_GIF_ERR_NOT_ENOUGH_MEM;
            if (Error == E_GIF_ERR_NOT_ENOUGH_MEM)
                throw std::bad_alloc();
            throw runtime::Exception(std::string("GIF: ") + GifErrorString(Error));
        }
    }
};

TGifEncoder::TGifEncoder(int32_t Width, int32_t Height, const std::vector<uint32_t>& Palette, TByteSink Sink)
    : State_(std::make_unique<TState>())
{
    TState& S = *State_;
    S.Output.Sink = std::move(Sink);
    S.Width = Width;
    S.Height = Height;
    S.Line.resize(static_cast<size_t>(std::max(Width, 1)));
    int Error = 0;
    S.File = EGifOpen(&S.Output, Write, &Error);
    if (!S.File)
        throw std::bad_alloc();
    EGifSetGifVersion(S.File, true);

    // A colour table of a power of two entries, at least two.
    const int Count = std::clamp(static_cast<int>(Palette.size()), 2, 256);
    const int Bits = GifBitSize(Count);
    ColorMapObject* Map = GifMakeMapObject(1 << Bits, nullptr);
    if (!Map)
        throw std::bad_alloc();
    for (int K = 0; K < Map->ColorCount; ++K) {
        const uint32_t Colour = static_cast<size_t>(K) < Palette.size() ? Palette[static_cast<size_t>(K)] : 0;
        Map->Colors[K] = {static_cast<GifByteType>(Colour >> 16), static_cast<GifByteType>(Colour >> 8),
                          static_cast<GifByteType>(Colour)};
    }
    const int Result = EGifPutScreenDesc(S.File, Width, Height, Bits, 0, Map);
    GifFreeMapObject(Map);
    S.Check(Result);

    // Played again and again: Netscape's loop count, 0 for ever.
    static const GifByteType Netscape[] = "NETSCAPE2.0";
    static const GifByteType Loop[] = {1, 0, 0};
    S.Check(EGifPutExtensionLeader(S.File, APPLICATION_EXT_FUNC_CODE));
    S.Check(EGifPutExtensionBlock(S.File, 11, Netscape));
    S.Check(EGifPutExtensionBlock(S.File, sizeof Loop, Loop));
    S.Check(EGifPutExtensionTrailer(S.File));
}

TGifEncoder::~TGifEncoder() = default;

void TGifEncoder::Frame(const TPngPicture& Picture, const runtime::TRect& Area, runtime::THundredths Delay,
                        const std::function<void(int64_t Pixels)>& Encoded)
{
    TState& S = *State_;
    runtime::TRect Shown{std::max(Area.Left, 0), std::max(Area.Top, 0), std::min(Area.Right, S.Width),
                         std::min(Area.Bottom, S.Height)};
    if (Shown.Left >= Shown.Right || Shown.Top >= Shown.Bottom)
        Shown = {0, 0, 1, 1};  // the same pixel again: only the time passes

    // Each frame stays under the next: nothing is disposed of.
    GraphicsControlBlock Control{DISPOSE_DO_NOT, false, std::clamp(Delay.count(), 0, 65535), NO_TRANSPARENT_COLOR};
    GifByteType Extension[4];
    const size_t Length = EGifGCBToExtension(&Control, Extension);
    S.Check(EGifPutExtension(S.File, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(Length), Extension));

    const int32_t Width = Shown.Right - Shown.Left;
    // The frame's codes start one bit wider than its highest index needs, not
    // the colour table's: a segment drawn in the first few colours then takes
    // 3-bit codes instead of 9-bit ones. giflib takes the code size from the
    // table's bits a pixel as the frame begins, and a frame without a table
    // of its own reads the whole of the global one whatever that says.
    uint8_t Highest = 0;
    for (int32_t Y = Shown.Top; Y < Shown.Bottom; ++Y) {
        const uint8_t* Row = Picture.Row(Y, S.Line.data());
        Highest = std::max(Highest, *std::max_element(Row + Shown.Left, Row + Shown.Right));
    }
    ColorMapObject& Table = *S.File->SColorMap;
    const int TableBits = Table.BitsPerPixel;
    Table.BitsPerPixel = std::min(GifBitSize(Highest + 1), TableBits);
    const int Described
        = EGifPutImageDesc(S.File, Shown.Left, Shown.Top, Width, Shown.Bottom - Shown.Top, false, nullptr);
    Table.BitsPerPixel = TableBits;
    S.Check(Described);
    // giflib masks the line it is given in place: it gets a copy.
    for (int32_t Y = Shown.Top; Y < Shown.Bottom; ++Y) {
        const uint8_t* Row = Picture.Row(Y, S.Line.data());
        std::copy_n(Row + Shown.Left, Width, S.Line.data());
        S.Check(EGifPutLine(S.File, S.Line.data(), Width));
        if (Encoded && (Y + 1 == Shown.Bottom || (Y - Shown.Top) % 256 == 255))
            Encoded(int64_t{Width} * (Y + 1 - Shown.Top));
    }
}

void TGifEncoder::Finish()
{
    TState& S = *State_;
    int Error = 0;
    S.Output.Closing = true;
    const int Result = EGifCloseFile(S.File, &Error);
    S.File = nullptr;  // closed, or freed on failure
    if (Result == GIF_ERROR && !S.Output.Failure) {
        if (Error == E_GIF_ERR_NOT_ENOUGH_MEM)
            throw std::bad_alloc();
        throw runtime::Exception(std::string("GIF: ") + GifErrorString(Error));
    }
    if (S.Output.Failure)
        std::rethrow_exception(S.Output.Failure);
}

}  // namespace toolkit
