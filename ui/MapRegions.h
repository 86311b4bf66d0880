// SPDX-License-Identifier: MIT
#pragma once

// The regions the window lays over its maps, as the drawing area's menu
// chooses them: a file of labels or an ELF file's own sections, and a file
// of shades. They serve the map shown and those read after it.

#include "maps/Regions.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace ui {

class TMapRegions : public QObject {
    Q_OBJECT
public:
    explicit TMapRegions(QWidget* Parent);

    QMenu* Menu() const { return Menu_; }

    // The regions for a map of Kind of the file at Path, the files read
    // again (they may have changed); none where none are chosen. Throws
    // maps::EMapError for what cannot be read.
    std::shared_ptr<const maps::TRegions> For(maps::TKind Kind, const std::filesystem::path& Path) const;

    // Chooses as the menu's items do, without their dialogs.
    void LabelWith(std::optional<std::filesystem::path> Labels);
    void ShadeWith(std::optional<std::filesystem::path> Shades);
    void LabelSections(bool Sections);

    // Told after each choice.
    std::function<void()> Changed;

private:
    void Ask(bool Labels);
    void Tell() const;

    QWidget* Parent_;
    QMenu* Menu_;
    QAction* Sections_;
    std::optional<std::filesystem::path> Labels_;
    std::optional<std::filesystem::path> Shades_;
};

}  // namespace ui
