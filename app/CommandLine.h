// SPDX-License-Identifier: MIT
#pragma once

// The program's command line:
//   hilbert                                           opens the window
//   hilbert --output FILE [--order TEXT] [--size WxH] [--duration SECONDS]
//           [--gradient] [--transparent] [--pen-width N] [--scheme light|dark] [--fill]
//                                                     draws without one
//   hilbert --map INPUT --output FILE.png [--as KIND] [--order N] [--cell P]
//           [--layout NAME] [--shades FILE] [--labels FILE|sections]
//           [--transparent] [--scheme light|dark]
//                                                     lays data along the curve
//   hilbert --cell-of INDEX|- --order N [--layout NAME]
//         | --index-of COLUMN,ROW|- --order N [--layout NAME]
//                                                     converts points and cells
//   hilbert --help | --version
// Its own options are long ones. Qt's own (-platform, -style and the like)
// are written with one dash and left to Qt, which takes them from the
// arguments when it starts; they are known here by name, so that every other
// mistake is found before Qt starts, with or without a display.
//
// Each action is a structure of what it needs, read and checked whole here:
// what carries out an action (app/Draw.cpp, app/Map.cpp, app/Convert.cpp and
// app/Answer.cpp) is given values, never text to read again.

#include "maps/DataMap.h"
#include "runtime/Durations.h"
#include "toolkit/forms/ColourScheme.h"
#include "ui/Designed.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The window, as a click on the program's icon opens it.
struct TOpenWindow {};

// A drawing without a window, as a click draws it in a fresh one.
struct TDraw {
    std::filesystem::path Output;  // byte for byte as given
    // As a fresh window has them.
    QString OrderText = QString::fromUtf8(ui::DesignedOrderText);
    QSize Size{ui::DesignedClientWidth, ui::DesignedClientHeight};
    std::optional<runtime::THundredths> Duration;  // a GIF's play
    bool Gradient = false;                         // each segment in the colour of its place
    bool Transparent = false;                      // no background
    int32_t PenWidth = 1;                          // in whole pixels
    bool Fill = false;                             // the curve as large as the picture allows
    // The colours of a light or a dark desktop; the desktop's own where none.
    std::optional<toolkit::TColourScheme> Scheme;
};

// A map's picture: its input ("-" for standard input), what it is read as,
// its order (the input's own where none) and the pixels of a cell's side.
struct TMap {
    std::filesystem::path Input;
    std::filesystem::path Output;
    maps::TKind Kind = maps::TKind::Bytes;
    std::optional<int32_t> Order;
    int32_t CellPixels = 1;
    std::optional<curve::TLayout> Layout;  // the kind's own where none
    // Files of regions to shade and to label, byte for byte as given; the
    // labels may be the input's own ELF sections instead.
    std::optional<std::filesystem::path> Shades;
    std::optional<std::filesystem::path> Labels;
    bool SectionLabels = false;
    bool Transparent = false;
    std::optional<toolkit::TColourScheme> Scheme;
};

// The cell of a point of the curve of Order, or the point in a cell; Value
// as given, "-" for one a line on standard input.
struct TConvert {
    bool CellOfIndex = true;
    std::string Value;
    int32_t Order = 0;
    curve::TLayout Layout = curve::TLayout::Window;
};

struct THelp {};
struct TVersion {};

// What is wrong: said once the translations are loaded.
struct TMisuse {
    std::function<QString()> Problem;
};

using TAction = std::variant<TOpenWindow, TDraw, TMap, TConvert, THelp, TVersion, TMisuse>;

struct TCommandLine {
    TAction Action;
    // Where Qt's own options and their values are among the arguments.
    std::vector<size_t> QtArguments;
};

// The program's name and Qt's own options: the arguments Qt is given, so
// that none of ours is taken for one of Qt's.
struct TQtArguments {
    int Argc = 0;
    std::vector<char*> Argv;
};
TQtArguments QtArgumentsOf(const TCommandLine& Command, char* Argv[]);

// The arguments after the program's name, as they were given.
std::vector<std::string> ArgumentsAfterName(int Argc, char* Argv[]);

TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments);

// What a command line that needs no window system gets: the help, the
// version, a conversion, or the mistake and a hint on stderr; the exit code.
// None for one that does. Qt's translations need an application object,
// which Answer makes for itself.
std::optional<int> Answer(const TCommandLine& Command, char* ProgramName);

// Draws as the command line asks, without a window, and writes the file;
// the exit code. What goes wrong is said on stderr as the error box would.
int DrawWithoutWindow(const TDraw& Draw);

// Lays the input on the curve as the command line asks, without a window,
// and writes the map's picture; the exit code, as for a drawing.
int MapWithoutWindow(const TMap& Map);
