// SPDX-License-Identifier: MIT
// The command line read: each option by name, each value read whole as it
// comes, then the rules between the options, which decide the action.
#include "app/CommandLine.h"

#include "app/Convert.h"
#include "app/Options.h"
#include "app/Terminal.h"
#include "runtime/Identity.h"
#include "toolkit/pictures/PictureFile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using namespace app;

// Takes a function and not a text, because parsing runs before the translations are loaded. The
// function is called after the parser has returned, so whatever it captures must be held by value:
// a reference to a local or to TGiven would dangle.
TCommandLine Misuse(std::function<QString()> Problem) { return {TMisuse{std::move(Problem)}, {}}; }

// What the options say, as they are read: each action's values, of which
// the rules between the options keep one.
struct TGiven {
    // Indexed by the value of TOption, so OptionCount has to be larger than every value of that
    // enumeration.
    std::array<bool, OptionCount> Options{};
    // Tells an option given with its default value from one not given, which the values themselves
    // cannot: --pen-width 1 leaves PenWidth as it was, yet is refused for a format without pens.
    bool Was(TOption Option) const { return Options[static_cast<size_t>(Option)]; }
    // Covers the program's own options. Qt's are not recorded here, so a command line with nothing
    // but -platform and its value still opens the window.
    bool Any() const { return std::find(Options.begin(), Options.end(), true) != Options.end(); }
    std::string Order;  // as given: the text of a drawing, a number elsewhere
    // All three are filled side by side, since the option that settles the action may come last.
    // An option that serves several actions writes to each of them.
    TDraw Draw;
    TMap Map;
    TConvert Convert;
};

// Reads Value into Given for Option; what is wrong with it, if anything.
std::function<QString()> Take(TGiven& Given, TOption Option, const std::string& Value)
{
    // Each case checks its value alone, never against another option, which may not have been read
    // yet. An empty function, returned as nullptr, means the value was taken.
    switch (Option) {
    case TOption::Output: {
        // A leaf such as ".png" is a hidden file's name to std::filesystem and has no extension.
        // It is caught before the general check, so that the message says what is missing: for
        // "pictures/.png" the text after the dot, "png", is looked up as a suffix.
        const std::string Leaf = std::filesystem::path(Value).filename().native();
        if (Leaf.starts_with('.') && toolkit::PictureFormatWithSuffix(QFile::decodeName(Leaf.c_str() + 1)))
            return
                [=] { return TText::tr("the output file '%1' has no name before its extension").arg(Quoted(Value)); };
        if (!toolkit::PictureFormatOf(Value))
            return [=] {
                return TText::tr("the output file must end in %1: '%2'").arg(toolkit::PictureSuffixes(), Quoted(Value));
            };
        // From here on an output that was given names a known format, which Drawing relies on.
        // Whether that format can hold a map is checked later, in Mapping.
        Given.Draw.Output = Given.Map.Output = Value;
        return nullptr;
    }
    case TOption::Order: Given.Order = Value; return nullptr;
    case TOption::Size: {
        const std::optional<QSize> Size = ParseSize(Value);
        if (!Size)
            return [=] {
                return TText::tr("the size '%1' is not WIDTHxHEIGHT, each from 1 to %2")
                    .arg(Quoted(Value), QString::number(LargestSide));
            };
        Given.Draw.Size = *Size;
        return nullptr;
    }
    case TOption::Duration:
        // Stored before it is tested: a failed reading leaves none here, but then the whole
        // command line is refused and the value is not used.
        Given.Draw.Duration = ParseDuration(Value);
        if (!Given.Draw.Duration)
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
        Given.Draw.PenWidth = *Width;
        return nullptr;
    }
    case TOption::Scheme:
        if (Value != "light" && Value != "dark")
            return [=] { return TText::tr("the colour scheme '%1' is neither light nor dark").arg(Quoted(Value)); };
        Given.Draw.Scheme = Given.Map.Scheme
            = Value == "dark" ? toolkit::TColourScheme::Dark : toolkit::TColourScheme::Light;
        return nullptr;
    case TOption::Gradient: Given.Draw.Gradient = true; return nullptr;
    case TOption::Transparent: Given.Draw.Transparent = Given.Map.Transparent = true; return nullptr;
    case TOption::Fill: Given.Draw.Fill = true; return nullptr;
    case TOption::Map:
        // An empty value can come from "--map=" or from an empty quoted argument.
        if (Value.empty())
            return [] { return TText::tr("--map needs a file to map, or - for standard input"); };
        Given.Map.Input = Value;
        return nullptr;
    case TOption::As:
        if (const std::optional<maps::TKind> Kind = maps::KindNamed(Value)) {
            Given.Map.Kind = *Kind;
            return nullptr;
        }
        return
            [=] { return TText::tr("the kind '%1' is none of bytes, entropy, ipv4 and numbers").arg(Quoted(Value)); };
    case TOption::CellOf:
    case TOption::IndexOf:
        // The two options share one place, so a second would overwrite the first. Conversion
        // refuses the pair by looking at which were given, not at this value.
        Given.Convert.CellOfIndex = Option == TOption::CellOf;
        // Kept as text, because its range depends on the order, which may follow: "--cell-of 20
        // --order 3" is as good as the reverse.
        Given.Convert.Value = Value;
        return nullptr;
    case TOption::Layout:
        if (const std::optional<curve::TLayout> Layout = curve::LayoutNamed(Value)) {
            // A map's layout stays none unless given, so that its kind can choose, while a
            // conversion starts from the window's layout.
            Given.Map.Layout = Given.Convert.Layout = *Layout;
            return nullptr;
        }
        return [=] {
            return TText::tr("the layout '%1' is none of window, classic, transposed and z-order").arg(Quoted(Value));
        };
    case TOption::Shades:
    case TOption::Labels:
        if (Value.empty())
            return [Name = NameOf(Option)] { return TText::tr("%1 needs a file").arg(Name.data()); };
        // The word "sections" is taken before any file of that name; such a file can still be
        // given as "./sections". Shades have no such word.
        if (Option == TOption::Shades)
            Given.Map.Shades = Value;
        else if (Value == "sections")
            Given.Map.SectionLabels = true;
        else
            Given.Map.Labels = Value;
        return nullptr;
    case TOption::Cell: {
        const std::optional<int> Pixels = Side(Value);
        // Side allows up to LargestSide, so the smaller limit for cells is set here. Mapping then
        // works out the largest order from a cell size known to be from 1 to 256.
        if (!Pixels || *Pixels > 256)
            return [=] {
                return TText::tr("the cell '%1' is not a whole number of pixels from 1 to 256").arg(Quoted(Value));
            };
        Given.Map.CellPixels = *Pixels;
        return nullptr;
    }
    }
    // Each case above returns by itself; this is for a value of TOption that no case names.
    return nullptr;
}

// A conversion, once its options are read.
TCommandLine Conversion(TGiven Given)
{
    // Checked first, since both options wrote to the same direction and value, and just the later
    // one is left there.
    if (Given.Was(TOption::CellOf) && Given.Was(TOption::IndexOf))
        return Misuse([] { return TText::tr("--cell-of and --index-of convert one way at a time"); });
    // Names what is allowed and refuses the rest of the table, so a new option is refused for
    // conversions until it is added to this condition. --map is refused here too.
    for (const TOptionName& Option : OptionNames)
        if (Given.Was(Option.Option) && Option.Option != TOption::Order && Option.Option != TOption::CellOf
            && Option.Option != TOption::IndexOf && Option.Option != TOption::Layout)
            return Misuse([Name = Option.Name] {
                return TText::tr("%1 is not for --cell-of and --index-of").arg(QLatin1String(Name.data()));
            });
    if (!Given.Was(TOption::Order))
        return Misuse([] {
            return TText::tr("--cell-of and --index-of need --order N, a whole number from 1 to %1")
                .arg(LargestConvertOrder);
        });
    // Side serves as the reader of a whole number from 1 up; the limit that belongs to conversions
    // is applied after it.
    const std::optional<int> Order = Side(Given.Order);
    if (!Order || *Order > LargestConvertOrder)
        return Misuse([Text = Given.Order] {
            return TText::tr("the order '%1' is not a whole number from 1 to %2, as --cell-of and --index-of need")
                .arg(Quoted(Text))
                .arg(LargestConvertOrder);
        });
    Given.Convert.Order = *Order;
    // Lines of standard input cannot be checked ahead; ConvertLines checks each as it comes.
    if (Given.Convert.Value != "-") {
        // Read just to find a mistake, and then dropped: the action carries the text, and
        // Converted reads it again. With --order 2 the indices run from 0 to 15, so "--cell-of 16"
        // is refused here.
        uint64_t Index = 0;
        curve::TCell Cell;
        if (std::function<QString()> Problem = Given.Convert.CellOfIndex ? ReadIndex(Given.Convert.Value, *Order, Index)
                                                                         : ReadCell(Given.Convert.Value, *Order, Cell))
            return Misuse(std::move(Problem));
    }
    return {std::move(Given.Convert), {}};
}

// A map, once its options are read.
TCommandLine Mapping(TGiven Given)
{
    for (const TOption Option : DrawingOnly)
        if (Given.Was(Option))
            return Misuse([Name = NameOf(Option)] {
                return TText::tr("%1 is for drawing the curve, not for a map").arg(Name.data());
            });
    if (!Given.Was(TOption::Output))
        return Misuse([] {
            return TText::tr("--map writes its picture to --output FILE%1")
                .arg(toolkit::PictureSuffixes(&toolkit::TPictureFormat::Maps));
        });
    const toolkit::TPictureFormat* Format = toolkit::PictureFormatOf(Given.Map.Output);
    // Take accepted any known picture format; a map needs one whose Maps flag is set.
    if (!Format || !Format->Maps)
        return Misuse([Output = Given.Map.Output.native()] {
            return TText::tr("--map writes its picture to --output FILE%1, not '%2'")
                .arg(toolkit::PictureSuffixes(&toolkit::TPictureFormat::Maps), Quoted(Output));
        });
    if (Given.Map.SectionLabels && Given.Map.Kind != maps::TKind::Bytes && Given.Map.Kind != maps::TKind::Entropy)
        return Misuse([] { return TText::tr("--labels sections is for a map of a file's bytes or entropy"); });
    if (Given.Map.SectionLabels && Given.Map.Input == "-")
        return Misuse([] { return TText::tr("--labels sections reads the file mapped: it cannot be standard input"); });
    // Without --order the order stays none, for the map to choose from its input.
    if (Given.Was(TOption::Order)) {
        // The limit depends on the cell size, so the order can be checked only once all options
        // are read, wherever --cell stood among them.
        const int32_t Largest = maps::LargestOrder(Given.Map.CellPixels);
        const std::optional<int> Order = Side(Given.Order);
        if (!Order || *Order > Largest)
            return Misuse([Text = Given.Order, Largest, Cell = Given.Map.CellPixels] {
                return TText::tr("the map's order '%1' is not a whole number from 1 to %2 (with --cell %3)")
                    .arg(Quoted(Text))
                    .arg(Largest)
                    .arg(Cell);
            });
        Given.Map.Order = *Order;
    }
    return {std::move(Given.Map), {}};
}

// A drawing, or the window where nothing is to be drawn, once the options
// are read.
TCommandLine Drawing(TGiven Given)
{
    // These come before the test for --output, so that a stray --as is told about --map and not
    // about drawing.
    if (Given.Was(TOption::As) || Given.Was(TOption::Cell))
        return Misuse([] { return TText::tr("--as and --cell are for a map, with --map"); });
    if (Given.Was(TOption::Shades) || Given.Was(TOption::Labels))
        return Misuse([] { return TText::tr("--shades and --labels are for a map, with --map"); });
    if (Given.Was(TOption::Layout))
        return Misuse(
            [] { return TText::tr("--layout is for a map or a conversion, with --map, --cell-of or --index-of"); });
    if (!Given.Was(TOption::Output)) {
        // What can still be set here is what the message lists: the options for maps were refused
        // above, and --map, --cell-of and --index-of never lead to this function.
        if (Given.Any())
            return Misuse([] {
                return TText::tr("--order, --size, --duration, --pen-width, --scheme, --gradient, --transparent and "
                                 "--fill are for drawing without a window, with --output");
            });
        return {TOpenWindow{}, {}};
    }
    // What the file's format takes, as the table of formats says.
    using toolkit::TPictureFormat;
    // Not tested for null: --output was given, and Take refuses a file whose format is not known.
    const TPictureFormat* Format = toolkit::PictureFormatOf(Given.Draw.Output);
    if (Given.Was(TOption::Duration) && !Format->Animated)
        return Misuse([] {
            return TText::tr("--duration is for an animated picture: --output FILE%1")
                .arg(toolkit::PictureSuffixes(&TPictureFormat::Animated));
        });
    if (Given.Draw.Transparent && !Format->Transparent)
        return Misuse([] {
            return TText::tr("--transparent is for a %1 picture")
                .arg(toolkit::PictureSuffixes(&TPictureFormat::Transparent));
        });
    // Asks whether the option was given, as the width alone cannot tell. Transparent above starts
    // false and is set by nothing but its option, so there the value is enough.
    if (Given.Was(TOption::PenWidth) && !Format->Pens)
        return Misuse([] {
            return TText::tr("--pen-width is for a %1 picture").arg(toolkit::PictureSuffixes(&TPictureFormat::Pens));
        });
    // Left alone when not given, so the fresh window's text stays. The text is not checked as a
    // number here, unlike a map's or a conversion's order.
    if (Given.Was(TOption::Order))
        Given.Draw.OrderText = QString::fromLocal8Bit(Given.Order.c_str());
    return {std::move(Given.Draw), {}};
}

}  // namespace

// The smaller of Argc and 1 keeps the range valid where not even a name was passed: with Argc 0
// both ends are Argv and the result is empty. With Argc 3 it holds Argv[1] and Argv[2].
std::vector<std::string> ArgumentsAfterName(int Argc, char* Argv[]) { return {Argv + std::min(Argc, 1), Argv + Argc}; }

// Goes through the arguments once, from left to right, and stops at the first mistake; the rules
// between options are applied after the last one. Arguments must not hold the program's name,
// because the positions kept for Qt are counted without it.
TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments)
{
    TGiven Given;
    std::vector<size_t> QtArguments;
    for (size_t I = 0; I < Arguments.size(); ++I) {
        const std::string& Argument = Arguments[I];
        // Ends the reading at once: what follows is not looked at, but a mistake before it has
        // already been returned.
        if (Argument == "--help" || Argument == "-h")
            return {THelp{}, {}};
        if (Argument == "--version")
            return {TVersion{}, {}};
        if (!Argument.starts_with("--")) {
            int Values = 0;
            if (!Argument.starts_with('-'))
                return Misuse([=] { return TText::tr("unexpected argument '%1'").arg(Quoted(Argument)); });
            if (!IsQtOption(Argument, Values))
                return Misuse([=] { return TText::tr("unknown option '%1'").arg(Quoted(Argument)); });
            // The option's last value would stand at I + Values. With three arguments, an option
            // at 2 that takes one value would need position 3, which does not exist.
            if (I + static_cast<size_t>(Values) >= Arguments.size())
                return Misuse([=] { return TText::tr("%1 needs a value").arg(Quoted(Argument)); });
            // Starts from 0 to include the option itself: one at 2 with a single value adds 2 and
            // 3.
            for (int Taken = 0; Taken <= Values; ++Taken)
                QtArguments.push_back(I + static_cast<size_t>(Taken));
            // Steps over the values; the loop's own step then leaves the option.
            I += static_cast<size_t>(Values);
            continue;
        }
        // --name VALUE or --name=VALUE
        const size_t Equals = Argument.find('=');
        const std::string Name = Argument.substr(0, Equals);
        const TOptionName* Option = OptionNamed(Name);
        // Comes before the test for unknown options, as "--help=x" did not match above and would
        // otherwise be called unknown.
        if (Name == "--help" || Name == "--version" || (Option && !Option->TakesValue && Equals != std::string::npos))
            return Misuse([=] { return TText::tr("the option '%1' takes no value").arg(Quoted(Name)); });
        if (!Option)
            return Misuse([=] { return TText::tr("unknown option '%1'").arg(Quoted(Name)); });
        std::string Value;
        if (Option->TakesValue) {
            // "--output=" gives an empty value and does not reach for the next argument. Without
            // the sign the next argument is taken whatever it looks like, which is what lets
            // "--map -" work.
            if (Equals != std::string::npos)
                Value = Argument.substr(Equals + 1);
            else if (I + 1 < Arguments.size())
                Value = Arguments[++I];
            else
                return Misuse([=] { return TText::tr("%1 needs a value").arg(Quoted(Name)); });
        }
        if (Given.Was(Option->Option))
            return Misuse([=] { return TText::tr("%1 is given twice").arg(Quoted(Name)); });
        Given.Options[static_cast<size_t>(Option->Option)] = true;
        if (std::function<QString()> Problem = Take(Given, Option->Option, Value))
            return Misuse(std::move(Problem));
    }
    TCommandLine Command;
    // A conversion goes before a map and a map before a drawing. Given is moved into the one
    // chosen and must not be read after this.
    if (Given.Was(TOption::CellOf) || Given.Was(TOption::IndexOf))
        Command = Conversion(std::move(Given));
    else if (Given.Was(TOption::Map))
        Command = Mapping(std::move(Given));
    else
        Command = Drawing(std::move(Given));
    // Set last, since each of the three returns a whole new TCommandLine that would overwrite it.
    Command.QtArguments = std::move(QtArguments);
    return Command;
}

// The pointers are those of Argv, not copies, so Argv must outlive the result. For "hilbert
// -platform offscreen" the positions are 0 and 1, Argc becomes 3 and the array holds four entries
// with its null.
TQtArguments QtArgumentsOf(const TCommandLine& Command, char* Argv[])
{
    // Static, because the result may hold a pointer into it after this function has returned.
    static std::string Name = runtime::ProgramName;
    TQtArguments Qt;
    Qt.Argv.push_back(Argv[0] ? Argv[0] : Name.data());
    // One is added because the positions leave out the program's name, which Argv has at 0.
    for (const size_t Index : Command.QtArguments)
        Qt.Argv.push_back(Argv[Index + 1]);
    // Counted before the closing null is added, which argv has but argc leaves out.
    Qt.Argc = static_cast<int>(Qt.Argv.size());
    Qt.Argv.push_back(nullptr);
    return Qt;
}
