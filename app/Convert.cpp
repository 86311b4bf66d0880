// SPDX-License-Identifier: MIT
#include "app/Convert.h"

#include "app/Options.h"
#include "app/Terminal.h"
#include "runtime/WholeNumber.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace app {
namespace {

// Converts Value as Convert asks, its answer added to Out as a line; the
// problem with it, if any.
std::function<QString()> ConvertOne(const TConvert& Convert, std::string_view Value, std::string& Out)
{
    // Room for the 20 digits of the largest 64-bit number, so to_chars cannot run out. It writes
    // no closing null; the pointer it returns marks the end.
    char Digits[24];
    const auto Put = [&](uint64_t Number) {
        const auto Written = std::to_chars(std::begin(Digits), std::end(Digits), Number);
        Out.append(Digits, Written.ptr);
    };
    if (Convert.CellOfIndex) {
        uint64_t Index = 0;
        // Returns before anything is added, so a refused value leaves no half line in Out.
        if (std::function<QString()> Problem = ReadIndex(Value, Convert.Order, Index))
            return Problem;
        const curve::TCell Cell = curve::CellOf(Index, Convert.Order, Convert.Layout);
        Put(static_cast<uint64_t>(Cell.Column));
        Out += ' ';
        Put(static_cast<uint64_t>(Cell.Row));
    } else {
        curve::TCell Cell;
        if (std::function<QString()> Problem = ReadCell(Value, Convert.Order, Cell))
            return Problem;
        Put(curve::IndexOf(Cell, Convert.Order, Convert.Layout));
    }
    Out += '\n';
    return nullptr;
}

// Each line of standard input converted, one answer a line, written as they
// come; 0, UsageError for a line that is not a value, or -1 where the
// answers could not be written.
int ConvertLines(const TConvert& Convert)
{
    std::string Out;
    // Empties Out whether or not the writing worked; the caller must look at the result, as the
    // text is gone.
    const auto Flush = [&] {
        const bool Written = std::fwrite(Out.data(), 1, Out.size(), stdout) == Out.size();
        Out.clear();
        return Written;
    };
    uint64_t Number = 0;
    const auto Line = [&](std::string_view Value) {
        // Counted before the line is read, so that Refuse names the line at fault, from 1.
        ++Number;
        // Takes off the carriage return of files with CRLF line ends along with trailing blanks.
        while (!Value.empty() && (Value.back() == '\r' || Value.back() == ' ' || Value.back() == '\t'))
            Value.remove_suffix(1);
        while (!Value.empty() && (Value.front() == ' ' || Value.front() == '\t'))
            Value.remove_prefix(1);
        return ConvertOne(Convert, Value, Out);
    };
    const auto Refuse = [&](const std::function<QString()>& Problem) {
        // The answers to the lines before go out first, so they are not lost and come ahead of the
        // message.
        Flush();
        std::fflush(stdout);
        Print(stderr, QStringLiteral("hilbert: %1\n").arg(TText::tr("line %1: %2").arg(Number).arg(Problem())));
        return UsageError;
    };
    std::vector<char> Buffer(size_t{1} << 16);
    std::string Held;  // the start of a line the last read cut
    for (;;) {
        const size_t Read = std::fread(Buffer.data(), 1, Buffer.size(), stdin);
        Held.append(Buffer.data(), Read);
        size_t Start = 0;
        // Converts each whole line held so far. With "5\n7\n1" held, 5 and 7 are converted, Start
        // ends at 4, and "1" waits for the next read.
        for (size_t End = Held.find('\n'); End != std::string::npos; End = Held.find('\n', Start)) {
            if (std::function<QString()> Problem = Line(std::string_view(Held).substr(Start, End - Start)))
                return Refuse(Problem);
            Start = End + 1;
        }
        // Done once a read and not once a line, which would move the rest of the text each time.
        Held.erase(0, Start);
        if (Out.size() >= Buffer.size() && !Flush())
            return -1;
        if (Read == 0)
            break;
    }
    // The last line may have no line end.
    if (!Held.empty())
        if (std::function<QString()> Problem = Line(Held))
            return Refuse(Problem);
    // A write may fail only when stdio's buffer is emptied, so the flush counts too.
    return Flush() && std::fflush(stdout) == 0 ? 0 : -1;
}

}  // namespace

std::function<QString()> ReadIndex(std::string_view Text, int32_t Order, uint64_t& Index)
{
    // A curve of order N has 4 to the power N points: for order 2, 1 << 4 is 16 and the last index
    // is 15.
    const uint64_t Last = (uint64_t{1} << (2 * Order)) - 1;
    const std::optional<uint64_t> Read = runtime::WholeNumber(Text);
    // The message is made later, when the viewed text may be gone, so it keeps a copy.
    if (!Read || *Read > Last)
        return [=, Copy = std::string(Text)] {
            return TText::tr("the index '%1' is not a whole number from 0 to %2").arg(Quoted(Copy)).arg(Last);
        };
    Index = *Read;
    return nullptr;
}

std::function<QString()> ReadCell(std::string_view Text, int32_t Order, curve::TCell& Cell)
{
    // Each side has 2 to the power Order cells, so order 3 allows 0 to 7.
    const uint64_t Last = (uint64_t{1} << Order) - 1;
    const size_t Comma = Text.find(',');
    const auto Number = [&](std::string_view Digits, int64_t& Value) {
        const std::optional<uint64_t> Read = runtime::WholeNumber(Digits);
        // Written even when the number is refused, so Cell is to be used only where no problem is
        // returned.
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

int Converted(const TConvert& Convert)
{
    std::string Out;
    int Code = 0;
    if (Convert.Value == "-")
        Code = ConvertLines(Convert);
    else
        ConvertOne(Convert, Convert.Value, Out);
    // Refuse has already printed the message.
    if (Code == UsageError)
        return Code;
    // After a stream Out is empty, ConvertLines having written the answers itself.
    if (Code != 0 || Print(stdout, QString::fromLatin1(Out)) != 0) {
        SayCannotWrite(errno != 0 ? errno : EIO);
        return 1;
    }
    return 0;
}

}  // namespace app
