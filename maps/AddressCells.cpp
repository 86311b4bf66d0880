// SPDX-License-Identifier: MIT
// Maps of an address list: how many of its addresses fall in each cell's
// block, counted by two readers at once where the list is long.
#include "maps/Addresses.h"
#include "maps/Input.h"
#include "maps/Kinds.h"
#include "maps/Lines.h"

#include "runtime/Started.h"
#include "runtime/ZeroedPages.h"

#include <array>
#include <atomic>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace maps::reading {
namespace {

// Single addresses are counted this many at a time, in parts of the counts
// told apart by this many of a cell's first bits.
constexpr size_t GatheredCells = size_t{1} << 16;
constexpr int32_t CountPartBits = 8;
constexpr size_t CountParts = size_t{1} << CountPartBits;

// The count of addresses in each cell's block, which several readers add
// to at once: each part of the counts has its lock.
class TAddressCounts {
public:
    explicit TAddressCounts(int32_t Order)
        : Order_(Order), Blocks_(Cells(Order)),
          // Zeroed pages as the system gives them: at order 12 the counts
          // take 64 MB, which a vector would first fill with zeros, one by
          // one, and where the addresses of a list fall anywhere.
          Pages_(Blocks_ * sizeof(uint32_t)), Counts_(static_cast<uint32_t*>(Pages_.Data())),
          PartShift_(std::max(0, 2 * Order - CountPartBits)), Locks_(new std::mutex[CountParts])
    {}

    size_t Blocks() const { return Blocks_; }
    uint32_t* Counts() const { return Counts_; }
    // A cell's block of addresses: an address shifted this far is its cell.
    int32_t Shift() const { return 32 - 2 * Order_; }
    // A cell shifted this far is its part of the counts.
    int32_t PartShift() const { return PartShift_; }
    std::mutex& Lock(size_t Part) const { return Locks_[Part]; }

    // Adds a block of Addresses from First: each cell it covers gains those
    // of its addresses in it. The most in a cell so far is kept in Most.
    void AddBlock(uint32_t First, uint64_t Addresses, uint32_t& Most)
    {
        const uint64_t PerCell = uint64_t{1} << Shift();
        const uint64_t Last = (First + Addresses - 1) >> Shift();
        const uint64_t Each = std::min(Addresses, PerCell);
        for (uint64_t Cell = First >> Shift(); Cell <= Last;) {
            const uint64_t Part = Cell >> PartShift_;
            const std::lock_guard Locked(Locks_[Part]);
            for (; Cell <= Last && Cell >> PartShift_ == Part; ++Cell) {
                uint32_t& C = Counts_[Cell];
                C = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{C} + Each, UINT32_MAX));
                Most = std::max(Most, C);
            }
        }
    }

private:
    int32_t Order_;
    size_t Blocks_;
    runtime::TZeroedPages Pages_;
    uint32_t* Counts_;
    int32_t PartShift_;
    std::unique_ptr<std::mutex[]> Locks_;
};

// One reader of a part of the list: its lines, the addresses they hold, the
// most in a block as they are counted, and its first line that is not an
// address, by its number within the part.
//
// The counts are as large as the picture and the addresses of a list fall
// anywhere: single addresses' cells are gathered, and counted a part of the
// counts at a time, each part small enough to stay in the processor's
// cache, in place of a wait for memory each.
class TAddressCounter {
public:
    // It counts from part First of the counts on, so that two readers are
    // seldom in the same part at once.
    TAddressCounter(TAddressCounts& Counts, size_t First) : Counts_(Counts), First_(First) {}

    // Reads the part through Read (LinesOf's); from the input's start where
    // FromStart.
    template <class TRead>
    void Read(TRead&& Read, bool FromStart)
    {
        const TLinesRead Done = LinesOf(
            Read, [this](std::string_view Line, uint64_t Number, bool Whole) { return Take(Line, Number, Whole); },
            FromStart, [this](const char* At, size_t Size) { return Quick(At, Size); });
        if (Done.Binary) {
            Refused = {Done.Lines, std::string()};
            NotText = true;
        } else if (!Refused) {
            Lines = Done.Lines;
            CountGathered();
        }
    }

    uint64_t Lines = 0;
    uint64_t Units = 0;
    uint32_t Most = 0;
    std::optional<std::pair<uint64_t, std::string>> Refused;
    bool NotText = false;  // what was refused is no text at all

private:
    // A line of the list; false where it is no address or block.
    bool Take(std::string_view Line, uint64_t Number, bool Whole)
    {
        const auto Block = Whole ? Ipv4Block(Line) : std::nullopt;
        if (!Block) {
            Refused = {Number, std::string(Line.substr(0, QuotedLine + 1))};
            return false;
        }
        if (Block->second == 32) {
            Gathered_[Filled_] = Block->first;
            Gather(1);
            return true;
        }
        const uint64_t Addresses = uint64_t{1} << (32 - Block->second);
        Units += Addresses;
        Counts_.AddBlock(Block->first, Addresses, Most);
        return true;
    }

    TQuickLines Quick(const char* At, size_t Size)
    {
        const TQuickLines Taken = QuickAddresses(At, Size, Gathered_.get() + Filled_, GatheredCells - Filled_);
        Gather(Taken.Lines);
        return Taken;
    }

    // Addresses put at the end of those gathered, as their cells.
    void Gather(size_t Added)
    {
        const int32_t Shift = Counts_.Shift();
        for (size_t K = Filled_; K < Filled_ + Added; ++K)
            Gathered_[K] >>= Shift;
        Filled_ += Added;
        Units += Added;
        if (Filled_ == GatheredCells)
            CountGathered();
    }

    // Put in order of their parts of the counts, a quarter of them at a time
    // each step: where the cells of one part come one after the other, as in
    // a busy network, four steps go on at once in place of each waiting for
    // the one before.
    void CountGathered()
    {
        const int32_t PartShift = Counts_.PartShift();
        const uint32_t* const Gathered = Gathered_.get();
        uint32_t* const Sorted = Sorted_.get();
        const size_t Filled = Filled_;
        const size_t Quarter = Filled / 4;
        const std::array<size_t, 5> Ends{0, Quarter, 2 * Quarter, 3 * Quarter, Filled};
        auto& Starts = Starts_;
        for (auto& InPart : Starts)
            InPart.fill(0);
        for (size_t K = 0; K < Quarter; ++K)
            for (size_t Q = 0; Q < 4; ++Q)
                ++Starts[Q][Gathered[Ends[Q] + K] >> PartShift];
        for (size_t K = Ends[3] + Quarter; K < Filled; ++K)
            ++Starts[3][Gathered[K] >> PartShift];
        size_t Start = 0;
        for (size_t Share = 0; Share < CountParts; ++Share)
            for (size_t Q = 0; Q < 4; ++Q)
                Start += std::exchange(Starts[Q][Share], Start);
        for (size_t K = 0; K < Quarter; ++K)
            for (size_t Q = 0; Q < 4; ++Q) {
                const uint32_t Cell = Gathered[Ends[Q] + K];
                Sorted[Starts[Q][Cell >> PartShift]++] = Cell;
            }
        for (size_t K = Ends[3] + Quarter; K < Filled; ++K)
            Sorted[Starts[3][Gathered[K] >> PartShift]++] = Gathered[K];
        uint32_t* const Counts = Counts_.Counts();
        for (size_t Next = 0; Next < CountParts; ++Next) {
            const size_t Share = (Next + First_) % CountParts;
            const size_t Begin = Share == 0 ? 0 : Starts[3][Share - 1];
            if (Begin == Starts[3][Share])
                continue;
            const std::lock_guard Lock(Counts_.Lock(Share));
            const size_t End = Starts[3][Share];
            // Kept apart from the counts, which the compiler would
            // otherwise think it among.
            uint32_t Highest = Most;
            for (size_t K = Begin; K < End; ++K) {
                // The cells a few further on asked for now: they lie
                // anywhere in the part, but are known.
                __builtin_prefetch(Counts + Sorted[std::min(K + 16, End - 1)], 1);
                uint32_t& C = Counts[Sorted[K]];
                C += C != UINT32_MAX;
                Highest = std::max(Highest, C);
            }
            Most = Highest;
        }
        Filled_ = 0;
    }

    TAddressCounts& Counts_;
    size_t First_;
    // Each read before it is written: left as the allocator gives them.
    std::unique_ptr<uint32_t[]> Gathered_{new uint32_t[GatheredCells]};
    std::unique_ptr<uint32_t[]> Sorted_{new uint32_t[GatheredCells]};
    size_t Filled_ = 0;
    std::array<std::array<size_t, CountParts>, 4> Starts_{};
};

// Each count's shade on a scale of logarithms up to Most. The small counts,
// which most cells have, are looked up, none's shade 0 among them: within a
// run of blocks, those with none and those with some lie mixed, as no guess
// can follow. The shades are 0 already, so a run of blocks with none is
// passed over: most of the address space is in most lists. Half the cells
// on another thread.
void Shade(const TAddressCounts& Counts, uint32_t Most, std::vector<uint8_t>& Into)
{
    const double Top = std::log(static_cast<double>(Most));
    const auto Level = [&](uint32_t Count) {
        const double Share = Most > 1 ? std::log(static_cast<double>(Count)) / Top : 1;
        return static_cast<uint8_t>(1 + std::lround(Share * (ScaleLevels - 1)));
    };
    std::vector<uint8_t> Levels(std::min<size_t>(Most, 4096) + 1);
    for (size_t C = 1; C < Levels.size(); ++C)
        Levels[C] = Level(static_cast<uint32_t>(C));
    const auto ShadeRange = [&](size_t First, size_t End) {
        // Copies the stores to the shades cannot change, kept in registers.
        const uint32_t* const From = Counts.Counts();
        uint8_t* const Shades = Into.data();
        const uint8_t* const Small = Levels.data();
        const size_t Smaller = Levels.size();
        constexpr size_t Run = 16;
        for (size_t Cell = First; Cell < End; Cell += Run) {
            const size_t Cells = std::min(Run, End - Cell);
            uint32_t Any = 0;
            for (size_t K = 0; K < Cells; ++K)
                Any |= From[Cell + K];
            if (Any == 0)
                continue;
            for (size_t K = Cell; K < Cell + Cells; ++K) {
                const uint32_t C = From[K];
                Shades[K] = C < Smaller ? Small[C] : Level(C);
            }
        }
    };
    const size_t Blocks = Counts.Blocks();
    std::future<void> Second = runtime::Started([&] { ShadeRange(Blocks / 2, Blocks); });
    ShadeRange(0, Blocks / 2);
    Second.get();
}

}  // namespace

template <class TInputT>
TCells Ipv4(TInputT& Input, TCells Map, bool KeepValues)
{
    TAddressCounts Counts(Map.Order);
    Map.PerCell = uint64_t{1} << Counts.Shift();
    TAddressCounter Before(Counts, 0), After(Counts, CountParts / 2);
    if (const std::optional<uint64_t> Size = Input.SizeKnown();
        Size && *Size >= SplitFrom && std::thread::hardware_concurrency() > 1) {
        // Two halves at once, each from the start of a line; the second's
        // line numbers follow the first's. Once the first half refuses a
        // line, the second is of no use, and ends.
        const uint64_t Middle = Input.LineAfter(*Size / 2);
        std::atomic<bool> FirstRefused = false;
        std::future<void> Second = runtime::Started([&] {
            After.Read(
                [&](const auto& Chunk) {
                    Input.ReadRange(Middle, *Size, false,
                                    [&](std::string_view Part) { return !FirstRefused && Chunk(Part); });
                },
                false);
        });
        try {
            Before.Read([&](const auto& Chunk) { Input.ReadRange(0, Middle, true, Chunk); }, true);
        } catch (...) {
            FirstRefused = true;
            throw;
        }
        FirstRefused = Before.Refused.has_value();
        Second.get();
        Input.Told();
    } else {
        Before.Read([&](const auto& Chunk) { Input.Read(Chunk); }, true);
    }
    const char* const NotAnAddress = QT_TRANSLATE_NOOP("Map", "not an IPv4 address or block");
    for (const auto& [Part, LinesBefore] : {std::pair{&Before, uint64_t{0}}, std::pair{&After, Before.Lines}}) {
        if (Part->NotText)
            RefuseBinary(Input.Name(), LinesBefore + Part->Refused->first);
        if (Part->Refused)
            RefuseLine(Input.Name(), LinesBefore + Part->Refused->first, Part->Refused->second, NotAnAddress);
    }
    Map.Units = Before.Units + After.Units;
    if (Map.Units == 0)
        throw EMapError(Say(TText::tr("%1 has nothing to map").arg(Input.Name())));
    const uint32_t Most = std::max(Before.Most, After.Most);
    Map.Low = 1;
    Map.High = Most;
    Shade(Counts, Most, Map.Shades);
    if (KeepValues)
        Map.Counts.assign(Counts.Counts(), Counts.Counts() + Counts.Blocks());
    return Map;
}

template TCells Ipv4(TInput&, TCells, bool);
template TCells Ipv4(TMemoryInput&, TCells, bool);

}  // namespace maps::reading
