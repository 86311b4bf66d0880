// SPDX-License-Identifier: MIT
#include "ui/GoTo.h"
#include "ui/Readout.h"

#include "maps/Addresses.h"
#include "runtime/WholeNumber.h"
#include "toolkit/pictures/Messages.h"

#include <QCoreApplication>
#include <QLocale>

#include <optional>

namespace ui {
namespace {

struct TText {
    Q_DECLARE_TR_FUNCTIONS(THilbert)
};

// A count as the person types it: with the locale's group separators or
// none, or in hexadecimal after 0x, as tools print offsets. Another
// locale's separator is none: in Hungarian "2,000" is two.
std::optional<uint64_t> WholeNumber(const QString& Text)
{
    bool Number = false;
    const QString Trimmed = Text.trimmed();
    const uint64_t Value = QLocale().toULongLong(Trimmed, &Number);
    if (Number)
        return Value;
    return runtime::WholeNumber(Trimmed.toStdString());
}

bool Is(const maps::TCells* Cells, maps::TKind Kind) { return Cells && Cells->Kind == Kind; }

}  // namespace

TGoTo::TGoTo(int32_t Order, const maps::TCells* Cells)
    : Order_(Order), Cells_(Cells), Last_(!Cells                         ? (uint64_t{1} << (2 * Order)) - 1
                                          : Is(Cells, maps::TKind::Ipv4) ? 0
                                                                         : Cells->Units - 1)
{}

QString TGoTo::Question() const
{
    const QString Range = Count(Last_);
    return !Cells_                            ? TText::tr("Point (0 to %1):").arg(Range)
           : Is(Cells_, maps::TKind::Ipv4)    ? TText::tr("IPv4 address:")
           : Is(Cells_, maps::TKind::Numbers) ? TText::tr("Value (0 to %1):").arg(Range)
                                              : TText::tr("Byte (0 to %1):").arg(Range);
}

std::variant<uint64_t, QString> TGoTo::Where(const QString& Answer) const
{
    if (Is(Cells_, maps::TKind::Ipv4)) {
        // As the list gives them: an address, or a block, whose first
        // address it goes to.
        if (const auto Block = maps::Ipv4Block(Answer.trimmed().toStdString()))
            return uint64_t{Block->first} >> (32 - 2 * Order_);
    } else if (const std::optional<uint64_t> At = WholeNumber(Answer); At && *At <= Last_) {
        return Cells_ ? *At / Cells_->PerCell : *At;
    }
    const QString Given = toolkit::Visibly(Answer.left(100));
    const QString Range = Count(Last_);
    return !Cells_ ? TText::tr("'%1' is not a point of the curve, from 0 to %2").arg(Given, Range)
           : Is(Cells_, maps::TKind::Ipv4) ? TText::tr("'%1' is not an IPv4 address").arg(Given)
           : Is(Cells_, maps::TKind::Numbers)
               ? TText::tr("'%1' is not a value of the list, from 0 to %2").arg(Given, Range)
               : TText::tr("'%1' is not a byte of the file, from 0 to %2").arg(Given, Range);
}

}  // namespace ui
