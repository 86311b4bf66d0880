// SPDX-License-Identifier: MIT
#include "maps/Overlay.h"

#include "curve/Cells.h"
#include "curve/ColourMap.h"
#include "maps/Addresses.h"
#include "toolkit/pictures/IndexedPicture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <optional>

namespace maps {
namespace {

// A run of a region's cells as squares of the curve: each aligned run of
// 4^k points fills an aligned square of 2^k cells, in every layout.
struct TSquare {
    int64_t Column = 0, Row = 0, Side = 0;  // in cells
};

std::vector<TSquare> SquaresOf(TSpan Cells, const TCells& Map)
{
    std::vector<TSquare> Squares;
    const uint64_t End = uint64_t{1} << (2 * Map.Order);
    Cells.Last = std::min(Cells.Last, End - 1);
    for (uint64_t First = Cells.First; First <= Cells.Last;) {
        int32_t Level = 0;
        while (Level < Map.Order && First % (uint64_t{4} << (2 * Level)) == 0
               && First + (uint64_t{4} << (2 * Level)) - 1 <= Cells.Last)
            ++Level;
        const int64_t Side = int64_t{1} << Level;
        const curve::TCell Cell = curve::CellOf(First, Map.Order, Map.Layout);
        Squares.push_back({Cell.Column & ~(Side - 1), Cell.Row & ~(Side - 1), Side});
        First += uint64_t{1} << (2 * Level);
    }
    return Squares;
}

uint32_t Mixed(uint32_t Under, uint32_t Over, double Opacity)
{
    uint32_t Out = 0xff000000u;
    for (const int32_t Shift : {0, 8, 16}) {
        const double A = Under >> Shift & 0xff, B = Over >> Shift & 0xff;
        Out |= static_cast<uint32_t>(std::lround(A + (B - A) * Opacity)) << Shift;
    }
    return Out;
}

QString RegionText(const TLabel& Label, const TCells& Map)
{
    if (Map.Kind == TKind::Ipv4)
        return QString::fromStdString(
            Ipv4BlockText(static_cast<uint32_t>(Label.Span.First),
                          32 - static_cast<int32_t>(std::bit_width(Label.Span.Last - Label.Span.First))));
    return QStringLiteral("0x%1-0x%2").arg(Label.Span.First, 0, 16).arg(Label.Span.Last, 0, 16);
}

// The fonts of labels at each size from LeastLabel to LargestLabel pixels
// high, and of the smaller lines under them, with their metrics: made once
// for all the labels of a map.
class TLabelFonts {
public:
    explicit TLabelFonts(const QFont& Base) : Base_(Base) {}

    // What a label takes at Pixels high, with its halo.
    QSize Size(const TLabel& Label, int32_t Pixels) const
    {
        const TSize& At = Of(Pixels);
        const bool Under = !Label.Under.isEmpty();
        return {std::max(At.Big.horizontalAdvance(Label.Text), Under ? At.Little.horizontalAdvance(Label.Under) : 0)
                    + 2,
                At.Big.height() + (Under ? At.Little.height() : 0) + 2};
    }

    // Draws the label at Pixels high, in white, in Rect of Painter's picture.
    void Draw(QPainter& Painter, const TLabel& Label, int32_t Pixels, const QRect& Rect) const
    {
        const TSize& At = Of(Pixels);
        Painter.setFont(At.Font);
        Painter.drawText(QRect(Rect.x() + 1, Rect.y() + 1, Rect.width() - 2, At.Big.height()),
                         Qt::AlignHCenter | Qt::AlignTop, Label.Text);
        if (!Label.Under.isEmpty()) {
            Painter.setFont(At.Small);
            Painter.drawText(QRect(Rect.x() + 1, Rect.y() + 1 + At.Big.height(), Rect.width() - 2, At.Little.height()),
                             Qt::AlignHCenter | Qt::AlignTop, Label.Under);
        }
    }

private:
    struct TSize {
        QFont Font, Small;
        QFontMetrics Big, Little;
    };
    // Made as first asked for: a font's every size costs its loading.
    const TSize& Of(int32_t Pixels) const
    {
        std::optional<TSize>& At = Sizes_[static_cast<size_t>(Pixels - LeastLabel)];
        if (!At) {
            QFont Font(Base_);
            Font.setPixelSize(Pixels);
            Font.setStyleStrategy(QFont::NoAntialias);
            QFont Small(Font);
            Small.setPixelSize(std::max(LeastLabel, Pixels * 2 / 3));
            At.emplace(TSize{Font, Small, QFontMetrics(Font, &Device_), QFontMetrics(Small, &Device_)});
        }
        return *At;
    }

    QFont Base_;
    // Measured as a picture's painter draws, at its resolution.
    QImage Device_{1, 1, QImage::Format_ARGB32};
    mutable std::array<std::optional<TSize>, LargestLabel - LeastLabel + 1> Sizes_;
};

}  // namespace

TLabelPlaces PlaceLabels(const TCells& Map, const TRegions& Regions, int32_t CellPixels, const QFont& Font)
{
    TLabelPlaces Places;
    if (Regions.Labels.empty())
        return Places;
    const TLabelFonts Fonts(Font);
    // The larger regions first, as they are the frame of the smaller.
    std::vector<size_t> Order(Regions.Labels.size());
    std::iota(Order.begin(), Order.end(), size_t{0});
    std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) {
        const TSpan& SA = Regions.Labels[A].Span;
        const TSpan& SB = Regions.Labels[B].Span;
        return SA.Last - SA.First > SB.Last - SB.First;
    });
    struct TPlace {
        size_t Label;
        int32_t Pixels;
        QRect Rect;
    };
    std::vector<TPlace> Taken;
    std::vector<bool> Shown(Regions.Labels.size());
    for (const size_t K : Order) {
        const TLabel& Label = Regions.Labels[K];
        std::vector<TSquare> Squares = SquaresOf(CellsOf(Label.Span, Map), Map);
        std::stable_sort(Squares.begin(), Squares.end(),
                         [](const TSquare& A, const TSquare& B) { return A.Side > B.Side; });
        for (const TSquare& Square : Squares) {
            const int64_t Side = Square.Side * CellPixels;
            if (Side < LeastLabel + 2)
                break;
            for (auto Pixels = static_cast<int32_t>(std::clamp<int64_t>(Side / 6, LeastLabel, LargestLabel));
                 Pixels >= LeastLabel && !Shown[K]; --Pixels) {
                const QSize Size = Fonts.Size(Label, Pixels);
                if (Size.width() + 2 > Side || Size.height() + 2 > Side)
                    continue;
                const QRect Rect(static_cast<int>(Square.Column * CellPixels + (Side - Size.width()) / 2),
                                 static_cast<int>(Square.Row * CellPixels + (Side - Size.height()) / 2), Size.width(),
                                 Size.height());
                // Smaller, it may clear what is in its way.
                if (std::any_of(Taken.begin(), Taken.end(), [&](const TPlace& P) { return P.Rect.intersects(Rect); }))
                    continue;
                Taken.push_back({K, Pixels, Rect});
                Shown[K] = true;
            }
            if (Shown[K])
                break;
        }
    }
    for (size_t K = 0; K < Regions.Labels.size(); ++K)
        if (!Shown[K])
            Places.LeftOut << QStringLiteral("%1 (%2)").arg(Regions.Labels[K].Text, RegionText(Regions.Labels[K], Map));
    if (Taken.empty())
        return Places;
    // All of them drawn by one painter, one below the other, then each
    // made a mask of its text and a halo a pixel wide about it.
    int Width = 0, Height = 0;
    for (const TPlace& Place : Taken) {
        Width = std::max(Width, Place.Rect.width());
        Height += Place.Rect.height();
    }
    // A byte a pixel: the text's coverage alone, a quarter of the pixels'
    // bytes to paint and read.
    QImage Sheet(Width, Height, QImage::Format_Alpha8);
    Sheet.fill(0);
    {
        QPainter Painter(&Sheet);
        Painter.setPen(Qt::white);
        int Y = 0;
        for (const TPlace& Place : Taken) {
            Fonts.Draw(Painter, Regions.Labels[Place.Label], Place.Pixels,
                       QRect(0, Y, Place.Rect.width(), Place.Rect.height()));
            Y += Place.Rect.height();
        }
    }
    int Top = 0;
    std::vector<uint8_t> Wide;
    for (const TPlace& Place : Taken) {
        TPlacedLabel Placed;
        Placed.X = Place.Rect.x();
        Placed.Y = Place.Rect.y();
        Placed.Width = Place.Rect.width();
        Placed.Height = Place.Rect.height();
        const auto W = static_cast<size_t>(Placed.Width), H = static_cast<size_t>(Placed.Height);
        // The text's pixels; the halo is the text widened a pixel each
        // way, across and then down.
        std::vector<uint8_t>& Mask = Placed.Mask;
        Mask.assign(W * H, 0);
        Wide.assign(W * H, 0);
        for (size_t Y = 0; Y < H; ++Y) {
            const uchar* const Row = Sheet.constScanLine(Top + static_cast<int>(Y));
            uint8_t* const Text = Mask.data() + Y * W;
            for (size_t X = 0; X < W; ++X)
                Text[X] = Row[X] != 0 ? 1 : 0;
            uint8_t* const Across = Wide.data() + Y * W;
            for (size_t X = 0; X < W; ++X)
                Across[X] = static_cast<uint8_t>(Text[X] | (X > 0 ? Text[X - 1] : 0) | (X + 1 < W ? Text[X + 1] : 0));
        }
        for (size_t Y = 0; Y < H; ++Y) {
            const uint8_t* const Above = Wide.data() + (Y > 0 ? Y - 1 : Y) * W;
            const uint8_t* const Same = Wide.data() + Y * W;
            const uint8_t* const Below = Wide.data() + (Y + 1 < H ? Y + 1 : Y) * W;
            uint8_t* const Text = Mask.data() + Y * W;
            // 2 the text, 1 the halo, 0 neither.
            for (size_t X = 0; X < W; ++X)
                Text[X] = static_cast<uint8_t>(Text[X] != 0 ? 2 : (Above[X] | Same[X] | Below[X]));
        }
        Top += Placed.Height;
        Places.Placed.push_back(std::move(Placed));
    }
    return Places;
}

TOverlay::TOverlay(const TCells& Map, const TRegions& Regions, TLabelPlaces Places, int32_t CellPixels,
                   toolkit::TIndexedPicture& Picture, const std::vector<std::pair<uint8_t, uint32_t>>& CellInks,
                   uint32_t Text, uint32_t Halo)
    : Rows_(static_cast<size_t>((int64_t{1} << Map.Order) * CellPixels)), Places_(std::move(Places))
{
    // The outlines' and the labels' inks first: past 256 colours a blend
    // takes the nearest, and these must be what they are.
    const uint8_t Black = Picture.Ink(0xff000000u), White = Picture.Ink(0xffffffffu);
    if (!Places_.Placed.empty()) {
        TextInk_ = Picture.Ink(Text);
        HaloInk_ = Picture.Ink(Halo);
    }
    // The colour of each ink a square's pixel may have, as they are added.
    std::vector<std::pair<uint8_t, uint32_t>> Colours = CellInks;
    const auto Identity = [] {
        TTable Table;
        std::iota(Table.begin(), Table.end(), uint8_t{0});
        return Table;
    };
    for (const TShade& Shade : Regions.Shades) {
        TTable Table = Identity();
        const double Opacity = static_cast<double>(ClearAlpha - Shade.Alpha) / ClearAlpha;
        const size_t Known = Colours.size();
        for (size_t K = 0; K < Known; ++K) {
            const uint32_t Colour = Mixed(Colours[K].second, Shade.Colour | 0xff000000u, Opacity);
            const uint8_t Ink = Picture.Ink(Colour);
            Table[Colours[K].first] = Ink;
            Colours.emplace_back(Ink, Colour);
        }
        Tables_.push_back(Table);
        for (const TSquare& Square : SquaresOf(CellsOf(Shade.Span, Map), Map))
            AddRuns(Square.Column * CellPixels, Square.Row * CellPixels, Square.Side * CellPixels,
                    Square.Side * CellPixels, static_cast<uint32_t>(Tables_.size() - 1));
    }
    // Outlines in black or white, whichever stands out more from the pixel
    // they lie on: at least 4.5:1 from any colour.
    if (!Regions.Labels.empty()) {
        TTable Table = Identity();
        for (const auto& [Ink, Colour] : Colours)
            Table[Ink] = curve::Contrast(Colour, 0xff000000u) >= curve::Contrast(Colour, 0xffffffffu) ? Black : White;
        Tables_.push_back(Table);
        const auto Outline = static_cast<uint32_t>(Tables_.size() - 1);
        const int64_t Side = int64_t{1} << Map.Order;
        const int64_t Last = CellPixels - 1;
        for (const TLabel& Label : Regions.Labels) {
            const TSpan Cells = CellsOf(Label.Span, Map);
            const std::vector<TSquare> Squares = SquaresOf(Cells, Map);
            // One square, as a block of addresses is: nothing beside it is in it.
            const bool Alone = Squares.size() == 1;
            const auto Inside = [&](int64_t Column, int64_t Row) {
                if (Alone || Column < 0 || Row < 0 || Column >= Side || Row >= Side)
                    return false;
                const uint64_t Index = curve::IndexOf({Column, Row}, Map.Order, Map.Layout);
                return Index >= Cells.First && Index <= Cells.Last;
            };
            for (const TSquare& Square : Squares)
                for (int64_t K = 0; K < Square.Side; ++K) {
                    const int64_t Column = Square.Column + K, Row = Square.Row + K;
                    const int64_t Left = Square.Column, Right = Square.Column + Square.Side - 1;
                    const int64_t Top = Square.Row, Bottom = Square.Row + Square.Side - 1;
                    if (!Inside(Column, Top - 1))
                        AddRuns(Column * CellPixels, Top * CellPixels, CellPixels, 1, Outline);
                    if (!Inside(Column, Bottom + 1))
                        AddRuns(Column * CellPixels, Bottom * CellPixels + Last, CellPixels, 1, Outline);
                    if (!Inside(Left - 1, Row))
                        AddRuns(Left * CellPixels, Row * CellPixels, 1, CellPixels, Outline);
                    if (!Inside(Right + 1, Row))
                        AddRuns(Right * CellPixels + Last, Row * CellPixels, 1, CellPixels, Outline);
                }
        }
    }
}

void TOverlay::AddRuns(int64_t X, int64_t Y, int64_t Width, int64_t Height, uint32_t Table)
{
    for (int64_t Row = Y; Row < Y + Height; ++Row) {
        std::vector<TRun>& Runs = Rows_[static_cast<size_t>(Row)];
        // A run that goes on the last one, as an outline's top does.
        if (!Runs.empty() && Runs.back().Table == Table && Runs.back().X + Runs.back().Length == X)
            Runs.back().Length += static_cast<int32_t>(Width);
        else
            Runs.push_back({static_cast<int32_t>(X), static_cast<int32_t>(Width), Table});
    }
}

void TOverlay::Lay(int32_t First, int32_t End, uint8_t* Into, size_t Stride) const
{
    End = std::min(End, static_cast<int32_t>(Rows_.size()));
    for (int32_t Y = First; Y < End; ++Y) {
        uint8_t* const Row = Into + static_cast<size_t>(Y - First) * Stride;
        for (const TRun& Run : Rows_[static_cast<size_t>(Y)]) {
            const TTable& Table = Tables_[Run.Table];
            for (int32_t X = Run.X; X < Run.X + Run.Length; ++X)
                Row[X] = Table[Row[X]];
        }
    }
    for (const TPlacedLabel& Label : Places_.Placed) {
        const int32_t From = std::max(First, Label.Y), To = std::min(End, Label.Y + Label.Height);
        for (int32_t Y = From; Y < To; ++Y) {
            uint8_t* const Row = Into + static_cast<size_t>(Y - First) * Stride + Label.X;
            const uint8_t* const Mask = Label.Mask.data() + static_cast<size_t>(Y - Label.Y) * Label.Width;
            for (int32_t X = 0; X < Label.Width; ++X)
                if (Mask[X] != 0)
                    Row[X] = Mask[X] == 2 ? TextInk_ : HaloInk_;
        }
    }
}

}  // namespace maps
