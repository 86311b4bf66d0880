// SPDX-License-Identifier: MIT
#include "toolkit/pictures/Messages.h"

#include "runtime/Exception.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cxxabi.h>
#include <new>
#include <string>
#include <typeinfo>

namespace toolkit {
namespace {

std::string ClassName(const std::exception& E)
{
    int Status = 0;
    char* Demangled = abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &Status);
    std::string Name = Status == 0 && Demangled ? Demangled : typeid(E).name();
    std::free(Demangled);
    return Name;
}

std::string MessageOf(const std::exception& E)
{
    if (const auto* Own = dynamic_cast<const runtime::Exception*>(&E))
        return Own->Message();
    // Its own text names a type, not what happened.
    if (dynamic_cast<const std::bad_alloc*>(&E))
        return QCoreApplication::translate("Messages", "There is not enough memory").toStdString();
    return E.what();
}

QString FromUtf8(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

}  // namespace

// The two boxes end their messages by different rules, each its own: the
// error box adds a "." after any last character that sorts after "." (so
// after letters and digits, not after "!" or "?"), and the "Application
// Error" box after anything but a ".".
QString MessageForDisplay(const std::exception& E)
{
    std::string Message = MessageOf(E);
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        Message += '.';
    return FromUtf8(Message);
}

QString OnOneLine(const QString& Text)
{
    QString Line;
    Line.reserve(Text.size());
    for (const QChar C : Text) {
        const char16_t Code = C.unicode();
        if (Code == u'\n')
            Line += QLatin1String("\\n");
        else if (Code == u'\r')
            Line += QLatin1String("\\r");
        else if (Code == u'\t')
            Line += QLatin1String("\\t");
        else if (Code < 0x20 || Code == 0x7f || Code == 0x85 || Code == 0x2028 || Code == 0x2029)
            Line
                += QStringLiteral("\\x%1").arg(static_cast<unsigned>(Code), Code < 0x100 ? 2 : 4, 16, QLatin1Char('0'));
        else
            Line += C;
    }
    return Line;
}

QString Visibly(const QString& Text)
{
    QString Shown;
    Shown.reserve(Text.size());
    for (const QChar C : OnOneLine(Text)) {
        const QChar::Category Kind = C.category();
        if ((Kind == QChar::Separator_Space && C != u' ') || Kind == QChar::Other_Format)
            Shown += QLatin1String("\\u") + QString::number(C.unicode(), 16).toUpper().rightJustified(4, u'0');
        else
            Shown += C;
    }
    return Shown;
}

QString StartupErrorText(const std::exception& E, const QString& Module)
{
    std::string Message = MessageOf(E);
    if (!Message.empty() && Message.back() != '.')
        Message += '.';
    return QStringLiteral("Exception %1 in module %2 at %3.\n")
               .arg(QString::fromStdString(ClassName(E)), Module, QStringLiteral("00000000"))
           + FromUtf8(Message);
}

}  // namespace toolkit
