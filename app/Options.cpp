// SPDX-License-Identifier: MIT
#include "app/Options.h"

#include "toolkit/pictures/Messages.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <chrono>

namespace app {
namespace {

// Qt's own options, as Qt's documentation lists them with those of its X11
// platform, and whether each takes a value. Those marked Joined may also be
// written -name=value.
struct TQtOption {
    std::string_view Name;
    // Whether the next argument is the value, when the option is written without an equals sign.
    bool Value;
    bool Joined = false;
};

// -style takes the argument after it, but -style=name takes none; -qmljsdebugger has a value only
// in its joined form.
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

// Decimal digits alone, leading zeros and all, as a whole number; nothing
// for anything else, or a number too large for any count.
std::optional<uint64_t> Digits(std::string_view Text)
{
    uint64_t Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    // from_chars takes no sign or space for an unsigned number and stops at the first character
    // that is no digit, so "12a" is caught by End and a number beyond 64 bits by Error.
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size())
        return std::nullopt;
    return Value;
}

// Counted in hundredths of a second: 10 is a tenth, and the hour becomes 360000.
constexpr runtime::THundredths ShortestDuration{10};
constexpr runtime::THundredths LongestDuration = std::chrono::hours{1};

}  // namespace

const TOptionName* OptionNamed(std::string_view Name)
{
    // The whole name must match, so "--order=5" is not found. The pointer returned is into the
    // constant table and stays valid.
    for (const TOptionName& Option : OptionNames)
        if (Option.Name == Name)
            return &Option;
    return nullptr;
}

std::string_view NameOf(TOption Option)
{
    // The result is dereferenced without a check for the end, so every TOption needs its row in
    // OptionNames.
    return std::find_if(std::begin(OptionNames), std::end(OptionNames),
                        [&](const TOptionName& Named) { return Named.Option == Option; })
        ->Name;
}

// Values is written only when the answer is true.
bool IsQtOption(std::string_view Argument, int& Values)
{
    for (const TQtOption& Option : QtOptions) {
        if (Argument == Option.Name) {
            Values = Option.Value ? 1 : 0;
            return true;
        }
        // The equals sign must follow the name directly: "-stylesheet=a" also starts with
        // "-style", but has an s there, and goes on to its own row. The size is compared first so
        // that the index stays inside the text.
        if (Option.Joined && Argument.starts_with(Option.Name) && Argument.size() > Option.Name.size()
            && Argument[Option.Name.size()] == '=') {
            Values = 0;
            return true;
        }
    }
    return false;
}

QString Quoted(const std::string& Text) { return toolkit::Visibly(QFile::decodeName(Text.c_str())); }

std::optional<int> Side(std::string_view Text)
{
    const std::optional<uint64_t> Value = Digits(Text);
    // The range is checked on the 64-bit value, before the cast to int could change it.
    if (!Value || *Value < 1 || *Value > LargestSide)
        return std::nullopt;
    return static_cast<int>(*Value);
}

std::optional<QSize> ParseSize(std::string_view Text)
{
    // Splits at the first x; in "12x5x3" the height would be "5x3", which Side refuses.
    const size_t By = Text.find('x');
    if (By == std::string_view::npos)
        return std::nullopt;
    const auto Width = Side(Text.substr(0, By));
    const auto Height = Side(Text.substr(By + 1));
    if (!Width || !Height)
        return std::nullopt;
    return QSize(*Width, *Height);
}

std::optional<runtime::THundredths> ParseDuration(std::string_view Text)
{
    // One plus sign only: a second is left for Digits to refuse.
    if (Text.starts_with('+'))
        Text.remove_prefix(1);
    const size_t Point = Text.find('.');
    const std::string_view Whole = Text.substr(0, Point);
    const std::string_view Fraction = Point == std::string_view::npos ? std::string_view() : Text.substr(Point + 1);
    // Refuses "", ".", "5." and "1.234", but lets ".5" through with its whole part empty.
    if ((Whole.empty() && Fraction.empty()) || Fraction.size() > 2
        || (Point != std::string_view::npos && Fraction.empty()))
        return std::nullopt;
    // Seconds beyond any duration's are no number of them either.
    const std::optional<uint64_t> Seconds = Whole.empty() ? 0 : Digits(Whole);
    const std::optional<uint64_t> Part = Fraction.empty() ? 0 : Digits(Fraction);
    if (!Seconds || !Part)
        return std::nullopt;
    // Capping the seconds at 360000 keeps the product from overflowing, and still leaves it far
    // above the hour, to be refused below. A single decimal counts tenths: "1.5" gives 100 + 5 *
    // 10 = 150, "1.05" gives 105.
    const uint64_t Hundredths
        = std::min<uint64_t>(*Seconds, LongestDuration.count()) * 100 + *Part * (Fraction.size() == 1 ? 10 : 1);
    // Both ends are allowed: "0.1" gives 10 and passes, "0.09" gives 9 and does not.
    if (Hundredths < static_cast<uint64_t>(ShortestDuration.count())
        || Hundredths > static_cast<uint64_t>(LongestDuration.count()))
        return std::nullopt;
    return runtime::THundredths{static_cast<int32_t>(Hundredths)};
}

}  // namespace app
