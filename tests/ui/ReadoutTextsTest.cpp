// SPDX-License-Identifier: MIT
// What the readout says of a point or a cell, without a window.
#include "ui/Readout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares the readout's lines with fixed string lists, directly for points of the curve and
// through a parameterized test for cells of a map. The cell cases start from this builder, which
// makes 4^Order cells of shade 1, so order 2 gives 16; Grown, WithMeans and WithCounts then change
// a copy of that map. MapCells hands the map to MapReadout together with a reader over a short
// constant string.
maps::TCells Cells(maps::TKind Kind, int32_t Order, uint64_t Units, uint64_t PerCell)
{
    maps::TCells Map;
    Map.Kind = Kind;
    Map.Order = Order;
    Map.Units = Units;
    Map.PerCell = PerCell;
    Map.Shades.assign(size_t{1} << (2 * Order), 1);
    return Map;
}

TEST(ReadoutTexts, NameAPointOfTheCurveAndWhetherItIsDrawn)
{
    EXPECT_EQ(ui::PointReadout(0, 1), (QStringList{"Point 0 of 4", "Base 4: 0", "Column 1, row 0"}));
    // 37 is 2*16 + 1*4 + 1, hence 211 in base 4. With 63 as the last argument the point gets no
    // fourth line; with 36 it is reported as not drawn.
    EXPECT_EQ(ui::CurveReadout(37, 3, 63), (QStringList{"Point 37 of 64", "Base 4: 211", "Column 0, row 4"}));
    EXPECT_EQ(ui::CurveReadout(37, 3, 36).last(), "Not drawn yet");
    EXPECT_EQ(ui::PointReadout(65535, 8).first(), "Point 65,535 of 65,536");
}

// Name becomes part of the test's name, so it must be unique in the suite and hold only letters,
// digits and underscores.
struct TCellCase {
    const char* Name;
    maps::TCells Map;
    uint64_t Index;
    QStringList Held;  // after the point's three lines
};

class MapCells : public testing::TestWithParam<TCellCase> {};

// The file's bytes, as a readout reads them again.
const std::string File = "GIF89a\x01\x02\x7f";

TEST_P(MapCells, SayWhatTheCellHolds)
{
    const TCellCase& Case = GetParam();
    // substr clips a count that runs past the end but throws when the offset itself lies beyond
    // it, so the reader answers such offsets with an empty string.
    const QStringList Lines = ui::MapReadout(Case.Map, Case.Index, [](uint64_t Offset, size_t Count) {
        return Offset < File.size() ? File.substr(Offset, Count) : std::string();
    });
    EXPECT_EQ(Lines.mid(0, 3), ui::PointReadout(Case.Index, Case.Map.Order));
    EXPECT_EQ(Lines.mid(3), Case.Held);
}

maps::TCells Grown(maps::TCells Map)
{
    Map.Grew = true;
    return Map;
}

// Means are listed by cell and may be fewer than the cells: AValue gives three for the four cells
// of order 1.
maps::TCells WithMeans(maps::TCells Map, std::vector<double> Means)
{
    Map.Means = std::move(Means);
    return Map;
}

maps::TCells WithCounts(maps::TCells Map, std::vector<uint32_t> Counts)
{
    Map.Counts = std::move(Counts);
    return Map;
}

INSTANTIATE_TEST_SUITE_P(
    Readout, MapCells,
    testing::Values(
        TCellCase{"AByte", Cells(maps::TKind::Bytes, 2, 9, 1), 0, {"Bytes 0 to 0 of 9", "47", "As text: G"}},
        // More bytes than are shown, some not text.
        TCellCase{"BytesCutShort",
                  Cells(maps::TKind::Bytes, 1, 36, 9),
                  0,
                  {"Bytes 0 to 8 of 36", "47 49 46 38 39 61 01 02\u2026", "As text: GIF89a..\u2026"}},
        TCellCase{"PastTheEnd", Cells(maps::TKind::Bytes, 2, 9, 1), 12, {"Past the end of the file"}},
        TCellCase{"AFileThatGrew",
                  Grown(Cells(maps::TKind::Bytes, 2, 9, 1)),
                  1,
                  {"Bytes 1 to 1 of the first 9", "49", "As text: I"}},
        TCellCase{"Entropy", Cells(maps::TKind::Entropy, 1, 4, 1), 2, {"Bytes 2 to 2 of 4", "About 0.0 bits a byte"}},
        TCellCase{"AValue",
                  WithMeans(Cells(maps::TKind::Numbers, 1, 3, 1), {1, 2.5, -3}),
                  1,
                  {"Values 1 to 1 of 3", "Value 2.5"}},
        TCellCase{"AMean",
                  WithMeans(Grown(Cells(maps::TKind::Numbers, 1, 8, 2)), {1, 2.25, 0, 0}),
                  1,
                  {"Values 2 to 3 of the first 8", "Mean 2.25"}},
        TCellCase{"PastTheLastValue", Cells(maps::TKind::Numbers, 1, 3, 1), 3, {"Past the last value"}},
        TCellCase{"AddressesOfABlock",
                  WithCounts(Cells(maps::TKind::Ipv4, 1, 5, uint64_t{1} << 30), {0, 1, 4, 0}),
                  2,
                  {"Addresses 128.0.0.0/2", "4 addresses of the list"}},
        TCellCase{"OneAddress",
                  WithCounts(Cells(maps::TKind::Ipv4, 1, 5, uint64_t{1} << 30), {0, 1, 4, 0}),
                  1,
                  {"Addresses 64.0.0.0/2", "1 address of the list"}}),
    [](const testing::TestParamInfo<TCellCase>& Info) { return Info.param.Name; });

}  // namespace
