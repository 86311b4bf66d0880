// SPDX-License-Identifier: MIT
#pragma once

// How the window lays its maps: the menu of layouts, and the choice kept
// between runs. Where none is chosen, each kind of map takes its own (an
// address map the classic maps' layout, any other the window's curve).

#include "curve/Cells.h"
#include "maps/DataMap.h"

#include <QObject>

#include <functional>
#include <optional>

class QActionGroup;
class QMenu;
class QWidget;

namespace ui {

class TMapLayouts : public QObject {
    Q_OBJECT
public:
    explicit TMapLayouts(QWidget* Parent);

    // The submenu of the drawing area's menu, its items a group of one.
    QMenu* Menu() const { return Menu_; }
    // The layout chosen; none for each kind's own.
    std::optional<curve::TLayout> Chosen() const { return Chosen_; }
    // What a map of Kind is laid in.
    curve::TLayout For(maps::TKind Kind) const { return Chosen_.value_or(maps::DefaultLayout(Kind)); }
    // Chooses as the menu does, and keeps it.
    void Choose(std::optional<curve::TLayout> Layout);

    // Told after each choice.
    std::function<void()> Changed;

private:
    QMenu* Menu_;
    QActionGroup* Group_;
    std::optional<curve::TLayout> Chosen_;
};

// The layout kept under the settings' key, by its command-line name: none
// for each kind's own, or what is not a layout's name.
std::optional<curve::TLayout> KeptLayout();

}  // namespace ui
