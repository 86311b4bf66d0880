// SPDX-License-Identifier: MIT
#include "app/Terminal.h"

#include "toolkit/pictures/Messages.h"

#include <QLocale>

#include <cerrno>
#include <cstring>
#include <exception>

#include <unistd.h>

namespace app {

int Print(std::FILE* Stream, const QString& Text)
{
    const QByteArray Bytes = Text.toLocal8Bit();
    // Cleared so that an older error is not reported for this write; a failure that sets none
    // becomes EIO. The flush brings out errors that buffering would hide until later.
    errno = 0;
    if (std::fwrite(Bytes.constData(), 1, static_cast<size_t>(Bytes.size()), Stream)
            != static_cast<size_t>(Bytes.size())
        || std::fflush(Stream) != 0)
        return errno != 0 ? errno : EIO;
    return 0;
}

void SayCannotWrite(int Error)
{
    Print(stderr, QStringLiteral("hilbert: %1\n")
                      .arg(TText::tr("cannot write the output: %1").arg(QString::fromLocal8Bit(std::strerror(Error)))));
}

TTerminalProgress::~TTerminalProgress()
{
    // With neither kind of progress shown there is no line to clear, and nothing is printed.
    if (Shown_ >= 0 || !Collected_.isEmpty())
        Print(stderr, QStringLiteral("\r\033[K"));
}

std::function<void(double Done)> TTerminalProgress::Of(const char* Doing, const QString& Name)
{
    if (!isatty(STDERR_FILENO))
        return {};
    // Keeps this object's address and the pointer Doing, not a copy of its text, so both must
    // outlive the callback.
    return [this, Doing, Name](double Done) {
        // Cut down, not rounded: 0.999 shows 99. Calls within the same percent print nothing.
        const int Percent = static_cast<int>(Done * 100);
        if (Percent == Shown_)
            return;
        Shown_ = Percent;
        // Each callback forgets what the other showed, so that the other prints again when its
        // turn comes.
        Collected_.clear();
        Print(stderr, QStringLiteral("\r\033[K%1").arg(TText::tr(Doing).arg(Name).arg(Percent)));
    };
}

std::function<void(uint64_t Bytes)> TTerminalProgress::Collected(const QString& Name)
{
    if (!isatty(STDERR_FILENO))
        return {};
    return [this, Name](uint64_t Bytes) {
        const QString Now
            = TText::tr("Reading %1: %2 so far").arg(Name, QLocale().formattedDataSize(static_cast<qint64>(Bytes)));
        // Compared as formatted text, so a growing count prints only when its shown size changes.
        if (Now == Collected_)
            return;
        Collected_ = Now;
        Shown_ = -1;
        Print(stderr, QStringLiteral("\r\033[K%1").arg(Now));
    };
}

int Made(const std::function<void()>& Make)
{
    // Objects inside Make are destroyed before the handler runs, so a progress line is gone before
    // the message. Exceptions not derived from std::exception pass through.
    try {
        Make();
        return 0;
    } catch (const std::exception& E) {
        Print(stderr, QStringLiteral("hilbert: %1\n").arg(toolkit::MessageForDisplay(E)));
        return 1;
    }
}

}  // namespace app
