// SPDX-License-Identifier: MIT
#include "ui/Readout.h"

#include "curve/Cells.h"
#include "maps/Addresses.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace ui {
namespace {

// Gives the free functions below a tr() whose texts are filed under Readout.
struct TText {
    Q_DECLARE_TR_FUNCTIONS(Readout)
};

QString Quadrants(uint64_t Index, int32_t Order)
{
    QString Digits(Order, u'0');
    // Fills from the last digit, the lowest two bits first, and keeps leading zeros: 27 on order 4
    // gives 0123.
    for (int32_t K = Order - 1; K >= 0; --K, Index >>= 2)
        Digits[K] = QChar(u'0' + static_cast<char16_t>(Index & 3));
    return Digits;
}

// A byte map's cell: its first bytes in hexadecimal and as text.
QStringList FirstBytes(const std::string& Bytes, bool More)
{
    QString Hex, Text;
    for (const char C : Bytes) {
        // char may be signed: without the cast, a byte from 0x80 up would turn negative and be
        // written wrongly.
        const auto Byte = static_cast<uint8_t>(C);
        Hex += QStringLiteral("%1 ").arg(Byte, 2, 16, QChar(u'0')).toUpper();
        // Only printable ASCII is shown as itself; a letter of several bytes in UTF-8 becomes a
        // dot for each byte.
        Text += Byte >= 0x20 && Byte < 0x7f ? QChar(Byte) : QChar(u'.');
    }
    const QString Ellipsis = More ? QStringLiteral("…") : QString();
    return {Hex.trimmed() + Ellipsis, TText::tr("As text: %1").arg(Text + Ellipsis)};
}

}  // namespace

// The cast picks one overload of toString, whichever integer type uint64_t is on the platform.
QString Count(uint64_t N) { return QLocale().toString(static_cast<qulonglong>(N)); }

QStringList PointReadout(uint64_t Index, int32_t Order, curve::TLayout Layout)
{
    const curve::TCell Cell = curve::CellOf(Index, Order, Layout);
    // Points count from 0 but the total is their number, so the last on order 5 reads as 1,023 of
    // 1,024.
    return {TText::tr("Point %1 of %2").arg(Count(Index), Count(uint64_t{1} << (2 * Order))),
            TText::tr("Base 4: %1").arg(Quadrants(Index, Order)),
            TText::tr("Column %1, row %2")
                .arg(Count(static_cast<uint64_t>(Cell.Column)), Count(static_cast<uint64_t>(Cell.Row)))};
}

QStringList CurveReadout(uint64_t Index, int32_t Order, int64_t Shown)
{
    QStringList Lines = PointReadout(Index, Order);
    // Shown segments join points 0 to Shown, so the point equal to Shown is reached already, and
    // point 0 is so from the start.
    if (static_cast<int64_t>(Index) > Shown)
        Lines << TText::tr("Not drawn yet");
    return Lines;
}

QStringList MapReadout(const maps::TCells& Cells, uint64_t Index, const TBytesAt& BytesAt)
{
    QStringList Lines = PointReadout(Index, Cells.Order, Cells.Layout);
    // The cell's first byte or value, counted from 0; address maps work from Index itself instead.
    const uint64_t First = Index * Cells.PerCell;
    switch (Cells.Kind) {
    case maps::TKind::Bytes:
    case maps::TKind::Entropy: {
        // The square can have more cells than the input fills. With 4 bytes a cell and 10 bytes,
        // cell 3 would begin at 12 and is past the end.
        if (First >= Cells.Units) {
            Lines << TText::tr("Past the end of the file");
            break;
        }
        // The last cell may be part full: in that example cell 2 begins at 8 and ends at 9, not
        // 11. The test above keeps First below Units, so Last is never less than First.
        const uint64_t Last = std::min(First + Cells.PerCell, Cells.Units) - 1;
        Lines << (Cells.Grew ? TText::tr("Bytes %1 to %2 of the first %3") : TText::tr("Bytes %1 to %2 of %3"))
                     .arg(Count(First), Count(Last), Count(Cells.Units));
        if (Cells.Kind == maps::TKind::Entropy) {
            // Turns the shade back into bits: shade 1 is 0 bits and shade ScaleLevels is 8. Only
            // as fine as the shades are, hence the "about" in the text.
            const double Bits = (Cells.Shades[Index] - 1) * 8.0 / (maps::ScaleLevels - 1);
            Lines << TText::tr("About %1 bits a byte").arg(QLocale().toString(Bits, 'f', 1));
            break;
        }
        const uint64_t Held = Last - First + 1;
        // Held is what the cell covers, Bytes what was really read: 20 held and 8 read end in an
        // ellipsis, 8 and 8 do not. Where nothing was read, the offsets stand alone.
        if (const std::string Bytes = BytesAt(First, std::min<uint64_t>(Held, ShownBytes)); !Bytes.empty())
            Lines << FirstBytes(Bytes, Held > Bytes.size());
        break;
    }
    case maps::TKind::Numbers: {
        if (First >= Cells.Units) {
            Lines << TText::tr("Past the last value");
            break;
        }
        const uint64_t Last = std::min(First + Cells.PerCell, Cells.Units) - 1;
        Lines << (Cells.Grew ? TText::tr("Values %1 to %2 of the first %3") : TText::tr("Values %1 to %2 of %3"))
                     .arg(Count(First), Count(Last), Count(Cells.Units));
        // A cell without a mean gets no line for it. A cell of one value calls it the value, not a
        // mean.
        if (Index < Cells.Means.size())
            Lines << (First == Last ? TText::tr("Value %1") : TText::tr("Mean %1"))
                         .arg(QLocale().toString(Cells.Means[Index], 'g', 6));
        break;
    }
    case maps::TKind::Ipv4: {
        // The index is the top 2 * Order bits of the address: on order 8, cell 2,560 shifts by 16
        // to 0x0A000000. The shift is done in 64 bits, so order 0, shifting by 32, is defined too.
        const auto Block = static_cast<uint32_t>(Index << (32 - 2 * Cells.Order));
        Lines << TText::tr("Addresses %1").arg(QString::fromStdString(maps::Ipv4BlockText(Block, 2 * Cells.Order)));
        // One and many are separate texts, so that each can be translated whole. Without counts,
        // only the block is named.
        if (Index < Cells.Counts.size())
            Lines << (Cells.Counts[Index] == 1 ? TText::tr("1 address of the list")
                                               : TText::tr("%1 addresses of the list").arg(Count(Cells.Counts[Index])));
        break;
    }
    }
    return Lines;
}

}  // namespace ui
