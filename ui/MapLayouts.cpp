// SPDX-License-Identifier: MIT
#include "ui/MapLayouts.h"

#include "ui/SettingsKeys.h"

#include "toolkit/forms/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include <string>

namespace ui {
namespace {

// The menu's items, each with the layout it chooses; the first chooses none.
struct TItem {
    // Only marked for translation here: the table is built before main runs, so the text is looked
    // up later, when the menu is made.
    const char* Text;
    std::optional<curve::TLayout> Layout;
};
// The order matters: Choose finds an item's action by its position here, so the menu adds one
// action for each item, in this order.
const TItem Items[] = {
    {QT_TRANSLATE_NOOP("THilbert", "As the &kind of map has it"), std::nullopt},
    {QT_TRANSLATE_NOOP("THilbert", "As the &window draws the curve"), curve::TLayout::Window},
    {QT_TRANSLATE_NOOP("THilbert", "&Classic, as the address-space maps"), curve::TLayout::Classic},
    {QT_TRANSLATE_NOOP("THilbert", "&Transposed classic"), curve::TLayout::Transposed},
    {QT_TRANSLATE_NOOP("THilbert", "&Z-order"), curve::TLayout::ZOrder},
};

}  // namespace

std::optional<curve::TLayout> KeptLayout()
{
    // A key never written reads as an empty name, just as the choice of none is written.
    const QString Name = toolkit::TSettings().value(Keys::MapLayout).toString();
    return curve::LayoutNamed(Name.toStdString());
}

TMapLayouts::TMapLayouts(QWidget* Parent)
    : QObject(Parent), Menu_(new QMenu(QCoreApplication::translate("THilbert", "Map &layout"), Parent)),
      Group_(new QActionGroup(this)), Chosen_(KeptLayout())
{
    for (const TItem& Item : Items) {
        QAction* Action = Menu_->addAction(QCoreApplication::translate("THilbert", Item.Text));
        Action->setCheckable(true);
        // Set before the connection below, and setChecked emits toggled, not triggered, so
        // building the menu neither saves nor tells anything.
        Action->setChecked(Item.Layout == Chosen_);
        Group_->addAction(Action);
        connect(Action, &QAction::triggered, this, [this, Layout = Item.Layout] { Choose(Layout); });
    }
}

void TMapLayouts::Choose(std::optional<curve::TLayout> Layout)
{
    Chosen_ = Layout;
    // After a click the action is checked already; this serves callers in code, whose choice the
    // menu must show too. It does not come back here, as only triggered is connected.
    for (size_t K = 0; K < std::size(Items); ++K)
        if (Items[K].Layout == Layout)
            Group_->actions().at(static_cast<qsizetype>(K))->setChecked(true);
    // Kept before Changed is called, so a listener that reads KeptLayout finds the new choice.
    toolkit::TSettings().setValue(
        Keys::MapLayout,
        Layout ? QString::fromUtf8(curve::NameOf(*Layout).data(), static_cast<qsizetype>(curve::NameOf(*Layout).size()))
               : QString());
    if (Changed)
        Changed();
}

}  // namespace ui
