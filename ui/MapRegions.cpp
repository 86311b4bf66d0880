// SPDX-License-Identifier: MIT
#include "ui/MapRegions.h"

#include "ui/SettingsKeys.h"

#include "toolkit/forms/OpenDialog.h"
#include "toolkit/forms/Settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

namespace ui {
namespace {

// The callers wrap their texts in QT_TRANSLATE_NOOP because the translation tools cannot find a
// literal passed through this variable.
QString Tr(const char* Text) { return QCoreApplication::translate("THilbert", Text); }

}  // namespace

// Parent owns both this object and the menu, and is kept besides as the window over which the file
// dialogs open.
TMapRegions::TMapRegions(QWidget* Parent)
    : QObject(Parent), Parent_(Parent), Menu_(new QMenu(Tr(QT_TRANSLATE_NOOP("THilbert", "Map &regions")), Parent))
{
    connect(Menu_->addAction(Tr(QT_TRANSLATE_NOOP("THilbert", "&Labels from a file…"))), &QAction::triggered, this,
            [this] { Ask(true); });
    Sections_ = Menu_->addAction(Tr(QT_TRANSLATE_NOOP("THilbert", "Label an ELF file's &sections")));
    Sections_->setCheckable(true);
    // A click has toggled the item by now, and On is its new state. LabelSections sets it again,
    // which emits no triggered and so does not loop.
    connect(Sections_, &QAction::triggered, this, [this](bool On) { LabelSections(On); });
    connect(Menu_->addAction(Tr(QT_TRANSLATE_NOOP("THilbert", "S&hades from a file…"))), &QAction::triggered, this,
            [this] { Ask(false); });
    Menu_->addSeparator();
    connect(Menu_->addAction(Tr(QT_TRANSLATE_NOOP("THilbert", "&No labels or shades"))), &QAction::triggered, this,
            [this] {
                // Cleared here rather than through LabelWith and ShadeWith, each of which tells:
                // the listener hears of one change, not two.
                Labels_.reset();
                Shades_.reset();
                Sections_->setChecked(false);
                Tell();
            });
}

void TMapRegions::Ask(bool Labels)
{
    toolkit::TSettings Settings;
    // The folder kept may have been removed or renamed since, so it is used only while it is still
    // a folder.
    QString Folder = Settings.value(Keys::RegionsFolder).toString();
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        Folder = QDir::homePath();
    const std::optional<toolkit::TOpened> Opened
        = toolkit::AskForFile(Parent_,
                              Labels ? Tr(QT_TRANSLATE_NOOP("THilbert", "Labels for maps"))
                                     : Tr(QT_TRANSLATE_NOOP("THilbert", "Shades for maps")),
                              {Labels ? Tr(QT_TRANSLATE_NOOP("THilbert", "Regions and labels, one a line (*)"))
                                      : Tr(QT_TRANSLATE_NOOP("THilbert", "Regions and colours, one a line (*)"))},
                              Folder, 0);
    // A cancelled dialog leaves the choice and the folder as they were, and Changed is not called.
    if (!Opened)
        return;
    // Kept before the choice is told, so the next dialog opens here even where the file then
    // proves unreadable.
    Settings.setValue(Keys::RegionsFolder, Opened->Folder);
    if (Labels)
        LabelWith(Opened->Path);
    else
        ShadeWith(Opened->Path);
}

void TMapRegions::LabelWith(std::optional<std::filesystem::path> Labels)
{
    Labels_ = std::move(Labels);
    // A file of labels and the ELF sections exclude each other. This unticks the sections even
    // when Labels is none.
    Sections_->setChecked(false);
    Tell();
}

void TMapRegions::ShadeWith(std::optional<std::filesystem::path> Shades)
{
    Shades_ = std::move(Shades);
    Tell();
}

void TMapRegions::LabelSections(bool Sections)
{
    Sections_->setChecked(Sections);
    // Only ticking drops the file of labels; a call with false leaves a chosen file in place.
    if (Sections)
        Labels_.reset();
    Tell();
}

void TMapRegions::Tell() const
{
    // An empty std::function throws when called, and choices can be made before a listener is set.
    if (Changed)
        Changed();
}

std::shared_ptr<const maps::TRegions> TMapRegions::For(maps::TKind Kind, const std::filesystem::path& Path) const
{
    // Filled while still mutable, then handed out as const: each call makes its own regions, so a
    // map keeps those it was given when the files change later.
    auto Regions = std::make_shared<maps::TRegions>();
    // The file of labels goes first. Sections are places in a file's bytes, so they are asked for
    // only where cells stand for bytes; maps of numbers or addresses go without labels, though the
    // item stays ticked.
    if (Labels_)
        Regions->Labels = maps::ReadLabels(*Labels_, Kind);
    else if (Sections_->isChecked() && (Kind == maps::TKind::Bytes || Kind == maps::TKind::Entropy))
        Regions->Labels = maps::SectionLabels(Path);
    if (Shades_)
        Regions->Shades = maps::ReadShades(*Shades_, Kind);
    // Files that yield no regions count as none chosen, so callers need test only for null.
    if (Regions->Empty())
        return nullptr;
    return Regions;
}

}  // namespace ui
