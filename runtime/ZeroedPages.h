// SPDX-License-Identifier: MIT
#pragma once

// Zeroed memory in pages of the system's own, huge ones where it has them: a
// poster's picture or a map's counts take tens to hundreds of megabytes,
// where each first touch of a small page costs microseconds, and each use
// far from the last a miss of the processor's cache of addresses.

#include <cstddef>

namespace runtime {

class TZeroedPages {
public:
    // Throws std::bad_alloc where the system has no memory for Size bytes.
    explicit TZeroedPages(size_t Size);
    ~TZeroedPages();
    TZeroedPages(const TZeroedPages&) = delete;
    TZeroedPages& operator=(const TZeroedPages&) = delete;

    void* Data() const { return Data_; }

private:
    void* Data_;
    size_t Size_;
};

}  // namespace runtime
