// SPDX-License-Identifier: MIT
#include "toolkit/pictures/SvgCanvas.h"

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

TSvgCanvas::TSvgCanvas(int32_t Width, int32_t Height, uint32_t Background, uint32_t Pen, TSink Sink, int32_t PenWidth)
    : Width_(Width), Height_(Height), PenWidth_(std::max(PenWidth, 1)), Pen_(Pen), Sink_(std::move(Sink))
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

bool TSvgCanvas::Shows(const runtime::TRect& R) const
{
    const int64_t Lo = PenWidth_ / 2;
    const int64_t Hi = (PenWidth_ - 1) / 2;
    return int64_t{R.Right} - 1 + Hi >= 0 && int64_t{R.Bottom} - 1 + Hi >= 0 && int64_t{R.Left} - Lo < Width_
           && int64_t{R.Top} - Lo < Height_;
}

// Lines are axis-parallel but for rare ones, so most points are one
// coordinate: H for a horizontal line, V for a vertical one.
void TSvgCanvas::LineTo(int32_t X, int32_t Y)
{
    if (X == X_ && Y == Y_)
        return;
    if (X == X_ || Y == Y_)
        AxisLine(X, Y);
    else
        SlantedLine(X, Y);
    X_ = X;
    Y_ = Y;
    if (Buffer_.size() >= FlushAt)
        Flush();
}

// A horizontal or vertical line, as the raster canvas paints it with a pen
// PenWidth wide: the pixels from the current point up to, not including,
// (X, Y), each widened to a square about its centre. Where it runs whole
// across the picture it goes on the path, its ends cut so that the square
// cap ends on the picture's edge; where the pen's width is cut at the edge
// (a line beside the edge, or shorter than the pen), the part of it that
// shows is a line of its own, as wide as what shows.
void TSvgCanvas::AxisLine(int32_t X, int32_t Y)
{
    const bool Across = Y == Y_;
    const int64_t From = Across ? X_ : Y_;
    const int64_t To = Across ? X : Y;
    const int64_t Line = Across ? Y_ : X_;
    const int64_t Length = Across ? Width_ : Height_;
    const int64_t Breadth = Across ? Height_ : Width_;
    const int64_t Lo = PenWidth_ / 2;
    const int64_t Hi = (PenWidth_ - 1) / 2;
    const int64_t Way = To > From ? 1 : -1;
    // The pixels the line paints, widened and cut to the picture.
    const int64_t OwnFirst = std::max(std::min(From, To - Way) - Lo, int64_t{0});
    const int64_t OwnLast = std::min(std::max(From, To - Way) + Hi, Length - 1);
    const int64_t Side = std::max(Line - Lo, int64_t{0});
    const int64_t OtherSide = std::min(Line + Hi, Breadth - 1);
    if (OwnFirst > OwnLast || Side > OtherSide) {
        EndPath();
        return;
    }
    const auto Rectangle = [&] {
        EndPath();
        if (Across)
            CutLine(OwnFirst, Side, OwnLast, OtherSide);
        else
            CutLine(Side, OwnFirst, OtherSide, OwnLast);
    };
    // With its end point, as a path draws it: the centres a cap fits at.
    const int64_t First = std::max(std::min(From, To) - Lo, int64_t{0}) + Lo;
    const int64_t Last = std::min(std::max(From, To) + Hi, Length - 1) - Hi;
    if (Line - Lo < 0 || Line + Hi >= Breadth || First > Last) {
        Rectangle();
        return;
    }
    const int64_t Start = std::clamp(From, First, Last);
    const int64_t End = std::clamp(To, First, Last);
    // A line that comes in from outside starts a run of its own, on the edge.
    if (Start != From)
        EndPath();
    if (Start == End) {
        // Its one square: the cap of the path it ends, or a square of its own.
        if (Points_ == 0)
            Rectangle();
        EndPath();
        return;
    }
    if (Points_ == 0 || Points_ >= PathPoints)
        StartPath(static_cast<int32_t>(Across ? Start : Line), static_cast<int32_t>(Across ? Line : Start));
    Last_ = Buffer_.size();
    Command(Across ? 'H' : 'V', static_cast<int32_t>(End));
    ++Points_;
    LastClipped_ = End != To;
    LastFrom_ = static_cast<int32_t>(Start);
}

// A slanted line, which the curve never draws: cut to the pixel centres of
// the picture by Liang and Barsky's method, its cut ends rounded to the
// nearest centre.
void TSvgCanvas::SlantedLine(int32_t X, int32_t Y)
{
    const double DX = static_cast<double>(X) - X_;
    const double DY = static_cast<double>(Y) - Y_;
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
    if (!Bound(-DX, X_) || !Bound(DX, Width_ - 1.0 - X_) || !Bound(-DY, Y_) || !Bound(DY, Height_ - 1.0 - Y_)) {
        EndPath();
        return;
    }
    const auto FromX = static_cast<int32_t>(std::lround(X_ + Enter * DX));
    const auto FromY = static_cast<int32_t>(std::lround(Y_ + Enter * DY));
    const auto ToX = static_cast<int32_t>(std::lround(X_ + Leave * DX));
    const auto ToY = static_cast<int32_t>(std::lround(Y_ + Leave * DY));
    if (FromX != X_ || FromY != Y_)
        EndPath();
    if (Points_ == 0 || Points_ >= PathPoints)
        StartPath(FromX, FromY);
    Last_ = Buffer_.size();
    Command('L', ToX);
    Buffer_ += ' ';
    Coordinate(ToY);
    ++Points_;
    LastClipped_ = ToX != X || ToY != Y;
}

// The pixels from (Left, Top) to (Right, Bottom), all four included, in the
// pen's colour: what shows of a line whose pen is cut at the picture's edge.
// A line of its own, along the longer side, as wide as the shorter and with
// flat ends, so that it paints exactly those pixels, and a plotter, which
// draws a path's line and not its width, draws one line inside the picture
// rather than the outline of a filled shape.
void TSvgCanvas::CutLine(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom)
{
    Group();
    const int64_t Wide = Right - Left + 1;
    const int64_t High = Bottom - Top + 1;
    Buffer_ += "<path d=\"M";
    if (Wide >= High) {
        Half(2 * Left);
        Buffer_ += ' ';
        Half(2 * Top + High);
        Buffer_ += 'H';
        Half(2 * (Right + 1));
    } else {
        Half(2 * Left + Wide);
        Buffer_ += ' ';
        Half(2 * Top);
        Buffer_ += 'V';
        Half(2 * (Bottom + 1));
    }
    Buffer_ += "\" stroke-width=\"" + std::to_string(std::min(Wide, High)) + "\" stroke-linecap=\"butt\"/>\n";
}

// Twice a coordinate, written as the coordinate: whole, or a half.
void TSvgCanvas::Half(int64_t Twice)
{
    if (Twice < 0) {
        Buffer_ += '-';
        Twice = -Twice;
    }
    Buffer_ += std::to_string(Twice / 2);
    if (Twice % 2 != 0)
        Buffer_ += ".5";
}

// The group that gives every path its style, once for each pen. Every edge
// lies on a pixel's edge, so crisp edges change nothing there in renderers
// that paint them exactly; browsers would otherwise smooth each corner of
// the curve, and shade the pixel at every turn.
void TSvgCanvas::Group()
{
    if (InGroup_)
        return;
    Buffer_ += "<g fill=\"none\" stroke=\"" + Colour(Pen_) + "\" stroke-width=\"" + std::to_string(PenWidth_)
               + "\" stroke-linecap=\"square\" shape-rendering=\"crispEdges\">\n";
    InGroup_ = true;
}

// A path from (X, Y).
void TSvgCanvas::StartPath(int32_t X, int32_t Y)
{
    EndPath();
    Group();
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
        const int32_t From = LastFrom_;
        const int32_t Short = To > From ? To - 1 : To + 1;
        Buffer_.resize(Last_);
        // A one-pixel line then paints nothing: its pixel is the line's
        // before it, or that of a path before it (which ended there).
        if (To > From ? Short > From : Short < From)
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

// The centre of the pen's square on pixel Value: the pixel's centre, Value
// + 0.5, for a pen of odd width; for an even one, which reaches a pixel
// further before it than after, the pixel's corner. Written exactly.
void TSvgCanvas::Coordinate(int32_t Value)
{
    if (PenWidth_ % 2 == 0) {
        Buffer_ += std::to_string(Value);
        return;
    }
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
