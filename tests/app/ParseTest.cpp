// SPDX-License-Identifier: MIT
// The command line's options read and checked, without running the program.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace runtime::literals;

// The actions, in the order of TAction's alternatives.
enum class TKindOf { Window, Draw, Map, Convert, Help, Version, Misuse };
// KindOf casts the variant's index straight to this enum, so a new or moved alternative in TAction
// needs the same change here. These asserts pin positions 1 (Draw) and 6 (Misuse); something
// inserted ahead of Misuse on one side alone stops the build instead of making rows compare the
// wrong kinds.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(TKindOf::Draw), TAction>, TDraw>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(TKindOf::Misuse), TAction>, TMisuse>);
TKindOf KindOf(const TCommandLine& Command) { return static_cast<TKindOf>(Command.Action.index()); }

// Gives the refusal's message, or an empty string for any other action. A row that expects no
// problem can therefore be compared the same way as one that does.
QString ProblemOf(const TCommandLine& Command)
{
    const auto* Misuse = std::get_if<TMisuse>(&Command.Action);
    return Misuse ? Misuse->Problem() : QString();
}
using TArguments = std::vector<std::string>;

// One row: the arguments given and what must be read from them. The defaults from Output on are
// what a drawing with nothing but --output is expected to hold, so a row states only what differs.
// The helpers below fill the fields by position, so a field moved or inserted here shifts their
// values.
struct TParseCase {
    const char* Name;
    TArguments Arguments;
    TKindOf Action;
    // Expected as it was typed: "c.SVG" keeps its capitals, and "bad\xff.png", which is not valid
    // UTF-8, keeps its odd byte.
    const char* Output = "";
    // The order of a drawing stays text at this stage: " $A" with its leading space and "-3" are
    // both accepted and handed on unread.
    QString OrderText = QStringLiteral("5");
    QSize Size = {696, 480};
    QString Problem = {};
    // Positions in Arguments of what belongs to Qt, with an option's separate value counted too:
    // "-platform offscreen --output a.png" gives 0 and 1.
    std::vector<size_t> QtArguments = {};
    // Empty when no --duration was given, which is distinct from any length that can be asked for.
    std::optional<runtime::THundredths> Duration = {};
    bool Gradient = false;
    bool Transparent = false;
    int32_t PenWidth = 1;
};

// Shares its name with the function under test. Inside the tests the plain name means this class,
// which is why the call is written with a leading "::".
class ParseCommandLine : public testing::TestWithParam<TParseCase> {};

// Runs once for each row. The kind and the problem are compared for all rows, the drawing's fields
// only when the result is a drawing.
TEST_P(ParseCommandLine, ReadsOurOptionsAndKnowsQtsByName)
{
    const TParseCase& Case = GetParam();
    const TCommandLine Command = ::ParseCommandLine(Case.Arguments);
    EXPECT_EQ(KindOf(Command), Case.Action);
    EXPECT_EQ(ProblemOf(Command), Case.Problem);
    // Any other action has none of these fields. A row that expected a drawing and got something
    // else has already failed on the kind above, so skipping them hides nothing.
    if (const auto* Draw = std::get_if<TDraw>(&Command.Action)) {
        EXPECT_EQ(Draw->Output, Case.Output);
        EXPECT_EQ(Draw->OrderText, Case.OrderText);
        EXPECT_EQ(Draw->Size, Case.Size);
        EXPECT_EQ(Draw->Duration, Case.Duration);
        EXPECT_EQ(Draw->Gradient, Case.Gradient);
        EXPECT_EQ(Draw->Transparent, Case.Transparent);
        EXPECT_EQ(Draw->PenWidth, Case.PenWidth);
    }
    // What a refused command line says about Qt's arguments is left open, so a Refuses row need
    // not list them.
    if (Case.Action != TKindOf::Misuse) {
        EXPECT_EQ(Command.QtArguments, Case.QtArguments);
    }
}

// A row's three kinds: a run that opens the window (or only prints), one that
// draws, and one refused with a problem.
TParseCase Opens(const char* Name, TArguments Arguments, TKindOf Action = TKindOf::Window,
                 std::vector<size_t> QtArguments = {})
{
    // The size and order text only repeat the defaults, to reach QtArguments by position. They are
    // not compared, as these actions are not drawings.
    return {Name, std::move(Arguments), Action, "", QStringLiteral("5"), {696, 480}, {}, std::move(QtArguments)};
}

// Gradient, Transparent, PenWidth and Duration keep the defaults of TParseCase. Rows that change
// one of them go through Colours, Pen or Plays, which start from this one.
TParseCase Draws(const char* Name, TArguments Arguments, const char* Output, const QString& OrderText = "5",
                 QSize Size = {696, 480}, std::vector<size_t> QtArguments = {})
{
    return {Name, std::move(Arguments), TKindOf::Draw, Output, OrderText, Size, {}, std::move(QtArguments)};
}

TParseCase Refuses(const char* Name, TArguments Arguments, const QString& Problem)
{
    // The empty order text and size are placeholders on the way to Problem: a refusal holds no
    // drawing to compare them with.
    return {Name, std::move(Arguments), TKindOf::Misuse, "", {}, {}, Problem};
}

// The texts with a %1 are completed by arg() in each row. A single arg() does not look again at
// what it has inserted, so the row with the size "%1x%2" expects those signs unchanged in the
// message.
const QString Twice = QStringLiteral("%1 is given twice");
// Both ends are tested: 1x32767 is read, while 0x5 and 5x32768 are refused.
const QString NotASize = QStringLiteral("the size '%1' is not WIDTHxHEIGHT, each from 1 to 32767");
// One text for every option in the list, whichever was given, so it has no placeholder and rows
// use it as it is. An option added to the program's list has to be added here too.
const QString WithOutputOnly = QStringLiteral(
    "--order, --size, --duration, --pen-width, --scheme, --gradient, --transparent and --fill are for drawing "
    "without a window, with --output");
// Both limits are themselves accepted: 0.1 and 3600.00 are read, 0.09 and 3600.01 refused.
const QString NotADuration = QStringLiteral("the duration '%1' is not a number of seconds from 0.1 to 3600");

// A drawing coloured along the curve, without a background, or both.
TParseCase Colours(const char* Name, TArguments Arguments, const char* Output, bool Gradient, bool Transparent)
{
    TParseCase Case = Draws(Name, std::move(Arguments), Output);
    Case.Gradient = Gradient;
    Case.Transparent = Transparent;
    return Case;
}

// The expected output is fixed, so a row's arguments have to name a.svg.
TParseCase Pen(const char* Name, TArguments Arguments, int32_t Width)
{
    TParseCase Case = Draws(Name, std::move(Arguments), "a.svg");
    Case.PenWidth = Width;
    return Case;
}

const QString NotAPenWidth = QStringLiteral("the pen width '%1' is not a whole number of pixels from 1 to 32767");

// The expected output is fixed at a.gif. Pass std::nullopt for a row without --duration. Other
// units convert exactly to hundredths: 1h is 360000 of them and 5s is 500.
TParseCase Plays(const char* Name, TArguments Arguments, std::optional<runtime::THundredths> Duration)
{
    TParseCase Case = Draws(Name, std::move(Arguments), "a.gif");
    Case.Duration = Duration;
    return Case;
}

// Arguments are judged from left to right: "--help --bogus" is help, but "--bogus --help" is
// refused for its first mistake. Numbers are limited by value, not by digits, so a height of many
// zeros ending in 10 is 10. Durations are held in hundredths: "2.5" is 250, and "1.005" is refused
// because its third decimal does not fit. Control characters are expected escaped in messages,
// hence the doubled backslashes. Each row's name becomes part of a test's name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    testing::Values(
        Opens("Nothing", {}),
        Opens("QtsOwn", {"-platform", "xcb", "-reverse", "-style=fusion"}, TKindOf::Window, {0, 1, 2, 3}),
        Draws("Output", {"--output", "a.png"}, "a.png"),
        Draws("AllThree", {"--order", " $A", "--size=1x32767", "--output=c.SVG"}, "c.SVG", " $A", {1, 32767}),
        Draws("NegativeOrder", {"--output", "a.png", "--order", "-3"}, "a.png", "-3"),
        Draws("AQtOptionAsOurValue", {"--output", "a.png", "--order", "-reverse"}, "a.png", "-reverse"),
        Draws("AmongQts", {"-platform", "offscreen", "--output", "a.png"}, "a.png", "5", {696, 480}, {0, 1}),
        Draws("NameAsGiven", {"--output", "bad\xff.png"}, "bad\xff.png"),
        Draws("LeadingZeros", {"--output", "a.png", "--size", "000010x0000000000000000000010"}, "a.png", "5", {10, 10}),
        Opens("Help", {"--help", "--bogus"}, TKindOf::Help),
        Refuses("FirstMistakeFirst", {"--bogus", "--help"}, "unknown option '--bogus'"),
        Opens("ShortHelp", {"-h"}, TKindOf::Help), Opens("Version", {"--version"}, TKindOf::Version),
        Refuses("Unknown", {"--bogus"}, "unknown option '--bogus'"),
        Refuses("UnknownWithValue", {"--bogus=1"}, "unknown option '--bogus'"),
        Refuses("UnknownShort", {"-o", "x.png"}, "unknown option '-o'"),
        Refuses("QtsWithoutItsValue", {"-platform"}, "-platform needs a value"),
        Refuses("Stray", {"--output", "a.png", "x"}, "unexpected argument 'x'"),
        Refuses("NoValue", {"--order"}, "--order needs a value"),
        Refuses("OutputTwice", {"--output", "a.png", "--output", "b.png"}, Twice.arg("--output")),
        Refuses("OrderTwice", {"--output", "a.png", "--order=1", "--order=1"}, Twice.arg("--order")),
        Refuses("OrderAlone", {"--order", "5"}, WithOutputOnly),
        Refuses("SizeAlone", {"--size", "10x10"}, WithOutputOnly),
        Refuses("Extension", {"--output", "a.jpg"}, "the output file must end in .png, .svg or .gif: 'a.jpg'"),
        Refuses("OnlyAnExtension", {"--output", "d/.png"}, "the output file 'd/.png' has no name before its extension"),
        Refuses("ControlCharacters", {"--output", "a\nb\x1b.jpg"},
                "the output file must end in .png, .svg or .gif: 'a\\nb\\x1b.jpg'"),
        Refuses("VersionWithAValue", {"--version=1"}, "the option '--version' takes no value"),
        Refuses("HelpWithAValue", {"--help=x"}, "the option '--help' takes no value"),
        Refuses("PercentSignsInASize", {"--output", "a.png", "--size", "%1x%2"}, NotASize.arg("%1x%2")),
        Refuses("ZeroWide", {"--output", "a.png", "--size", "0x5"}, NotASize.arg("0x5")),
        Refuses("TooHigh", {"--output", "a.png", "--size", "5x32768"}, NotASize.arg("5x32768")),
        Refuses("NotASize", {"--output", "a.png", "--size", "5 x 5"}, NotASize.arg("5 x 5")),
        Refuses("AfterTheDigits", {"--output", "a.png", "--size", "10x10\n"}, NotASize.arg("10x10\\n")),
        Refuses("Signed", {"--output", "a.png", "--size", "+10x10"}, NotASize.arg("+10x10")),
        Plays("GifAtThePace", {"--output", "a.gif"}, std::nullopt),
        Plays("Duration", {"--output", "a.gif", "--duration", "2.5"}, 250_cs),
        Plays("ShortestDuration", {"--output", "a.gif", "--duration=0.1"}, 10_cs),
        Plays("LongestDuration", {"--output", "a.gif", "--duration", "3600.00"}, 1h),
        Plays("DurationWithoutWholeSeconds", {"--output", "a.gif", "--duration", ".5"}, 50_cs),
        Plays("DurationWithAPlusSign", {"--output", "a.gif", "--duration", "+5"}, 5s),
        Refuses("DurationOfAPointAlone", {"--output", "a.gif", "--duration", "."}, NotADuration.arg(".")),
        Refuses("DurationOfASignAlone", {"--output", "a.gif", "--duration", "+"}, NotADuration.arg("+")),
        Refuses("DurationOfTwoSigns", {"--output", "a.gif", "--duration", "++5"}, NotADuration.arg("++5")),
        Refuses("SchemeUnknown", {"--output", "a.png", "--scheme", "blue"},
                "the colour scheme 'blue' is neither light nor dark"),
        Refuses("SchemeTwice", {"--output", "a.png", "--scheme", "dark", "--scheme=light"}, Twice.arg("--scheme")),
        Refuses("SchemeAlone", {"--scheme", "dark"}, WithOutputOnly), Refuses("FillAlone", {"--fill"}, WithOutputOnly),
        Refuses("FillWithAValue", {"--output", "a.png", "--fill=yes"}, "the option '--fill' takes no value"),
        Refuses("DurationTooShort", {"--output", "a.gif", "--duration", "0.09"}, NotADuration.arg("0.09")),
        Refuses("DurationTooLong", {"--output", "a.gif", "--duration", "3600.01"}, NotADuration.arg("3600.01")),
        Refuses("DurationPastHundredths", {"--output", "a.gif", "--duration", "1.005"}, NotADuration.arg("1.005")),
        Refuses("DurationNotANumber", {"--output", "a.gif", "--duration", "1e3"}, NotADuration.arg("1e3")),
        Refuses("DurationNegative", {"--output", "a.gif", "--duration", "-1"}, NotADuration.arg("-1")),
        Refuses("DurationHuge", {"--output", "a.gif", "--duration", "99999999999999999999"},
                NotADuration.arg("99999999999999999999")),
        Refuses("DurationAlone", {"--duration", "2"}, WithOutputOnly),
        Refuses("DurationOfAPng", {"--output", "a.png", "--duration", "2"},
                "--duration is for an animated picture: --output FILE.gif"),
        Colours("Gradient", {"--gradient", "--output", "a.png"}, "a.png", true, false),
        Colours("Transparent", {"--output", "a.svg", "--transparent"}, "a.svg", false, true),
        Colours("BothOnAGif", {"--output", "a.gif", "--gradient"}, "a.gif", true, false),
        Colours("Both", {"--output", "a.png", "--transparent", "--gradient"}, "a.png", true, true),
        Refuses("GradientAlone", {"--gradient"}, WithOutputOnly),
        Refuses("TransparentAlone", {"--transparent"}, WithOutputOnly),
        Refuses("GradientWithAValue", {"--output", "a.png", "--gradient=yes"},
                "the option '--gradient' takes no value"),
        Refuses("GradientTwice", {"--output", "a.png", "--gradient", "--gradient"}, Twice.arg("--gradient")),
        Refuses("TransparentGif", {"--output", "a.gif", "--transparent"},
                "--transparent is for a .png or .svg picture"),
        Pen("PenWidth", {"--output", "a.svg", "--pen-width", "3"}, 3),
        Pen("PenWidthJoined", {"--pen-width=0012", "--output", "a.svg"}, 12),
        Refuses("PenWidthZero", {"--output", "a.png", "--pen-width", "0"}, NotAPenWidth.arg("0")),
        Refuses("PenWidthNotANumber", {"--output", "a.png", "--pen-width", "2px"}, NotAPenWidth.arg("2px")),
        Refuses("PenWidthNegative", {"--output", "a.png", "--pen-width", "-2"}, NotAPenWidth.arg("-2")),
        Refuses("PenWidthHuge", {"--output", "a.png", "--pen-width", "99999999999"}, NotAPenWidth.arg("99999999999")),
        Refuses("PenWidthAlone", {"--pen-width", "2"}, WithOutputOnly),
        Refuses("PenWidthOfAGif", {"--output", "a.gif", "--pen-width", "2"},
                "--pen-width is for a .png or .svg picture")),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A map's options: read by name, and refused with the curve's own where
// they do not fit it.
struct TMapParseCase {
    const char* Name;
    // A row that is accepted must map "in" to "m.png", since the test compares with those two
    // names rather than with fields of the row.
    TArguments Arguments;
    QString Problem;  // none where the map is made
    // From here on the defaults are what a map with only --map and --output is expected to hold.
    maps::TKind Kind = maps::TKind::Bytes;
    // Empty when no --order was given. Unlike a drawing's, a map's order is already a number here.
    std::optional<int32_t> Order = {};
    int32_t Cell = 1;
    // Empty when no --layout was given, which differs from asking for the window's: the row with
    // --layout=window expects TLayout::Window, the plain one expects nothing.
    std::optional<curve::TLayout> Layout = {};
};

class ParseMapCommandLine : public testing::TestWithParam<TMapParseCase> {};

// A refused row is done once its message matches; the map's fields are compared only where no
// problem is expected.
TEST_P(ParseMapCommandLine, ReadsTheMapsOptions)
{
    const TMapParseCase& C = GetParam();
    const TCommandLine Command = ::ParseCommandLine(C.Arguments);
    EXPECT_EQ(ProblemOf(Command), C.Problem);
    if (C.Problem.isEmpty()) {
        const auto* Map = std::get_if<TMap>(&Command.Action);
        // Stops the test here, as the lines below would otherwise read through a null pointer. It
        // also catches a command line that was accepted but taken for another action.
        ASSERT_TRUE(Map);
        EXPECT_EQ(Map->Input, "in");
        EXPECT_EQ(Map->Output, "m.png");
        EXPECT_EQ(Map->Kind, C.Kind);
        EXPECT_EQ(Map->Order, C.Order);
        EXPECT_EQ(Map->CellPixels, C.Cell);
        EXPECT_EQ(Map->Layout, C.Layout);
    }
}

// The highest order depends on the cell: it is 14 with a cell of 1 and 12 with a cell of 4, so
// order 13 passes with a cell of 2 but not of 4. Chained arg() calls fill the lowest number left,
// so rows give the order as typed, then the limit, then the cell.
const QString NotAMapOrder = QStringLiteral("the map's order '%1' is not a whole number from 1 to %2 (with --cell %3)");

// Rows that expect a layout spell out kind, order and cell before it, because the fields are
// filled by position. The refusals cover values out of range, options that do not go with a map,
// and map options given without --map.
INSTANTIATE_TEST_SUITE_P(
    Maps, ParseMapCommandLine,
    testing::Values(
        TMapParseCase{"Bytes", {"--map", "in", "--output", "m.png"}, {}},
        TMapParseCase{"AllOptions",
                      {"--map=in", "--as", "ipv4", "--order", "13", "--cell", "2", "--output", "m.png", "--transparent",
                       "--layout", "z-order"},
                      {},
                      maps::TKind::Ipv4,
                      13,
                      2,
                      curve::TLayout::ZOrder},
        TMapParseCase{"Layout",
                      {"--map", "in", "--layout=window", "--output", "m.png"},
                      {},
                      maps::TKind::Bytes,
                      {},
                      1,
                      curve::TLayout::Window},
        TMapParseCase{"UnknownLayout",
                      {"--map", "in", "--layout", "hilbert", "--output", "m.png"},
                      "the layout 'hilbert' is none of window, classic, transposed and z-order"},
        TMapParseCase{"SectionsOfAList",
                      {"--map", "in", "--as", "ipv4", "--labels", "sections", "--output", "m.png"},
                      "--labels sections is for a map of a file's bytes or entropy"},
        TMapParseCase{"SectionsOfStandardInput",
                      {"--map", "-", "--labels", "sections", "--output", "m.png"},
                      "--labels sections reads the file mapped: it cannot be standard input"},
        TMapParseCase{"ShadesOfADrawing",
                      {"--shades", "s.txt", "--output", "m.png"},
                      "--shades and --labels are for a map, with --map"},
        TMapParseCase{"LayoutOfADrawing",
                      {"--layout", "classic", "--output", "m.png"},
                      "--layout is for a map or a conversion, with --map, --cell-of or --index-of"},
        TMapParseCase{
            "LargestOrder", {"--map", "in", "--order", "14", "--output", "m.png"}, {}, maps::TKind::Bytes, 14},
        TMapParseCase{"OrderTooLarge",
                      {"--map", "in", "--order", "15", "--output", "m.png"},
                      NotAMapOrder.arg("15").arg(14).arg(1)},
        TMapParseCase{"OrderTooLargeForTheCell",
                      {"--map", "in", "--order", "13", "--cell", "4", "--output", "m.png"},
                      NotAMapOrder.arg("13").arg(12).arg(4)},
        TMapParseCase{"OrderNotANumber",
                      {"--map", "in", "--order", "5x", "--output", "m.png"},
                      NotAMapOrder.arg("5x").arg(14).arg(1)},
        TMapParseCase{"UnknownKind",
                      {"--map", "in", "--as", "words", "--output", "m.png"},
                      "the kind 'words' is none of bytes, entropy, ipv4 and numbers"},
        TMapParseCase{"CellTooLarge",
                      {"--map", "in", "--cell", "257", "--output", "m.png"},
                      "the cell '257' is not a whole number of pixels from 1 to 256"},
        TMapParseCase{"NoOutput", {"--map", "in"}, "--map writes its picture to --output FILE.png"},
        TMapParseCase{"AnSvg",
                      {"--map", "in", "--output", "m.svg"},
                      "--map writes its picture to --output FILE.png, not 'm.svg'"},
        TMapParseCase{"TheCurvesSize",
                      {"--map", "in", "--size", "9x9", "--output", "m.png"},
                      "--size is for drawing the curve, not for a map"},
        TMapParseCase{
            "KindWithoutAMap", {"--as", "bytes", "--output", "m.png"}, "--as and --cell are for a map, with --map"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A conversion's order is read once, as a number, with its value checked.
struct TConvertParseCase {
    const char* Name;
    TArguments Arguments;
    // True for --cell-of, false for --index-of. It has no default, so each row has to say which
    // way it converts.
    bool CellOfIndex;
    // The value is expected as typed: "0x10" is not turned into 16, and "-" stays a dash.
    const char* Value;
    int32_t Order;
    // A conversion without --layout is expected to hold the window's layout, where a map holds
    // none.
    curve::TLayout Layout = curve::TLayout::Window;
};

class ParseConversion : public testing::TestWithParam<TConvertParseCase> {};

TEST_P(ParseConversion, ReadsTheOrderAsANumber)
{
    const TConvertParseCase& C = GetParam();
    const TCommandLine Command = ::ParseCommandLine(C.Arguments);
    const auto* Convert = std::get_if<TConvert>(&Command.Action);
    // Ends the test before the null pointer is used, and prints the refusal's message, if there is
    // one, to show why no conversion came back.
    ASSERT_TRUE(Convert) << ProblemOf(Command).toStdString();
    EXPECT_EQ(Convert->CellOfIndex, C.CellOfIndex);
    EXPECT_EQ(Convert->Value, C.Value);
    EXPECT_EQ(Convert->Order, C.Order);
    EXPECT_EQ(Convert->Layout, C.Layout);
}

// The order may come before or after the conversion, joined with "=" or apart. "016" must give 16:
// leading zeros do not make it octal, which would be 14.
INSTANTIATE_TEST_SUITE_P(
    Conversions, ParseConversion,
    testing::Values(TConvertParseCase{"CellOf", {"--cell-of", "0x10", "--order", "3"}, true, "0x10", 3},
                    TConvertParseCase{"IndexOfLines", {"--order=016", "--index-of", "-"}, false, "-", 16},
                    TConvertParseCase{"AmongQts", {"-reverse", "--index-of", "1,2", "--order", "2"}, false, "1,2", 2},
                    TConvertParseCase{"Layout",
                                      {"--cell-of", "5", "--layout", "classic", "--order", "2"},
                                      true,
                                      "5",
                                      2,
                                      curve::TLayout::Classic}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
