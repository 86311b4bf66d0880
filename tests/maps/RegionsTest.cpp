// SPDX-License-Identifier: MIT
// Regions of a map shaded and labelled: the two files read as the heat-map
// tools write them, refused a line at a time; shades laid over their cells,
// outlines that stand out, labels inside their regions and clear of each
// other; an ELF file's sections as readelf gives them.
#include "maps/Regions.h"
#include "curve/Cells.h"
#include "curve/ColourMap.h"
#include "maps/MapPicture.h"
#include "maps/Overlay.h"
#include "toolkit/pictures/IndexedPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <string>

namespace {

using maps::TKind;

// The temporary stream is destroyed at the end of its statement, so the text is flushed and the
// file closed before the path is returned and read. Binary mode keeps carriage returns and NUL
// bytes exactly as the case gives them. The file lives only as long as Dir, which the caller has
// to keep.
std::filesystem::path Written(const QTemporaryDir& Dir, const char* Name, const std::string& Text)
{
    std::filesystem::path Path = QFile::encodeName(Dir.filePath(Name)).toStdString();
    std::ofstream(Path, std::ios::binary) << Text;
    return Path;
}

// A file of regions, and what it reads as or the message it is refused with.
struct TFileCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* Name;
    // Picks the reader: ReadShades where true, ReadLabels where false.
    bool Shades;
    TKind Kind;
    std::string Text;
    std::vector<maps::TSpan> Spans;  // read, where it is not refused
    std::string Refused;             // the message's end, after the file's name
};

class RegionFiles : public testing::TestWithParam<TFileCase> {};

// Both readers are reduced to the spans they return, in file order, so one list of cases serves
// the two formats. Label texts, colours and alphas are not compared here.
TEST_P(RegionFiles, AreReadAsTheToolsWriteThem)
{
    const TFileCase& Case = GetParam();
    const QTemporaryDir Dir;
    const std::filesystem::path Path = Written(Dir, "regions.txt", Case.Text);
    try {
        std::vector<maps::TSpan> Spans;
        if (Case.Shades)
            for (const maps::TShade& Shade : maps::ReadShades(Path, Case.Kind))
                Spans.push_back(Shade.Span);
        else
            for (const maps::TLabel& Label : maps::ReadLabels(Path, Case.Kind))
                Spans.push_back(Label.Span);
        // Catches a file that should have been refused but was read: its Refused is not empty, and
        // no exception came to be compared.
        EXPECT_TRUE(Case.Refused.empty()) << "read, not refused";
        EXPECT_EQ(Spans, Case.Spans);
    } catch (const maps::EMapError& Error) {
        // Also fails a case that should have been read, as its empty Refused leaves only the
        // quoted path to match.
        EXPECT_EQ(Error.what(), '"' + Path.string() + '"' + Case.Refused);
    }
}

const std::string NotABlock = " is not a block of addresses (a.b.c.d/n) before its first tab";
const std::string NotAnAlpha = " is not a region, a colour and an alpha from 0 to 127, between tabs";

INSTANTIATE_TEST_SUITE_P(
    Files, RegionFiles,
    testing::Values(
        TFileCase{"Blocks",
                  false,
                  TKind::Ipv4,
                  "# IANA\n10.0.0.0/8\tPrivate\tprefix\r\n\n192.168.1.7\tHost\n",
                  {{0x0a000000, 0x0affffff}, {0xc0a80107, 0xc0a80107}},
                  ""},
        TFileCase{"AnOddBlock", false, TKind::Ipv4, "172.16.0.0/12\tPrivate\n", {{0xac100000, 0xac1fffff}}, ""},
        TFileCase{"Ranges", false, TKind::Bytes, "0x100-0x1ff\t.text\n16+16\theader\n", {{256, 511}, {16, 31}}, ""},
        TFileCase{"Shades",
                  true,
                  TKind::Ipv4,
                  "10.0.0.0/8\t0xff0000\t0\n1.0.0.0/8\t0x00FF00\t127\n",
                  {{0x0a000000, 0x0affffff}, {0x01000000, 0x01ffffff}},
                  ""},
        TFileCase{"NotABlock",
                  false,
                  TKind::Ipv4,
                  "\n10.0.0.0/33\tToo long\n",
                  {},
                  ", line 2: '10.0.0.0/33\\tToo long'" + NotABlock},
        TFileCase{"ABlockForBytes",
                  false,
                  TKind::Bytes,
                  "10.0.0.0/8\tx\n",
                  {},
                  ", line 1: '10.0.0.0/8\\tx' is not a range (START-END or START+LENGTH) before its first tab"},
        TFileCase{"ABackwardRange",
                  false,
                  TKind::Numbers,
                  "9-3\tx\n",
                  {},
                  ", line 1: '9-3\\tx' is not a range (START-END or START+LENGTH) before its first tab"},
        TFileCase{"NoLabel",
                  false,
                  TKind::Ipv4,
                  "10.0.0.0/8\n",
                  {},
                  ", line 1: '10.0.0.0/8' is not a region, a tab and a label, and perhaps a tab and a line under it"},
        TFileCase{"AlphaTooLarge",
                  true,
                  TKind::Ipv4,
                  "10.0.0.0/8\t0xff0000\t128\n",
                  {},
                  ", line 1: '10.0.0.0/8\\t0xff0000\\t128'" + NotAnAlpha},
        TFileCase{"NotHexadecimal",
                  true,
                  TKind::Ipv4,
                  "10.0.0.0/8\tred\t0\n",
                  {},
                  ", line 1: '10.0.0.0/8\\tred\\t0' is not a region, a tab and a colour 0xRRGGBB"},
        TFileCase{"NotText",
                  false,
                  TKind::Ipv4,
                  std::string("10.0.0.0/8\tA\0B\n", 15),
                  {},
                  " is not a text list: line 1 holds a NUL byte"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Builds a map by hand, with no data file behind it. The picture is a square of 2^Order cells a
// side, so order 5 gives 32 x 32 = 1024 cells.
maps::TCells Cells(TKind Kind, int32_t Order, uint64_t Units, curve::TLayout Layout)
{
    maps::TCells Map;
    Map.Kind = Kind;
    Map.Order = Order;
    Map.Layout = Layout;
    Map.Units = Units;
    // The 2^32 addresses are shared out equally: order 4 gives 2^24 to a cell (a /8), order 8
    // gives 2^16 (a /16). Other kinds hold one unit a cell, so there a unit's number is also its
    // cell's index.
    Map.PerCell = Kind == TKind::Ipv4 ? uint64_t{1} << (32 - 2 * Order) : 1;
    Map.Shades.assign(size_t{1} << (2 * Order), 0);
    // A varied background: every seventh cell is 0, the others run from 1 to ScaleLevels. Blending
    // and contrast are so tried over many colours, not one.
    for (size_t K = 0; K < Map.Shades.size(); ++K)
        Map.Shades[K] = static_cast<uint8_t>(K % 7 == 0 ? 0 : 1 + K % maps::ScaleLevels);
    Map.High = 100;
    return Map;
}

// Null regions give the plain map to compare against. The font is the one the tests hand to
// PlaceLabels, so the places it returns can be matched with the labels in the picture.
maps::TMapLook LookWith(std::shared_ptr<const maps::TRegions> Regions)
{
    maps::TMapLook Look;
    Look.Font = QGuiApplication::font();
    Look.Name = QStringLiteral("data");
    Look.Regions = std::move(Regions);
    return Look;
}

// Each shade lies over the cells that hold any of its region, the colour
// over what is under it as opaque as its alpha says, and nothing else; an
// outline stands out at least 3:1 from each pixel it covers; in each layout.
TEST(Regions, ShadesAndOutlinesLieOnTheirCells)
{
    for (const curve::TLayoutName& Layout : curve::LayoutNames) {
        const maps::TCells Map = Cells(TKind::Numbers, 5, 1024, Layout.Layout);
        auto Regions = std::make_shared<maps::TRegions>();
        // Three alphas over one-unit cells: 0 is opaque, 64 about half, 127 leaves no trace. The
        // span 700 to 900 overlaps the labelled quarter, 512 to 767, so its cells from 768 on are
        // the ones that must be unchanged.
        Regions->Shades
            = {{{100, 355}, 0xff0000, 0, ""}, {{950, 950}, 0x0000ff, 64, ""}, {{700, 900}, 0x00ff00, 127, ""}};
        Regions->Labels = {{{512, 767}, "Quarter", "", ""}};
        // Three pixels is the least that gives a cell a middle pixel apart from its rim, so an
        // outline can be told from a filled cell.
        const int32_t Pixels = 3;
        const QImage Plain = maps::MapPicture(Map, LookWith(nullptr), Pixels)->Image();
        const QImage Laid = maps::MapPicture(Map, LookWith(Regions), Pixels)->Image();
        const maps::TLabelPlaces Places = maps::PlaceLabels(Map, *Regions, Pixels, QGuiApplication::font());
        // Pixels under a label's box hold text and are left out of the comparison. The box's right
        // and bottom edges are exclusive.
        const auto InLabel = [&](int X, int Y) {
            for (const maps::TPlacedLabel& P : Places.Placed)
                if (X >= P.X && Y >= P.Y && X < P.X + P.Width && Y < P.Y + P.Height)
                    return true;
            return false;
        };
        for (uint64_t Index = 0; Index < 1024; ++Index) {
            const curve::TCell Cell = curve::CellOf(Index, 5, Layout.Layout);
            for (int Dy = 0; Dy < Pixels; ++Dy)
                for (int Dx = 0; Dx < Pixels; ++Dx) {
                    const int X = static_cast<int>(Cell.Column) * Pixels + Dx;
                    const int Y = static_cast<int>(Cell.Row) * Pixels + Dy;
                    const QRgb Under = Plain.pixel(X, Y), Now = Laid.pixel(X, Y);
                    // True for the rim of any cell in the labelled region, not just those on its
                    // border. It limits where an outline may be drawn, but does not demand one.
                    const bool Edge
                        = Index >= 512 && Index <= 767 && (Dx == 0 || Dy == 0 || Dx == Pixels - 1 || Dy == Pixels - 1);
                    if (InLabel(X, Y))
                        continue;
                    // Comes first so that changed pixels of the labelled region are judged as
                    // outline. Its unchanged pixels match none of the branches below.
                    if (Index >= 512 && Index <= 767 && Now != Under) {
                        ASSERT_TRUE(Edge) << Layout.Name << " " << Index;
                        ASSERT_GE(curve::Contrast(Now, Under), 3.0) << Layout.Name << " " << Index;
                    } else if (Index >= 100 && Index <= 355) {
                        ASSERT_EQ(Now, 0xffff0000u) << Layout.Name << " " << Index;
                    } else if (Index == 950) {
                        // Alpha 64 leaves the shade 63/127 of the colour and what is under it
                        // 64/127. Over a blue of 0 that gives about 126.5, hence the tolerance of
                        // one for rounding.
                        ASSERT_NEAR(qBlue(Now), qBlue(Under) + (255 - qBlue(Under)) * 63.0 / 127, 1.0);
                        ASSERT_NEAR(qRed(Now), qRed(Under) * 64.0 / 127, 1.0);
                    } else if (!(Index >= 512 && Index <= 767)) {
                        ASSERT_EQ(Now, Under) << Layout.Name << " " << Index;
                    }
                }
        }
    }
}

// A block smaller than a cell shades the cell that holds it.
TEST(Regions, ABlockSmallerThanACellShadesItsCell)
{
    const maps::TCells Map = Cells(TKind::Ipv4, 4, 10, curve::TLayout::Classic);
    auto Regions = std::make_shared<maps::TRegions>();
    Regions->Shades = {{{0x0a010203, 0x0a010203}, 0x123456, 0, ""}};
    const QImage Laid = maps::MapPicture(Map, LookWith(Regions), 1)->Image();
    const curve::TCell Cell = curve::CellOf(0x0a010203u >> 24, 4, curve::TLayout::Classic);
    EXPECT_EQ(Laid.pixel(static_cast<int>(Cell.Column), static_cast<int>(Cell.Row)), 0xff123456u);
}

// Labels lie inside their regions, clear of each other, as large as fit; a
// label with no room is left out and listed; a written map is the picture
// shown.
TEST(Regions, LabelsLieInsideTheirRegionsAndClearOfEachOther)
{
    const maps::TCells Map = Cells(TKind::Ipv4, 8, 10, curve::TLayout::Classic);
    auto Regions = std::make_shared<maps::TRegions>();
    // The first three regions are nested: the /10 lies in the /8, and both lie in the first
    // quarter, so their labels compete for the same pixels. The last is a /24, 1/256 of a single
    // /16 cell, and cannot hold its name.
    Regions->Labels = {{{0x0a000000, 0x0affffff}, "Private", "10.0.0.0/8", ""},
                       {{0x0a000000, 0x0a3fffff}, "Inside", "", ""},
                       {{0x00000000, 0x3fffffff}, "First quarter", "", ""},
                       {{0xac100000, 0xac1fffff}, "Odd", "", ""},
                       {{0xc0a80100, 0xc0a801ff}, "Far too small to hold its name", "", ""}};
    const int32_t Pixels = 8;
    const maps::TLabelPlaces Places = maps::PlaceLabels(Map, *Regions, Pixels, QGuiApplication::font());
    // The label came without a second text, so the block in parentheses is worked out from its
    // span.
    EXPECT_EQ(Places.LeftOut, QStringList{"Far too small to hold its name (192.168.1.0/24)"});
    ASSERT_EQ(Places.Placed.size(), 4u);
    for (size_t A = 0; A < Places.Placed.size(); ++A) {
        const maps::TPlacedLabel& P = Places.Placed[A];
        EXPECT_GE(P.Height, maps::LeastLabel);
        for (size_t B = A + 1; B < Places.Placed.size(); ++B) {
            const maps::TPlacedLabel& Q = Places.Placed[B];
            // Two boxes are clear of each other when one ends at or before the other's start on
            // either axis. Touching edges are allowed.
            EXPECT_TRUE(P.X + P.Width <= Q.X || Q.X + Q.Width <= P.X || P.Y + P.Height <= Q.Y || Q.Y + Q.Height <= P.Y)
                << A << " and " << B << " overlap";
        }
    }
    // Each inside one of the labelled regions' cells, corner to corner.
    for (const maps::TPlacedLabel& P : Places.Placed) {
        bool Within = false;
        // A placed label is not matched to its own region: it is enough that one region holds all
        // four corners.
        for (const maps::TLabel& Label : Regions->Labels) {
            const maps::TSpan Span = maps::CellsOf(Label.Span, Map);
            const auto In = [&](int X, int Y) {
                // Goes back from pixel to cell by whole division, then to the cell's index in the
                // map's layout, which can be compared with the region's span of cells.
                const uint64_t Index = curve::IndexOf({X / Pixels, Y / Pixels}, Map.Order, Map.Layout);
                return Index >= Span.First && Index <= Span.Last;
            };
            Within |= In(P.X, P.Y) && In(P.X + P.Width - 1, P.Y) && In(P.X, P.Y + P.Height - 1)
                      && In(P.X + P.Width - 1, P.Y + P.Height - 1);
        }
        EXPECT_TRUE(Within) << P.X << "," << P.Y;
    }
    const QTemporaryDir Dir;
    const QString Path = Dir.filePath("map.png");
    maps::WriteMap(Map, LookWith(Regions), Pixels, QFile::encodeName(Path).toStdString());
    const QImage Shown = maps::MapPicture(Map, LookWith(Regions), Pixels)->Image();
    // Both are brought to one format because QImage's comparison also looks at the format, and a
    // PNG may load in another than the one drawn.
    EXPECT_EQ(QImage(Path).convertToFormat(QImage::Format_ARGB32), Shown.convertToFormat(QImage::Format_ARGB32));
}

// The sections of this very program, as readelf lists those that occupy
// the file; a file that is not ELF, or whose headers are cut off, is refused.
TEST(Regions, AnElfFilesSectionsAreThoseReadelfLists)
{
    // The link is resolved here because in the child process /proc/self would be readelf itself.
    const std::filesystem::path Self = std::filesystem::read_symlink("/proc/self/exe");
    QProcess Readelf;
    // The wide form keeps each section on one line, which the expression below relies on.
    Readelf.start("readelf", {"-SW", QString::fromStdString(Self.string())});
    ASSERT_TRUE(Readelf.waitForFinished(60000));
    std::vector<maps::TSpan> Expected;
    QStringList Names;
    // Captures name, type, offset and size, passing over the address between type and offset. It
    // starts at the closing bracket, so padding inside the section's number does not matter.
    const QRegularExpression Line(R"(\]\s+(\S+)\s+(\S+)\s+[0-9a-f]+\s+([0-9a-f]+)\s+([0-9a-f]+))");
    for (const QString& Text : QString::fromUtf8(Readelf.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch M = Line.match(Text);
        // NOBITS sections such as .bss take no bytes in the file. An empty section has no last
        // byte, and Offset + Size - 1 would fall before its start.
        if (!M.hasMatch() || M.captured(2) == "NOBITS" || M.captured(2) == "NULL"
            || M.captured(4).toULongLong(nullptr, 16) == 0)
            continue;
        const uint64_t Offset = M.captured(3).toULongLong(nullptr, 16), Size = M.captured(4).toULongLong(nullptr, 16);
        Expected.push_back({Offset, Offset + Size - 1});
        Names << M.captured(1);
    }
    // Without this, output that the expression fails to match would leave little or nothing to
    // compare.
    ASSERT_GT(Expected.size(), 10u);
    std::vector<maps::TSpan> Spans;
    QStringList Read;
    for (const maps::TLabel& Label : maps::SectionLabels(Self)) {
        Spans.push_back(Label.Span);
        Read << Label.Text;
    }
    EXPECT_EQ(Spans, Expected);
    EXPECT_EQ(Read, Names);
    EXPECT_TRUE(Read.contains(".text") && Read.contains(".rodata") && Read.contains(".data"));

    const QTemporaryDir Dir;
    std::ifstream In(Self, std::ios::binary);
    // 200 bytes hold the whole ELF header, but the section headers it points to normally lie near
    // the end of the file, beyond the cut.
    std::string Head(200, '\0');
    In.read(Head.data(), 200);
    for (const auto& [Name, Text, Message] :
         {std::tuple{"text.txt", std::string("hello\n"),
                     std::string(" is not an ELF file: it has no sections to label")},
          std::tuple{"cut", Head, std::string(" is an ELF file whose section headers do not fit in it")}}) {
        const std::filesystem::path Path = Written(Dir, Name, Text);
        try {
            maps::SectionLabels(Path);
            // Does not end the test, so the second file is still tried.
            ADD_FAILURE() << Name << " was read";
        } catch (const maps::EMapError& Error) {
            EXPECT_EQ(Error.what(), '"' + Path.string() + '"' + Message);
        }
    }
}

}  // namespace
