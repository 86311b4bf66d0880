// SPDX-License-Identifier: MIT
// With SSSE3 where the build is for x86-64 and the processor has it; the
// lines are read as every line is everywhere else.
#include "maps/QuickAddress.h"

#if HILBERT_X86_VECTORS
#include <array>
#include <bit>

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

__attribute__((target("ssse3"))) TQuickLines Read(const char* At, size_t Size, uint32_t* Into, size_t Most)
{
    const __m128i Newline = _mm_set1_epi8('\n');
    const __m128i Dot = _mm_set1_epi8('.');
    const __m128i Zero = _mm_set1_epi8('0');
    const __m128i Nine = _mm_set1_epi8(9);
    // Of each part's four bytes, the hundreds, tens and units.
    const __m128i Weights = _mm_set1_epi32(0x010a6400);
    const __m128i Ones = _mm_set1_epi16(1);
    const __m128i Largest = _mm_set1_epi32(255);
    TQuickLines Taken;
    while (Taken.Lines < Most && Size - Taken.Bytes >= QuickSpan) {
        const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At + Taken.Bytes));
        const auto Where = [](__m128i Found) { return static_cast<uint32_t>(_mm_movemask_epi8(Found)); };
        const int32_t Length = std::countr_zero(Where(_mm_cmpeq_epi8(Bytes, Newline)));  // 32 where none
        if (Length < 7 || Length > 15)
            break;
        const uint32_t Line = (uint32_t{1} << Length) - 1;
        const uint32_t Dots = Where(_mm_cmpeq_epi8(Bytes, Dot)) & Line;
        const __m128i Values = _mm_sub_epi8(Bytes, Zero);
        const uint32_t Digits = Where(_mm_cmpeq_epi8(_mm_min_epu8(Values, Nine), Values)) & Line;
        // Three dots: with the first two taken away, one is left.
        const uint32_t Later = Dots & (Dots - 1);
        const uint32_t Last = Later & (Later - 1);
        if ((Dots | Digits) != Line || Last == 0 || (Last & (Last - 1)) != 0)
            break;
        const int32_t First = std::countr_zero(Dots);
        const int32_t Second = std::countr_zero(Later);
        const int32_t Third = std::countr_zero(Last);
        const std::array<int32_t, 4> Sizes{First, Second - First - 1, Third - Second - 1, Length - Third - 1};
        size_t Way = 0;
        bool Wrong = false;
        for (size_t Part = 0; Part < 4; ++Part) {
            Wrong |= static_cast<uint32_t>(Sizes[Part] - 1) >= 3;
            Way += static_cast<size_t>(Sizes[Part] - 1) * WayOfPart[Part];
        }
        if (Wrong)
            break;
        const __m128i Placed
            = _mm_shuffle_epi8(Values, _mm_load_si128(reinterpret_cast<const __m128i*>(Shuffles[Way].From.data())));
        const __m128i Parts = _mm_madd_epi16(_mm_maddubs_epi16(Placed, Weights), Ones);
        if (Where(_mm_cmpgt_epi32(Parts, Largest)) != 0)
            break;
        const __m128i Packed = _mm_packus_epi16(_mm_packs_epi32(Parts, Parts), Ones);
        const auto Address = static_cast<uint32_t>(_mm_cvtsi128_si32(Packed));
        Into[Taken.Lines++] = __builtin_bswap32(Address);
        Taken.Bytes += static_cast<size_t>(Length) + 1;
    }
    return Taken;
}

// Asked once, before main perhaps: the processor's features are found first.
const bool Ssse3 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();

}  // namespace

TQuickLines QuickAddresses(const char* At, size_t Size, uint32_t* Into, size_t Most)
{
    return Ssse3 ? Read(At, Size, Into, Most) : TQuickLines{};
}

bool QuickAddressesRead() { return Ssse3; }

#else

TQuickLines QuickAddresses(const char*, size_t, uint32_t*, size_t) { return {}; }

bool QuickAddressesRead() { return false; }

#endif

}  // namespace maps
