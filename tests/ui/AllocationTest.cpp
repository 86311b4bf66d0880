// SPDX-License-Identifier: MIT
// Drawing allocates nothing: memory does not grow with the number of segments.
#include "curve/HilbertCurve.h"
#include "toolkit/pictures/Canvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> Allocations{0};
}

void* operator new(std::size_t Size)
{
    ++Allocations;
    if (void* P = std::malloc(Size ? Size : 1))
        return P;
    throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }

namespace {

TEST(Drawing, AllocatesNothingPerSegment)
{
    // Wide and low, so that most of the larger curve's lines pass beside it.
    std::vector<uint32_t> Pixels(size_t{2048} * 300);
    toolkit::TCanvas Canvas;
    Canvas.Attach({Pixels.data(), 2048, 300, 2048});
    curve::THilbertCurve<toolkit::TCanvas> Curve(Canvas);
    const long Before = Allocations;
    Curve.RajzolClick(2048, 300, "8");
    Curve.RajzolClick(2048, 300, "10");
    EXPECT_EQ(Allocations - Before, 0);
}

}  // namespace
