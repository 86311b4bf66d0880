// SPDX-License-Identifier: MIT
#include "toolkit/SvgCanvas.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

namespace toolkit {
namespace {

constexpr size_t FlushAt = 1 << 16;

std::string Colour(uint32_t Argb)
{
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%06x", static_cast<unsigned>(Argb & 0xffffffu));
    return Text;
}

}  // namespace

TSvgCanvas::TSvgCanvas(int32_t Width, int32_t Height, uint32_t Background, uint32_t Pen, TSink Sink)
    : Width_(Width), Height_(Height), Pen_(Pen), Sink_(std::move(Sink))
{
    const std::string W = std::to_string(Width);
    const std::string H = std::to_string(Height);
    const std::string Size = "width=\"" + W + "\" height=\"" + H + "\"";
    Buffer_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Buffer_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" " + Size + " viewBox=\"0 0 " + W + ' ' + H + "\">\n";
    Buffer_ += "<clipPath id=\"client\"><rect " + Size + "/></clipPath>\n";
    Buffer_ += "<rect " + Size + " fill=\"" + Colour(Background) + "\"/>\n";
}

void TSvgCanvas::MoveTo(int32_t X, int32_t Y)
{
    EndLines();
    X_ = X;
    Y_ = Y;
}

// Lines are axis-parallel but for rare ones, so most points are one
// coordinate: H for a horizontal line, V for a vertical one.
void TSvgCanvas::LineTo(int32_t X, int32_t Y)
{
    if (X == X_ && Y == Y_)
        return;
    if (!Shows(X, Y)) {
        EndPath();
    } else {
        if (Points_ == 0 || Points_ >= PathPoints)
            StartPath();
        Last_ = Buffer_.size();
        if (Y == Y_) {
            Command('H', X);
        } else if (X == X_) {
            Command('V', Y);
        } else {
            Command('L', X);
            Buffer_ += ' ';
            Coordinate(Y);
        }
        ++Points_;
    }
    FromX_ = X_;
    FromY_ = Y_;
    X_ = X;
    Y_ = Y;
    if (Buffer_.size() >= FlushAt)
        Flush();
}

// Whether the line from the current point to (X, Y) covers a pixel of the
// client area: the pixels it covers lie within the box of its two ends.
bool TSvgCanvas::Shows(int32_t X, int32_t Y) const
{
    return std::max(X, X_) >= 0 && std::min(X, X_) < Width_ && std::max(Y, Y_) >= 0 && std::min(Y, Y_) < Height_;
}

// A path from the current point, in the group that gives every path its style.
void TSvgCanvas::StartPath()
{
    EndPath();
    if (!InGroup_) {
        Buffer_ += "<g clip-path=\"url(#client)\" fill=\"none\" stroke=\"" + Colour(Pen_)
                   + "\" stroke-width=\"1\" stroke-linecap=\"square\">\n";
        InGroup_ = true;
    }
    Buffer_ += "<path d=\"M";
    Coordinate(X_);
    Buffer_ += ' ';
    Coordinate(Y_);
    Points_ = 1;
}

void TSvgCanvas::EndPath()
{
    if (Points_ > 0)
        Buffer_ += "\"/>\n";
    Points_ = 0;
}

// The pen's lines end here: a line leaves out its end point, which the next
// line would have painted, so the last one stops a pixel short of it. A
// stroke's square cap would otherwise paint it.
void TSvgCanvas::EndLines()
{
    if (Points_ >= 2 && Last_ < Buffer_.size() && (Buffer_[Last_] == 'H' || Buffer_[Last_] == 'V')) {
        const bool Across = Buffer_[Last_] == 'H';
        const int32_t To = Across ? X_ : Y_;
        const int32_t From = Across ? FromX_ : FromY_;
        const int32_t Short = To > From ? To - 1 : To + 1;
        Buffer_.resize(Last_);
        // A one-pixel line then paints nothing: its pixel is the line's
        // before it, or that of a path before it (which ended there), or lies
        // outside the picture (where a line that showed nothing ended).
        if (Short != From)
            Command(Across ? 'H' : 'V', Short);
    }
    EndPath();
}

void TSvgCanvas::SetPen(uint32_t Pen)
{
    if (Pen == Pen_)
        return;
    EndPath();
    if (InGroup_)
        Buffer_ += "</g>\n";
    InGroup_ = false;
    Pen_ = Pen;
}

void TSvgCanvas::Finish()
{
    EndLines();
    if (InGroup_)
        Buffer_ += "</g>\n";
    InGroup_ = false;
    Buffer_ += "</svg>\n";
    Flush();
}

void TSvgCanvas::Command(char Name, int32_t Value)
{
    Buffer_ += Name;
    Coordinate(Value);
}

// The pixel centre: Value + 0.5, written exactly.
void TSvgCanvas::Coordinate(int32_t Value)
{
    char Digits[16];
    const int64_t Whole = Value >= 0 ? Value : -int64_t{Value} - 1;
    if (Value < 0)
        Buffer_ += '-';
    const auto End = std::to_chars(Digits, Digits + sizeof Digits, Whole).ptr;
    Buffer_.append(Digits, End);
    Buffer_ += ".5";
}

// Sends all but the last line of an open path, which its end may shorten.
void TSvgCanvas::Flush()
{
    const size_t Kept = Points_ > 0 && Last_ < Buffer_.size() ? Last_ : Buffer_.size();
    if (Kept > 0)
        Sink_(std::string_view(Buffer_).substr(0, Kept));
    Buffer_.erase(0, Kept);
    Last_ -= std::min(Last_, Kept);
}

}  // namespace toolkit
