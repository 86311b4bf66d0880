// SPDX-License-Identifier: MIT
#include "toolkit/pictures/PngEncoder.h"

#include "runtime/Started.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace toolkit {
namespace {

// Level 2 is as fast as level 1 on a drawing, and smaller on its patterns.
constexpr int Level = 2;
// Rows are deflated in bands of about this many bytes.
constexpr size_t BandBytes = size_t{4} << 20;
constexpr size_t Window = 32768;

void PutBigEndian(std::string& Out, uint32_t Value)
{
    const char Bytes[4] = {static_cast<char>(Value >> 24), static_cast<char>(Value >> 16),
                           static_cast<char>(Value >> 8), static_cast<char>(Value)};
    Out.append(Bytes, 4);
}

// A chunk: length, type, data, and the CRC of type and data.
void WriteChunk(const TByteSink& Sink, const char (&Type)[5], const std::string& Data)
{
    std::string Head;
    PutBigEndian(Head, static_cast<uint32_t>(Data.size()));
    Head.append(Type, 4);
    uLong Crc = crc32(0, reinterpret_cast<const Bytef*>(Type), 4);
    Crc = crc32_z(Crc, reinterpret_cast<const Bytef*>(Data.data()), Data.size());
    std::string Tail;
    PutBigEndian(Tail, static_cast<uint32_t>(Crc));
    Sink(reinterpret_cast<const uint8_t*>(Head.data()), Head.size());
    Sink(reinterpret_cast<const uint8_t*>(Data.data()), Data.size());
    Sink(reinterpret_cast<const uint8_t*>(Tail.data()), Tail.size());
}

struct TBand {
    int32_t First = 0;
    int32_t End = 0;
    bool Last = false;
};

// A band's deflated rows, and the Adler-32 of what went in.
struct TDeflated {
    std::string Data;
    uLong Adler = 1;
    size_t Length = 0;
};

class TDeflater {
public:
    explicit TDeflater(bool Runs)
    {
        if (deflateInit2(&Stream_, Level, Z_DEFLATED, -15, 8, Runs ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~TDeflater() { deflateEnd(&Stream_); }
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    void Prime(const std::string& Dictionary)
    {
        if (!Dictionary.empty()
            && deflateSetDictionary(&Stream_, reinterpret_cast<const Bytef*>(Dictionary.data()),
                                    static_cast<uInt>(Dictionary.size()))
                   != Z_OK)
            throw std::logic_error("zlib refused a dictionary");
    }

    void Add(const uint8_t* Data, size_t Size, int Flush, TDeflated& Out)
    {
        Out.Adler = adler32_z(Out.Adler, Data, Size);
        Out.Length += Size;
        Stream_.next_in = const_cast<Bytef*>(Data);
        Stream_.avail_in = static_cast<uInt>(Size);
        do {
            std::array<Bytef, 65536> Buffer;
            Stream_.next_out = Buffer.data();
            Stream_.avail_out = Buffer.size();
            // Only a stream zlib thinks broken fails; the loop would not end.
            if (deflate(&Stream_, Flush) == Z_STREAM_ERROR)
                throw std::logic_error("zlib refused its stream");
            Out.Data.append(reinterpret_cast<const char*>(Buffer.data()), Buffer.size() - Stream_.avail_out);
        } while (Stream_.avail_out == 0 || Stream_.avail_in > 0);
    }

private:
    z_stream Stream_{};
};

size_t RowBytes(const TPngPicture& Picture)
{
    const auto Width = static_cast<size_t>(Picture.Width);
    return Picture.Palette.empty() ? Width * 3 : (Width * static_cast<size_t>(Picture.Depth) + 7) / 8;
}

// The filtered rows before First, up to a window's worth: what a band's
// stream would have seen, had the whole picture been one.
std::string Dictionary(const TPngPicture& Picture, int32_t First, std::vector<uint8_t>& Scratch)
{
    const size_t Filtered = RowBytes(Picture) + 1;
    if (Picture.Filtered) {
        const size_t Before = std::min(Window, static_cast<size_t>(First) * Filtered);
        return {reinterpret_cast<const char*>(Picture.Filtered) + static_cast<size_t>(First) * Filtered - Before,
                Before};
    }
    const auto Rows = static_cast<int32_t>((Window + Filtered - 1) / Filtered);
    std::string Before;
    if (Picture.Fill) {
        const int32_t From = std::max(0, First - Rows);
        Before.resize(static_cast<size_t>(First - From) * Filtered);
        Picture.Fill(From, First, reinterpret_cast<uint8_t*>(Before.data()));
        return Before.size() > Window ? Before.substr(Before.size() - Window) : Before;
    }
    for (int32_t Y = std::max(0, First - Rows); Y < First; ++Y) {
        Before += '\0';
        Before.append(reinterpret_cast<const char*>(Picture.Row(Y, Scratch.data())), RowBytes(Picture));
    }
    return Before.size() > Window ? Before.substr(Before.size() - Window) : Before;
}

// Each row is its filter byte (0, none) and its pixels. A band but the last
// ends on a byte boundary without ending the stream, so that the bands,
// deflated apart, join into one stream.
TDeflated DeflateBand(const TPngPicture& Picture, const TBand& Band)
{
    std::vector<uint8_t> Scratch(Picture.Filtered ? 0 : RowBytes(Picture));
    TDeflater Deflater(Picture.Runs);
    Deflater.Prime(Dictionary(Picture, Band.First, Scratch));
    TDeflated Out;
    const int Flush = Band.Last ? Z_FINISH : Z_SYNC_FLUSH;
    const size_t Filtered = RowBytes(Picture) + 1;
    if (Picture.Filtered) {
        Deflater.Add(Picture.Filtered + static_cast<size_t>(Band.First) * Filtered,
                     static_cast<size_t>(Band.End - Band.First) * Filtered, Flush, Out);
        return Out;
    }
    if (Picture.Fill) {
        // Every byte filled: none set first.
        const size_t Size = static_cast<size_t>(Band.End - Band.First) * Filtered;
        const std::unique_ptr<uint8_t[]> Rows(new uint8_t[Size]);
        Picture.Fill(Band.First, Band.End, Rows.get());
        Deflater.Add(Rows.get(), Size, Flush, Out);
        return Out;
    }
    const uint8_t Filter = 0;
    for (int32_t Y = Band.First; Y < Band.End; ++Y) {
        Deflater.Add(&Filter, 1, Z_NO_FLUSH, Out);
        Deflater.Add(Picture.Row(Y, Scratch.data()), RowBytes(Picture), Y + 1 == Band.End ? Flush : Z_NO_FLUSH, Out);
    }
    return Out;
}

}  // namespace

void WritePng(const TPngPicture& Picture, const TByteSink& Sink)
{
    static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Sink(Signature, sizeof Signature);

    std::string Header;
    PutBigEndian(Header, static_cast<uint32_t>(Picture.Width));
    PutBigEndian(Header, static_cast<uint32_t>(Picture.Height));
    // 8 or 4 bits, palette (3) or RGB (2), deflate, adaptive filtering, no
    // interlace.
    const auto Depth = static_cast<char>(Picture.Palette.empty() ? 8 : Picture.Depth);
    Header += {Depth, static_cast<char>(Picture.Palette.empty() ? 2 : 3), 0, 0, 0};
    WriteChunk(Sink, "IHDR", Header);
    if (!Picture.Palette.empty()) {
        std::string Colours;
        for (const uint32_t Colour : Picture.Palette)
            Colours += {static_cast<char>(Colour >> 16), static_cast<char>(Colour >> 8), static_cast<char>(Colour)};
        WriteChunk(Sink, "PLTE", Colours);
        // The entries' opacity, up to the last that is not opaque.
        std::string Alpha;
        for (const uint32_t Colour : Picture.Palette)
            Alpha += static_cast<char>(Colour >> 24);
        Alpha.erase(Alpha.find_last_not_of('\xff') + 1);
        if (!Alpha.empty())
            WriteChunk(Sink, "tRNS", Alpha);
    }

    const size_t Filtered = RowBytes(Picture) + 1;
    const auto RowsPerBand = static_cast<int32_t>(std::clamp<size_t>(BandBytes / Filtered, 1, INT32_MAX));
    std::vector<TBand> Bands;
    for (int32_t First = 0; First < Picture.Height; First += std::min(RowsPerBand, Picture.Height - First))
        Bands.push_back({First, First + std::min(RowsPerBand, Picture.Height - First), false});
    if (Bands.empty())
        Bands.push_back({0, 0, true});
    Bands.back().Last = true;

    // The zlib stream: its header (deflate, 32K window, fastest), the bands in
    // order, and the Adler-32 of everything deflated.
    std::string Stream = {0x78, 0x01};
    uLong Adler = 1;
    const auto Emit = [&](const TDeflated& Band) {
        Adler = adler32_combine(Adler, Band.Adler, static_cast<z_off_t>(Band.Length));
        Stream += Band.Data;
        if (Stream.size() >= BandBytes) {
            WriteChunk(Sink, "IDAT", Stream);
            Stream.clear();
        }
    };
    if (Bands.size() == 1) {
        Emit(DeflateBand(Picture, Bands.front()));
    } else {
        // A band in flight per core, so that memory stays bounded.
        const size_t InFlight = std::max(1U, std::thread::hardware_concurrency());
        std::deque<std::future<TDeflated>> Pending;
        for (const TBand& Band : Bands) {
            if (Pending.size() >= InFlight) {
                Emit(Pending.front().get());
                Pending.pop_front();
            }
            Pending.push_back(runtime::Started([&Picture, Band] { return DeflateBand(Picture, Band); }));
        }
        for (auto& Band : Pending)
            Emit(Band.get());
    }
    PutBigEndian(Stream, static_cast<uint32_t>(Adler));
    WriteChunk(Sink, "IDAT", Stream);
    WriteChunk(Sink, "IEND", {});
}

}  // namespace toolkit
