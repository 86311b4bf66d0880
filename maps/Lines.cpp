// SPDX-License-Identifier: MIT
#include "maps/Lines.h"

#include "maps/Input.h"
#include "toolkit/pictures/Messages.h"

#include <QStringDecoder>

namespace maps::reading {
namespace {

QString Quoted(std::string_view Text)
{
    // A byte-order mark that starts a line is shown, not dropped as a
    // decoder drops one at the start of a text.
    QStringDecoder Utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString Shown = toolkit::Visibly(
        Utf8(QByteArrayView(Text.data(), static_cast<qsizetype>(std::min(Text.size(), QuotedLine)))));
    if (Text.size() > QuotedLine)
        Shown += QChar(0x2026);
    return Shown;
}

}  // namespace

void RefuseLine(const QString& Name, uint64_t Number, std::string_view Line, const char* What)
{
    throw EMapError(
        Say(TText::tr("%1, line %2: '%3' is %4").arg(Name, QString::number(Number), Quoted(Line), TText::tr(What))));
}

void RefuseBinary(const QString& Name, uint64_t Number)
{
    throw EMapError(
        Say(TText::tr("%1 is not a text list: line %2 holds a NUL byte").arg(Name, QString::number(Number))));
}

}  // namespace maps::reading
