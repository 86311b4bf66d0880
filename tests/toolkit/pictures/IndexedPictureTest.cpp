// SPDX-License-Identifier: MIT
#include "toolkit/pictures/IndexedPicture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

// Pins down how an indexed picture builds its palette. The constructor's background and pen take
// the first entries, and the canvas then paints with their indexes in place of colour values. Put
// adds an image's colours until 256 are taken, after which a pixel gets the index of the nearest
// one; the test reads that back through Rows.
struct TColoursCase {
    const char* Name;
    uint32_t Background, Pen;
    std::vector<uint32_t> Palette;
    uint8_t BrushIndex, PenIndex;
};

class IndexedPictureColours : public testing::TestWithParam<TColoursCase> {};

// The background first, with its transparency; the pen after it, unless it
// is the background's colour.
TEST_P(IndexedPictureColours, StartWithTheBackgroundAndThePen)
{
    const TColoursCase& C = GetParam();
    toolkit::TIndexedPicture Picture(3, 2, C.Background, C.Pen);
    EXPECT_EQ(Picture.Rows().Palette, C.Palette);
    EXPECT_EQ(Picture.Canvas.BrushColor, C.BrushIndex);
    EXPECT_EQ(Picture.Canvas.PenColor, C.PenIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndexedPictureColours,
    testing::Values(TColoursCase{"BlackOnGrey", 0xffefefef, 0xff000000, {0xffefefef, 0xff000000}, 0, 1},
                    TColoursCase{"PenOfTheBackgroundsColour", 0xffefefef, 0xffefefef, {0xffefefef}, 0, 0},
                    TColoursCase{"TransparentBackground", 0x00efefef, 0xff000000, {0x00efefef, 0xff000000}, 0, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Past 256 colours a pixel takes the nearest, its alpha counted.
TEST(IndexedPicture, PastAFullPaletteAPixelTakesTheNearestColour)
{
    // Background and pen take two of the 256 entries, which leaves 254 for the image.
    toolkit::TIndexedPicture Picture(300, 1, 0xff000000, 0xffffffff);
    QImage Image(300, 1, QImage::Format_ARGB32);
    // Pixels 0 to 253 have 254 different reds and fill the palette exactly. The other 46 share
    // 0xfa640107, which finds no room and is nearest to pixel 100's 0xff640007: one step away in
    // green and five in alpha.
    for (int X = 0; X < 300; ++X)
        Image.setPixel(X, 0, qRgba(X < 254 ? X : 100, X < 254 ? 0 : 1, 7, X < 254 ? 255 : 250));
    Picture.Put(Image, QPoint(0, 0));
    const toolkit::TPngPicture Rows = Picture.Rows();
    ASSERT_EQ(Rows.Palette.size(), 256u);
    uint8_t Scratch[300];
    const uint8_t* Row = Rows.Row(0, Scratch);
    EXPECT_EQ(Rows.Palette[Row[10]], 0xff0a0007u) << "one of the first colours, exact";
    EXPECT_EQ(Rows.Palette[Row[299]], 0xff640007u) << "the nearest of a colour past them";
}

}  // namespace
