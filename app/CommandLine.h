// SPDX-License-Identifier: MIT
#pragma once

// The program's command line:
//   hilbert                                           opens the window
//   hilbert --output FILE [--order TEXT] [--size WxH]  draws without one
//   hilbert --help | --version
// Its own options are long ones. Qt's own (-platform, -style and the like)
// are written with one dash and left to Qt, which takes them from the
// arguments when it starts; whatever it leaves that is not ours is a mistake.

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

struct TCommandLine {
    enum class TAction { Window, Draw, Help, Version, Misuse };

    TAction Action = TAction::Window;
    QString Output;
    QString OrderText = QStringLiteral("5");
    QSize Size{696, 480};
    QString Problem;  // what is wrong, for Misuse
};

// Whether Qt's options may still be among the arguments: before Qt starts,
// arguments that start with one dash or none are taken to be its options and
// their values; once it has taken its own, any such argument is a mistake.
enum class TQtOptions { Left, Taken };

// Reads the arguments after the program's name.
TCommandLine ParseCommandLine(const QStringList& Arguments, TQtOptions QtOptions);

// The arguments after the program's name, before Qt has seen them.
QStringList ArgumentsAfterName(int Argc, char* Argv[]);

// What main does with a command line that needs no window system: the help,
// the version, or the mistake and a hint on stderr; the exit code. None for
// one that does.
std::optional<int> AnswerWithoutQt(const TCommandLine& Command);

// Draws as the command line asks, without a window, and writes the file;
// the exit code. What goes wrong is said on stderr as the error box would.
int DrawWithoutWindow(const TCommandLine& Command);
