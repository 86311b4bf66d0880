// SPDX-License-Identifier: MIT
// Maps of a list of numbers: the mean of each cell's values.
#include "maps/Input.h"
#include "maps/Kinds.h"
#include "maps/Lines.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <locale.h>

namespace maps::reading {
namespace {

// A number from_chars finds out of a double's range, as near as a double
// gets: zero or infinite. Read in the C locale, whatever the program's.
double OutOfRange(std::string_view Text)
{
    static const locale_t C = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(std::string(Text).c_str(), nullptr, C);
}

}  // namespace

template <class TInputT>
TCells Numbers(TInputT& Input, TCells Map, std::optional<int32_t> Order, int32_t Largest, bool KeepValues)
{
    // The list is read twice, so that however long it is no more than a
    // mean a cell is held: first to count its values (and refuse a line
    // that is none), then to lay them on the cells. A pipe's text is held
    // for the second reading.
    const uint64_t Size = Input.Size();
    Input.ReadTwice();
    // Where the locale writes "2,75", a list written so is read so; a dot
    // is read everywhere, and a line with both is refused.
    const bool DecimalComma = QLocale().decimalPoint() == QLatin1String(",");
    const auto EachValue = [&](const auto& Take) {
        const auto Line = [&](std::string_view Line, uint64_t Number, bool Whole) {
            if (!Whole)
                RefuseLine(Input.Name(), Number, Line, QT_TRANSLATE_NOOP("Map", "not a number"));
            std::string_view Text = Line;
            std::string WithDot;
            if (DecimalComma && Text.find(',') != std::string_view::npos && Text.find('.') == std::string_view::npos) {
                WithDot = Text;
                std::replace(WithDot.begin(), WithDot.end(), ',', '.');
                Text = WithDot;
            }
            if (Text.starts_with('+') && Text.size() > 1 && Text[1] != '-' && Text[1] != '+')
                Text.remove_prefix(1);
            double Value = 0;
            const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
            if (End != Text.data() + Text.size() || (Error != std::errc() && Error != std::errc::result_out_of_range))
                RefuseLine(Input.Name(), Number, Line, QT_TRANSLATE_NOOP("Map", "not a number"));
            // Too small a number is as near zero as a double gets; too large
            // a one has no value.
            if (Error == std::errc::result_out_of_range)
                Value = OutOfRange(Text);
            if (!std::isfinite(Value))
                RefuseLine(Input.Name(), Number, Line, QT_TRANSLATE_NOOP("Map", "not a finite number"));
            Take(Value);
            return true;
        };
        const TLinesRead Done = LinesOf([&](const auto& Chunk) { Input.ReadRange(0, Size, true, Chunk); }, Line, true);
        if (Done.Binary)
            RefuseBinary(Input.Name(), Done.Lines);
    };
    EachValue([&](double) { ++Map.Units; });
    if (Map.Units == 0)
        throw EMapError(Say(TText::tr("%1 has nothing to map").arg(Input.Name())));
    Map.Order = Order.value_or(OrderFor(Map.Units, Largest));
    Map.Shades.assign(Cells(Map.Order), 0);
    Map.PerCell = Ceiling(Map.Units, Cells(Map.Order));
    std::vector<double> Means(static_cast<size_t>(Ceiling(Map.Units, Map.PerCell)));
    uint64_t At = 0;
    EachValue([&](double Value) {
        // A file that grew since its values were counted ends where it did.
        if (At == Map.Units)
            return;
        const uint64_t Cell = At / Map.PerCell;
        const uint64_t InCell = std::min(Map.PerCell, Map.Units - Cell * Map.PerCell);
        // Each value's share, so that the sum of the largest doubles does
        // not overflow.
        Means[static_cast<size_t>(Cell)] += Value / static_cast<double>(InCell);
        ++At;
    });
    Input.Told();
    const auto [Low, High] = std::minmax_element(Means.begin(), Means.end());
    Map.Low = *Low;
    Map.High = *High;
    // In halves, so that the range of the largest doubles does not overflow.
    const double Range = Map.High / 2 - Map.Low / 2;
    for (size_t Cell = 0; Cell < Means.size(); ++Cell) {
        const double Share = Map.High > Map.Low ? (Means[Cell] / 2 - Map.Low / 2) / Range : 0.5;
        Map.Shades[Cell] = static_cast<uint8_t>(1 + std::lround(std::clamp(Share, 0.0, 1.0) * (ScaleLevels - 1)));
    }
    if (KeepValues)
        Map.Means = std::move(Means);
    return Map;
}

template TCells Numbers(TInput&, TCells, std::optional<int32_t>, int32_t, bool);
template TCells Numbers(TMemoryInput&, TCells, std::optional<int32_t>, int32_t, bool);

}  // namespace maps::reading
