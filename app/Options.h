// SPDX-License-Identifier: MIT
#pragma once

// The command line's options by name, Qt's own among them, and the readers
// of their values: each value read whole, or refused with nothing read.

#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Durations.h"

namespace app {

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
    Layout,
    Shades,
    Labels,
};
struct TOptionName {
    std::string_view Name;
    TOption Option;
    bool TakesValue;
};
inline constexpr TOptionName OptionNames[] = {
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
    {"--layout", TOption::Layout, true},
    {"--shades", TOption::Shades, true},
    {"--labels", TOption::Labels, true},
};
inline constexpr size_t OptionCount = std::size(OptionNames);

// What only drawing the curve takes, and not a map.
inline constexpr TOption DrawingOnly[]
    = {TOption::Size, TOption::Duration, TOption::PenWidth, TOption::Gradient, TOption::Fill};

// The option of that name, or none.
const TOptionName* OptionNamed(std::string_view Name);
std::string_view NameOf(TOption Option);

// Whether Argument is one of Qt's options; Values is how many arguments
// after it are its value.
bool IsQtOption(std::string_view Argument, int& Values);

// The largest side of a picture, and the widest pen.
inline constexpr int LargestSide = 32767;

// A value as a message quotes it: the bytes as the system's file names are
// decoded, with what would show as nothing or a space given as its code.
QString Quoted(const std::string& Text);

// A side or width in pixels: digits from 1 to LargestSide.
std::optional<int> Side(std::string_view Text);

// WIDTHxHEIGHT, each a side.
std::optional<QSize> ParseSize(std::string_view Text);

// Seconds with at most two decimals, from a tenth to an hour. A plus sign may
// stand before them, and the whole seconds may be left out (.5), as people
// write them.
std::optional<runtime::THundredths> ParseDuration(std::string_view Text);

}  // namespace app
