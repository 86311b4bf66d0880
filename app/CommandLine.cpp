// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"
#include "curve/Cells.h"
#include "maps/MapPicture.h"
#include "runtime/Identity.h"
#include "runtime/WholeNumber.h"
#include "toolkit/forms/Translations.h"
#include "toolkit/pictures/Messages.h"
#include "toolkit/pictures/PictureFile.h"
#include "ui/FreshLook.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace {

constexpr int UsageError = 2;
constexpr int LargestSide = 32767;

// The messages of the command line, for Qt's translation system.
struct TText {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// Qt's own options, as Qt's documentation lists them with those of its X11
// platform, and whether each takes a value. Those marked Joined may also be
// written -name=value.
struct TQtOption {
    std::string_view Name;
    bool Value;
    bool Joined = false;
};

constexpr TQtOption QtOptions[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-session", true},
    {"-display", true},
    {"-geometry", true},
    {"-name", true},
    {"-title", true},
    {"-icon", true},
    {"-visual", true},
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-qmljsdebugger", false, true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-nograb", false},
    {"-dograb", false},
};

// Whether Argument is one of Qt's options; Values is how many arguments
// after it are its value.
bool IsQtOption(std::string_view Argument, int& Values)
{
    for (const TQtOption& Option : QtOptions) {
        if (Argument == Option.Name) {
            Values = Option.Value ? 1 : 0;
            return true;
        }
        if (Option.Joined && Argument.starts_with(Option.Name) && Argument.size() > Option.Name.size()
            && Argument[Option.Name.size()] == '=') {
            Values = 0;
            return true;
        }
    }
    return false;
}

QString Quoted(const std::string& Text) { return toolkit::Visibly(QFile::decodeName(Text.c_str())); }

// Decimal digits alone, leading zeros and all, as a whole number; nothing
// for anything else, or a number too large for any count.
std::optional<uint64_t> Digits(std::string_view Text)
{
    uint64_t Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size())
        return std::nullopt;
    return Value;
}

// A side or width in pixels: digits from 1 to LargestSide.
std::optional<int> Side(std::string_view Text)
{
    const std::optional<uint64_t> Value = Digits(Text);
    if (!Value || *Value < 1 || *Value > LargestSide)
        return std::nullopt;
    return static_cast<int>(*Value);
}

// Seconds with at most two decimals, from a tenth to an hour. A plus sign may
// stand before them, and the whole seconds may be left out (.5), as people
// write them.
constexpr runtime::THundredths ShortestDuration{10};
constexpr runtime::THundredths LongestDuration = std::chrono::hours{1};
std::optional<runtime::THundredths> ParseDuration(std::string_view Text)
{
    if (Text.starts_with('+'))
        Text.remove_prefix(1);
    const size_t Point = Text.find('.');
    const std::string_view Whole = Text.substr(0, Point);
    const std::string_view Fraction = Point == std::string_view::npos ? std::string_view() : Text.substr(Point + 1);
    if ((Whole.empty() && Fraction.empty()) || Fraction.size() > 2
        || (Point != std::string_view::npos && Fraction.empty()))
        return std::nullopt;
    // Seconds beyond any duration's are no number of them either.
    const std::optional<uint64_t> Seconds = Whole.empty() ? 0 : Digits(Whole);
    const std::optional<uint64_t> Part = Fraction.empty() ? 0 : Digits(Fraction);
    if (!Seconds || !Part)
        return std::nullopt;
    const uint64_t Hundredths
        = std::min<uint64_t>(*Seconds, LongestDuration.count()) * 100 + *Part * (Fraction.size() == 1 ? 10 : 1);
    if (Hundredths < static_cast<uint64_t>(ShortestDuration.count())
        || Hundredths > static_cast<uint64_t>(LongestDuration.count()))
        return std::nullopt;
    return runtime::THundredths{static_cast<int32_t>(Hundredths)};
}

std::optional<QSize> ParseSize(std::string_view Text)
{
    const size_t By = Text.find('x');
    if (By == std::string_view::npos)
        return std::nullopt;
    const auto Width = Side(Text.substr(0, By));
    const auto Height = Side(Text.substr(By + 1));
    if (!Width || !Height)
        return std::nullopt;
    return QSize(*Width, *Height);
}

TCommandLine Misuse(std::function<QString()> Problem)
{
    TCommandLine Command;
    Command.Action = TCommandLine::TAction::Misuse;
    Command.Problem = std::move(Problem);
    return Command;
}

// Writes Text, and makes sure it got out: 0, or the system's error.
int Print(std::FILE* Stream, const QString& Text)
{
    const QByteArray Bytes = Text.toLocal8Bit();
    errno = 0;
    if (std::fwrite(Bytes.constData(), 1, static_cast<size_t>(Bytes.size()), Stream)
            != static_cast<size_t>(Bytes.size())
        || std::fflush(Stream) != 0)
        return errno != 0 ? errno : EIO;
    return 0;
}

QString HelpText()
{
    // The defaults, as a command line without them has them.
    const TCommandLine Defaults;
    QString Formats;
    for (const toolkit::TPictureFormat& Format : toolkit::PictureFormats())
        Formats += QStringLiteral("                   .%1  %2\n")
                       .arg(QLatin1String(Format.Suffix), Format.Filter().section(QLatin1String(" ("), 0, 0));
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
                       "                              [--transparent] [--scheme light|dark]\n"
                       "\n"
                       "Lays data along the curve: cell k of the picture's square lies where the\n"
                       "curve of the map's order has its point k, and a legend beside it says\n"
                       "what the colours mean.\n"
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
                       "  --cell P       the pixels of a cell's side, from 1 to 256 (default 1)\n")
           + TText::tr("\n"
                       "Usage: hilbert --cell-of INDEX --order N\n"
                       "       hilbert --index-of COLUMN,ROW --order N\n"
                       "\n"
                       "Converts a point of the curve of order N (1 to 16), counted from the curve's\n"
                       "start, to the cell it lies in, printed as COLUMN ROW, counted from the top\n"
                       "left from 0 as the window draws the curve; or a cell to its point. Given -\n"
                       "for the value, converts each line of standard input, one answer a line.\n");
}

}  // namespace

std::vector<std::string> ArgumentsAfterName(int Argc, char* Argv[]) { return {Argv + std::min(Argc, 1), Argv + Argc}; }

namespace {

// The program's own options, each known by name; those that take no value
// are switches.
enum class TOption {
    Output,
    Order,
    Size,
    Duration,
    PenWidth,
    Scheme,
    Gradient,
    Transparent,
    Fill,
    Map,
    As,
    Cell,
    CellOf,
    IndexOf,
};
struct TOptionName {
    std::string_view Name;
    TOption Option;
    bool TakesValue;
};
constexpr TOptionName OptionNames[] = {
    {"--output", TOption::Output, true},
    {"--order", TOption::Order, true},
    {"--size", TOption::Size, true},
    {"--duration", TOption::Duration, true},
    {"--pen-width", TOption::PenWidth, true},
    {"--scheme", TOption::Scheme, true},
    {"--gradient", TOption::Gradient, false},
    {"--transparent", TOption::Transparent, false},
    {"--fill", TOption::Fill, false},
    {"--map", TOption::Map, true},
    {"--as", TOption::As, true},
    {"--cell", TOption::Cell, true},
    {"--cell-of", TOption::CellOf, true},
    {"--index-of", TOption::IndexOf, true},
};
// What only drawing the curve takes, and not a map.
constexpr TOption DrawingOnly[]
    = {TOption::Size, TOption::Duration, TOption::PenWidth, TOption::Gradient, TOption::Fill};
constexpr size_t OptionCount = std::size(OptionNames);

const TOptionName* OptionNamed(std::string_view Name)
{
    for (const TOptionName& Option : OptionNames)
        if (Option.Name == Name)
            return &Option;
    return nullptr;
}

// Reads Value into Command for Option; what is wrong with it, if anything.
std::function<QString()> Take(TCommandLine& Command, TOption Option, const std::string& Value)
{
    switch (Option) {
    case TOption::Output: {
        const std::string Leaf = std::filesystem::path(Value).filename().native();
        if (Leaf.starts_with('.') && toolkit::PictureFormatWithSuffix(QFile::decodeName(Leaf.c_str() + 1)))
            return
                [=] { return TText::tr("the output file '%1' has no name before its extension").arg(Quoted(Value)); };
        if (!toolkit::PictureFormatOf(Value))
            return [=] {
                return TText::tr("the output file must end in %1: '%2'").arg(toolkit::PictureSuffixes(), Quoted(Value));
            };
        Command.Output = Value;
        return nullptr;
    }
    case TOption::Order: Command.OrderText = QString::fromLocal8Bit(Value.c_str()); return nullptr;
    case TOption::Size: {
        const std::optional<QSize> Size = ParseSize(Value);
        if (!Size)
            return [=] {
                return TText::tr("the size '%1' is not WIDTHxHEIGHT, each from 1 to %2")
                    .arg(Quoted(Value), QString::number(LargestSide));
            };
        Command.Size = *Size;
        return nullptr;
    }
    case TOption::Duration:
        Command.Duration = ParseDuration(Value);
        if (!Command.Duration)
            return [=] {
                return TText::tr("the duration '%1' is not a number of seconds from 0.1 to 3600").arg(Quoted(Value));
            };
        return nullptr;
    case TOption::PenWidth: {
        const std::optional<int> Width = Side(Value);
        if (!Width)
            return [=] {
                return TText::tr("the pen width '%1' is not a whole number of pixels from 1 to %2")
                    .arg(Quoted(Value), QString::number(LargestSide));
            };
        Command.PenWidth = *Width;
        return nullptr;
    }
    case TOption::Scheme:
        if (Value != "light" && Value != "dark")
            return [=] { return TText::tr("the colour scheme '%1' is neither light nor dark").arg(Quoted(Value)); };
        Command.Scheme = Value == "dark" ? toolkit::TColourScheme::Dark : toolkit::TColourScheme::Light;
        return nullptr;
    case TOption::Gradient: Command.Gradient = true; return nullptr;
    case TOption::Transparent: Command.Transparent = true; return nullptr;
    case TOption::Fill: Command.Fill = true; return nullptr;
    case TOption::Map:
        if (Value.empty())
            return [] { return TText::tr("--map needs a file to map, or - for standard input"); };
        Command.MapInput = Value;
        return nullptr;
    case TOption::As:
        if (const std::optional<maps::TKind> Kind = maps::KindNamed(Value)) {
            Command.MapKind = *Kind;
            return nullptr;
        }
        return
            [=] { return TText::tr("the kind '%1' is none of bytes, entropy, ipv4 and numbers").arg(Quoted(Value)); };
    case TOption::CellOf:
    case TOption::IndexOf:
        Command.CellOfIndex = Option == TOption::CellOf;
        Command.ConvertValue = Value;
        return nullptr;
    case TOption::Cell: {
        const std::optional<int> Pixels = Side(Value);
        if (!Pixels || *Pixels > 256)
            return [=] {
                return TText::tr("the cell '%1' is not a whole number of pixels from 1 to 256").arg(Quoted(Value));
            };
        Command.CellPixels = *Pixels;
        return nullptr;
    }
    }
    return nullptr;
}

// The largest order of a conversion: a script's numbering for any data it
// lays out.
constexpr int32_t LargestConvertOrder = 16;

// "37" or "0x25", a point of the curve of Order; the problem with it, if any.
std::function<QString()> ReadIndex(std::string_view Text, int32_t Order, uint64_t& Index)
{
    const uint64_t Last = (uint64_t{1} << (2 * Order)) - 1;
    const std::optional<uint64_t> Read = runtime::WholeNumber(Text);
    if (!Read || *Read > Last)
        return [=, Copy = std::string(Text)] {
            return TText::tr("the index '%1' is not a whole number from 0 to %2").arg(Quoted(Copy)).arg(Last);
        };
    Index = *Read;
    return nullptr;
}

// "12,5", a cell of the curve of Order's square; the problem with it, if any.
std::function<QString()> ReadCell(std::string_view Text, int32_t Order, curve::TCell& Cell)
{
    const uint64_t Last = (uint64_t{1} << Order) - 1;
    const size_t Comma = Text.find(',');
    const auto Number = [&](std::string_view Digits, int64_t& Value) {
        const std::optional<uint64_t> Read = runtime::WholeNumber(Digits);
        Value = static_cast<int64_t>(Read.value_or(0));
        return Read && *Read <= Last;
    };
    if (Comma == std::string_view::npos || !Number(Text.substr(0, Comma), Cell.Column)
        || !Number(Text.substr(Comma + 1), Cell.Row))
        return [=, Copy = std::string(Text)] {
            return TText::tr("the cell '%1' is not COLUMN,ROW, each a whole number from 0 to %2")
                .arg(Quoted(Copy))
                .arg(Last);
        };
    return nullptr;
}

// The command line of a conversion, once its options are read.
TCommandLine ConvertCommand(TCommandLine Command, const std::array<bool, OptionCount>& Given)
{
    const auto WasGiven = [&](TOption Option) { return Given[static_cast<size_t>(Option)]; };
    if (WasGiven(TOption::CellOf) && WasGiven(TOption::IndexOf))
        return Misuse([] { return TText::tr("--cell-of and --index-of convert one way at a time"); });
    for (const TOptionName& Option : OptionNames)
        if (WasGiven(Option.Option) && Option.Option != TOption::Order && Option.Option != TOption::CellOf
            && Option.Option != TOption::IndexOf)
            return Misuse([Name = Option.Name] {
                return TText::tr("%1 is not for --cell-of and --index-of").arg(QLatin1String(Name.data()));
            });
    const std::string Text = Command.OrderText.toStdString();
    const std::optional<int> Order = Side(Text);
    if (!WasGiven(TOption::Order))
        return Misuse([] {
            return TText::tr("--cell-of and --index-of need --order N, a whole number from 1 to %1")
                .arg(LargestConvertOrder);
        });
    if (!Order || *Order > LargestConvertOrder)
        return Misuse([=] {
            return TText::tr("the order '%1' is not a whole number from 1 to %2, as --cell-of and --index-of need")
                .arg(Quoted(Text))
                .arg(LargestConvertOrder);
        });
    Command.ConvertOrder = *Order;
    if (Command.ConvertValue != "-") {
        uint64_t Index = 0;
        curve::TCell Cell;
        if (std::function<QString()> Problem = Command.CellOfIndex ? ReadIndex(Command.ConvertValue, *Order, Index)
                                                                   : ReadCell(Command.ConvertValue, *Order, Cell))
            return Misuse(std::move(Problem));
    }
    Command.Action = TCommandLine::TAction::Convert;
    return Command;
}

// Converts Value as Command asks, its answer added to Out as a line; the
// problem with it, if any.
std::function<QString()> Convert(const TCommandLine& Command, std::string_view Value, std::string& Out)
{
    char Digits[24];
    const auto Put = [&](uint64_t Number) {
        const auto Written = std::to_chars(std::begin(Digits), std::end(Digits), Number);
        Out.append(Digits, Written.ptr);
    };
    if (Command.CellOfIndex) {
        uint64_t Index = 0;
        if (std::function<QString()> Problem = ReadIndex(Value, Command.ConvertOrder, Index))
            return Problem;
        const curve::TCell Cell = curve::CellOf(Index, Command.ConvertOrder);
        Put(static_cast<uint64_t>(Cell.Column));
        Out += ' ';
        Put(static_cast<uint64_t>(Cell.Row));
    } else {
        curve::TCell Cell;
        if (std::function<QString()> Problem = ReadCell(Value, Command.ConvertOrder, Cell))
            return Problem;
        Put(curve::IndexOf(Cell, Command.ConvertOrder));
    }
    Out += '\n';
    return nullptr;
}

// Each line of standard input converted, one answer a line, written as they
// come; 0, UsageError for a line that is not a value (said with its number,
// after the answers before it), or -1 where the answers could not be written.
int ConvertLines(const TCommandLine& Command)
{
    std::string Out;
    const auto Flush = [&] {
        const bool Written = std::fwrite(Out.data(), 1, Out.size(), stdout) == Out.size();
        Out.clear();
        return Written;
    };
    uint64_t Number = 0;
    const auto Line = [&](std::string_view Value) {
        ++Number;
        while (!Value.empty() && (Value.back() == '\r' || Value.back() == ' ' || Value.back() == '\t'))
            Value.remove_suffix(1);
        while (!Value.empty() && (Value.front() == ' ' || Value.front() == '\t'))
            Value.remove_prefix(1);
        return Convert(Command, Value, Out);
    };
    std::vector<char> Buffer(size_t{1} << 16);
    std::string Held;  // the start of a line the last read cut
    for (;;) {
        const size_t Read = std::fread(Buffer.data(), 1, Buffer.size(), stdin);
        Held.append(Buffer.data(), Read);
        size_t Start = 0;
        for (size_t End = Held.find('\n'); End != std::string::npos; End = Held.find('\n', Start)) {
            if (std::function<QString()> Problem = Line(std::string_view(Held).substr(Start, End - Start))) {
                Flush();
                std::fflush(stdout);
                Print(stderr, QStringLiteral("hilbert: %1\n").arg(TText::tr("line %1: %2").arg(Number).arg(Problem())));
                return UsageError;
            }
            Start = End + 1;
        }
        Held.erase(0, Start);
        if (Out.size() >= Buffer.size() && !Flush())
            return -1;
        if (Read == 0)
            break;
    }
    if (!Held.empty())
        if (std::function<QString()> Problem = Line(Held)) {
            Flush();
            std::fflush(stdout);
            Print(stderr, QStringLiteral("hilbert: %1\n").arg(TText::tr("line %1: %2").arg(Number).arg(Problem())));
            return UsageError;
        }
    return Flush() && std::fflush(stdout) == 0 ? 0 : -1;
}

// The command line of a map, once its options are read.
template <class TWasGiven>
TCommandLine MapCommand(TCommandLine Command, const TWasGiven& WasGiven)
{
    for (const TOption Option : DrawingOnly)
        if (WasGiven(Option)) {
            const std::string_view Name
                = std::find_if(std::begin(OptionNames), std::end(OptionNames), [&](const TOptionName& Named) {
                      return Named.Option == Option;
                  })->Name;
            return Misuse([=] { return TText::tr("%1 is for drawing the curve, not for a map").arg(Name.data()); });
        }
    const toolkit::TPictureFormat* Format = toolkit::PictureFormatOf(Command.Output);
    if (!WasGiven(TOption::Output))
        return Misuse([] {
            return TText::tr("--map writes its picture to --output FILE%1")
                .arg(toolkit::PictureSuffixes(&toolkit::TPictureFormat::Maps));
        });
    if (!Format || !Format->Maps)
        return Misuse([Output = Command.Output.native()] {
            return TText::tr("--map writes its picture to --output FILE%1, not '%2'")
                .arg(toolkit::PictureSuffixes(&toolkit::TPictureFormat::Maps), Quoted(Output));
        });
    if (WasGiven(TOption::Order)) {
        const int32_t Largest = maps::LargestOrder(Command.CellPixels);
        const std::string Text = Command.OrderText.toStdString();
        const std::optional<int> Order = Side(Text);
        if (!Order || *Order > Largest)
            return Misuse([=] {
                return TText::tr("the map's order '%1' is not a whole number from 1 to %2 (with --cell %3)")
                    .arg(Quoted(Text))
                    .arg(Largest)
                    .arg(Command.CellPixels);
            });
        Command.MapOrder = *Order;
    }
    Command.Action = TCommandLine::TAction::Map;
    return Command;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments)
{
    TCommandLine Command;
    std::array<bool, OptionCount> Given{};
    const auto WasGiven = [&](TOption Option) { return Given[static_cast<size_t>(Option)]; };
    for (size_t I = 0; I < Arguments.size(); ++I) {
        const std::string& Argument = Arguments[I];
        if (Argument == "--help" || Argument == "-h") {
            Command.Action = TCommandLine::TAction::Help;
            return Command;
        }
        if (Argument == "--version") {
            Command.Action = TCommandLine::TAction::Version;
            return Command;
        }
        if (!Argument.starts_with("--")) {
            int Values = 0;
            if (!Argument.starts_with('-'))
                return Misuse([=] { return TText::tr("unexpected argument '%1'").arg(Quoted(Argument)); });
            if (!IsQtOption(Argument, Values))
                return Misuse([=] { return TText::tr("unknown option '%1'").arg(Quoted(Argument)); });
            if (I + static_cast<size_t>(Values) >= Arguments.size())
                return Misuse([=] { return TText::tr("%1 needs a value").arg(Quoted(Argument)); });
            for (int Taken = 0; Taken <= Values; ++Taken)
                Command.QtArguments.push_back(I + static_cast<size_t>(Taken));
            I += static_cast<size_t>(Values);
            continue;
        }
        // --name VALUE or --name=VALUE
        const size_t Equals = Argument.find('=');
        const std::string Name = Argument.substr(0, Equals);
        const TOptionName* Option = OptionNamed(Name);
        if (Name == "--help" || Name == "--version" || (Option && !Option->TakesValue && Equals != std::string::npos))
            return Misuse([=] { return TText::tr("the option '%1' takes no value").arg(Quoted(Name)); });
        if (!Option)
            return Misuse([=] { return TText::tr("unknown option '%1'").arg(Quoted(Name)); });
        std::string Value;
        if (Option->TakesValue) {
            if (Equals != std::string::npos)
                Value = Argument.substr(Equals + 1);
            else if (I + 1 < Arguments.size())
                Value = Arguments[++I];
            else
                return Misuse([=] { return TText::tr("%1 needs a value").arg(Quoted(Name)); });
        }
        if (WasGiven(Option->Option))
            return Misuse([=] { return TText::tr("%1 is given twice").arg(Quoted(Name)); });
        Given[static_cast<size_t>(Option->Option)] = true;
        if (std::function<QString()> Problem = Take(Command, Option->Option, Value))
            return Misuse(std::move(Problem));
    }
    if (WasGiven(TOption::CellOf) || WasGiven(TOption::IndexOf))
        return ConvertCommand(std::move(Command), Given);
    if (WasGiven(TOption::Map))
        return MapCommand(std::move(Command), WasGiven);
    if (WasGiven(TOption::As) || WasGiven(TOption::Cell))
        return Misuse([] { return TText::tr("--as and --cell are for a map, with --map"); });
    if (!WasGiven(TOption::Output) && std::find(Given.begin(), Given.end(), true) != Given.end())
        return Misuse([=] {
            return TText::tr("--order, --size, --duration, --pen-width, --scheme, --gradient, --transparent and --fill "
                             "are for drawing without a window, with --output");
        });
    // What the file's format takes, as the table of formats says.
    if (const toolkit::TPictureFormat* Format = toolkit::PictureFormatOf(Command.Output)) {
        using toolkit::TPictureFormat;
        if (WasGiven(TOption::Duration) && !Format->Animated)
            return Misuse([=] {
                return TText::tr("--duration is for an animated picture: --output FILE%1")
                    .arg(toolkit::PictureSuffixes(&TPictureFormat::Animated));
            });
        if (Command.Transparent && !Format->Transparent)
            return Misuse([=] {
                return TText::tr("--transparent is for a %1 picture")
                    .arg(toolkit::PictureSuffixes(&TPictureFormat::Transparent));
            });
        if (WasGiven(TOption::PenWidth) && !Format->Pens)
            return Misuse([=] {
                return TText::tr("--pen-width is for a %1 picture")
                    .arg(toolkit::PictureSuffixes(&TPictureFormat::Pens));
            });
    }
    if (WasGiven(TOption::Output))
        Command.Action = TCommandLine::TAction::Draw;
    return Command;
}

TQtArguments QtArgumentsOf(const TCommandLine& Command, char* Argv[])
{
    static std::string Name = runtime::ProgramName;
    TQtArguments Qt;
    Qt.Argv.push_back(Argv[0] ? Argv[0] : Name.data());
    for (const size_t Index : Command.QtArguments)
        Qt.Argv.push_back(Argv[Index + 1]);
    Qt.Argc = static_cast<int>(Qt.Argv.size());
    Qt.Argv.push_back(nullptr);
    return Qt;
}

std::optional<int> Answer(const TCommandLine& Command, char* ProgramName)
{
    using TAction = TCommandLine::TAction;
    if (Command.Action == TAction::Window || Command.Action == TAction::Draw || Command.Action == TAction::Map)
        return std::nullopt;
    static std::string Name = runtime::ProgramName;
    int Argc = 1;
    char* Argv[] = {ProgramName ? ProgramName : Name.data(), nullptr};
    const QCoreApplication Application(Argc, Argv);
    toolkit::TTranslations Translations;
    Translations.Install();
    if (Command.Action == TAction::Misuse) {
        Print(stderr, QStringLiteral("hilbert: %1\n%2\n").arg(Command.Problem(), TText::tr("Try 'hilbert --help'.")));
        return UsageError;
    }
    if (Command.Action == TAction::Convert) {
        std::string Out;
        int Code = 0;
        if (Command.ConvertValue == "-")
            Code = ConvertLines(Command);
        else
            Convert(Command, Command.ConvertValue, Out);
        if (Code == UsageError)
            return Code;
        if (Code != 0 || Print(stdout, QString::fromLatin1(Out)) != 0) {
            Print(stderr, QStringLiteral("hilbert: %1\n")
                              .arg(TText::tr("cannot write the output: %1")
                                       .arg(QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO)))));
            return 1;
        }
        return 0;
    }
    const QString Text
        = Command.Action == TAction::Help
              ? HelpText()
              : QStringLiteral("%1 %2\n").arg(QLatin1String(runtime::ProgramName), QLatin1String(runtime::Version));
    if (const int Error = Print(stdout, Text); Error != 0) {
        Print(stderr,
              QStringLiteral("hilbert: %1\n")
                  .arg(TText::tr("cannot write the output: %1").arg(QString::fromLocal8Bit(std::strerror(Error)))));
        return 1;
    }
    return 0;
}

namespace {

// A long read or write says how far it has come, on a terminal only, on one
// line that it clears at the end.
class TTerminalProgress {
public:
    ~TTerminalProgress()
    {
        if (Shown_ >= 0 || !Collected_.isEmpty())
            Print(stderr, QStringLiteral("\r\033[K"));
    }
    TTerminalProgress(const TTerminalProgress&) = delete;
    TTerminalProgress& operator=(const TTerminalProgress&) = delete;
    TTerminalProgress() = default;

    // Told how much is done, from 0 to 1, it says Doing ("Writing %1: %2%")
    // of Name; none where stderr is no terminal.
    std::function<void(double Done)> Of(const char* Doing, const QString& Name)
    {
        if (!isatty(STDERR_FILENO))
            return {};
        return [this, Doing, Name](double Done) {
            const int Percent = static_cast<int>(Done * 100);
            if (Percent == Shown_)
                return;
            Shown_ = Percent;
            Collected_.clear();
            Print(stderr, QStringLiteral("\r\033[K%1").arg(TText::tr(Doing).arg(Name).arg(Percent)));
        };
    }

    // Told how many bytes of an input of unknown length have come, it says
    // so of Name; none where stderr is no terminal.
    std::function<void(uint64_t Bytes)> Collected(const QString& Name)
    {
        if (!isatty(STDERR_FILENO))
            return {};
        return [this, Name](uint64_t Bytes) {
            const QString Now
                = TText::tr("Reading %1: %2 so far").arg(Name, QLocale().formattedDataSize(static_cast<qint64>(Bytes)));
            if (Now == Collected_)
                return;
            Collected_ = Now;
            Shown_ = -1;
            Print(stderr, QStringLiteral("\r\033[K%1").arg(Now));
        };
    }

private:
    int Shown_ = -1;
    QString Collected_;
};

// Runs Make, and says on stderr what went wrong as the error box would; the
// exit code.
int Made(const TCommandLine& Command, const std::function<void()>& Make)
{
    if (Command.Scheme)
        QApplication::setPalette(toolkit::SchemePalette(*Command.Scheme));
    try {
        Make();
        return 0;
    } catch (const std::exception& E) {
        Print(stderr, QStringLiteral("hilbert: %1\n").arg(toolkit::MessageForDisplay(E)));
        return 1;
    }
}

}  // namespace

int DrawWithoutWindow(const TCommandLine& Command)
{
    drawing::TDrawOptions Options;
    Options.Duration = Command.Duration;
    Options.Gradient = Command.Gradient;
    Options.Transparent = Command.Transparent;
    Options.PenWidth = Command.PenWidth;
    Options.Fill = Command.Fill;
    return Made(Command, [&] {
        TTerminalProgress Progress;
        Options.Progress
            = Progress.Of(QT_TRANSLATE_NOOP("CommandLine", "Writing %1: %2%"), toolkit::DisplayName(Command.Output));
        ui::DrawToFile(Command.Size, Command.OrderText, Command.Output, Options);
    });
}

int MapWithoutWindow(const TCommandLine& Command)
{
    return Made(Command, [&] {
        maps::TMapOptions Options;
        Options.Kind = Command.MapKind;
        Options.Order = Command.MapOrder;
        maps::TMapLook Look;
        Look.Name
            = Command.MapInput == "-" ? TText::tr("standard input") : toolkit::DisplayName(Command.MapInput.filename());
        maps::TCells Cells;
        {
            TTerminalProgress Progress;
            Options.Progress = Progress.Of(QT_TRANSLATE_NOOP("CommandLine", "Reading %1: %2%"), Look.Name);
            Options.Collected = Progress.Collected(Look.Name);
            Cells = maps::ReadCells(Command.MapInput, Options);
        }
        const drawing::TLook Fresh = ui::FreshLook();
        Look.Background = Fresh.Background;
        Look.Text = Fresh.Pen;
        Look.Font = QApplication::font();
        Look.Transparent = Command.Transparent;
        maps::WriteMap(Cells, Look, Command.CellPixels, Command.Output);
    });
}
