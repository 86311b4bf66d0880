// SPDX-License-Identifier: MIT
#pragma once

// What the command line's actions say on a terminal: their messages, in the
// program's language, and how far a long read or write has come.

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <functional>

namespace app {

// The messages of the command line, for Qt's translation system.
struct TText {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The exit code of a command line the program cannot follow.
inline constexpr int UsageError = 2;

// Writes Text, and makes sure it got out: 0, or the system's error.
int Print(std::FILE* Stream, const QString& Text);

// "hilbert: cannot write the output: REASON" on stderr, for Error.
void SayCannotWrite(int Error);

// A long read or write says how far it has come, on a terminal only, on one
// line that it clears at the end.
class TTerminalProgress {
public:
    TTerminalProgress() = default;
    ~TTerminalProgress();
    TTerminalProgress(const TTerminalProgress&) = delete;
    TTerminalProgress& operator=(const TTerminalProgress&) = delete;

    // Told how much is done, from 0 to 1, it says Doing ("Writing %1: %2%")
    // of Name; none where stderr is no terminal.
    std::function<void(double Done)> Of(const char* Doing, const QString& Name);

    // Told how many bytes of an input of unknown length have come, it says
    // so of Name; none where stderr is no terminal.
    std::function<void(uint64_t Bytes)> Collected(const QString& Name);

private:
    int Shown_ = -1;
    QString Collected_;
};

// Runs Make, and says on stderr what went wrong as the error box would; the
// exit code.
int Made(const std::function<void()>& Make);

}  // namespace app
