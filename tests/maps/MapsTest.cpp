// SPDX-License-Identifier: MIT
// Data laid along the curve: what each kind makes of its input, cell by
// cell, the refusals, and the map's picture.
#include "curve/Cells.h"
#include "curve/ColourMap.h"
#include "maps/DataMap.h"
#include "maps/MapPicture.h"
#include "maps/Quick.h"
#include "toolkit/pictures/IndexedPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using maps::TKind;

maps::TCells Map(std::string_view Data, TKind Kind, std::optional<int32_t> Order = std::nullopt)
{
    maps::TMapOptions Options;
    Options.Kind = Kind;
    Options.Order = Order;
    return maps::CellsOf(Data, "data", Options);
}

// The shades of the first Count cells.
std::vector<int> Shades(const maps::TCells& Cells, size_t Count)
{
    return {Cells.Shades.begin(), Cells.Shades.begin() + static_cast<std::ptrdiff_t>(Count)};
}

// The processor's vector instructions left unused while it lives, where
// the processor has them: the same work a byte at a time.
class TWithoutVectors {
public:
    TWithoutVectors() { maps::UseVectors(false); }
    ~TWithoutVectors() { maps::UseVectors(true); }
    TWithoutVectors(const TWithoutVectors&) = delete;
    TWithoutVectors& operator=(const TWithoutVectors&) = delete;
};

constexpr int Zero = 1, Ones = 2, Text = 3, Control = 4, Other = 5, Empty = 0;

struct TKindCase {
    const char* Name;
    TKind Kind;
    std::string Data;
    std::optional<int32_t> Order;
    int32_t ExpectedOrder;
    uint64_t Units, PerCell;
    std::vector<int> Expected;  // the first cells' shades
    double Low = 0, High = 0;   // the scale's ends, where it has one
};

class Kinds : public testing::TestWithParam<TKindCase> {};

TEST_P(Kinds, LayTheirInputOnTheCellsInTheCurvesOrder)
{
    const TKindCase& C = GetParam();
    const maps::TCells Cells = Map(C.Data, C.Kind, C.Order);
    EXPECT_EQ(Cells.Order, C.ExpectedOrder);
    EXPECT_EQ(Cells.Shades.size(), uint64_t{1} << (2 * C.ExpectedOrder));
    EXPECT_EQ(Cells.Units, C.Units);
    EXPECT_EQ(Cells.PerCell, C.PerCell);
    EXPECT_EQ(Shades(Cells, C.Expected.size()), C.Expected);
    if (C.Kind != TKind::Bytes) {
        EXPECT_DOUBLE_EQ(Cells.Low, C.Low);
        EXPECT_DOUBLE_EQ(Cells.High, C.High);
    }
}

const std::string EachClass{'\0', '\xff', 'A', '\n', '\x80', ' ', '\x7f', '~'};

INSTANTIATE_TEST_SUITE_P(
    Maps, Kinds,
    testing::Values(
        // A byte a cell, at the smallest order that holds them; the cells
        // past the end are empty.
        TKindCase{"BytesOneACell",
                  TKind::Bytes,
                  EachClass,
                  {},
                  2,
                  8,
                  1,
                  {Zero, Ones, Text, Control, Other, Text, Control, Text, Empty, Empty}},
        // Three a cell: the kind most have, ties to the first in the list.
        TKindCase{"BytesByTheirMost",
                  TKind::Bytes,
                  std::string("\0\0A"
                              "AB\xff"
                              "\xff\0\n"
                              "\x80",
                              10),
                  1,
                  1,
                  10,
                  3,
                  {Zero, Text, Zero, Other}},
        TKindCase{
            "BytesAtAGivenOrder", TKind::Bytes, std::string(5, 'x'), 3, 3, 5, 1, {Text, Text, Text, Text, Text, Empty}},
        // 256 zeros and then every byte once, 128 bytes a cell: the windows
        // of 256 bytes about the cells' middles hold only zeros (0 bits a
        // byte), 193 zeros and 63 others (2.28 bits), 65 zeros and 191
        // others (6.47 bits), and, cut at the end, 192 bytes once each
        // (7.58 bits).
        TKindCase{"EntropyOfTheWindowAboutEachCell",
                  TKind::Entropy,
                  [] {
                      std::string Data(512, '\0');
                      for (int K = 0; K < 256; ++K)
                          Data[static_cast<size_t>(256 + K)] = static_cast<char>(K);
                      return Data;
                  }(),
                  1,
                  1,
                  512,
                  128,
                  {1, 1 + 18, 1 + 51, 1 + 60},
                  0,
                  8},
        // Order 4: a cell is a /8. A block counts in every cell it covers.
        TKindCase{"Ipv4AddressesAndBlocks",
                  TKind::Ipv4,
                  "# a list\n10.0.0.1\n\n10.1.0.0/16\n192.168.1.0/24  # home\r\n0.0.0.0/6\n11.2.3.4/32",
                  4,
                  4,
                  1 + 65536 + 256 + 4 * (uint64_t{1} << 24) + 1,
                  uint64_t{1} << 24,
                  {64, 64, 64, 64, Empty, Empty, Empty, Empty, Empty, Empty, 1 + 42, 1},
                  1,
                  1 << 24},
        // On a scale from -1000 to 3, 1 and 2.5 round to its top.
        TKindCase{"NumbersOneACell",
                  TKind::Numbers,
                  "1\n+2.5\n-1e3\n 3 \n# not a value\n",
                  {},
                  1,
                  4,
                  1,
                  {64, 64, 1, 64},
                  -1000,
                  3},
        // Five values on four cells: two a cell, their mean (1, 6, 10).
        TKindCase{"NumbersMeanWhereMoreThanCells",
                  TKind::Numbers,
                  "0\n2\n4\n8\n10",
                  1,
                  1,
                  5,
                  2,
                  {1, 1 + 35, 64, Empty},
                  1,
                  10}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Each cell's class is the one most of its bytes have, ties to the first,
// however many bytes a cell holds and wherever the input's chunks cut it:
// from a byte to seven a cell (counted together), eight and over 10,000
// (counted in fields), and an input long enough to be read in two halves
// at once, from memory and from a file.
struct TClassCase {
    const char* Name;
    size_t Size;
    int32_t Order;
    uint64_t Per;
};

class Classes : public testing::TestWithParam<TClassCase> {};

TEST_P(Classes, EachCellIsOfTheClassMostOfItsBytesHave)
{
    const TClassCase& Case = GetParam();
    std::mt19937 Random(11);
    std::string Data(Case.Size, '\0');
    for (size_t K = 0; K < Data.size();) {
        const auto Favourite = static_cast<char>(Random() % 256);
        for (const size_t End = std::min(Data.size(), K + Random() % 20000); K < End; ++K)
            Data[K] = Random() % 3 != 0 ? Favourite : static_cast<char>(Random() % 256);
    }
    const maps::TCells Cells = Map(Data, TKind::Bytes, Case.Order);
    ASSERT_EQ(Cells.PerCell, Case.Per);
    int Wrong = 0;
    for (uint64_t Cell = 0; Cell * Case.Per < Data.size() && Wrong < 5; ++Cell) {
        std::array<uint64_t, maps::ByteClasses> Counts{};
        for (uint64_t K = Cell * Case.Per; K < std::min<uint64_t>(Data.size(), (Cell + 1) * Case.Per); ++K)
            ++Counts[static_cast<size_t>(maps::ClassOf(static_cast<uint8_t>(Data[K])))];
        const auto Most = std::max_element(Counts.begin(), Counts.end()) - Counts.begin();
        if (Cells.Shades[Cell] != 1 + Most) {
            ++Wrong;
            ADD_FAILURE() << "cell " << Cell;
        }
    }
    // The same read from a file.
    const QTemporaryDir Folder;
    const std::string Path = Folder.filePath(QStringLiteral("data.bin")).toStdString();
    {
        std::ofstream(Path, std::ios::binary) << Data;
    }
    maps::TMapOptions Options;
    Options.Order = Case.Order;
    EXPECT_EQ(maps::ReadCells(Path, Options).Shades, Cells.Shades);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Classes,
                         testing::Values(TClassCase{"OneByteACell", (1 << 20) + 1, 11, 1},
                                         TClassCase{"TwoBytesACell", 1 << 21, 10, 2},
                                         TClassCase{"ThreeBytesCutAtTheChunks", (5 << 19) + 1, 10, 3},
                                         TClassCase{"SevenBytesACell", 7 << 18, 9, 7},
                                         TClassCase{"EightBytesACell", (7 << 18) + 1, 9, 8},
                                         TClassCase{"ThousandsOfBytesACell", (5 << 19) + 1, 4, 10241},
                                         TClassCase{"InTwoHalvesThreeBytesACell", (9 << 20) + 5, 11, 3},
                                         TClassCase{"InTwoHalvesFieldsACell", (9 << 20) + 5, 9, 37}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Every address of a long list counts in its block's cell, single
// addresses and blocks mixed, on the logarithmic scale of the most in one.
TEST(Ipv4, EveryAddressOfALongListCounts)
{
    std::mt19937 Random(5);
    std::string List;
    std::vector<uint64_t> Counts(size_t{1} << 16);  // order 8: a /16 a cell
    // More single addresses than are gathered to be counted at once.
    for (int K = 0; K < 1100000; ++K) {
        const uint32_t Address = K % 3 == 0 ? static_cast<uint32_t>(Random()) : 0x0a000000u + Random() % 0x300000;
        const bool Block = K % 1000 == 0;
        List += std::to_string(Address >> 24) + '.' + std::to_string(Address >> 16 & 255) + '.'
                + std::to_string(Address >> 8 & 255) + '.' + std::to_string(Address & 255) + (Block ? "/20\n" : "\n");
        Counts[Address >> 16] += Block ? 4096 : 1;
    }
    const maps::TCells Cells = Map(List, TKind::Ipv4, 8);
    const double Most = static_cast<double>(*std::max_element(Counts.begin(), Counts.end()));
    EXPECT_EQ(Cells.High, Most);
    {
        // Every line read as any line is, where most are read many at once.
        const TWithoutVectors OneByOne;
        EXPECT_EQ(Map(List, TKind::Ipv4, 8).Shades, Cells.Shades);
    }
    int Wrong = 0;
    for (size_t Cell = 0; Cell < Counts.size() && Wrong < 5; ++Cell) {
        const long Expected = Counts[Cell] == 0
                                  ? 0
                                  : 1 + std::lround(std::log(static_cast<double>(Counts[Cell])) / std::log(Most) * 63);
        if (Cells.Shades[Cell] != Expected) {
            ++Wrong;
            ADD_FAILURE() << "cell " << Cell << ": " << int{Cells.Shades[Cell]} << " for " << Counts[Cell];
        }
    }
}

// A line that is an address alone is read many at a time, and to the same
// address as any line; every other line is left to the list's reading,
// which takes it or names it as it always does.
struct TLineCase {
    const char* Name;
    std::string Line;
    std::optional<uint32_t> Quick;  // where read many at a time
};

class AddressLines : public testing::TestWithParam<TLineCase> {};

TEST_P(AddressLines, AreReadAsAnyLineIs)
{
    const TLineCase& Case = GetParam();
    if (!maps::QuickAddressesRead())
        GTEST_SKIP() << "read a line at a time on this processor";
    // A comment after the line leaves room to read it many at a time.
    const std::string List = Case.Line + "\n# and a comment after it\n";
    std::array<uint32_t, 4> Into{};
    const maps::TQuickLines Read = maps::QuickAddresses(List.data(), List.size(), Into.data(), Into.size());
    if (Case.Quick) {
        EXPECT_EQ(Read.Lines, 1u);
        EXPECT_EQ(Read.Bytes, Case.Line.size() + 1);
        EXPECT_EQ(Into[0], *Case.Quick);
    } else {
        EXPECT_EQ(Read.Lines, 0u);
        EXPECT_EQ(Read.Bytes, 0u);
    }
    // The line alone is too short to be read so: the list's reading gives
    // the same cells, or refuses both alike.
    const auto Cells = [](std::string_view Data) -> std::variant<std::vector<uint8_t>, std::string> {
        try {
            return Map(Data, TKind::Ipv4, 12).Shades;
        } catch (const maps::EMapError& E) {
            return E.Message();
        }
    };
    EXPECT_EQ(Cells(List), Cells(Case.Line));
    if (Case.Quick) {
        EXPECT_EQ(Cells(List).index(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ipv4, AddressLines,
    testing::Values(TLineCase{"Shortest", "1.2.3.4", 0x01020304}, TLineCase{"Longest", "255.255.255.255", 0xffffffff},
                    TLineCase{"Nothing", "0.0.0.0", 0}, TLineCase{"PartsOfEachLength", "192.8.10.1", 0xc0080a01},
                    TLineCase{"LeadingZeros", "010.001.000.09", 0x0a010009},
                    TLineCase{"PartTooLarge", "10.256.0.1", {}}, TLineCase{"LastPartTooLarge", "1.2.3.999", {}},
                    TLineCase{"FourDigits", "1.2.3.1234", {}}, TLineCase{"ThreeParts", "10.20.30", {}},
                    TLineCase{"FiveParts", "1.2.3.4.5", {}}, TLineCase{"EmptyPart", "1..3.4", {}},
                    TLineCase{"EndsWithADot", "1.2.3.", {}}, TLineCase{"StartsWithADot", ".1.2.3", {}},
                    TLineCase{"Letter", "1.2.3.a", {}}, TLineCase{"Block", "10.0.0.0/8", {}},
                    TLineCase{"CarriageReturn", "10.1.2.3\r", {}}, TLineCase{"Space", " 10.1.2.3", {}},
                    TLineCase{"Comment", "10.1.2.3#home", {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Lines are read many at a time up to the first other line, as many as
// asked for, and while a line's 16 bytes are all there.
TEST(Ipv4, ManyLinesAreReadUpToTheFirstOther)
{
    if (!maps::QuickAddressesRead())
        GTEST_SKIP() << "read a line at a time on this processor";
    const std::string List = "1.2.3.4\n10.20.30.40\n10.0.0.0/8\n5.6.7.8\n";
    std::array<uint32_t, 4> Into{};
    const auto Read = [&](size_t Size, size_t Most) {
        const maps::TQuickLines Lines = maps::QuickAddresses(List.data(), Size, Into.data(), Most);
        return std::pair{Lines.Lines, Lines.Bytes};
    };
    EXPECT_EQ(Read(List.size(), 4), std::pair(size_t{2}, size_t{20}));
    EXPECT_EQ(Into[1], 0x0a141e28u);
    EXPECT_EQ(Read(List.size(), 1), std::pair(size_t{1}, size_t{8}));
    EXPECT_EQ(Read(8 + 15, 4), std::pair(size_t{1}, size_t{8}));
}

// In a list long enough to be read in two halves at once, the first line
// that is not an address is named by its number in the whole list,
// wherever it lies, in memory or in a file; and a file's addresses count as
// the same list's in memory do.
TEST(Ipv4, ALongListNamesItsFirstWrongLine)
{
    std::string List;
    for (int K = 0; K < 1000000; ++K)
        List += "10." + std::to_string(K % 200) + ".0.1\n";
    const QTemporaryDir Folder;
    const std::string Path = Folder.filePath(QStringLiteral("list.txt")).toStdString();
    const auto Read = [&](const std::string& Data) {
        std::ofstream(Path, std::ios::binary) << Data;
        maps::TMapOptions Options;
        Options.Kind = TKind::Ipv4;
        Options.Order = 8;
        return maps::ReadCells(Path, Options);
    };
    EXPECT_EQ(Read(List).Shades, Map(List, TKind::Ipv4, 8).Shades);
    const std::vector<std::pair<std::vector<size_t>, size_t>> Cases{
        {{900000}, 900000}, {{100, 900000}, 100}, {{500001, 999999}, 500001}};
    for (const auto& [Wrong, Named] : Cases) {
        std::string Data = List;
        size_t Line = 1, At = 0;
        for (const size_t Bad : Wrong) {
            for (; Line < Bad; ++Line)
                At = Data.find('\n', At) + 1;
            Data.insert(At, "10.0.0.x ");
        }
        const std::string Expected = ", line " + std::to_string(Named) + ": '10.0.0.x ";
        for (const bool FromFile : {false, true}) {
            try {
                FromFile ? Read(Data) : Map(Data, TKind::Ipv4, 8);
                ADD_FAILURE() << "mapped";
            } catch (const maps::EMapError& E) {
                EXPECT_NE(E.Message().find(Expected), std::string::npos) << E.Message();
            }
        }
    }
}

// The entropy of each cell's window, however the windows overlap and
// however the input comes in chunks, is the entropy of those bytes.
TEST(Entropy, IsThatOfTheBytesAroundEachCell)
{
    std::mt19937 Random(7);
    std::string Data(3 << 20, '\0');
    for (size_t K = 0; K < Data.size(); ++K)
        Data[K] = static_cast<char>(K % 4096 < 2048 ? Random() % 256 : Random() % 5);
    for (const int32_t Order : {8, 11}) {
        const maps::TCells Cells = Map(Data, TKind::Entropy, Order);
        const uint64_t Per = Cells.PerCell;
        int Wrong = 0;
        for (uint64_t Cell = 0; Cell * Per < Data.size() && Wrong < 5; Cell += 7) {
            const uint64_t Middle = Cell * Per + std::min<uint64_t>(Per, Data.size() - Cell * Per) / 2;
            const uint64_t From = Middle >= 128 ? Middle - 128 : 0;
            const uint64_t To = std::min<uint64_t>(Middle + 128, Data.size());
            std::array<int, 256> Counts{};
            for (uint64_t K = From; K < To; ++K)
                ++Counts[static_cast<uint8_t>(Data[K])];
            double Bits = 0;
            for (const int Count : Counts)
                if (Count > 0) {
                    const double P = Count / static_cast<double>(To - From);
                    Bits -= P * std::log2(P);
                }
            const int Expected = 1 + static_cast<int>(std::lround(Bits / 8 * 63));
            if (Cells.Shades[Cell] != Expected) {
                ++Wrong;
                ADD_FAILURE() << "order " << Order << ", cell " << Cell << ": " << int{Cells.Shades[Cell]} << " for "
                              << Bits << " bits";
            }
        }
    }
}

struct TRefusalCase {
    const char* Name;
    TKind Kind;
    std::string Data;
    std::string Message;
};

class Refusals : public testing::TestWithParam<TRefusalCase> {};

TEST_P(Refusals, NameTheInputAndTheLine)
{
    const TRefusalCase& C = GetParam();
    try {
        Map(C.Data, C.Kind);
        ADD_FAILURE() << "mapped";
    } catch (const maps::EMapError& E) {
        EXPECT_EQ(E.Message(), C.Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, Refusals,
    testing::Values(TRefusalCase{"EmptyBytes", TKind::Bytes, "", "\"data\" has nothing to map"},
                    TRefusalCase{"OnlyComments", TKind::Ipv4, "# none\n\n", "\"data\" has nothing to map"},
                    TRefusalCase{"OctetTooLarge", TKind::Ipv4, "10.0.0.1\n\n10.0.0.256\n",
                                 "\"data\", line 3: '10.0.0.256' is not an IPv4 address or block"},
                    TRefusalCase{"BlockTooLong", TKind::Ipv4, "10.0.0.0/33",
                                 "\"data\", line 1: '10.0.0.0/33' is not an IPv4 address or block"},
                    TRefusalCase{"NotANumber", TKind::Numbers, "1\n2x\n", "\"data\", line 2: '2x' is not a number"},
                    TRefusalCase{"Infinity", TKind::Numbers, "inf", "\"data\", line 1: 'inf' is not a finite number"},
                    TRefusalCase{"TooLarge", TKind::Numbers, "1e999",
                                 "\"data\", line 1: '1e999' is not a finite number"},
                    TRefusalCase{"ALongLineInPart", TKind::Numbers, std::string(5000, '7'),
                                 "\"data\", line 1: '" + std::string(100, '7') + "\u2026' is not a number"},
                    // What would make a refused line look right is shown.
                    TRefusalCase{"NoBreakSpace", TKind::Ipv4, "10.0.0.1\xC2\xA0\n",
                                 "\"data\", line 1: '10.0.0.1\\u00A0' is not an IPv4 address or block"},
                    TRefusalCase{"ByteOrderMarkWithin", TKind::Numbers,
                                 "1\n\xEF\xBB\xBF"
                                 "2\n",
                                 "\"data\", line 2: '\\uFEFF2' is not a number"},
                    // A binary is no list, at its first NUL.
                    TRefusalCase{"ABinaryAsAddresses", TKind::Ipv4,
                                 std::string("10.0.0.1\n\x7f"
                                             "ELF\x02\x01\0\0\n",
                                             17),
                                 "\"data\" is not a text list: line 2 holds a NUL byte"},
                    TRefusalCase{"ABinaryAsNumbers", TKind::Numbers, std::string("1\n2\n\0", 5),
                                 "\"data\" is not a text list: line 3 holds a NUL byte"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every colour stands out 3:1 from the program's light and dark backgrounds.
TEST(MapColours, StandOutFromTheBackgrounds)
{
    for (const uint32_t Background : {0xffefefefu, 0xff202020u}) {
        const maps::TMapColours Colours = maps::ColoursOn(Background);
        for (const uint32_t Colour : Colours.Classes)
            EXPECT_GE(curve::Contrast(Colour, Background), 3.0) << std::hex << Colour << " on " << Background;
        for (const uint32_t Colour : Colours.Scale)
            EXPECT_GE(curve::Contrast(Colour, Background), 3.0) << std::hex << Colour << " on " << Background;
        for (size_t K = 1; K < Colours.Scale.size(); ++K)
            EXPECT_GT(curve::Luminance(Colours.Scale[K]), curve::Luminance(Colours.Scale[K - 1])) << K;
    }
}

// Cell k lies where the curve has its point k in the map's layout, each a
// square of pixels, and the legend lies beside the square.
class Layouts : public testing::TestWithParam<curve::TLayoutName> {};

TEST_P(Layouts, CellsLieOnTheCurvesPointsAndTheLegendBeside)
{
    std::string Data;
    for (int K = 0; K < 64; ++K)
        Data += EachClass[static_cast<size_t>(K * 5 % 8)];
    maps::TCells Cells = Map(Data.substr(0, 60), TKind::Bytes, 3);
    Cells.Layout = GetParam().Layout;
    maps::TMapLook Look;
    Look.Font = QGuiApplication::font();
    Look.Name = QStringLiteral("data");
    const auto Picture = maps::MapPicture(Cells, Look, 3);
    const toolkit::TPngPicture Rows = Picture->Rows();
    ASSERT_GT(Rows.Width, 24 + 20);
    ASSERT_GE(Rows.Height, 24);
    const maps::TMapColours Colours = maps::ColoursOn(Look.Background);
    std::vector<uint8_t> Scratch(static_cast<size_t>(Rows.Width));
    const auto ColourAt = [&](int32_t X, int32_t Y) { return Rows.Palette[Rows.Row(Y, Scratch.data())[X]]; };
    for (uint64_t K = 0; K < 64; ++K) {
        const curve::TCell Cell = curve::CellOf(K, 3, Cells.Layout);
        const uint32_t Expected = K < 60 ? Colours.Classes[static_cast<size_t>(Cells.Shades[K] - 1)] : Look.Background;
        for (int32_t Y = 0; Y < 3; ++Y)
            for (int32_t X = 0; X < 3; ++X)
                ASSERT_EQ(ColourAt(static_cast<int32_t>(Cell.Column * 3 + X), static_cast<int32_t>(Cell.Row * 3 + Y)),
                          Expected)
                    << "point " << K;
    }
    // The legend: its swatches, in the classes' colours, right of the square.
    std::set<uint32_t> Beside;
    for (int32_t Y = 0; Y < Rows.Height; ++Y)
        for (int32_t X = 24; X < Rows.Width; ++X)
            Beside.insert(ColourAt(X, Y));
    for (const uint32_t Colour : Colours.Classes)
        EXPECT_TRUE(Beside.count(Colour)) << std::hex << Colour;
}

INSTANTIATE_TEST_SUITE_P(Maps, Layouts, testing::ValuesIn(curve::LayoutNames), [](const auto& Info) {
    std::string Name(Info.param.Name);
    std::erase(Name, '-');
    return Name;
});

// The picture in its colours, as a window shows it, is the same picture.
TEST(MapPicture, ShownInItsColoursIsTheSamePicture)
{
    maps::TMapLook Look;
    Look.Font = QGuiApplication::font();
    Look.Name = QStringLiteral("data");
    const auto Picture = maps::MapPicture(Map(EachClass + EachClass, TKind::Bytes, 2), Look, 2);
    const QImage Shown = Picture->Image();
    const toolkit::TPngPicture Rows = Picture->Rows();
    ASSERT_EQ(Shown.size(), QSize(Rows.Width, Rows.Height));
    std::vector<uint8_t> Scratch(static_cast<size_t>(Rows.Width));
    for (int32_t Y = 0; Y < Rows.Height; ++Y)
        for (int32_t X = 0; X < Rows.Width; ++X)
            ASSERT_EQ(Shown.pixel(X, Y), Rows.Palette[Rows.Row(Y, Scratch.data())[X]]) << X << "," << Y;
}

// A map written is the picture a window shows, pixel for pixel, however
// its rows are laid out: a block of cells at a time (a pixel a cell), a row
// at a time (larger cells, or a square smaller than a block), and below
// the square where the legend is the taller; a byte map, whose legend's
// text is smoothed in a few shades, in 16 colours at most, four bits a
// pixel, on a light, a dark or no background.
struct TWrittenCase {
    const char* Name;
    TKind Kind;
    size_t Size;
    int32_t Order;
    int32_t CellPixels;
    int Depth;
    uint32_t Background = 0xffefefef;
    bool Transparent = false;
    curve::TLayout Layout = curve::TLayout::Window;
};

class Written : public testing::TestWithParam<TWrittenCase> {};

TEST_P(Written, IsThePictureShown)
{
    const TWrittenCase& Case = GetParam();
    std::mt19937 Random(5);
    std::string Data;
    for (size_t K = 0; K < Case.Size; ++K)
        Data += Case.Kind == TKind::Numbers ? std::to_string(Random() % 1000) + "\n"
                                            : std::string(1, static_cast<char>(Random() % 7 * 40));
    maps::TCells Cells = Map(Data, Case.Kind, Case.Order);
    Cells.Layout = Case.Layout;
    maps::TMapLook Look;
    Look.Font = QGuiApplication::font();
    Look.Name = QStringLiteral("data");
    Look.Background = Case.Background;
    Look.Text = curve::Luminance(Case.Background) > 0.18 ? 0xff000000 : 0xffffffff;
    Look.Transparent = Case.Transparent;
    const QImage Shown = maps::MapPicture(Cells, Look, Case.CellPixels)->Image();
    // Laid out with the processor's vector instructions, where it has
    // them, and a pixel at a time.
    for (const bool Vectors : {true, false}) {
        const std::optional<TWithoutVectors> OneByOne = Vectors ? std::nullopt : std::make_optional<TWithoutVectors>();
        const QTemporaryDir Folder;
        const QString Path = Folder.filePath(QStringLiteral("map.png"));
        maps::WriteMap(Cells, Look, Case.CellPixels, QFile::encodeName(Path).toStdString());
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        EXPECT_EQ(File.read(25).at(24), Case.Depth);  // the header's bits a pixel
        const QImage Read = QImage(Path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(Read.size(), Shown.size());
        for (int Y = 0; Y < Shown.height(); ++Y)
            for (int X = 0; X < Shown.width(); ++X)
                ASSERT_EQ(Read.pixel(X, Y), Shown.pixel(X, Y))
                    << X << "," << Y << (Vectors ? "" : " a pixel at a time");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, Written,
    testing::Values(
        TWrittenCase{"BlocksOfCells", TKind::Bytes, 300000, 9, 1, 4},
        TWrittenCase{"LargerCells", TKind::Numbers, 1000, 6, 3, 8},
        TWrittenCase{"LargerByteCells", TKind::Bytes, 1000, 5, 3, 4},
        TWrittenCase{"SmallerThanABlock", TKind::Bytes, 50, 3, 1, 4},
        TWrittenCase{"LegendBelowTheSquare", TKind::Numbers, 200, 5, 1, 8},
        TWrittenCase{"BytesOnDark", TKind::Bytes, 300000, 9, 1, 4, 0xff202020},
        TWrittenCase{"BytesOnNothing", TKind::Bytes, 300000, 9, 1, 4, 0xffefefef, true},
        TWrittenCase{"ClassicBlocks", TKind::Bytes, 300000, 9, 1, 4, 0xffefefef, false, curve::TLayout::Classic},
        TWrittenCase{"TransposedBlocks", TKind::Bytes, 300000, 8, 1, 4, 0xffefefef, false, curve::TLayout::Transposed},
        TWrittenCase{"ZOrderBlocks", TKind::Bytes, 300000, 9, 1, 4, 0xffefefef, false, curve::TLayout::ZOrder},
        TWrittenCase{"ZOrderLargerCells", TKind::Numbers, 1000, 5, 3, 8, 0xffefefef, false, curve::TLayout::ZOrder}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Where a map fits a window's drawing area: the square, a pixel a cell at
// least, and the legend beside it.
struct TFitCase {
    const char* Name;
    QSize Area;
    int32_t Legend;
    int32_t LargestOrder;
    int32_t Order;
    int32_t CellPixels;
};

class Fits : public testing::TestWithParam<TFitCase> {};

TEST_P(Fits, LeaveRoomForTheLegend)
{
    const TFitCase& Case = GetParam();
    EXPECT_EQ(maps::LargestOrderIn(Case.Area, Case.Legend), Case.LargestOrder);
    EXPECT_EQ(maps::CellPixelsIn(Case.Area, Case.Order, Case.Legend), Case.CellPixels);
}

INSTANTIATE_TEST_SUITE_P(Areas, Fits,
                         testing::Values(TFitCase{"Window", {596, 380}, 250, 8, 6, 5},
                                         TFitCase{"ExactlyTwoCells", {2 + 10, 2}, 10, 1, 1, 1},
                                         TFitCase{"OnePixelShort", {2 + 10 - 1, 2}, 10, 0, 1, 0},
                                         TFitCase{"TallAndNarrow", {300, 2000}, 200, 6, 6, 1},
                                         TFitCase{"WideAndLow", {4000, 130}, 200, 7, 3, 16},
                                         TFitCase{"NoArea", {0, 0}, 200, 0, 1, 0}),
                         [](const testing::TestParamInfo<TFitCase>& Info) { return Info.param.Name; });

// A legend measured before the input is read is at least as wide as the
// one the map then has.
TEST(MapPicture, WidestLegendHoldsTheLegendOfAnyMapOfItsInput)
{
    maps::TMapLook Look;
    Look.Font = QGuiApplication::font();
    Look.Name = QStringLiteral("a rather long name of a file.bin");
    const std::string Numbers = "-1.2345678e300\n7\n";
    for (const auto& [Kind, Data] :
         std::vector<std::pair<TKind, std::string>>{{TKind::Bytes, std::string(100000, 'x')},
                                                    {TKind::Entropy, std::string(77777, 'y')},
                                                    {TKind::Ipv4, "0.0.0.0/1\n10.0.0.1\n"},
                                                    {TKind::Numbers, Numbers}}) {
        for (const int32_t Order : {1, 5, 12}) {
            const maps::TCells Cells = Map(Data, Kind, Order);
            EXPECT_LE(maps::LegendWidth(Cells, Look), maps::WidestLegend(Kind, Data.size(), Look))
                << static_cast<int>(Kind) << " at order " << Order;
        }
    }
}

// Without an order, a map takes the smallest that holds its input, within
// the bound it is given.
TEST(Kinds, DefaultOrderKeepsWithinTheBoundGiven)
{
    maps::TMapOptions Options;
    Options.LargestDefault = 4;
    for (const auto& [Kind, Data, Order] :
         std::vector<std::tuple<TKind, std::string, int32_t>>{{TKind::Bytes, std::string(100, 'x'), 4},
                                                              {TKind::Bytes, std::string(300, 'x'), 4},
                                                              {TKind::Bytes, std::string(10, 'x'), 2},
                                                              {TKind::Ipv4, "10.0.0.1\n", 4},
                                                              {TKind::Numbers, "1\n2\n", 1}}) {
        Options.Kind = Kind;
        EXPECT_EQ(maps::CellsOf(Data, "data", Options).Order, Order) << Data.size();
    }
}

// A list of numbers is laid the same from a file and through a pipe as from
// memory, though it is read twice to hold no more than a mean a cell; the
// progress told rises once, to its end.
TEST(Numbers, AreLaidTheSameFromAFileAndThroughAPipe)
{
    std::string List;
    for (int K = 0; K < 300000; ++K)
        List += std::to_string(K % 997 - 400) + "." + std::to_string(K % 7) + "\n";
    const maps::TCells Expected = Map(List, TKind::Numbers, 8);
    QTemporaryDir Dir;
    const std::string File = (Dir.path() + QStringLiteral("/list.txt")).toStdString();
    std::ofstream(File, std::ios::binary) << List;
    const std::string Pipe = (Dir.path() + QStringLiteral("/pipe")).toStdString();
    ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
    for (const bool ThroughAPipe : {false, true}) {
        std::thread Writer;
        if (ThroughAPipe)
            Writer = std::thread([&] { std::ofstream(Pipe, std::ios::binary) << List; });
        maps::TMapOptions Options;
        Options.Kind = TKind::Numbers;
        Options.Order = 8;
        Options.KeepValues = true;
        std::vector<double> Told;
        Options.Progress = [&](double Done) { Told.push_back(Done); };
        const maps::TCells Cells = maps::ReadCells(ThroughAPipe ? Pipe : File, Options);
        if (Writer.joinable())
            Writer.join();
        EXPECT_EQ(Cells.Shades, Expected.Shades) << ThroughAPipe;
        EXPECT_EQ(Cells.Units, Expected.Units);
        ASSERT_FALSE(Told.empty());
        EXPECT_TRUE(std::is_sorted(Told.begin(), Told.end())) << ThroughAPipe;
        EXPECT_EQ(Told.back(), 1.0);
        // A file's: the end is told once the second reading ends, not
        // before (the last of the reading's chunks, and its end).
        if (!ThroughAPipe) {
            ASSERT_GT(Told.size(), 2U);
            EXPECT_LT(Told[Told.size() - 3], 1.0);
            EXPECT_LT(Told[Told.size() / 2], 1.0);
        }
    }
}

// Lists as other systems write them: a byte-order mark before the first
// line, and lines ending in CR LF, are read as the same list without.
TEST(Lists, FromOtherSystemsAreTheSameLists)
{
    for (const auto& [Kind, List] : {std::pair{TKind::Ipv4, std::string("10.0.0.1\n192.168.0.0/16\n10.0.0.9\n")},
                                     std::pair{TKind::Numbers, std::string("1.5\n-2\n7\n")}}) {
        const maps::TCells Plain = Map(List, Kind, 2);
        std::string Crlf;
        for (const char C : List)
            Crlf += C == '\n' ? std::string("\r\n") : std::string(1, C);
        for (const std::string& Written : {"\xEF\xBB\xBF" + List, "\xEF\xBB\xBF" + Crlf}) {
            const maps::TCells Read = Map(Written, Kind, 2);
            EXPECT_EQ(Read.Shades, Plain.Shades);
            EXPECT_EQ(Read.Units, Plain.Units);
        }
    }
}

// Where the locale writes decimals with a comma, a list written so is read
// so, and a dot still is; a line with both, or with a separator of
// thousands, is refused. Elsewhere a comma is no decimal sign.
TEST(Numbers, ADecimalCommaIsReadWhereTheLocaleWritesOne)
{
    const QLocale Before;
    struct TRestore {
        QLocale Locale;
        ~TRestore() { QLocale::setDefault(Locale); }
    } Restore{Before};
    maps::TMapOptions Options;
    Options.Kind = TKind::Numbers;
    Options.KeepValues = true;
    const auto Refusal = [&](const std::string& List) -> std::string {
        try {
            maps::CellsOf(List, "data", Options);
        } catch (const maps::EMapError& E) {
            return E.Message();
        }
        return "mapped";
    };
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    EXPECT_EQ(maps::CellsOf("4,8\n1.5\n-2,25\n1e3\n", "data", Options).Means,
              (std::vector<double>{4.8, 1.5, -2.25, 1000}));
    EXPECT_EQ(Refusal("1\n1,5.0\n"), "\"data\", line 2: '1,5.0' is not a number");
    EXPECT_EQ(Refusal("1,234,5\n"), "\"data\", line 1: '1,234,5' is not a number");
    EXPECT_EQ(Refusal("1 234,5\n"), "\"data\", line 1: '1 234,5' is not a number");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Refusal("4,8\n"), "\"data\", line 1: '4,8' is not a number");
    // The smallest and largest out of range, in any locale's C library.
    EXPECT_EQ(maps::CellsOf("1.5e-999\n2\n", "data", Options).Means, (std::vector<double>{0, 2}));
}

// A list that never ends its first line, or holds a NUL, is refused while
// it is still coming: a device or a binary is not read to its end.
TEST(Lists, ARefusedLineEndsTheReadingAtOnce)
{
    std::signal(SIGPIPE, SIG_IGN);
    QTemporaryDir Dir;
    const std::string Pipe = (Dir.path() + QStringLiteral("/pipe")).toStdString();
    ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
    for (const auto& [Name, Block, Message] :
         {std::tuple{"ALineThatNeverEnds", std::string(65536, '7'), std::string("' is not an IPv4 address or block")},
          std::tuple{"ABinary", std::string(65536, '\0'),
                     std::string(" is not a text list: line 1 holds a NUL byte")}}) {
        // Far more than is read before the refusal; it stops when the
        // reader has gone.
        constexpr int64_t Blocks = 1 << 16;
        int64_t Written = 0;
        std::thread Writer([&, &Block = Block] {
            const int Fd = open(Pipe.c_str(), O_WRONLY | O_CLOEXEC);
            while (Written < Blocks && write(Fd, Block.data(), Block.size()) == static_cast<ssize_t>(Block.size()))
                ++Written;
            close(Fd);
        });
        maps::TMapOptions Options;
        Options.Kind = TKind::Ipv4;
        try {
            maps::ReadCells(Pipe, Options);
            ADD_FAILURE() << Name << ": mapped";
        } catch (const maps::EMapError& E) {
            EXPECT_TRUE(E.Message().ends_with(Message)) << Name << ": " << E.Message();
        }
        Writer.join();
        EXPECT_LT(Written, Blocks) << Name;
    }
}

// A file cut shorter while it is read is refused, whatever it is read as;
// one that grows is mapped as long as it was when it was opened, and the
// map says that it holds the first bytes.
TEST(Reading, AFileThatChangesAsItIsReadIsMappedAsOpenedOrRefused)
{
    const QTemporaryDir Dir;
    const std::string Path = Dir.filePath(QStringLiteral("changing")).toStdString();
    struct TChange {
        TKind Kind;
        std::string Line;
    };
    for (const auto& [Kind, Line] : {TChange{TKind::Bytes, "x"}, TChange{TKind::Entropy, "x"},
                                     TChange{TKind::Ipv4, "10.0.0.1\n"}, TChange{TKind::Numbers, "2.5\n"}}) {
        std::string Data;
        while (Data.size() < (size_t{3} << 20))
            Data += Line;
        for (const bool Shrinks : {true, false}) {
            std::ofstream(Path, std::ios::binary | std::ios::trunc) << Data;
            maps::TMapOptions Options;
            Options.Kind = Kind;
            Options.Order = 4;
            // After the first chunk.
            bool Changed = false;
            Options.Progress = [&](double) {
                if (std::exchange(Changed, true))
                    return;
                if (Shrinks)
                    ASSERT_EQ(truncate(Path.c_str(), 1000), 0);
                else
                    std::ofstream(Path, std::ios::binary | std::ios::app) << Data;
            };
            const std::string Case = std::to_string(static_cast<int>(Kind)) + (Shrinks ? " shrinks" : " grows");
            if (Shrinks) {
                try {
                    maps::ReadCells(Path, Options);
                    ADD_FAILURE() << Case << ": mapped";
                } catch (const maps::EMapError& E) {
                    EXPECT_TRUE(E.Message().ends_with("changing\" became shorter while it was read")) << E.Message();
                }
                continue;
            }
            const maps::TCells Cells = maps::ReadCells(Path, Options);
            const maps::TCells Opened = Map(Data, Kind, 4);
            EXPECT_TRUE(Cells.Grew) << Case;
            EXPECT_EQ(Cells.Units, Opened.Units) << Case;
            EXPECT_EQ(Cells.Shades, Opened.Shades) << Case;
            EXPECT_TRUE(maps::MapSummary(Cells).startsWith("the first ")) << Case;
        }
    }
}

// A reading asked to stop ends, even on a pipe that says nothing.
TEST(Reading, StopsWhenAsked)
{
    std::stop_source Stop;
    Stop.request_stop();
    maps::TMapOptions Options;
    Options.Stop = Stop.get_token();
    EXPECT_THROW(maps::CellsOf(std::string(10, 'x'), "data", Options), maps::EMapCancelled);

    QTemporaryDir Dir;
    const std::string Pipe = (Dir.path() + QStringLiteral("/pipe")).toStdString();
    ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
    // A writer that writes a little and then nothing, and never ends.
    const int Writer = open(Pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(Writer, 0);
    ASSERT_EQ(write(Writer, "abc", 3), 3);
    std::stop_source Reading;
    Options.Stop = Reading.get_token();
    // The stop comes once the reader has taken what was written, while it
    // waits for more.
    std::thread Stopper([&] {
        int Waiting = 1;
        while (ioctl(Writer, FIONREAD, &Waiting) == 0 && Waiting > 0)
            std::this_thread::yield();
        Reading.request_stop();
    });
    EXPECT_THROW(maps::ReadCells(Pipe, Options), maps::EMapCancelled);
    Stopper.join();
    close(Writer);
}

}  // namespace
