// SPDX-License-Identifier: MIT
#include "runtime/ZeroedPages.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

namespace runtime {

// Holds one anonymous mapping, zero-filled by the kernel, for the object's lifetime; size 0
// becomes 1, since mmap rejects an empty length.
TZeroedPages::TZeroedPages(size_t Size) : Size_(std::max<size_t>(Size, 1))
{
    Data_ = mmap(nullptr, Size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Data_ == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only a hint: if it fails, the mapping still works with ordinary pages.
    madvise(Data_, Size_, MADV_HUGEPAGE);
#endif
}

TZeroedPages::~TZeroedPages() { munmap(Data_, Size_); }

}  // namespace runtime
