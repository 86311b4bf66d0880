// SPDX-License-Identifier: MIT
#pragma once

// Reads back the path of an SVG document the program wrote: the points it
// goes through, in client coordinates (each written at the pixel's centre).

#include "tests/support/RecordingCanvas.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

inline std::vector<TPoint> SvgPathPoints(const std::string& Document)
{
    std::vector<TPoint> Points;
    const auto Start = Document.find(" d=\"");
    if (Start == std::string::npos)
        return Points;
    const char* P = Document.c_str() + Start + 4;
    auto Number = [&] {
        char* End = nullptr;
        const double Value = std::strtod(P, &End);
        if (End == P || Value - std::floor(Value) != 0.5)
            throw std::runtime_error("not a pixel centre at " + std::string(P, 12));
        P = End;
        return static_cast<int32_t>(std::floor(Value));
    };
    TPoint At;
    while (*P != '"' && *P != '\0') {
        const char Command = *P++;
        switch (Command) {
        case 'M':
        case 'L':
            At.X = Number();
            if (*P == ' ')
                ++P;
            At.Y = Number();
            break;
        case 'H': At.X = Number(); break;
        case 'V': At.Y = Number(); break;
        default: throw std::runtime_error(std::string("unexpected path command ") + Command);
        }
        Points.push_back(At);
    }
    return Points;
}
