// SPDX-License-Identifier: MIT
// With SSSE3 where the build is for x86-64 and the processor has it; the
// lines are read and the rows laid as they are everywhere else.
#include "maps/Quick.h"

#if HILBERT_X86_VECTORS
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <optional>

#include <tmmintrin.h>
#endif

namespace maps {

#if HILBERT_X86_VECTORS
namespace {

// For each way four parts can have one to three digits (81 of them), the
// shuffle that puts each part's digits at the right of four bytes of its
// own, zeros before them: the parts' values are then two multiplications
// and additions away.
constexpr std::array<size_t, 4> WayOfPart{27, 9, 3, 1};
constexpr size_t Ways = 81;
struct alignas(16) TShuffle {
    std::array<uint8_t, 16> From{};
};
constexpr std::array<TShuffle, Ways> MakeShuffles()
{
    std::array<TShuffle, Ways> Shuffles{};
    for (size_t Way = 0; Way < Ways; ++Way) {
        size_t Start = 0;
        for (size_t Part = 0; Part < 4; ++Part) {
            const size_t Digits = 1 + Way / WayOfPart[Part] % 3;
            for (size_t K = 0; K < 4; ++K)
                Shuffles[Way].From[4 * Part + K]
                    = K < 4 - Digits ? uint8_t{0x80} : static_cast<uint8_t>(Start + K - (4 - Digits));
            Start += Digits + 1;
        }
    }
    return Shuffles;
}
constexpr std::array<TShuffle, Ways> Shuffles = MakeShuffles();

// The way of a line, by where its dots are and its length (as a bit after
// the dots): 255 where they are not those of an address. A line's parts'
// lengths are then one look away; the few entries looked up stay in the
// processor's cache.
constexpr uint8_t NoWay = 255;
constexpr size_t Keys = size_t{1} << QuickSpan;
constexpr std::array<uint8_t, Keys> MakeWays()
{
    std::array<uint8_t, Keys> ByKey{};
    for (uint8_t& Way : ByKey)
        Way = NoWay;
    for (size_t Way = 0; Way < Ways; ++Way) {
        size_t Key = 0;
        size_t End = 0;
        for (size_t Part = 0; Part < 4; ++Part) {
            End += 1 + Way / WayOfPart[Part] % 3;
            Key |= size_t{1} << End;  // a dot, or after the last part the line's end
            ++End;
        }
        ByKey[Key] = static_cast<uint8_t>(Way);
    }
    return ByKey;
}
constexpr std::array<uint8_t, Keys> WayOfKey = MakeWays();

uint32_t Where(__m128i Found) { return static_cast<uint32_t>(_mm_movemask_epi8(Found)); }

// The line of Length bytes before its newline, read from the QuickSpan bytes
// at Line: its address, or nothing where it is not one as most are.
__attribute__((target("ssse3"), always_inline)) inline std::optional<uint32_t> AddressOf(const char* Line,
                                                                                         int32_t Length)
{
    if (Length < 7 || Length > 15)
        return std::nullopt;
    const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Line));
    const uint32_t Within = (uint32_t{1} << Length) - 1;
    const uint32_t Dots = Where(_mm_cmpeq_epi8(Bytes, _mm_set1_epi8('.'))) & Within;
    const __m128i Values = _mm_sub_epi8(Bytes, _mm_set1_epi8('0'));
    const uint32_t Digits = Where(_mm_cmpeq_epi8(_mm_min_epu8(Values, _mm_set1_epi8(9)), Values)) & Within;
    const size_t Way = WayOfKey[Dots | uint32_t{1} << Length];
    if ((Dots | Digits) != Within || Way == NoWay)
        return std::nullopt;
    const __m128i Placed
        = _mm_shuffle_epi8(Values, _mm_load_si128(reinterpret_cast<const __m128i*>(Shuffles[Way].From.data())));
    // Of each part's four bytes, the hundreds, tens and units.
    const __m128i Parts = _mm_madd_epi16(_mm_maddubs_epi16(Placed, _mm_set1_epi32(0x010a6400)), _mm_set1_epi16(1));
    if (Where(_mm_cmpgt_epi32(Parts, _mm_set1_epi32(255))) != 0)
        return std::nullopt;
    const __m128i Packed = _mm_packus_epi16(_mm_packs_epi32(Parts, Parts), _mm_setzero_si128());
    return __builtin_bswap32(static_cast<uint32_t>(_mm_cvtsi128_si32(Packed)));
}

// Lines are found 64 bytes at a time, where each starts known before any
// is read: no line waits for the one before it to be read to the end.
constexpr size_t Window = 64;

__attribute__((target("ssse3"))) TQuickLines Read(const char* At, size_t Size, uint32_t* Into, size_t Most)
{
    const __m128i Newline = _mm_set1_epi8('\n');
    TQuickLines Taken;
    bool Other = false;
    while (!Other && Taken.Lines < Most && Size - Taken.Bytes >= Window + QuickSpan) {
        const char* const From = At + Taken.Bytes;
        uint64_t Newlines = 0;
        for (size_t Part = 0; Part < Window; Part += 16)
            Newlines |= uint64_t{Where(
                            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(From + Part)), Newline))}
                        << Part;
        size_t Start = 0;
        while (Newlines != 0 && Taken.Lines < Most) {
            const auto End = static_cast<size_t>(std::countr_zero(Newlines));
            Newlines &= Newlines - 1;
            const std::optional<uint32_t> Address = AddressOf(From + Start, static_cast<int32_t>(End - Start));
            if (!Address) {
                Other = true;
                break;
            }
            Into[Taken.Lines++] = *Address;
            Start = End + 1;
        }
        // A line longer than the window is another's to read.
        Other |= Start == 0;
        Taken.Bytes += Start;
    }
    // The last lines, each found as it is read.
    while (!Other && Taken.Lines < Most && Size - Taken.Bytes >= QuickSpan) {
        const char* const Line = At + Taken.Bytes;
        const auto Length = static_cast<int32_t>(
            std::countr_zero(Where(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Line)), Newline))));
        const std::optional<uint32_t> Address = AddressOf(Line, Length);
        if (!Address)
            break;
        Into[Taken.Lines++] = *Address;
        Taken.Bytes += static_cast<size_t>(Length) + 1;
    }
    return Taken;
}

// Each row of a block of 16 x 16 cells of each pattern (a layout's, turned
// as each state): its four quarters of four pixels each lie in one aligned
// run of 16 of the block's cells (a 4 x 4 square of the curve), which of
// the 16, and where in it.
struct TRowPlan {
    std::array<uint8_t, 4> Run{};
    std::array<TShuffle, 4> Pick{};
};
constexpr size_t RowPlanCount = curve::cells::Patterns * 16;
constexpr std::array<TRowPlan, RowPlanCount> MakeRowPlans()
{
    std::array<TRowPlan, RowPlanCount> Plans{};
    for (size_t Pattern = 0; Pattern < curve::cells::Patterns; ++Pattern)
        for (size_t Row = 0; Row < 16; ++Row) {
            TRowPlan& Plan = Plans[Pattern * 16 + Row];
            for (size_t Quarter = 0; Quarter < 4; ++Quarter) {
                Plan.Pick[Quarter].From.fill(0x80);
                for (size_t K = 0; K < 4; ++K) {
                    const size_t Column = 4 * Quarter + K;
                    const uint8_t Offset
                        = curve::cells::Tables.Pattern[Pattern * curve::cells::BlockCells + (Row << 4 | Column)];
                    Plan.Run[Quarter] = static_cast<uint8_t>(Offset >> 4);
                    Plan.Pick[Quarter].From[Column] = static_cast<uint8_t>(Offset & 15);
                }
            }
        }
    return Plans;
}
constexpr std::array<TRowPlan, RowPlanCount> RowPlans = MakeRowPlans();

__attribute__((target("ssse3"))) void BlockRows(const uint8_t* Shades, const uint8_t* Ink, size_t InkCount,
                                                size_t Pattern, int32_t From, int32_t To, uint8_t* Into, size_t Stride)
{
    // The block's inks in the curve's order, looked up 16 at a time.
    alignas(16) std::array<uint8_t, 16> Table{};
    std::copy(Ink, Ink + InkCount, Table.begin());
    const __m128i Inks = _mm_load_si128(reinterpret_cast<const __m128i*>(Table.data()));
    alignas(16) std::array<uint8_t, 256> Inked;
    for (size_t Run = 0; Run < 256; Run += 16)
        _mm_store_si128(reinterpret_cast<__m128i*>(Inked.data() + Run),
                        _mm_shuffle_epi8(Inks, _mm_loadu_si128(reinterpret_cast<const __m128i*>(Shades + Run))));
    for (int32_t Row = From; Row < To; ++Row) {
        const TRowPlan& Plan = RowPlans[Pattern * 16 + static_cast<size_t>(Row)];
        __m128i Pixels = _mm_setzero_si128();
        for (size_t Quarter = 0; Quarter < 4; ++Quarter)
            Pixels = _mm_or_si128(
                Pixels,
                _mm_shuffle_epi8(
                    _mm_load_si128(reinterpret_cast<const __m128i*>(Inked.data() + size_t{16} * Plan.Run[Quarter])),
                    _mm_load_si128(reinterpret_cast<const __m128i*>(Plan.Pick[Quarter].From.data()))));
        uint8_t* const Out = Into + static_cast<size_t>(Row - From) * Stride;
        // Each pair of pixels a byte: the left times 16 and the right.
        const __m128i Pairs = _mm_maddubs_epi16(Pixels, _mm_set1_epi16(0x0110));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), _mm_packus_epi16(Pairs, Pairs));
    }
}

// Asked once, before main perhaps: the processor's features are found first.
const bool Ssse3 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();
std::atomic<bool> Used{true};

bool Vectors() { return Ssse3 && Used.load(std::memory_order_relaxed); }

}  // namespace

TQuickLines QuickAddresses(const char* At, size_t Size, uint32_t* Into, size_t Most)
{
    return Vectors() ? Read(At, Size, Into, Most) : TQuickLines{};
}

bool QuickAddressesRead() { return Vectors(); }

void UseVectors(bool Use) { Used.store(Use, std::memory_order_relaxed); }

bool QuickBlockRows(const curve::TBlock& Block, const uint8_t* Shades, const uint8_t* Ink, size_t InkCount,
                    int32_t From, int32_t To, uint8_t* Into, size_t Stride)
{
    if (!Vectors() || InkCount > 16)
        return false;
    const auto Pattern
        = static_cast<size_t>(Block.Pattern - curve::cells::Tables.Pattern.data()) / curve::cells::BlockCells;
    BlockRows(Shades, Ink, InkCount, Pattern, From, To, Into, Stride);
    return true;
}

#else

TQuickLines QuickAddresses(const char*, size_t, uint32_t*, size_t) { return {}; }

bool QuickAddressesRead() { return false; }

void UseVectors(bool) {}

bool QuickBlockRows(const curve::TBlock&, const uint8_t*, const uint8_t*, size_t, int32_t, int32_t, uint8_t*, size_t)
{
    return false;
}

#endif

}  // namespace maps
