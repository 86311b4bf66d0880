// SPDX-License-Identifier: MIT
#pragma once

// Reads back the paths of an SVG document the program wrote: the points each
// goes through, in client coordinates (each written at the pixel's centre).

#include "tests/support/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::vector<TPoint>> SvgPaths(const std::string& Document)
{
    std::vector<std::vector<TPoint>> Paths;
    for (auto Start = Document.find(" d=\""); Start != std::string::npos; Start = Document.find(" d=\"", Start + 1)) {
        const char* P = Document.c_str() + Start + 4;
        auto Number = [&] {
            char* End = nullptr;
            const double Value = std::strtod(P, &End);
            if (End == P || Value - std::floor(Value) != 0.5)
                throw std::runtime_error("not a pixel centre at " + std::string(P, 12));
            P = End;
            return static_cast<int32_t>(std::floor(Value));
        };
        std::vector<TPoint> Path;
        TPoint At;
        while (*P != '"' && *P != '\0') {
            const char Command = *P++;
            switch (Command) {
            case 'M':
            case 'L':
                if (Command == 'M' && !Path.empty())
                    throw std::runtime_error("a move inside a path");
                At.X = Number();
                if (*P == ' ')
                    ++P;
                At.Y = Number();
                break;
            case 'H': At.X = Number(); break;
            case 'V': At.Y = Number(); break;
            default: throw std::runtime_error(std::string("unexpected path command ") + Command);
            }
            Path.push_back(At);
        }
        Paths.push_back(std::move(Path));
    }
    return Paths;
}

struct TSegment {
    TPoint From, To;
    friend bool operator==(const TSegment&, const TSegment&) = default;
};

// Every path's lines, in the order written.
inline std::vector<TSegment> SvgSegments(const std::string& Document)
{
    std::vector<TSegment> Segments;
    for (const std::vector<TPoint>& Path : SvgPaths(Document))
        for (size_t I = 1; I < Path.size(); ++I)
            Segments.push_back({Path[I - 1], Path[I]});
    return Segments;
}

// The lines a recording canvas saw that show a pixel of a W x H area, cut
// at its edge: those an SVG of the drawing holds.
inline std::vector<TSegment> ShownSegments(const TRecordingCanvas& Recorded, int32_t W, int32_t H)
{
    std::vector<TSegment> Segments;
    if (Recorded.Moves.empty())
        return Segments;
    TPoint From = Recorded.Moves.back();
    for (const TPoint& To : Recorded.Lines) {
        if (std::max(From.X, To.X) >= 0 && std::min(From.X, To.X) < W && std::max(From.Y, To.Y) >= 0
            && std::min(From.Y, To.Y) < H) {
            const auto Cut = [&](TPoint P) { return TPoint{std::clamp(P.X, 0, W - 1), std::clamp(P.Y, 0, H - 1)}; };
            if (!(Cut(From) == Cut(To)))
                Segments.push_back({Cut(From), Cut(To)});
        }
        From = To;
    }
    // The pen's last line leaves out its end point, as on the screen.
    if (!Segments.empty() && Segments.back().To == Recorded.Lines.back()) {
        TSegment& Last = Segments.back();
        int32_t& End = Last.From.X == Last.To.X ? Last.To.Y : Last.To.X;
        const int32_t Start = Last.From.X == Last.To.X ? Last.From.Y : Last.From.X;
        End += Start < End ? -1 : 1;
        if (Last.From == Last.To)
            Segments.pop_back();
    }
    return Segments;
}
