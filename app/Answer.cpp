// SPDX-License-Identifier: MIT
// What a command line gets that needs no window system: the help, the
// version, a conversion, or its mistake.
#include "app/CommandLine.h"
#include "app/Convert.h"
#include "app/Terminal.h"
#include "runtime/Identity.h"
#include "toolkit/forms/Translations.h"
#include "toolkit/pictures/PictureFile.h"

#include <QCoreApplication>

#include <string>
#include <variant>

namespace {

using app::TText;

// Builds the help from three translated texts joined end to end, one for each usage: drawing,
// mapping and converting. Just the first has places to fill, so a percent sign with a digit added
// to the other two would be printed as it stands. The column layout is part of each text, and a
// translation has to keep it.
QString HelpText()
{
    // The defaults, as a command line without them has them.
    const TDraw Defaults;
    // One line a format, taken from the same table that decides which output files are accepted,
    // so a format added there shows up in the help by itself.
    QString Formats;
    // The description is the part of the format's filter before its first " (": a filter reading
    // "Some picture (*.abc)" would give "Some picture". A filter without that mark is taken whole.
    for (const toolkit::TPictureFormat& Format : toolkit::PictureFormats())
        Formats += QStringLiteral("                   .%1  %2\n")
                       .arg(QLatin1String(Format.Suffix), Format.Filter().section(QLatin1String(" ("), 0, 0));
    // The first arg call fills %1 and %2 together, so a percent sign inside the list of formats is
    // not taken for a place to fill. Each later call fills the lowest number still left: the width
    // goes to %3, then the height to %4. Swapping those two calls would swap the numbers shown.
    return TText::tr("Usage: hilbert [--output FILE [--order TEXT] [--size WxH] [--duration SECONDS]\n"
                     "                              [--gradient] [--transparent] [--pen-width N]\n"
                     "                              [--scheme light|dark] [--fill]]\n"
                     "\n"
                     "Draws a Hilbert curve of a chosen order. Without options it opens its window.\n"
                     "\n"
                     "  --output FILE  draw what a click draws in a fresh window, with no window\n"
                     "                 and no display, and write FILE, in the format its\n"
                     "                 extension names:\n"
                     "%1"
                     "  --order TEXT   the order, as typed in the window's order box (default %2)\n"
                     "  --size WxH     the drawing area's width and height in pixels, each from\n"
                     "                 1 to 32767 (default %3x%4)\n"
                     "  --duration SECONDS\n"
                     "                 how long a .gif's play lasts, from 0.1 to 3600 seconds\n"
                     "                 (default the window's pace: 2 seconds an order, at most 10)\n"
                     "  --gradient     colour each segment by its place along the curve\n"
                     "  --transparent  leave the background out of a .png or .svg\n"
                     "  --pen-width N  widen every line of a .png or .svg about its centre to N\n"
                     "                 pixels, short of touching its neighbours (default 1)\n"
                     "  --fill         draw the curve as large as the picture allows, a whole\n"
                     "                 number of pixels a step, with a margin of a step\n"
                     "  --scheme light|dark\n"
                     "                 the colours of a light or a dark desktop, for slides on\n"
                     "                 light or dark pages (default the desktop's own)\n"
                     "  --help         show this help and exit\n"
                     "  --version      show the version and exit\n"
                     "\n"
                     "Qt's own options, such as -platform, are written with one dash.\n")
               .arg(Formats, Defaults.OrderText)
               .arg(Defaults.Size.width())
               .arg(Defaults.Size.height())
           + TText::tr("\n"
                       "Usage: hilbert --map INPUT --output FILE.png [--as KIND] [--order N] [--cell P]\n"
                       "                   [--layout NAME] [--shades FILE] [--labels FILE|sections]\n"
                       "                   [--transparent] [--scheme light|dark]\n"
                       "\n"
                       "Lays data along the curve: cell k of the picture's square lies where the\n"
                       "curve of the map's order, in the map's layout, has its point k, and a\n"
                       "legend beside it says what the colours mean.\n"
                       "\n"
                       "  --map INPUT    the file to map, or - for standard input\n"
                       "  --as KIND      what the map shows (default bytes):\n"
                       "                   bytes    what most of each cell's bytes are: zero,\n"
                       "                            0xFF, text, whitespace and control, other\n"
                       "                   entropy  the entropy of the 256 bytes about each cell\n"
                       "                   ipv4     how many addresses of a list of IPv4\n"
                       "                            addresses and blocks fall in each cell\n"
                       "                   numbers  the mean of each cell's share of a list of\n"
                       "                            numbers, one a line\n"
                       "  --order N      the map's order (default the smallest whose cells hold\n"
                       "                 a byte or a value each, at most 12; for ipv4, 12)\n"
                       "  --cell P       the pixels of a cell's side, from 1 to 256 (default 1)\n"
                       "  --layout NAME  how the cells lie (default classic for ipv4, else window):\n"
                       "                   window      as the window draws the curve: from the\n"
                       "                               top right cell to the bottom right\n"
                       "                   classic     as the classic maps of the address space:\n"
                       "                               from the top left to the top right\n"
                       "                   transposed  classic with rows and columns swapped:\n"
                       "                               from the top left to the bottom left\n"
                       "                   z-order     the Z-order (Morton) curve\n"
                       "  --shades FILE  colours laid over regions, a line each: a block (ipv4) or a\n"
                       "                 range, a tab, 0xRRGGBB, a tab and an alpha from 0 (opaque)\n"
                       "                 to 127 (clear)\n"
                       "  --labels FILE  regions outlined and named, a line each: a block or a\n"
                       "                 range, a tab and a label, and perhaps a tab and a line\n"
                       "                 under it (the word prefix for the block itself); a range\n"
                       "                 is START-END or START+LENGTH, in decimal or 0x hexadecimal\n"
                       "  --labels sections\n"
                       "                 an ELF file's own sections, outlined and named\n")
           + TText::tr("\n"
                       "Usage: hilbert --cell-of INDEX --order N [--layout NAME]\n"
                       "       hilbert --index-of COLUMN,ROW --order N [--layout NAME]\n"
                       "\n"
                       "Converts a point of the curve of order N (1 to 16), counted from the curve's\n"
                       "start, to the cell it lies in, printed as COLUMN ROW, counted from the top\n"
                       "left from 0 as the window draws the curve (or as --layout lays a map's\n"
                       "cells); or a cell to its point. Given - for the value, converts each line of\n"
                       "standard input, one answer a line.\n");
}

}  // namespace

// Sorts the action into those left to the caller, for which it returns none, and those finished
// here, for which it returns an exit code. For the latter it makes a short-lived application
// object, loads the translations, and then words the text. That order matters: a mistake's text is
// a function called here, after the translations are in, and not a string made while parsing.
std::optional<int> Answer(const TCommandLine& Command, char* ProgramName)
{
    // Leaves before any application object exists. Qt allows one at a time, and the caller still
    // has to make its own for a window or a picture.
    if (std::holds_alternative<TOpenWindow>(Command.Action) || std::holds_alternative<TDraw>(Command.Action)
        || std::holds_alternative<TMap>(Command.Action))
        return std::nullopt;
    // Stands in for a program name the system did not pass, as argv[0] may be null. It is a string
    // and not a literal because Qt wants a pointer to writable characters.
    static std::string Name = runtime::ProgramName;
    // QCoreApplication keeps a reference to the count and uses the array for as long as it lives,
    // so both are declared before it and outlast it.
    int Argc = 1;
    // Just the name and the closing null: Qt's own options from the command line are not passed on
    // here, so a -platform given beside --help has no effect.
    char* Argv[] = {ProgramName ? ProgramName : Name.data(), nullptr};
    const QCoreApplication Application(Argc, Argv);
    // Declared after the application object, and so destroyed before it.
    toolkit::TTranslations Translations;
    Translations.Install();
    // A mistake goes to stderr with its own exit code, so a script reading stdout never takes the
    // message for an answer.
    if (const auto* Misuse = std::get_if<TMisuse>(&Command.Action)) {
        app::Print(stderr,
                   QStringLiteral("hilbert: %1\n%2\n").arg(Misuse->Problem(), TText::tr("Try 'hilbert --help'.")));
        return app::UsageError;
    }
    // Converted does its own printing and gives the exit code, for a single value as for a whole
    // stream of lines.
    if (const auto* Convert = std::get_if<TConvert>(&Command.Action))
        return app::Converted(*Convert);
    // Two actions are left by now, the other five having returned above: what is not the help is
    // the version, printed as the program's name, a space and the version. An action added to
    // TAction needs its own branch before this line, or it would print the version.
    const QString Text
        = std::holds_alternative<THelp>(Command.Action)
              ? HelpText()
              : QStringLiteral("%1 %2\n").arg(QLatin1String(runtime::ProgramName), QLatin1String(runtime::Version));
    // Print gives 0 or an error number. Output that could not be written, to a full disk for
    // instance, ends in exit code 1, so that a script does not take a cut text for a whole one.
    if (const int Error = app::Print(stdout, Text); Error != 0) {
        app::SayCannotWrite(Error);
        return 1;
    }
    return 0;
}
