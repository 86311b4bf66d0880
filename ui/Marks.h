// SPDX-License-Identifier: MIT
#pragma once

// The two marks of the readout: the point the keys moved to (placed by Go to
// or the arrows) and the point under the pointer, and which of them is read
// out: the one moved last. No widget: the window shows the marks and the
// readout, and a screen reader hears it.

#include <QPoint>

#include <cstdint>
#include <optional>

namespace ui {

class TMarks {
public:
    // The pointer at Client (client coordinates), over point Under, if any.
    void PointerAt(QPoint Client, std::optional<uint64_t> Under);
    // The pointer left the drawing area: the keys' mark is read again.
    void PointerLeft();
    // The keys left the drawing area, and their mark with them.
    void KeysLeft();
    // The keys' mark to point Index; false, with nothing changed, past the
    // last point of a curve of Order (or where nothing is drawn, Order 0).
    bool KeysTo(uint64_t Index, int32_t Order);

    // Where Key (Qt::Key_Right and the like) moves the mark on a curve of
    // Order, within the curve: a point on, or back (the arrows), a quarter
    // of the curve (Page Up, Page Down), its ends (Home, End). None for any
    // other key, or where nothing is marked to move from.
    std::optional<uint64_t> KeyTarget(int Key, int32_t Order) const;
    // Whether the keys' mark, read out, is at To already: a key that would
    // move it past an end of the curve.
    bool KeysAt(uint64_t To) const { return Keyed_ && KeysRead_ && *Keyed_ == To; }

    // After the drawing changed to a curve of Order: the keys' mark where
    // it has the point, and the point Under the pointer now.
    void Refresh(int32_t Order, std::optional<uint64_t> Under);

    std::optional<uint64_t> Keyed() const { return Keyed_; }
    std::optional<uint64_t> Pointed() const { return Pointed_; }
    std::optional<QPoint> Pointer() const { return Pointer_; }
    // Whether the keys' mark is read out, rather than the pointer's point.
    bool KeysRead() const { return KeysRead_; }
    // The point read out.
    std::optional<uint64_t> Marked() const { return KeysRead_ ? Keyed_ : Pointed_; }

private:
    std::optional<uint64_t> Keyed_;    // the point the keys marked
    std::optional<uint64_t> Pointed_;  // the point under the pointer
    bool KeysRead_ = false;
    std::optional<QPoint> Pointer_;  // where the pointer is over the area
};

}  // namespace ui
