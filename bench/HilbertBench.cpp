// SPDX-License-Identifier: MIT
// How fast a click draws, measured side by side in one run, ending with one
// line per target. Ratios, not absolute times, are what a shared machine can
// be held to.
#include "curve/Cells.h"
#include "curve/ColourMap.h"
#include "curve/HilbertCurve.h"
#include "curve/Pace.h"
#include "maps/DataMap.h"
#include "maps/MapPicture.h"
#include "maps/Quick.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/PixelSurface.h"
#include "toolkit/pictures/Canvas.h"
#include "toolkit/pictures/IndexedPicture.h"
#include "toolkit/pictures/PngEncoder.h"
#include "ui/Designed.h"
#include "ui/FreshLook.h"
#include "ui/uHilbert.h"

#include <benchmark/benchmark.h>
#if HILBERT_HAVE_LIBPNG
#include <png.h>
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct TCase {
    int32_t Width, Height, Order;
};

constexpr TCase Order8 = {688, 446, 8};
constexpr TCase Order10At4k = {3840, 2160, 10};
// Order 13 needs a window 16384 pixels wide; 300 high, most segments lie off the surface.
constexpr TCase Order13Wide = {16400, 300, 13};
constexpr TCase Order11At8k = {7680, 4320, 11};
// The window's own size, for pictures written.
constexpr TCase Order8AsTheWindowOpens = {ui::DesignedClientWidth, ui::DesignedClientHeight, 8};
// The smallest area that shows order 13 whole.
constexpr TCase Order13Poster = {16400, 16400, 13};
// A map's square at order 12, and the plain curve's picture of its size.
constexpr TCase Map4k = {4096, 4096, 12};
constexpr TCase Order11At4kSquare = {4096, 4096, 11};
// Points of order 16, converted to cells and back.
constexpr TCase Order16 = {65536, 65536, 16};

int64_t Segments(int32_t Order) { return (int64_t{1} << (2 * Order)) - 1; }

std::string Name(const char* What, const TCase& C)
{
    return std::string(What) + "/" + std::to_string(C.Width) + "x" + std::to_string(C.Height) + "/order"
           + std::to_string(C.Order);
}

// The floor of the drawing: the generator with a canvas that does nothing.
struct TNullCanvas {
    void MoveTo(int32_t, int32_t) {}
    void LineTo(int32_t, int32_t) {}
    void FillRect(const runtime::TRect&) {}
};

// The way most Qt code would draw the segments: one QPainter::drawLine each.
struct TQPainterCanvas {
    QPainter& Painter;
    int32_t X = 0, Y = 0;
    void MoveTo(int32_t NewX, int32_t NewY)
    {
        X = NewX;
        Y = NewY;
    }
    void LineTo(int32_t NewX, int32_t NewY)
    {
        Painter.drawLine(X, Y, NewX, NewY);
        MoveTo(NewX, NewY);
    }
    void FillRect(const runtime::TRect&) {}
};

struct TSurfaceImage {
    QImage Image;
    toolkit::TCanvas Canvas;
    explicit TSurfaceImage(const TCase& C) : Image(C.Width, C.Height, QImage::Format_RGB32)
    {
        Image.fill(Qt::white);
        Attach();
    }
    void Attach()
    {
        Canvas.Attach(
            {reinterpret_cast<uint32_t*>(Image.bits()), Image.width(), Image.height(), Image.bytesPerLine() / 4});
    }
};

std::string OrderText(const TCase& C) { return std::to_string(C.Order); }

// Places the pen as a click would, without clearing, and draws the curve.
template <class TCanvasT>
void DrawSegments(curve::THilbertCurve<TCanvasT>& Curve, TCanvasT& Canvas, const TCase& C)
{
    Curve.Step = C.Width >> (C.Order + 1);
    Curve.PenX = C.Width / 2;
    Curve.PenY = C.Height / 2;
    Canvas.MoveTo(Curve.PenX, Curve.PenY);
    Curve.A(C.Order);
}

void Generator(benchmark::State& State, TCase C)
{
    TNullCanvas Canvas;
    curve::THilbertCurve<TNullCanvas> Curve(Canvas);
    const std::string Text = OrderText(C);
    for (auto _ : State) {
        Curve.RajzolClick(C.Width, C.Height, Text);
        benchmark::DoNotOptimize(Curve.PenX);
        benchmark::DoNotOptimize(Curve.PenY);
    }
    State.SetItemsProcessed(State.iterations() * Segments(C.Order));
}

void Clearing(benchmark::State& State, TCase C)
{
    TSurfaceImage Surface(C);
    for (auto _ : State) {
        for (int32_t Y = runtime::ControlStrip; Y < C.Height; ++Y) {
            auto* Row = reinterpret_cast<uint32_t*>(Surface.Image.scanLine(Y));
            std::fill(Row + runtime::ControlStrip, Row + C.Width, 0xffefefefu);
        }
        benchmark::ClobberMemory();
    }
}

// The window's path: the draw command on the raster canvas over the surface,
// up to knowing which rectangle to put on the screen. Clicks in a row, as a
// user presses the button again: the clearing rewrites what the last one drew.
// With Fresh, the surface is attached anew before every click, as after the
// window was made or resized, and the clearing writes the whole area.
template <bool Fresh>
void Click(benchmark::State& State, TCase C)
{
    TSurfaceImage Surface(C);
    curve::THilbertCurve<toolkit::TCanvas> Curve(Surface.Canvas);
    const std::string Text = OrderText(C);
    for (auto _ : State) {
        if (Fresh)
            Surface.Attach();
        Curve.RajzolClick(C.Width, C.Height, Text);
        benchmark::DoNotOptimize(Surface.Canvas.TakeDirty());
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * Segments(C.Order));
}

// The same click coloured along the curve: the pen takes each map entry's
// colour for the run of segments that has it.
void ColouredClick(benchmark::State& State, TCase C)
{
    TSurfaceImage Surface(C);
    curve::THilbertCurve<toolkit::TCanvas> Curve(Surface.Canvas);
    const std::string Text = OrderText(C);
    const std::vector<uint32_t> Map = curve::ColourMap(0xffefefef);
    for (auto _ : State) {
        Curve.Prepare(C.Width, C.Height, Text);
        Curve.DrawSegments(0, Curve.Segments(), curve::MapColours, curve::PenFromMap(Surface.Canvas, Map));
        benchmark::DoNotOptimize(Surface.Canvas.TakeDirty());
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * Segments(C.Order));
}

// The whole of --output: a fresh window's picture drawn, encoded and
// written to a file; with Gradient, coloured along the curve.
template <bool Gradient>
void PngOutput(benchmark::State& State, TCase C)
{
    const QTemporaryDir Folder;
    const std::filesystem::path File = Folder.filePath(QStringLiteral("curve.png")).toStdString();
    const QString Text = QString::fromStdString(OrderText(C));
    drawing::TDrawOptions Options;
    Options.Gradient = Gradient;
    for (auto _ : State)
        ui::DrawToFile(QSize(C.Width, C.Height), Text, File, Options);
}

// The same with a GIF of the play at its pace: every frame drawn and written.
void GifOutput(benchmark::State& State, TCase C)
{
    const QTemporaryDir Folder;
    const std::filesystem::path File = Folder.filePath(QStringLiteral("curve.gif")).toStdString();
    const QString Text = QString::fromStdString(OrderText(C));
    for (auto _ : State)
        ui::DrawToFile(QSize(C.Width, C.Height), Text, File);
}

// The click's picture as --output draws it, one byte per pixel.
std::shared_ptr<toolkit::TIndexedPicture> IndexedClick(const TCase& C)
{
    auto Picture = std::make_shared<toolkit::TIndexedPicture>(C.Width, C.Height, 0xffefefefu, 0xff000000u);
    curve::THilbertCurve<toolkit::TIndexCanvas> Curve(Picture->Canvas);
    Curve.RajzolClick(C.Width, C.Height, OrderText(C));
    return Picture;
}

// Our PNG writer on the click's indexed rows, the bytes counted, not kept.
void OurPng(benchmark::State& State, TCase C)
{
    const auto Picture = IndexedClick(C);
    const toolkit::TPngPicture Rows = Picture->Rows();
    size_t Bytes = 0;
    for (auto _ : State)
        toolkit::WritePng(Rows, [&](const uint8_t*, size_t Size) { Bytes += Size; });
    State.counters["bytes"] = static_cast<double>(Bytes) / static_cast<double>(State.iterations());
}

#if HILBERT_HAVE_LIBPNG
// libpng on the same rows at the same settings: the palette, zlib's level 2
// and no filter.
void LibPng(benchmark::State& State, TCase C)
{
    const auto Picture = IndexedClick(C);
    const toolkit::TPngPicture Rows = Picture->Rows();
    size_t Bytes = 0;
    std::vector<uint8_t> Scratch(static_cast<size_t>(Rows.Width));
    for (auto _ : State) {
        png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop Info = png_create_info_struct(Png);
        png_set_write_fn(
            Png, &Bytes,
            [](png_structp P, png_bytep, png_size_t Size) { *static_cast<size_t*>(png_get_io_ptr(P)) += Size; },
            nullptr);
        png_set_IHDR(Png, Info, static_cast<png_uint_32>(Rows.Width), static_cast<png_uint_32>(Rows.Height), 8,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> Palette;
        for (const uint32_t Colour : Rows.Palette)
            Palette.push_back({static_cast<png_byte>(Colour >> 16), static_cast<png_byte>(Colour >> 8),
                               static_cast<png_byte>(Colour)});
        png_set_PLTE(Png, Info, Palette.data(), static_cast<int>(Palette.size()));
        png_set_compression_level(Png, 2);
        png_set_filter(Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(Png, Info);
        for (int32_t Y = 0; Y < Rows.Height; ++Y)
            png_write_row(Png, Rows.Row(Y, Scratch.data()));
        png_write_end(Png, Info);
        png_destroy_write_struct(&Png, &Info);
    }
    State.counters["bytes"] = static_cast<double>(Bytes) / static_cast<double>(State.iterations());
}
#endif

// A window of the case's size, shown and exposed, with the order in its box.
struct TShownWindow {
    THilbert Window;
    explicit TShownWindow(const TCase& C)
    {
        Window.show();
        Window.resize(C.Width, C.Height);
        while (!Window.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        Window.ERend->setText(QString::fromStdString(OrderText(C)));
    }
};

// A click of the window's button: the drawing and the painting of what it
// changed.
void WindowClick(benchmark::State& State, TCase C)
{
    TShownWindow Shown(C);
    for (auto _ : State)
        Shown.Window.Rajzol->click();
}

// The whole play in the window, a frame for each of a 60 Hz display's: every
// frame's drawing and painting, without the waits between them.
void WindowPlay(benchmark::State& State, TCase C)
{
    TShownWindow Shown(C);
    std::chrono::milliseconds Now{};
    Shown.Window.PlayClock() = [&] { return Now; };
    const std::chrono::milliseconds Duration = curve::PlayDuration(C.Order);
    const int64_t Frames = Duration.count() * 60 / 1000;
    for (auto _ : State) {
        Now = {};
        Shown.Window.Play->trigger();
        for (int64_t Frame = 1; Frame <= Frames; ++Frame) {
            Now = Duration * Frame / Frames;
            Shown.Window.PlayFrame();
        }
        if (Shown.Window.Playing())
            State.SkipWithError("the play did not end");
    }
}

void OurLines(benchmark::State& State, TCase C)
{
    TSurfaceImage Surface(C);
    curve::THilbertCurve<toolkit::TCanvas> Curve(Surface.Canvas);
    for (auto _ : State) {
        DrawSegments(Curve, Surface.Canvas, C);
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * Segments(C.Order));
}

void QPainterLines(benchmark::State& State, TCase C)
{
    QImage Image(C.Width, C.Height, QImage::Format_RGB32);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    Painter.setPen(QPen(Qt::black, 0));
    TQPainterCanvas Canvas{Painter};
    curve::THilbertCurve<TQPainterCanvas> Curve(Canvas);
    for (auto _ : State)
        DrawSegments(Curve, Canvas, C);
    State.SetItemsProcessed(State.iterations() * Segments(C.Order));
}

// What the maps are made of, made once: 64 MiB of a file's kinds of content
// in turn (zeros, text, code-like bytes, compressed-like noise, padding),
// and 4 million IPv4 addresses, most in a few busy networks, as a server's
// log has them.
struct TMapInputs {
    QTemporaryDir Folder;
    std::filesystem::path Bytes = Folder.filePath(QStringLiteral("mixed.bin")).toStdString();
    std::filesystem::path Addresses = Folder.filePath(QStringLiteral("addresses.txt")).toStdString();
    std::filesystem::path LabelsFile = Folder.filePath(QStringLiteral("labels.txt")).toStdString();
    std::filesystem::path ShadesFile = Folder.filePath(QStringLiteral("shades.txt")).toStdString();

    TMapInputs()
    {
        std::mt19937_64 Random(1);
        QByteArray Data(64 << 20, '\0');
        const QByteArray Text = "The Hilbert curve keeps neighbours together. ";
        for (qsizetype Block = 0; Block < Data.size(); Block += 65536) {
            const auto Kind = Random() % 5;
            for (qsizetype K = Block; K < Block + 65536; ++K)
                Data[K] = static_cast<char>(Kind == 0   ? 0
                                            : Kind == 1 ? Text[K % Text.size()]
                                            : Kind == 2 ? Random() % 0x90
                                            : Kind == 3 ? Random() % 256
                                                        : 0xff);
        }
        Write(Bytes, Data);
        QByteArray List;
        List.reserve(60 << 20);
        for (int K = 0; K < 4'000'000; ++K) {
            const uint64_t R = Random();
            const uint32_t Address
                = R % 4 != 0 ? 0x0a000000u + static_cast<uint32_t>(R >> 8) % 0x40000 : static_cast<uint32_t>(R >> 32);
            List += QByteArray::number(Address >> 24) + '.' + QByteArray::number(Address >> 16 & 255) + '.'
                    + QByteArray::number(Address >> 8 & 255) + '.' + QByteArray::number(Address & 255) + '\n';
        }
        Write(Addresses, List);
        // Labels as the registries' assignments are kept, a /8 each, and
        // the private blocks shaded.
        const char* const Registries[] = {"ARIN", "RIPE NCC", "APNIC", "LACNIC", "AFRINIC", "IANA reserved"};
        QByteArray Labels;
        for (int Block = 0; Block < 256; ++Block)
            Labels += QByteArray::number(Block) + ".0.0.0/8\t" + Registries[Block % 6] + "\tprefix\n";
        Write(LabelsFile, Labels);
        Write(ShadesFile, "10.0.0.0/8\t0xff0000\t64\n172.16.0.0/12\t0x00ff00\t64\n192.168.0.0/16\t0x0000ff\t64\n");
    }
    static void Write(const std::filesystem::path& Path, const QByteArray& Data)
    {
        QFile File(QString::fromStdString(Path.string()));
        if (File.open(QIODevice::WriteOnly))
            File.write(Data);
    }
};

const TMapInputs& MapInputs()
{
    static const TMapInputs Inputs;
    return Inputs;
}

// A map of order 12 as --map makes it: the input read, its cells laid, the
// picture and its legend written as a PNG; with the processor's vector
// instructions or without them, to show what they are worth.
template <maps::TKind Kind, bool Vectors = true, bool Regions = false>
void MapOutput(benchmark::State& State, TCase C)
{
    maps::UseVectors(Vectors);
    const TMapInputs& Inputs = MapInputs();
    const QTemporaryDir Folder;
    const std::filesystem::path File = Folder.filePath(QStringLiteral("map.png")).toStdString();
    maps::TMapOptions Options;
    Options.Kind = Kind;
    Options.Order = C.Order;
    const drawing::TLook Fresh = ui::FreshLook();
    maps::TMapLook Look{Fresh.Background, Fresh.Pen, QApplication::font(), false, QStringLiteral("input"), nullptr};
    for (auto _ : State) {
        if (Regions)
            Look.Regions = std::make_shared<const maps::TRegions>(
                maps::TRegions{maps::ReadShades(Inputs.ShadesFile, Kind), maps::ReadLabels(Inputs.LabelsFile, Kind)});
        const maps::TCells Cells
            = maps::ReadCells(Kind == maps::TKind::Ipv4 ? Inputs.Addresses : Inputs.Bytes, Options);
        maps::WriteMap(Cells, Look, 1, File);
    }
    maps::UseVectors(true);
}

// A million points of order 16 converted, each way.
constexpr int32_t ConversionOrder = Order16.Order;
constexpr int64_t Conversions = 1 << 20;

template <curve::TLayout Layout>
void IndexToCell(benchmark::State& State, TCase)
{
    std::mt19937_64 Random(2);
    std::vector<uint64_t> Points(Conversions);
    for (uint64_t& Point : Points)
        Point = Random() >> 32;
    for (auto _ : State)
        for (const uint64_t Point : Points)
            benchmark::DoNotOptimize(curve::CellOf(Point, ConversionOrder, Layout));
}

template <curve::TLayout Layout>
void CellToIndex(benchmark::State& State, TCase)
{
    std::mt19937_64 Random(3);
    std::vector<curve::TCell> Cells(Conversions);
    for (curve::TCell& Cell : Cells)
        Cell = {static_cast<int64_t>(Random() % 65536), static_cast<int64_t>(Random() % 65536)};
    for (auto _ : State)
        for (const curve::TCell& Cell : Cells)
            benchmark::DoNotOptimize(curve::IndexOf(Cell, ConversionOrder, Layout));
}

// Keeps the fastest repetition of every benchmark, in nanoseconds.
class TCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Fastest;

    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs)
            if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "min")
                Fastest[R.run_name.function_name]
                    = R.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(R.time_unit);
    }
};

size_t Registered = 0;

void Register(const std::string& Name, void (*Fn)(benchmark::State&, TCase), TCase C)
{
    ++Registered;
    benchmark::RegisterBenchmark(Name.c_str(), Fn, C)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics("min", [](const std::vector<double>& V) { return *std::min_element(V.begin(), V.end()); });
}

bool Target(const char* Name, double Ratio, double Goal, bool AtMost)
{
    const bool Holds = AtMost ? Ratio <= Goal : Ratio >= Goal;
    std::printf("target %s: ratio %.2f (goal %.1f) %s\n", Name, Ratio, Goal, Holds ? "holds" : "falls short");
    return Holds;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Repetitions interleaved at random across the benchmarks, and the fastest
    // of each kept, so that a burst of load elsewhere on the machine does not
    // fall on one side of a ratio only. Arguments given still override these.
    std::vector<char*> Arguments{argv[0]};
    char Interleave[] = "--benchmark_enable_random_interleaving=true";
    char Repetitions[] = "--benchmark_repetitions=7";
    char Quiet[] = "--benchmark_display_aggregates_only=true";
    Arguments.insert(Arguments.end(), {Interleave, Repetitions, Quiet});
    Arguments.insert(Arguments.end(), argv + 1, argv + argc);
    int Count = static_cast<int>(Arguments.size());
    benchmark::Initialize(&Count, Arguments.data());
    // Drawing without a window needs the application object, as --output has.
    int QtArgc = 1;
    toolkit::TApplication Application(QtArgc, argv, QStringLiteral("hilbert-bench"), toolkit::TDisplay::None);
    for (const TCase& C : {Order8, Order10At4k, Order13Wide, Order11At8k}) {
        Register(Name("generator", C), Generator, C);
        Register(Name("click", C), Click<false>, C);
    }
    for (const TCase& C : {Order10At4k, Order11At8k, Order13Poster})
        Register(Name("first_click", C), Click<true>, C);
    for (const TCase& C : {Order11At8k, Order13Poster, Order8AsTheWindowOpens, Order11At4kSquare})
        Register(Name("png_output", C), PngOutput<false>, C);
    Register(Name("map_bytes", Map4k), MapOutput<maps::TKind::Bytes>, Map4k);
    Register(Name("map_ipv4", Map4k), MapOutput<maps::TKind::Ipv4>, Map4k);
    Register(Name("map_bytes_scalar", Map4k), MapOutput<maps::TKind::Bytes, false>, Map4k);
    Register(Name("map_ipv4_scalar", Map4k), MapOutput<maps::TKind::Ipv4, false>, Map4k);
    Register(Name("map_ipv4_labels", Map4k), MapOutput<maps::TKind::Ipv4, true, true>, Map4k);
    Register(Name("index_to_cell_window", Order16), IndexToCell<curve::TLayout::Window>, Order16);
    Register(Name("index_to_cell_classic", Order16), IndexToCell<curve::TLayout::Classic>, Order16);
    Register(Name("index_to_cell_transposed", Order16), IndexToCell<curve::TLayout::Transposed>, Order16);
    Register(Name("index_to_cell_z-order", Order16), IndexToCell<curve::TLayout::ZOrder>, Order16);
    Register(Name("cell_to_index_window", Order16), CellToIndex<curve::TLayout::Window>, Order16);
    Register(Name("cell_to_index_classic", Order16), CellToIndex<curve::TLayout::Classic>, Order16);
    Register(Name("cell_to_index_transposed", Order16), CellToIndex<curve::TLayout::Transposed>, Order16);
    Register(Name("cell_to_index_z-order", Order16), CellToIndex<curve::TLayout::ZOrder>, Order16);
    Register(Name("png_output_gradient", Order13Poster), PngOutput<true>, Order13Poster);
    Register(Name("click_gradient", Order11At8k), ColouredClick, Order11At8k);
    Register(Name("gif_output", Order8AsTheWindowOpens), GifOutput, Order8AsTheWindowOpens);
    Register(Name("window_click", Order10At4k), WindowClick, Order10At4k);
    Register(Name("window_play", Order10At4k), WindowPlay, Order10At4k);
    for (const TCase& C : {Order8, Order10At4k, Order11At8k})
        Register(Name("clearing", C), Clearing, C);
    for (const TCase& C : {Order11At8k, Order13Poster}) {
        Register(Name("our_png", C), OurPng, C);
#if HILBERT_HAVE_LIBPNG
        Register(Name("libpng", C), LibPng, C);
#endif
    }
    Register(Name("our_lines", Order10At4k), OurLines, Order10At4k);
    Register(Name("qpainter_lines", Order10At4k), QPainterLines, Order10At4k);

    TCollector Collector;
    benchmark::RunSpecifiedBenchmarks(&Collector);
    if (Collector.Fastest.size() != Registered) {
        std::printf("\nThe targets need every benchmark; run without a filter to see them.\n");
        return 0;
    }
    auto Time = [&](const char* What, const TCase& C) { return Collector.Fastest.at(Name(What, C)); };

    std::printf("\n");
    bool All = true;
    const auto Floor = [&](const TCase& C) { return Time("clearing", C) + Time("generator", C); };
    // The click passes over what lies beside the surface: cheaper than
    // walking the whole curve.
    All &= Target("order13-wide-click-vs-generator", Time("click", Order13Wide) / Time("generator", Order13Wide), 0.5,
                  true);
    All &= Target("order11-8k-click-vs-floor", Time("click", Order11At8k) / Floor(Order11At8k), 1.5, true);
    All &= Target("order10-4k-click-vs-floor", Time("click", Order10At4k) / Floor(Order10At4k), 1.5, true);
    All &= Target("order10-4k-lines-vs-qpainter", Time("qpainter_lines", Order10At4k) / Time("our_lines", Order10At4k),
                  10.0, false);
    All &= Target("order11-8k-png-vs-click", Time("png_output", Order11At8k) / Time("first_click", Order11At8k), 4.0,
                  true);
    All &= Target("order13-poster-png-vs-click", Time("png_output", Order13Poster) / Time("first_click", Order13Poster),
                  4.0, true);
    All &= Target("play-order10-4k-vs-click", Time("window_play", Order10At4k) / Time("window_click", Order10At4k), 1.5,
                  true);
    All &= Target("gif-order8-vs-png",
                  Time("gif_output", Order8AsTheWindowOpens) / Time("png_output", Order8AsTheWindowOpens), 4.0, true);
    All &= Target("order11-8k-gradient-vs-click", Time("click_gradient", Order11At8k) / Time("click", Order11At8k), 1.3,
                  true);
    All &= Target("order13-poster-png-gradient-vs-plain",
                  Time("png_output_gradient", Order13Poster) / Time("png_output", Order13Poster), 1.3, true);
#if HILBERT_HAVE_LIBPNG
    // Ours is kept only where it is faster than libpng on the same rows.
    All &= Target("order11-8k-libpng-vs-ours", Time("libpng", Order11At8k) / Time("our_png", Order11At8k), 1.0, false);
    All &= Target("order13-poster-libpng-vs-ours", Time("libpng", Order13Poster) / Time("our_png", Order13Poster), 1.0,
                  false);
#endif
    All &= Target("order13-generator-ns-per-segment",
                  Time("generator", Order13Wide) / static_cast<double>(Segments(Order13Wide.Order)), 1.5, true);
    // Against the plain curve's picture of the map's size, with the largest
    // order that size draws.
    All &= Target("map-bytes-64mib-order12-vs-png", Time("map_bytes", Map4k) / Time("png_output", Order11At4kSquare),
                  2.0, true);
    All &= Target("map-ipv4-4m-vs-bytes-64mib", Time("map_ipv4", Map4k) / Time("map_bytes", Map4k), 2.0, true);
    All &= Target("map-ipv4-4m-labels-vs-plain", Time("map_ipv4_labels", Map4k) / Time("map_ipv4", Map4k), 1.1, true);
    for (const curve::TLayoutName& Layout : curve::LayoutNames) {
        const std::string Named(Layout.Name);
        All &= Target(("index-to-cell-order16-ns-" + Named).c_str(),
                      Time(("index_to_cell_" + Named).c_str(), Order16) / Conversions, 3.5, true);
        All &= Target(("cell-to-index-order16-ns-" + Named).c_str(),
                      Time(("cell_to_index_" + Named).c_str(), Order16) / Conversions, 3.5, true);
    }
    // No target: what the vector instructions are worth, for docs/PERFORMANCE.md.
    std::printf("measured map-bytes-without-vectors-vs-with: ratio %.2f\n",
                Time("map_bytes_scalar", Map4k) / Time("map_bytes", Map4k));
    std::printf("measured map-ipv4-without-vectors-vs-with: ratio %.2f\n",
                Time("map_ipv4_scalar", Map4k) / Time("map_ipv4", Map4k));
    return All ? 0 : 1;
}
