// SPDX-License-Identifier: MIT
#pragma once

// The lines of a list (addresses, numbers), as the readers of each kind
// take them, and the messages that refuse one.

#include "maps/Quick.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace maps::reading {

// A line longer than this is given in part as soon as it is that long, and
// is no value; a message quotes QuotedLine bytes of a line at most.
inline constexpr size_t LongestLine = 4096;
inline constexpr size_t QuotedLine = 100;

// What Windows' tools write at the start of a text in UTF-8.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct TLinesRead {
    uint64_t Lines = 0;   // the lines read, to the one that ended the reading
    bool Binary = false;  // the last of them holds a NUL byte: no text at all
};

// Quick(At, Size), where given, is offered the lines from one that starts
// at least QuickSpan bytes before its chunk's end, Size bytes on, before
// anything else is done with them: it returns the lines it took, from
// none, and the bytes they take; Take is given the next.
inline constexpr auto NoQuick = [](const char*, size_t) { return TQuickLines{}; };

// The text of a list, a line at a time: Take(Line, Number, Whole) for each
// line that is not blank or a comment, trimmed, which returns whether to go
// on. A line longer than LongestLine is no value (Whole is false). Read(Chunk)
// gives the text chunk by chunk, from the start of the input where
// FromStart, Chunk returning whether to go on. A line holding a NUL byte
// ends the reading at once, whatever is left of it.
template <class TRead, class TTake, class TQuick = decltype(NoQuick)>
TLinesRead LinesOf(TRead&& Read, TTake&& Take, bool FromStart, TQuick Quick = NoQuick)
{
    TLinesRead Done;
    bool Going = true;
    const auto Finish = [&](std::string_view Line, bool Whole) {
        ++Done.Lines;
        if (Line.find('\0') != std::string_view::npos) {
            Done.Binary = true;
            Going = false;
            return;
        }
        std::string_view Text = Line;
        if (const size_t Comment = Text.find('#'); Comment != std::string_view::npos)
            Text = Text.substr(0, Comment);
        const auto Space = [](char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\v' || C == '\f'; };
        while (!Text.empty() && Space(Text.front()))
            Text.remove_prefix(1);
        while (!Text.empty() && Space(Text.back()))
            Text.remove_suffix(1);
        if (!Text.empty())
            Going = Take(Text, Done.Lines, Whole);
    };
    // A line that a chunk's end cuts, kept until its end comes; one too
    // long is given as soon as it is, and the rest of it passed over.
    std::string Cut;
    bool Open = false, Given = false;
    const auto Keep = [&](std::string_view Part) {
        Open = true;
        if (Given)
            return;
        Cut.append(Part.substr(0, LongestLine + 1 - Cut.size()));
        if (Cut.size() > LongestLine) {
            Given = true;
            Finish(Cut, false);
        }
    };
    const auto End = [&] {
        if (!Given)
            Finish(Cut, Cut.size() <= LongestLine);
        Cut.clear();
        Open = Given = false;
    };
    bool First = FromStart;
    Read([&](std::string_view Chunk) {
        if (std::exchange(First, false) && Chunk.starts_with(ByteOrderMark))
            Chunk.remove_prefix(ByteOrderMark.size());
        while (!Chunk.empty() && Going) {
            if (!Open && Chunk.size() >= QuickSpan) {
                const TQuickLines Taken = Quick(Chunk.data(), Chunk.size());
                Done.Lines += Taken.Lines;
                Chunk.remove_prefix(Taken.Bytes);
                if (Chunk.empty())
                    break;
            }
            const size_t LineEnd = Chunk.find('\n');
            if (LineEnd == std::string_view::npos) {
                Keep(Chunk);
                break;
            }
            if (Open) {
                Keep(Chunk.substr(0, LineEnd));
                End();
            } else {
                Finish(Chunk.substr(0, std::min(LineEnd, LongestLine + 1)), LineEnd <= LongestLine);
            }
            Chunk.remove_prefix(LineEnd + 1);
        }
        return Going;
    });
    if (Open && Going)
        End();
    return Done;
}

// Line Number of the list Name, its text Line, is not what the list holds:
// What says what it is not. Throws EMapError.
[[noreturn]] void RefuseLine(const QString& Name, uint64_t Number, std::string_view Line, const char* What);

// Throws EMapError: line Number of Name holds a NUL byte.
[[noreturn]] void RefuseBinary(const QString& Name, uint64_t Number);

}  // namespace maps::reading
