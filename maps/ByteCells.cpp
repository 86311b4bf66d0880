// SPDX-License-Identifier: MIT
// Maps of a file's bytes: the class most of each cell's bytes have, and
// the entropy around each cell's middle.
#include "maps/Input.h"
#include "maps/Kinds.h"

#include "runtime/Started.h"

#include <array>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>
#include <utility>

namespace maps {
namespace reading {
namespace {

constexpr std::array<uint8_t, 256> MakeClasses()
{
    std::array<uint8_t, 256> Classes{};
    for (int B = 0; B < 256; ++B) {
        TByteClass Class = TByteClass::Other;
        if (B == 0)
            Class = TByteClass::Zero;
        else if (B == 0xff)
            Class = TByteClass::Ones;
        else if (B >= 0x20 && B < 0x7f)
            Class = TByteClass::Text;
        else if (B < 0x20 || B == 0x7f)
            Class = TByteClass::Control;
        Classes[static_cast<size_t>(B)] = static_cast<uint8_t>(Class);
    }
    return Classes;
}
constexpr std::array<uint8_t, 256> Classes = MakeClasses();

// Each byte's class as a one in its class's field of twelve bits, so that a
// run of up to 4095 bytes is counted by adding.
constexpr int32_t FieldBits = 12;
constexpr uint64_t LongestRun = (uint64_t{1} << FieldBits) - 1;
constexpr std::array<uint64_t, 256> MakeOnes()
{
    std::array<uint64_t, 256> Ones{};
    for (size_t B = 0; B < 256; ++B)
        Ones[B] = uint64_t{1} << (FieldBits * Classes[B]);
    return Ones;
}
constexpr std::array<uint64_t, 256> ClassOnes = MakeOnes();

// The class most of a cell's bytes have, ties to the first.
uint8_t MostCommon(const std::array<uint64_t, ByteClasses>& Counts)
{
    size_t Most = 0;
    for (size_t K = 1; K < ByteClasses; ++K)
        if (Counts[K] > Counts[Most])
            Most = K;
    return static_cast<uint8_t>(Most);
}

// The same from counts of up to 4095 in the fields: each count made a key
// with its class below it, and the largest key taken, with no branch to
// mispredict where the cells' bytes are mixed.
uint8_t MostCommon(uint64_t Fields)
{
    uint64_t Best = 0;
    for (uint64_t K = 0; K < ByteClasses; ++K)
        Best = std::max(Best, (Fields >> (FieldBits * K) & LongestRun) << 3 | (7 - K));
    return static_cast<uint8_t>(7 - (Best & 7));
}

// A cell of at most seven bytes counts each class in a field of three bits,
// and its fields look up its most common class in a table: a few
// instructions a cell, where a file fills the picture.
constexpr uint64_t SmallCell = 7;
constexpr int32_t SmallBits = 3;
constexpr std::array<uint16_t, 256> MakeSmallOnes()
{
    std::array<uint16_t, 256> Ones{};
    for (size_t B = 0; B < 256; ++B)
        Ones[B] = static_cast<uint16_t>(1U << (SmallBits * Classes[B]));
    return Ones;
}
constexpr std::array<uint16_t, 256> SmallOnes = MakeSmallOnes();
constexpr size_t SmallFieldsEnd = size_t{1} << (SmallBits * ByteClasses);
constexpr std::array<uint8_t, SmallFieldsEnd> MakeMostCommonSmall()
{
    std::array<uint8_t, SmallFieldsEnd> Most{};
    constexpr size_t Mask = (size_t{1} << SmallBits) - 1;
    for (size_t Fields = 0; Fields < SmallFieldsEnd; ++Fields) {
        size_t Best = 0;
        for (size_t K = 1; K < ByteClasses; ++K)
            if ((Fields >> (SmallBits * K) & Mask) > (Fields >> (SmallBits * Best) & Mask))
                Best = K;
        Most[Fields] = static_cast<uint8_t>(Best);
    }
    return Most;
}
constexpr std::array<uint8_t, SmallFieldsEnd> MostCommonSmall = MakeMostCommonSmall();

// Cells of Per bytes (Per up to SmallCell) one after the other from Bytes.
template <uint64_t Per>
void SmallCells(const uint8_t* Bytes, size_t Count, uint8_t* Shades)
{
    for (size_t Cell = 0; Cell < Count; ++Cell, Bytes += Per) {
        uint32_t Fields = 0;
        for (uint64_t K = 0; K < Per; ++K)
            Fields += SmallOnes[Bytes[K]];
        Shades[Cell] = static_cast<uint8_t>(1 + MostCommonSmall[Fields]);
    }
}

// Classifies a run of cells, Per bytes each, from their bytes given chunk
// by chunk; the first cell's shade is at Shades.
class TClassifier {
public:
    TClassifier(uint64_t Per, uint8_t* Shades) : Per_(Per), Shade_(Shades) {}

    void Take(std::string_view Chunk)
    {
        const auto* Bytes = reinterpret_cast<const uint8_t*>(Chunk.data());
        size_t At = 0;
        while (At < Chunk.size()) {
            if (InCell_ == 0 && Per_ <= LongestRun && Chunk.size() - At >= Per_) {
                // Whole cells in the chunk, each counted in the fields at
                // once: the usual case costs no more than its bytes.
                const size_t Whole = (Chunk.size() - At) / Per_;
                WholeCells(Bytes + At, Whole);
                At += Whole * Per_;
                Shade_ += Whole;
                continue;
            }
            const auto Take
                = static_cast<size_t>(std::min<uint64_t>({Per_ - InCell_, LongestRun - InFields_, Chunk.size() - At}));
            uint64_t Sum = 0;
            for (size_t K = At; K < At + Take; ++K)
                Sum += ClassOnes[Bytes[K]];
            Fields_ += Sum;
            InFields_ += Take;
            At += Take;
            InCell_ += Take;
            if (InCell_ == Per_)
                EndCell();
            else if (InFields_ == LongestRun)
                Unpack();
        }
    }

    // The last cell, where the input ends within it.
    void Finish()
    {
        if (InCell_ > 0)
            EndCell();
    }

private:
    void WholeCells(const uint8_t* Bytes, size_t Count)
    {
        switch (Per_) {
        case 1: return SmallCells<1>(Bytes, Count, Shade_);
        case 2: return SmallCells<2>(Bytes, Count, Shade_);
        case 3: return SmallCells<3>(Bytes, Count, Shade_);
        case 4: return SmallCells<4>(Bytes, Count, Shade_);
        case 5: return SmallCells<5>(Bytes, Count, Shade_);
        case 6: return SmallCells<6>(Bytes, Count, Shade_);
        case SmallCell: return SmallCells<SmallCell>(Bytes, Count, Shade_);
        default: break;
        }
        for (size_t Cell = 0; Cell < Count; ++Cell, Bytes += Per_) {
            uint64_t Sum = 0;
            for (size_t K = 0; K < Per_; ++K)
                Sum += ClassOnes[Bytes[K]];
            Shade_[Cell] = static_cast<uint8_t>(1 + MostCommon(Sum));
        }
    }

    void Unpack()
    {
        for (size_t K = 0; K < ByteClasses; ++K)
            Counts_[K] += Fields_ >> (FieldBits * K) & LongestRun;
        Fields_ = InFields_ = 0;
    }

    void EndCell()
    {
        Unpack();
        *Shade_++ = static_cast<uint8_t>(1 + MostCommon(Counts_));
        Counts_ = {};
        InCell_ = 0;
    }

    uint64_t Per_;
    uint8_t* Shade_;
    std::array<uint64_t, ByteClasses> Counts_{};
    uint64_t Fields_ = 0, InFields_ = 0;  // counted so far in the fields
    uint64_t InCell_ = 0;
};

// The entropy of the bytes within EntropyWindow / 2 of each cell's middle
// byte, where the input has them.
constexpr uint64_t EntropyWindow = 256;

}  // namespace

template <class TInputT>
TCells Classified(TInputT& Input, TCells Map)
{
    const uint64_t Size = Map.Units;
    Map.PerCell = Ceiling(Size, Cells(Map.Order));
    const uint64_t Per = Map.PerCell;
    const uint64_t Used = Ceiling(Size, Per);
    const auto Part = [&Input, &Map, Per, Size](uint64_t First, uint64_t End, bool Tells) {
        TClassifier Classifier(Per, Map.Shades.data() + First);
        Input.ReadRange(First * Per, std::min(End * Per, Size), Tells, [&](std::string_view Chunk) {
            Classifier.Take(Chunk);
            return true;
        });
        Classifier.Finish();
    };
    if (Size < SplitFrom || std::thread::hardware_concurrency() < 2) {
        Part(0, Used, true);
    } else {
        // Each half from its first whole cell, on a core of its own.
        const uint64_t Half = Used / 2;
        std::future<void> Second = runtime::Started([&Part, Half, Used] { Part(Half, Used, false); });
        Part(0, Half, true);
        Second.get();
    }
    Input.Told();
    return Map;
}

template <class TInputT>
TCells Entropy(TInputT& Input, TCells Map)
{
    const uint64_t Size = Map.Units;
    Map.PerCell = Ceiling(Size, Cells(Map.Order));
    Map.Low = 0;
    Map.High = 8;
    const uint64_t Per = Map.PerCell;
    const uint64_t Used = Ceiling(Size, Per);
    // n log2 n for each count a window can hold.
    std::vector<double> Weight(EntropyWindow + 1);
    for (size_t N = 1; N <= EntropyWindow; ++N)
        Weight[N] = static_cast<double>(N) * std::log2(static_cast<double>(N));
    std::array<uint32_t, 256> Counts{};
    double Sum = 0;             // of the counts' weights
    uint64_t From = 0, To = 0;  // the bytes counted
    // The chunk after the bytes before it that a window still reaches.
    constexpr uint64_t History = 2 * EntropyWindow;
    std::vector<uint8_t> Buffer(History + ChunkSize);
    int64_t BufferStart = -static_cast<int64_t>(History);
    const auto At
        = [&](uint64_t Position) { return Buffer[static_cast<size_t>(static_cast<int64_t>(Position) - BufferStart)]; };
    const auto Add = [&](uint8_t Byte) {
        uint32_t& C = Counts[Byte];
        Sum += Weight[C + 1] - Weight[C];
        ++C;
    };
    const auto Remove = [&](uint8_t Byte) {
        uint32_t& C = Counts[Byte];
        Sum += Weight[C - 1] - Weight[C];
        --C;
    };
    uint64_t Cell = 0;
    const auto Window = [&](uint64_t K) {
        const uint64_t Middle = K * Per + std::min(Per, Size - K * Per) / 2;
        return std::pair{Middle >= EntropyWindow / 2 ? Middle - EntropyWindow / 2 : 0,
                         std::min(Middle + EntropyWindow / 2, Size)};
    };
    const auto Through = [&](uint64_t End) {
        for (; Cell < Used; ++Cell) {
            const auto [Start, Stop] = Window(Cell);
            if (Stop > End)
                return;
            if (Start >= To) {
                Counts = {};
                Sum = 0;
                From = To = Start;
            }
            // Out first, so that no count passes the window's size.
            for (; From < Start; ++From)
                Remove(At(From));
            for (; To < Stop; ++To)
                Add(At(To));
            const auto N = static_cast<double>(To - From);
            const double Bits = N > 0 ? std::log2(N) - Sum / N : 0;
            const auto Level = static_cast<int32_t>(std::lround(Bits / 8 * (ScaleLevels - 1)));
            Map.Shades[Cell] = static_cast<uint8_t>(1 + std::clamp(Level, 0, ScaleLevels - 1));
        }
    };
    uint64_t Read = 0;
    Input.Read([&](std::string_view Chunk) {
        for (size_t Part = 0; Part < Chunk.size(); Part += ChunkSize) {
            const std::string_view Piece = Chunk.substr(Part, ChunkSize);
            std::memcpy(Buffer.data() + History, Piece.data(), Piece.size());
            Read += Piece.size();
            Through(Read);
            std::memmove(Buffer.data(), Buffer.data() + Piece.size(), History);
            BufferStart += static_cast<int64_t>(Piece.size());
        }
        return true;
    });
    Through(Size);
    return Map;
}

template TCells Classified(TInput&, TCells);
template TCells Classified(TMemoryInput&, TCells);
template TCells Entropy(TInput&, TCells);
template TCells Entropy(TMemoryInput&, TCells);

}  // namespace reading

TByteClass ClassOf(uint8_t Byte) { return static_cast<TByteClass>(reading::Classes[Byte]); }

}  // namespace maps
