// SPDX-License-Identifier: MIT
#include "drawing/Drawing.h"

#include "curve/ColourMap.h"
#include "curve/Pace.h"
#include "runtime/Exception.h"
#include "toolkit/pictures/IndexedPicture.h"
#include "toolkit/pictures/SvgCanvas.h"
#include "toolkit/pictures/WidePen.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace drawing {
namespace {

// A recorded play shows a frame every 4 hundredths of a second at most, and
// the finished curve for 2 seconds before it starts again.
constexpr runtime::THundredths RecordedTick{4};
constexpr runtime::THundredths RecordedPause = std::chrono::seconds{2};

// Where only the curve's refusals and fields are wanted.
struct TNoCanvas {
    void MoveTo(int32_t, int32_t) {}
    void LineTo(int32_t, int32_t) {}
    void FillRect(const runtime::TRect&) {}
};

// Draws on Canvas what Drawing drew, up to its segments shown, each in
// SetColour's colour of its place along the curve where it is coloured.
template <class TCanvasT, class TSetColour>
void DrawAgain(TCanvasT& Canvas, const TDrawing& Drawing, TSetColour&& SetColour)
{
    curve::THilbertCurve<TCanvasT> Curve(Canvas);
    Fit(Curve, Drawing);
    const int64_t Shown = Drawing.Shown;
    if (Drawing.Coloured)
        Curve.DrawSegments(0, Shown, curve::MapColours, SetColour);
    else
        Curve.DrawSegments(0, Shown);
}

// A picture of Size as a fresh drawing area of Look shows it: its colours,
// and its captions on the background, or on nothing where Transparent.
std::shared_ptr<toolkit::TIndexedPicture> FreshPicture(const TLook& Look, QSize Size,
                                                       const std::vector<uint32_t>& Inks = {}, bool Transparent = false)
{
    const uint32_t Background = Look.Background & (Transparent ? 0x00ffffffu : 0xffffffffu);
    auto Picture = std::make_shared<toolkit::TIndexedPicture>(Size.width(), Size.height(), Background, Look.Pen);
    // The inks before the captions: where the palette fills, a caption's
    // smoothed edge takes the nearest colour, never a segment.
    for (const uint32_t Ink : Inks)
        Picture->Ink(Ink);
    Picture->Put(Transparent ? Look.CaptionsOnNothing : Look.Captions, Look.CaptionsAt);
    return Picture;
}

// The inks of a coloured drawing on Picture, by their place in the map.
std::vector<uint8_t> InksOn(toolkit::TIndexedPicture& Picture, const std::vector<uint32_t>& Map)
{
    std::vector<uint8_t> Inks;
    Inks.reserve(Map.size());
    for (const uint32_t Colour : Map)
        Inks.push_back(Picture.Ink(Colour));
    return Inks;
}

// The play of Drawing as a recorded picture lasting Duration; what shows
// before any drawing, a single frame.
toolkit::TAnimation Animation(const TLook& Look, const TDrawing& Drawing, runtime::THundredths Duration)
{
    toolkit::TAnimation Play;
    const std::vector<uint32_t> Map = Drawing.Coloured ? curve::ColourMap(Look.Background) : std::vector<uint32_t>();
    Play.Picture = FreshPicture(Look, QSize(Drawing.Width, Drawing.Height), Map);
    auto Curve = std::make_shared<curve::THilbertCurve<toolkit::TIndexCanvas>>(Play.Picture->Canvas);
    Fit(*Curve, Drawing);
    // The frames after the first change about the curve's square, in the
    // picture, as far as the play goes.
    const int64_t Side = Curve->Order >= 1 ? ((int64_t{1} << Curve->Order) - 1) * Curve->Step + 1 : 0;
    const double Share
        = Curve->Segments() > 0 ? static_cast<double>(Drawing.Shown) / static_cast<double>(Curve->Segments()) : 0;
    Play.Reach = static_cast<int64_t>(static_cast<double>(std::min<int64_t>(Side, Drawing.Width))
                                      * static_cast<double>(std::min<int64_t>(Side, Drawing.Height)) * Share);
    const std::vector<curve::TFrame> Frames = curve::PlayFrames(Drawing.Shown, Duration, RecordedTick, RecordedPause);
    std::vector<int64_t> Segments;
    for (const curve::TFrame& Frame : Frames) {
        Play.Delays.push_back(Frame.Delay);
        Segments.push_back(Frame.Segments);
    }
    // The picture keeps the canvas the curve draws on.
    Play.DrawFrame = [Curve, Picture = Play.Picture, Segments = std::move(Segments),
                      Inks = InksOn(*Play.Picture, Map)](size_t Frame) {
        if (Inks.empty())
            Curve->DrawSegments(Segments[Frame - 1], Segments[Frame]);
        else
            Curve->DrawSegments(Segments[Frame - 1], Segments[Frame], curve::MapColours,
                                curve::PenFromMap(Picture->Canvas, Inks));
    };
    return Play;
}

// The play's whole length at the window's pace, as a recorded play counts it.
runtime::THundredths PaceOf(int32_t Order)
{
    return std::chrono::duration_cast<runtime::THundredths>(curve::PlayDuration(Order));
}

}  // namespace

runtime::THundredths WatchedDuration(const TDrawing& Drawing)
{
    TNoCanvas None;
    curve::THilbertCurve<TNoCanvas> Curve(None);
    Fit(Curve, Drawing);
    const int64_t Whole = PaceOf(Curve.Order).count();
    const int64_t All = Curve.Segments();
    const int64_t Duration = All > 0 && Drawing.Shown < All ? Whole * Drawing.Shown / All : Whole;
    return runtime::THundredths{static_cast<int32_t>(std::max<int64_t>(Duration, 1))};
}

void AddDrawing(toolkit::TPictureSource& Source, const TLook& Look, const TDrawing& Drawing)
{
    Source.Size = QSize(Drawing.Width, Drawing.Height);
    Source.Vector = {Look.Background, Look.Pen, 1, [Drawing, Background = Look.Background](toolkit::TSvgCanvas& Svg) {
                         const std::vector<uint32_t> Map = curve::ColourMap(Background);
                         DrawAgain(Svg, Drawing, [&](int32_t Entry) { Svg.SetPen(Map[static_cast<size_t>(Entry)]); });
                     }};
    Source.Play = [Look, Drawing] { return Animation(Look, Drawing, WatchedDuration(Drawing)); };
}

void WriteDrawing(const TLook& Look, QSize Size, const std::string& OrderText, const std::filesystem::path& Path,
                  const TDrawOptions& Options)
{
    toolkit::TPictureSource Source;
    Source.Size = Size;
    Source.Progress = Options.Progress;
    const std::vector<uint32_t> Map = Options.Gradient ? curve::ColourMap(Look.Background) : std::vector<uint32_t>();
    // The click's refusals first, on no canvas at all; then the pen's.
    TNoCanvas None;
    curve::THilbertCurve<TNoCanvas> Check(None);
    TDrawing Drawing{Size.width(), Size.height(), OrderText, INT64_MAX, Options.Gradient, Options.Fill};
    const auto Checked = [&] {
        Fit(Check, Drawing);
        if (Check.Order >= 1 && Options.PenWidth > Check.LargestPenWidth())
            throw runtime::Exception(
                QCoreApplication::translate("Drawing",
                                            "A pen %1 pixels wide makes neighbouring lines touch at order %2 on a "
                                            "width of %3; the widest for them is %4")
                    .arg(Options.PenWidth)
                    .arg(Check.Order)
                    .arg(Size.width())
                    .arg(Check.LargestPenWidth())
                    .toStdString());
    };
    Source.Pixels = [&] {
        Checked();
        std::shared_ptr<toolkit::TIndexedPicture> Picture = FreshPicture(Look, Size, Map, Options.Transparent);
        const std::vector<uint8_t> Inks = InksOn(*Picture, Map);
        const auto SetInk = curve::PenFromMap(Picture->Canvas, Inks);
        if (Options.PenWidth > 1) {
            toolkit::TWidePen<toolkit::TIndexCanvas> Wide(Picture->Canvas, Options.PenWidth);
            DrawAgain(Wide, Drawing, SetInk);
        } else {
            DrawAgain(Picture->Canvas, Drawing, SetInk);
        }
        toolkit::TPngPicture Rows = Picture->Rows();
        Rows.Owner = Picture;
        return Rows;
    };
    Source.Vector = {Look.Background & (Options.Transparent ? 0x00ffffffu : 0xffffffffu), Look.Pen, Options.PenWidth,
                     [&](toolkit::TSvgCanvas& Svg) {
                         Checked();
                         DrawAgain(Svg, Drawing, [&](int32_t Entry) { Svg.SetPen(Map[static_cast<size_t>(Entry)]); });
                     }};
    Source.Play = [&] {
        Checked();
        Drawing.Shown = Check.Segments();
        return Animation(Look, Drawing, Options.Duration.value_or(PaceOf(Check.Order)));
    };
    toolkit::SavePicture(Source, Path);
}

}  // namespace drawing
