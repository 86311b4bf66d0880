// SPDX-License-Identifier: MIT
#include "ui/Marks.h"

#include <Qt>

#include <algorithm>

namespace ui {
namespace {

// Four to the power of Order: 1,024 for order 5. Order must be 0 to 31 for the shift to be
// defined.
uint64_t Points(int32_t Order) { return uint64_t{1} << (2 * Order); }

}  // namespace

void TMarks::PointerAt(QPoint Client, std::optional<uint64_t> Under)
{
    Pointer_ = Client;
    Pointed_ = Under;
    KeysRead_ = false;
}

void TMarks::PointerLeft()
{
    Pointer_.reset();
    Pointed_.reset();
    // Hands the readout back to the keys' mark if there is one; otherwise nothing is read out.
    KeysRead_ = Keyed_.has_value();
}

void TMarks::KeysLeft()
{
    Keyed_.reset();
    KeysRead_ = false;
}

bool TMarks::KeysTo(uint64_t Index, int32_t Order)
{
    // Order is tested first: order 0 would count one point and let Index 0 through.
    if (Order < 1 || Index >= Points(Order))
        return false;
    Keyed_ = Index;
    KeysRead_ = true;
    return true;
}

std::optional<uint64_t> TMarks::KeyTarget(int Key, int32_t Order) const
{
    // The keys go on from their own mark even while the pointer's point is read out, and start
    // from the pointer's only where they have none.
    const std::optional<uint64_t> From = Keyed_ ? Keyed_ : Pointed_;
    if (!From || Order < 1)
        return std::nullopt;
    // Signed, so that a step back from 0 gives -1, which the clamp brings to 0. On order 5, Page
    // Down from 900 gives 1,156 and ends at 1,023.
    const auto Here = static_cast<int64_t>(*From);
    const auto Last = static_cast<int64_t>(Points(Order) - 1);
    const int64_t Quadrant = int64_t{1} << (2 * (Order - 1));
    int64_t Target = 0;
    switch (Key) {
    case Qt::Key_Right:
    case Qt::Key_Down: Target = Here + 1; break;
    case Qt::Key_Left:
    case Qt::Key_Up: Target = Here - 1; break;
    case Qt::Key_PageDown: Target = Here + Quadrant; break;
    case Qt::Key_PageUp: Target = Here - Quadrant; break;
    case Qt::Key_Home: Target = 0; break;
    case Qt::Key_End: Target = Last; break;
    default: return std::nullopt;
    }
    return static_cast<uint64_t>(std::clamp(Target, int64_t{0}, Last));
}

void TMarks::Refresh(int32_t Order, std::optional<uint64_t> Under)
{
    if (Keyed_ && (Order < 1 || *Keyed_ >= Points(Order)))
        KeysLeft();
    // With the pointer away, Under is ignored and Pointed_ stays empty, as PointerLeft left it.
    if (Pointer_)
        Pointed_ = Under;
}

}  // namespace ui
