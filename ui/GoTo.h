// SPDX-License-Identifier: MIT
#pragma once

// Go to: what it asks, and the point its answer names. On the curve it asks
// for a point; on a map for a byte of the file, a value of the list or an
// address, read as the map's own readers read them. No widget: the window
// asks the question in a dialog, and marks the point.

#include "maps/DataMap.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace ui {

class TGoTo {
public:
    // Of the curve of Order, or of the map Cells (of its order) where given.
    TGoTo(int32_t Order, const maps::TCells* Cells);

    // The dialog's label: "Point (0 to 1,023):", "IPv4 address:"...
    QString Question() const;

    // The point, or the cell, that Answer names; or why it names none.
    std::variant<uint64_t, QString> Where(const QString& Answer) const;

private:
    int32_t Order_;
    const maps::TCells* Cells_;
    uint64_t Last_;  // the last point, byte or value that can be named
};

}  // namespace ui
