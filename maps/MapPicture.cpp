// SPDX-License-Identifier: MIT
#include "maps/MapPicture.h"

#include "curve/Cells.h"
#include "curve/ColourMap.h"
#include "maps/Overlay.h"
#include "maps/Quick.h"
#include "toolkit/pictures/IndexedPicture.h"
#include "toolkit/pictures/PictureFile.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace maps {
namespace {

struct TText {
    Q_DECLARE_TR_FUNCTIONS(Map)
};

// From the Okabe and Ito palette, told apart with every common colour-vision
// deficiency; on a light background its lighter colours are darkened to
// stand out 3:1, and on a dark one the zero bytes are white, not black.
constexpr std::array<uint32_t, ByteClasses> OnLight{0xff000000, 0xffb04b00, 0xff0072b2, 0xffa0507f, 0xff007a5a};
constexpr std::array<uint32_t, ByteClasses> OnDark{0xffffffff, 0xffd55e00, 0xff56b4e9, 0xffcc79a7, 0xff009e73};

const char* const ClassNames[ByteClasses] = {
    QT_TRANSLATE_NOOP("Map", "zero bytes"),     QT_TRANSLATE_NOOP("Map", "0xFF bytes"),
    QT_TRANSLATE_NOOP("Map", "printable text"), QT_TRANSLATE_NOOP("Map", "whitespace and control"),
    QT_TRANSLATE_NOOP("Map", "other bytes"),
};

QString Count(uint64_t N) { return QLocale().toString(static_cast<qulonglong>(N)); }

QString Value(double V) { return QLocale().toString(V, 'g', 6); }

QString Title(TKind Kind)
{
    switch (Kind) {
    case TKind::Bytes: return TText::tr("Bytes");
    case TKind::Entropy: return TText::tr("Entropy");
    case TKind::Ipv4: return TText::tr("IPv4 addresses");
    case TKind::Numbers: return TText::tr("Numbers");
    }
    return {};
}

// "14,564,872 bytes": what was read; of a file that grew as it was read,
// "the first 14,564,872 bytes".
QString UnitsRead(const TCells& Map)
{
    if (Map.Grew)
        switch (Map.Kind) {
        case TKind::Bytes:
        case TKind::Entropy: return TText::tr("the first %1 bytes").arg(Count(Map.Units));
        case TKind::Ipv4: return TText::tr("the first %1 addresses").arg(Count(Map.Units));
        case TKind::Numbers: return TText::tr("the first %1 values").arg(Count(Map.Units));
        }
    switch (Map.Kind) {
    case TKind::Bytes:
    case TKind::Entropy: return Map.Units == 1 ? TText::tr("1 byte") : TText::tr("%1 bytes").arg(Count(Map.Units));
    case TKind::Ipv4: return Map.Units == 1 ? TText::tr("1 address") : TText::tr("%1 addresses").arg(Count(Map.Units));
    case TKind::Numbers: return Map.Units == 1 ? TText::tr("1 value") : TText::tr("%1 values").arg(Count(Map.Units));
    }
    return {};
}

// "order 12, 868 bytes a cell": what a cell holds.
QString CellsHold(const TCells& Map)
{
    switch (Map.Kind) {
    case TKind::Bytes:
    case TKind::Entropy:
        return Map.PerCell == 1 ? TText::tr("order %1, 1 byte a cell").arg(Map.Order)
                                : TText::tr("order %1, %2 bytes a cell").arg(Map.Order).arg(Count(Map.PerCell));
    case TKind::Ipv4: return TText::tr("order %1, a /%2 a cell").arg(Map.Order).arg(2 * Map.Order);
    case TKind::Numbers:
        return Map.PerCell == 1 ? TText::tr("order %1, 1 value a cell").arg(Map.Order)
                                : TText::tr("order %1, %2 values a cell").arg(Map.Order).arg(Count(Map.PerCell));
    }
    return {};
}

// "layout: classic": how the cells lie along the curve, by the names the
// command line gives the layouts.
QString LayoutWords(curve::TLayout Layout)
{
    switch (Layout) {
    case curve::TLayout::Window: return TText::tr("layout: window");
    case curve::TLayout::Classic: return TText::tr("layout: classic");
    case curve::TLayout::Transposed: return TText::tr("layout: transposed");
    case curve::TLayout::ZOrder: return TText::tr("layout: z-order");
    }
    return {};
}

// The scale's ends, the high first, as the legend labels them.
std::pair<QString, QString> Ends(const TCells& Map)
{
    switch (Map.Kind) {
    case TKind::Entropy: return {TText::tr("8 bits a byte"), TText::tr("0 bits a byte")};
    case TKind::Ipv4:
        return {Map.High > 1 ? TText::tr("%1 addresses a block").arg(Count(static_cast<uint64_t>(Map.High)))
                             : TText::tr("1 address a block"),
                TText::tr("1 address a block")};
    default: return {Value(Map.High), Value(Map.Low)};
    }
}

// The smoothed edges of the legend's text, in a few shades between its
// ground and the text's colour, every other colour kept: a byte map then
// has at most 16 colours, and is written four bits a pixel.
constexpr int32_t TextShades = 8;

void InFewShades(QImage& Image, QRgb Ground, QRgb Text, const TMapColours& Colours)
{
    std::vector<QRgb> Kept{Ground, Text};
    for (const uint32_t Colour : Colours.Classes)
        Kept.push_back(Colour | 0xff000000u);
    for (const uint32_t Colour : Colours.Scale)
        Kept.push_back(Colour | 0xff000000u);
    std::sort(Kept.begin(), Kept.end());
    // The share of the text in a pixel, read from the channel in which
    // the two differ the most.
    int32_t Shift = 0;
    int32_t Span = 0;
    for (const int32_t Channel : {0, 8, 16, 24}) {
        const int32_t Difference
            = static_cast<int32_t>(Text >> Channel & 255) - static_cast<int32_t>(Ground >> Channel & 255);
        if (std::abs(Difference) > std::abs(Span)) {
            Span = Difference;
            Shift = Channel;
        }
    }
    if (Span == 0)
        return;
    const auto Between = [&](int32_t Shade) {
        QRgb Colour = 0;
        for (const int32_t Channel : {0, 8, 16, 24}) {
            const auto From = static_cast<int32_t>(Ground >> Channel & 255);
            const auto To = static_cast<int32_t>(Text >> Channel & 255);
            const auto Mixed
                = static_cast<uint32_t>(From + std::lround(static_cast<double>(To - From) * Shade / TextShades));
            Colour |= Mixed << Channel;
        }
        return Colour;
    };
    std::array<QRgb, TextShades + 1> Shades{};
    for (size_t Shade = 0; Shade < Shades.size(); ++Shade)
        Shades[Shade] = Between(static_cast<int32_t>(Shade));
    for (int32_t Y = 0; Y < Image.height(); ++Y) {
        auto* const Row = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int32_t X = 0; X < Image.width(); ++X) {
            const QRgb Pixel = Row[X];
            if (Pixel == Ground || std::binary_search(Kept.begin(), Kept.end(), Pixel))
                continue;
            const int32_t Part
                = static_cast<int32_t>(Pixel >> Shift & 255) - static_cast<int32_t>(Ground >> Shift & 255);
            const auto Shade
                = std::clamp<long>(std::lround(static_cast<double>(Part) * TextShades / Span), 0, TextShades);
            Row[X] = Shades[static_cast<size_t>(Shade)];
        }
    }
}

// The legend on its own picture, at most Room pixels wide.
QImage Legend(const TCells& Map, const TMapLook& Look, const TMapColours& Colours, int32_t Room,
              const QStringList& LeftOut = {})
{
    // Measured as the picture's painter will draw, at its resolution.
    const QImage Device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetrics Metrics(Look.Font, &Device);
    const int Line = Metrics.height();
    const int Swatch = Metrics.ascent();
    const int Gap = Line / 2;
    QStringList Texts{Title(Map.Kind), Look.Name, UnitsRead(Map), CellsHold(Map), LayoutWords(Map.Layout)};
    int Height = Line * static_cast<int>(Texts.size()) + Gap;
    const bool Classes = Map.Kind == TKind::Bytes;
    const int Bar = ScaleLevels * 2;  // the scale's height, two pixels a level
    if (Classes) {
        Height += ByteClasses * Line;
    } else {
        Height += Bar + Line;
    }
    // The labels that did not fit their regions, listed below.
    QStringList Listed;
    if (!LeftOut.isEmpty())
        Listed << TText::tr("Labels not shown in place:") << LeftOut;
    Height += static_cast<int>(Listed.size()) * Line + (Listed.isEmpty() ? 0 : Gap);
    int Width = 0;
    for (const QString& T : Texts + Listed)
        Width = std::max(Width, Metrics.horizontalAdvance(T));
    if (Classes)
        for (const char* Name : ClassNames)
            Width = std::max(Width, Swatch + Gap + Metrics.horizontalAdvance(TText::tr(Name)));
    else {
        const auto [High, Low] = Ends(Map);
        Width = std::max(
            {Width, Swatch + Gap + Metrics.horizontalAdvance(High), Swatch + Gap + Metrics.horizontalAdvance(Low)});
    }
    // A character's slack: eliding measures a text to the fraction of a pixel.
    Width = std::min(Width + Metrics.averageCharWidth(), Room);
    QImage Image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Look.Transparent ? QColor(Qt::transparent) : QColor::fromRgba(Look.Background));
    QPainter Painter(&Image);
    Painter.setFont(Look.Font);
    Painter.setPen(QColor::fromRgba(Look.Text | 0xff000000u));
    const auto Text = [&](int X, int Y, const QString& T) {
        Painter.drawText(X, Y + Metrics.ascent(), Metrics.elidedText(T, Qt::ElideMiddle, Width - X));
    };
    int Y = 0;
    for (const QString& T : Texts) {
        Text(0, Y, T);
        Y += Line;
    }
    Y += Gap;
    if (Classes) {
        for (int32_t K = 0; K < ByteClasses; ++K) {
            Painter.fillRect(0, Y + (Line - Swatch) / 2, Swatch, Swatch,
                             QColor::fromRgb(Colours.Classes[static_cast<size_t>(K)]));
            Text(Swatch + Gap, Y, TText::tr(ClassNames[K]));
            Y += Line;
        }
    } else {
        const auto [High, Low] = Ends(Map);
        const int Top = Y + Line / 2;
        for (int32_t Level = 0; Level < ScaleLevels; ++Level)
            Painter.fillRect(0, Top + (ScaleLevels - 1 - Level) * 2, Swatch, 2,
                             QColor::fromRgb(Colours.Scale[static_cast<size_t>(Level)]));
        Text(Swatch + Gap, Y, High);
        Text(Swatch + Gap, Top + Bar - Line / 2, Low);
        Y = Top + Bar + Line / 2;
    }
    Y += Gap;
    for (const QString& T : Listed) {
        Text(0, Y, T);
        Y += Line;
    }
    Painter.end();
    InFewShades(Image, Look.Transparent ? 0u : Look.Background | 0xff000000u, Look.Text | 0xff000000u, Colours);
    return Image;
}

// The room on either side of the legend: a line of its text.
int32_t LegendMargin(const TMapLook& Look)
{
    const QImage Device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return QFontMetrics(Look.Font, &Device).height();
}

// A map's picture but for its cells: its size, its palette with the shades'
// inks, and the legend beside the square; the whole picture, or where
// Whole is false only the part right of the square.
struct TLayout {
    TLayout(const TCells& Map, const TMapLook& Look, int32_t CellPixels, bool Whole);

    // Row Y of the square, in the cells' inks.
    void CellRow(const TCells& Map, int32_t Y, uint8_t* Into) const;
    // Its rows First up to End, as far as the square goes, from Into,
    // Stride apart, Depth bits a pixel (8, or 4 where the inks are 16).
    void CellRows(const TCells& Map, int32_t First, int32_t End, uint8_t* Into, size_t Stride, int32_t Depth) const;
    // The same a block of 16 x 16 cells at a time, a pixel Bits bits.
    template <int32_t Bits>
    void CellBlocks(const TCells& Map, int32_t First, int32_t End, uint8_t* Into, size_t Stride) const;

    int32_t CellPixels;
    int32_t Square;
    std::unique_ptr<TOverlay> Overlay;  // where the map has regions
    int32_t Width;
    int32_t Height;
    std::shared_ptr<toolkit::TIndexedPicture> Picture;
    std::array<uint8_t, 1 + ScaleLevels> Inks{};  // by shade; 0, the background's, for shade 0
};

TLayout::TLayout(const TCells& Map, const TMapLook& Look, int32_t Pixels, bool Whole) : CellPixels(Pixels)
{
    const TMapColours Colours = ColoursOn(Look.Background);
    Square = static_cast<int32_t>((int64_t{1} << Map.Order) * CellPixels);
    const int32_t Margin = LegendMargin(Look);
    const bool Regions = Look.Regions && !Look.Regions->Empty();
    TLabelPlaces Places = Regions ? PlaceLabels(Map, *Look.Regions, CellPixels, Look.Font) : TLabelPlaces{};
    const QImage Key = Legend(Map, Look, Colours, LegendRoom - 2 * Margin, Places.LeftOut);
    // The legend with a margin on either side.
    Width = Square + Margin + Key.width() + Margin;
    Height = std::max(Square, Key.height());
    const uint32_t Background = Look.Background & (Look.Transparent ? 0x00ffffffu : 0xffffffffu);
    const int32_t Left = Whole ? 0 : Square;
    Picture = std::make_shared<toolkit::TIndexedPicture>(Width - Left, Height, Background, Look.Text);
    if (Map.Kind == TKind::Bytes)
        for (size_t K = 0; K < ByteClasses; ++K)
            Inks[1 + K] = Picture->Ink(Colours.Classes[K]);
    else
        for (size_t K = 0; K < ScaleLevels; ++K)
            Inks[1 + K] = Picture->Ink(Colours.Scale[K]);
    Picture->Put(Key, QPoint(Square + Margin - Left, 0));
    if (Regions) {
        std::vector<std::pair<uint8_t, uint32_t>> CellInks{{Inks[0], Look.Background | 0xff000000u}};
        for (size_t K = 1; K < Inks.size(); ++K)
            if (Map.Kind != TKind::Bytes || K <= ByteClasses)
                CellInks.emplace_back(Inks[K], Map.Kind == TKind::Bytes ? Colours.Classes[K - 1] | 0xff000000u
                                                                        : Colours.Scale[K - 1] | 0xff000000u);
        Overlay = std::make_unique<TOverlay>(Map, *Look.Regions, std::move(Places), CellPixels, *Picture, CellInks,
                                             Look.Text | 0xff000000u, Look.Background | 0xff000000u);
    }
}

void TLayout::CellRow(const TCells& Map, int32_t Y, uint8_t* Into) const
{
    // Copies the stores to the row cannot change, kept in registers.
    const uint8_t* const Shades = Map.Shades.data();
    const std::array<uint8_t, 1 + ScaleLevels> Ink = Inks;
    const int64_t Row = Y / CellPixels;
    if (CellPixels == 1) {
        curve::EachPointOfRow(Row, Map.Order, Map.Layout, [Shades, &Ink, Into](uint64_t Column, uint64_t Point) {
            Into[Column] = Ink[Shades[Point]];
        });
        return;
    }
    const auto Pixels = static_cast<size_t>(CellPixels);
    curve::EachPointOfRow(Row, Map.Order, Map.Layout, [&](uint64_t Column, uint64_t Point) {
        std::memset(Into + Column * Pixels, Ink[Shades[Point]], Pixels);
    });
}

// Count pixels of a byte each as half bytes from Into, the left pixel in
// the high half.
void Pack(const uint8_t* Pixels, size_t Count, uint8_t* Into)
{
    for (size_t K = 0; K + 1 < Count; K += 2)
        Into[K / 2] = static_cast<uint8_t>(Pixels[K] << 4 | Pixels[K + 1]);
    if (Count % 2 != 0)
        Into[Count / 2] = static_cast<uint8_t>(Pixels[Count - 1] << 4);
}

template <int32_t Bits>
void TLayout::CellBlocks(const TCells& Map, int32_t First, int32_t End, uint8_t* Into, size_t Stride) const
{
    const uint8_t* const Shades = Map.Shades.data();
    const std::array<uint8_t, 1 + ScaleLevels> Ink = Inks;
    const size_t InkCount = Map.Kind == TKind::Bytes ? 1 + ByteClasses : Ink.size();
    for (int32_t Top = First & ~15; Top < End; Top += 16) {
        const int32_t From = std::max(First, Top);
        const int32_t To = std::min(End, Top + 16);
        curve::TBlock Next = curve::BlockAt(Top, 0, Map.Order, Map.Layout);
        for (int64_t Column = 0; Column < Square; Column += 16) {
            const curve::TBlock Block = Next;
            const uint8_t* const Cells = Shades + Block.First;
            // The next block's shades lie anywhere: asked for while
            // this block is laid, they are there when it is done.
            if (Column + 16 < Square) {
                Next = curve::BlockAt(Top, Column + 16, Map.Order, Map.Layout);
                for (size_t Line = 0; Line < 256; Line += 64)
                    __builtin_prefetch(Shades + Next.First + Line);
            }
            if constexpr (Bits == 4) {
                if (QuickBlockRows(Block, Cells, Ink.data(), InkCount, From - Top, To - Top,
                                   Into + static_cast<size_t>(From - First) * Stride + static_cast<size_t>(Column) / 2,
                                   Stride))
                    continue;
            }
            for (int32_t Y = From; Y < To; ++Y) {
                uint8_t* const Row
                    = Into + static_cast<size_t>(Y - First) * Stride + static_cast<size_t>(Column) * Bits / 8;
                const auto R = static_cast<uint64_t>(Y - Top);
                if constexpr (Bits == 8) {
                    for (uint64_t C = 0; C < 16; ++C)
                        Row[C] = Ink[Cells[Block.Offset(R, C)]];
                } else {
                    for (uint64_t C = 0; C < 16; C += 2)
                        Row[C / 2] = static_cast<uint8_t>(Ink[Cells[Block.Offset(R, C)]] << 4
                                                          | Ink[Cells[Block.Offset(R, C + 1)]]);
                }
            }
        }
    }
}

void TLayout::CellRows(const TCells& Map, int32_t First, int32_t End, uint8_t* Into, size_t Stride, int32_t Depth) const
{
    End = std::min(End, Square);
    if (CellPixels != 1 || Map.Order < 4) {
        std::vector<uint8_t> Pixels(Depth == 8 ? 0 : static_cast<size_t>(Square));
        for (int32_t Y = First; Y < End; ++Y) {
            uint8_t* const Row = Into + static_cast<size_t>(Y - First) * Stride;
            CellRow(Map, Y, Depth == 8 ? Row : Pixels.data());
            if (Depth != 8)
                Pack(Pixels.data(), Pixels.size(), Row);
        }
        return;
    }
    // A block of 16 x 16 cells at a time, whose 256 shades lie together: a
    // row at a time would read each block's again for each of its rows,
    // from further and further away.
    if (Depth == 8)
        CellBlocks<8>(Map, First, End, Into, Stride);
    else
        CellBlocks<4>(Map, First, End, Into, Stride);
}

}  // namespace

TMapColours ColoursOn(uint32_t Background)
{
    TMapColours Colours;
    Colours.Classes = curve::Luminance(Background) > 0.18 ? OnLight : OnDark;
    const std::vector<uint32_t> Scale = curve::ColourMap(Background | 0xff000000u);
    std::copy(Scale.begin(), Scale.end(), Colours.Scale.begin());
    return Colours;
}

int32_t LegendWidth(const TCells& Map, const TMapLook& Look)
{
    const int32_t Margin = LegendMargin(Look);
    return Margin + Legend(Map, Look, ColoursOn(Look.Background), LegendRoom - 2 * Margin).width() + Margin;
}

int32_t WidestLegend(TKind Kind, uint64_t Units, const TMapLook& Look)
{
    // The longest texts such an input can give: every count at its largest,
    // the scale's ends with the most digits a value is shown with.
    TCells Widest;
    Widest.Kind = Kind;
    Widest.Order = DefaultLargestOrder;
    Widest.Units = std::max<uint64_t>(Units, 1);
    Widest.PerCell = Widest.Units;
    Widest.Low = -8.88888e+288;
    Widest.High = Kind == TKind::Ipv4 ? 4294967296.0 : Widest.Low;
    return LegendWidth(Widest, Look);
}

int32_t LargestOrderIn(QSize Area, int32_t Legend)
{
    int32_t Order = 0;
    while (Order < LargestOrder(1) && (int64_t{1} << (Order + 1)) + Legend <= Area.width()
           && (int64_t{1} << (Order + 1)) <= Area.height())
        ++Order;
    return Order;
}

int32_t CellPixelsIn(QSize Area, int32_t Order, int32_t Legend)
{
    const int64_t Side = int64_t{1} << Order;
    return static_cast<int32_t>(std::max<int64_t>(0, std::min((Area.width() - Legend) / Side, Area.height() / Side)));
}

QString MapSummary(const TCells& Map)
{
    return TText::tr("%1 at %2, %3").arg(UnitsRead(Map), CellsHold(Map), LayoutWords(Map.Layout));
}

std::shared_ptr<toolkit::TIndexedPicture> MapPicture(const TCells& Map, const TMapLook& Look, int32_t CellPixels)
{
    const TLayout Layout(Map, Look, CellPixels, true);
    const toolkit::TIndexedPicture::TPixelRows Rows = Layout.Picture->PixelRows();
    const auto Pixels = static_cast<size_t>(CellPixels);
    for (int32_t Y = 0; Y < Layout.Square; Y += CellPixels) {
        uint8_t* First = Rows.First + static_cast<size_t>(Y) * Rows.Stride;
        Layout.CellRow(Map, Y, First);
        for (size_t Copy = 1; Copy < Pixels; ++Copy)
            std::memcpy(First + Copy * Rows.Stride, First, static_cast<size_t>(Layout.Square));
    }
    if (Layout.Overlay)
        Layout.Overlay->Lay(0, Layout.Square, Rows.First, Rows.Stride);
    return Layout.Picture;
}

void WriteMap(const TCells& Map, const TMapLook& Look, int32_t CellPixels, const std::filesystem::path& Path)
{
    toolkit::TPictureSource Source;
    const int64_t Square = (int64_t{1} << Map.Order) * CellPixels;
    Source.Size = QSize(static_cast<int>(std::min<int64_t>(Square + LegendRoom, INT32_MAX)),
                        static_cast<int>(std::min<int64_t>(Square, INT32_MAX)));
    // The cells' rows are laid out as the encoder asks for them, band by
    // band on each of its threads, beside the legend's: the whole picture
    // is never held.
    Source.Pixels = [&] {
        auto Layout = std::make_shared<const TLayout>(Map, Look, CellPixels, false);
        const toolkit::TPngPicture Legend = Layout->Picture->Rows();
        toolkit::TPngPicture Rows;
        Rows.Width = Layout->Width;
        Rows.Height = Layout->Height;
        Rows.Palette = Legend.Palette;
        // A byte map's few colours half a byte each: half as much to deflate.
        Rows.Depth = Rows.Palette.size() <= 16 && !Layout->Overlay ? 4 : 8;
        Rows.Fill = [&Map, Layout = Layout.get(), Legend = Legend.Row, Depth = Rows.Depth](int32_t First, int32_t End,
                                                                                           uint8_t* Into) {
            const auto Bits = static_cast<size_t>(Depth);
            const size_t Stride = (static_cast<size_t>(Layout->Width) * Bits + 7) / 8 + 1;
            // The square's width, a whole number of bytes: an even number
            // of pixels.
            const size_t Square = static_cast<size_t>(Layout->Square) * Bits / 8;
            const auto Beside = static_cast<size_t>(Layout->Width - Layout->Square);
            Layout->CellRows(Map, First, End, Into + 1, Stride, Depth);
            if (Layout->Overlay)
                Layout->Overlay->Lay(First, End, Into + 1, Stride);
            for (int32_t Y = First; Y < End; ++Y) {
                uint8_t* const Row = Into + static_cast<size_t>(Y - First) * Stride;
                Row[0] = 0;  // no filter
                if (Y >= Layout->Square)
                    std::memset(Row + 1, 0, Square);
                if (Depth == 8)
                    std::memcpy(Row + 1 + Square, Legend(Y, nullptr), Beside);
                else
                    Pack(Legend(Y, nullptr), Beside, Row + 1 + Square);
            }
        };
        Rows.Runs = true;
        Rows.Owner = Layout;
        return Rows;
    };
    toolkit::SavePicture(Source, Path);
}

}  // namespace maps
