// SPDX-License-Identifier: MIT
#include "toolkit/SvgCanvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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
    if (Background >> 24 != 0)
        Buffer_ += "<rect " + Size + " fill=\"" + Colour(Background) + "\"/>\n";
}

// A move to where the pen stands leaves its lines open: the next line
// paints the point the last one left out.
void TSvgCanvas::MoveTo(int32_t X, int32_t Y)
{
    if (X == X_ && Y == Y_)
        return;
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
    int32_t FromX = X_, FromY = Y_, ToX = X, ToY = Y;
    if (!Clip(FromX, FromY, ToX, ToY)) {
        EndPath();
    } else {
        // A line that comes in from outside starts a run of its own, on the edge.
        if (FromX != X_ || FromY != Y_)
            EndPath();
        if (Points_ == 0 || Points_ >= PathPoints)
            StartPath(FromX, FromY);
        Last_ = Buffer_.size();
        if (ToY == FromY) {
            Command('H', ToX);
        } else if (ToX == FromX) {
            Command('V', ToY);
        } else {
            Command('L', ToX);
            Buffer_ += ' ';
            Coordinate(ToY);
        }
        ++Points_;
        LastClipped_ = ToX != X || ToY != Y;
        FromX_ = FromX;
        FromY_ = FromY;
    }
    X_ = X;
    Y_ = Y;
    if (Buffer_.size() >= FlushAt)
        Flush();
}

// Cuts the line to the pixels of the picture, its ends on the outermost
// pixel centres it crosses, so that a square cap ends on the picture's edge
// and nothing is written outside it; false where no pixel of it shows but
// its end, which the next line paints. Axis-parallel lines stay exact; a
// slanted one's cut ends are rounded to the nearest pixel centre.
bool TSvgCanvas::Clip(int32_t& FromX, int32_t& FromY, int32_t& ToX, int32_t& ToY) const
{
    if (std::max(FromX, ToX) < 0 || std::min(FromX, ToX) >= Width_ || std::max(FromY, ToY) < 0
        || std::min(FromY, ToY) >= Height_)
        return false;
    if (FromX == ToX || FromY == ToY) {
        FromX = std::clamp(FromX, 0, Width_ - 1);
        ToX = std::clamp(ToX, 0, Width_ - 1);
        FromY = std::clamp(FromY, 0, Height_ - 1);
        ToY = std::clamp(ToY, 0, Height_ - 1);
    } else {
        // Liang and Barsky's cut, along the line from 0 to 1.
        const double DX = static_cast<double>(ToX) - FromX;
        const double DY = static_cast<double>(ToY) - FromY;
        double Enter = 0, Leave = 1;
        const auto Bound = [&](double P, double Q) {
            if (P == 0)
                return Q >= 0;
            const double T = Q / P;
            if (P < 0)
                Enter = std::max(Enter, T);
            else
                Leave = std::min(Leave, T);
            return Enter <= Leave;
        };
        if (!Bound(-DX, FromX) || !Bound(DX, Width_ - 1.0 - FromX) || !Bound(-DY, FromY)
            || !Bound(DY, Height_ - 1.0 - FromY))
            return false;
        const int32_t X0 = FromX, Y0 = FromY;
        FromX = static_cast<int32_t>(std::lround(X0 + Enter * DX));
        FromY = static_cast<int32_t>(std::lround(Y0 + Enter * DY));
        ToX = static_cast<int32_t>(std::lround(X0 + Leave * DX));
        ToY = static_cast<int32_t>(std::lround(Y0 + Leave * DY));
    }
    return FromX != ToX || FromY != ToY;
}

// A path from the current point, in the group that gives every path its style.
void TSvgCanvas::StartPath(int32_t X, int32_t Y)
{
    EndPath();
    if (!InGroup_) {
        Buffer_ += "<g fill=\"none\" stroke=\"" + Colour(Pen_) + "\" stroke-width=\"1\" stroke-linecap=\"square\">\n";
        InGroup_ = true;
    }
    Buffer_ += "<path d=\"M";
    Coordinate(X);
    Buffer_ += ' ';
    Coordinate(Y);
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
// stroke's square cap would otherwise paint it; a line cut at the edge
// ended outside the picture, and keeps its last pixel.
void TSvgCanvas::EndLines()
{
    if (Points_ >= 2 && !LastClipped_ && Last_ < Buffer_.size() && (Buffer_[Last_] == 'H' || Buffer_[Last_] == 'V')) {
        const bool Across = Buffer_[Last_] == 'H';
        const int32_t To = Across ? X_ : Y_;  // not cut: where the line ended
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
