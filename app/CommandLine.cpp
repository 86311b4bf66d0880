// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "toolkit/ErrorBox.h"
#include "toolkit/PictureFile.h"
#include "ui/uHilbert.h"

#include <QRegularExpression>

#include <cstdio>
#include <exception>

namespace {

constexpr int UsageError = 2;
constexpr int LargestSide = 32767;

std::optional<QSize> ParseSize(const QString& Text)
{
    static const QRegularExpression Form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch Match = Form.match(Text);
    if (!Match.hasMatch())
        return std::nullopt;
    const QSize Size(Match.captured(1).toInt(), Match.captured(2).toInt());
    if (Size.width() < 1 || Size.height() < 1 || Size.width() > LargestSide || Size.height() > LargestSide)
        return std::nullopt;
    return Size;
}

TCommandLine Misuse(const QString& Problem)
{
    TCommandLine Command;
    Command.Action = TCommandLine::TAction::Misuse;
    Command.Problem = Problem;
    return Command;
}

void Print(std::FILE* Stream, const QString& Text) { std::fputs(Text.toLocal8Bit().constData(), Stream); }

}  // namespace

QStringList ArgumentsAfterName(int Argc, char* Argv[])
{
    QStringList Arguments;
    for (int I = 1; I < Argc; ++I)
        Arguments.append(QString::fromLocal8Bit(Argv[I]));
    return Arguments;
}

TCommandLine ParseCommandLine(const QStringList& Arguments, TQtOptions QtOptions)
{
    TCommandLine Command;
    bool Drawing = false;
    bool DrawingOption = false;
    for (qsizetype I = 0; I < Arguments.size(); ++I) {
        const QString& Argument = Arguments[I];
        if (Argument == QLatin1String("--help") || Argument == QLatin1String("-h")) {
            Command.Action = TCommandLine::TAction::Help;
            return Command;
        }
        if (Argument == QLatin1String("--version")) {
            Command.Action = TCommandLine::TAction::Version;
            return Command;
        }
        if (!Argument.startsWith(QLatin1String("--"))) {
            if (QtOptions == TQtOptions::Left)
                continue;
            return Misuse(Argument.startsWith(u'-') ? QStringLiteral("unknown option '%1'").arg(Argument)
                                                   : QStringLiteral("unexpected argument '%1'").arg(Argument));
        }
        // --name VALUE or --name=VALUE
        const qsizetype Equals = Argument.indexOf(u'=');
        const QString Name = Argument.left(Equals);
        if (Name != QLatin1String("--output") && Name != QLatin1String("--order") && Name != QLatin1String("--size"))
            return Misuse(QStringLiteral("unknown option '%1'").arg(Name));
        QString Value;
        if (Equals >= 0)
            Value = Argument.mid(Equals + 1);
        else if (I + 1 < Arguments.size())
            Value = Arguments[++I];
        else
            return Misuse(QStringLiteral("%1 needs a value").arg(Name));

        if (Name == QLatin1String("--output")) {
            if (!toolkit::PictureFormatOf(Value))
                return Misuse(QStringLiteral("the output file must end in .png or .svg: '%1'").arg(Value));
            Command.Output = Value;
            Drawing = true;
        } else if (Name == QLatin1String("--order")) {
            Command.OrderText = Value;
            DrawingOption = true;
        } else {
            const std::optional<QSize> Size = ParseSize(Value);
            if (!Size)
                return Misuse(QStringLiteral("the size '%1' is not WIDTHxHEIGHT, each from 1 to %2")
                                  .arg(Value)
                                  .arg(LargestSide));
            Command.Size = *Size;
            DrawingOption = true;
        }
    }
    if (DrawingOption && !Drawing)
        return Misuse(QStringLiteral("--order and --size are for drawing without a window, with --output"));
    if (Drawing)
        Command.Action = TCommandLine::TAction::Draw;
    return Command;
}

std::optional<int> AnswerWithoutQt(const TCommandLine& Command)
{
    switch (Command.Action) {
    case TCommandLine::TAction::Help:
        Print(stdout, QStringLiteral(
                          "Usage: hilbert [--output FILE [--order TEXT] [--size WxH]]\n"
                          "\n"
                          "Draws a Hilbert curve of a chosen order. Without options it opens its window.\n"
                          "\n"
                          "  --output FILE  draw what a click draws in a fresh window, with no window\n"
                          "                 and no display, and write FILE: a .png picture of the\n"
                          "                 drawing area, or the curve as .svg\n"
                          "  --order TEXT   the order, as typed in the window's order box (default 5)\n"
                          "  --size WxH     the drawing area's width and height in pixels, each from\n"
                          "                 1 to 32767 (default 696x480)\n"
                          "  --help         show this help and exit\n"
                          "  --version      show the version and exit\n"
                          "\n"
                          "Qt's own options, such as -platform, are written with one dash.\n"));
        return 0;
    case TCommandLine::TAction::Version:
        Print(stdout, QStringLiteral("hilbert %1\n").arg(QStringLiteral(HILBERT_VERSION)));
        return 0;
    case TCommandLine::TAction::Misuse:
        Print(stderr, QStringLiteral("hilbert: %1\nTry 'hilbert --help'.\n").arg(Command.Problem));
        return UsageError;
    case TCommandLine::TAction::Window:
    case TCommandLine::TAction::Draw:
        break;
    }
    return std::nullopt;
}

int DrawWithoutWindow(const TCommandLine& Command)
{
    try {
        DrawToFile(Command.Size, Command.OrderText, Command.Output);
        return 0;
    } catch (const std::exception& E) {
        Print(stderr, toolkit::MessageForDisplay(E) + u'\n');
        return 1;
    }
}
