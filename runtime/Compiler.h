// SPDX-License-Identifier: MIT
#pragma once

// What the drawing's hot path asks of the compiler beyond standard C++, kept
// in one place. GCC and Clang have all of it.

#if defined(__GNUC__) || defined(__clang__)
// Inlined into every call site, also where the compiler would rather not.
#define HILBERT_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define HILBERT_ALWAYS_INLINE inline
#endif

namespace runtime {

// Hides a pointer's value from the optimiser, so that a loop stepping it is
// not vectorised.
template <class T>
HILBERT_ALWAYS_INLINE void OpaqueToOptimiser(T*& Pointer)
{
#if defined(__GNUC__) || defined(__clang__)
    asm("" : "+r"(Pointer));
#else
    static_cast<void>(Pointer);
#endif
}

#if defined(__SIZEOF_INT128__)
__extension__ using TInt128 = __int128;
#else
#error "A compiler with 128-bit integers is needed (GCC or Clang)."
#endif

}  // namespace runtime
