// SPDX-License-Identifier: MIT
#include "toolkit/SvgCanvas.h"

#include "tests/support/SvgPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs Draw on a canvas of 400 by 300 and joins the pieces its sink receives into one text. Finish
// has to follow the drawing, since it completes the document. When Pieces is given, it collects
// the length of each piece in order of arrival.
std::string Document(const std::function<void(toolkit::TSvgCanvas&)>& Draw, std::vector<size_t>* Pieces = nullptr)
{
    std::string Text;
    toolkit::TSvgCanvas Svg(400, 300, 0xffefefef, 0xff000000, [&](std::string_view Piece) {
        Text += Piece;
        if (Pieces)
            Pieces->push_back(Piece.size());
    });
    Draw(Svg);
    Svg.Finish();
    return Text;
}

TEST(SvgCanvas, TheBackgroundAndOnePathThroughPixelCentresClippedToTheClientArea)
{
    const std::string Text = Document([](toolkit::TSvgCanvas& Svg) {
        // The fill leaves no trace in the expected text: the single background rectangle covers
        // the whole client area.
        Svg.FillRect({50, 50, 400, 300});
        Svg.MoveTo(250, 100);
        Svg.LineTo(150, 100);
        Svg.LineTo(150, -20);
        Svg.LineTo(-1, -20);
        Svg.LineTo(5, 7);
    });
    // Points are shifted by half a pixel, so (250, 100) starts the path as M250.5 100.5. A step
    // along a row is written as H, one along a column as V, and the slanted last one as L. Points
    // outside the area, such as V-19.5 for row -20, keep their true place, and the clip path hides
    // them.
    EXPECT_EQ(Text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">\n"
                    "<clipPath id=\"client\"><rect width=\"400\" height=\"300\"/></clipPath>\n"
                    "<rect width=\"400\" height=\"300\" fill=\"#efefef\"/>\n"
                    "<path clip-path=\"url(#client)\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" "
                    "stroke-linecap=\"square\" d=\"M250.5 100.5H150.5V-19.5H-0.5L5.5 7.5\"/>\n"
                    "</svg>\n");
}

// Without a line there must be no path element at all, not even an empty one, yet the document
// still has its background and its closing tag.
TEST(SvgCanvas, NothingDrawnIsTheBackgroundAlone)
{
    const std::string Text = Document([](toolkit::TSvgCanvas&) {});
    EXPECT_EQ(Text.find("<path"), std::string::npos);
    EXPECT_NE(Text.find("fill=\"#efefef\""), std::string::npos);
    EXPECT_TRUE(Text.ends_with("</svg>\n"));
}

// A long path reaches the sink in pieces of bounded size, and reads back as
// exactly the points drawn.
TEST(SvgCanvas, ALongPathComesInPiecesAndReadsBackWhole)
{
    std::vector<TPoint> Drawn{{0, 0}};
    std::vector<size_t> Pieces;
    const std::string Text = Document(
        [&](toolkit::TSvgCanvas& Svg) {
            Svg.MoveTo(0, 0);
            for (int32_t I = 1; I <= 100000; ++I) {
                // Odd steps go sideways by -3 to 3 and even steps go to row -I. From (0, 0) this
                // gives (-2, 0), (-2, -2), then (-2, -2) again because 3 % 7 - 3 is 0, then (-2,
                // -4). The repeated point must also survive reading back.
                const TPoint Next = I % 2 ? TPoint{Drawn.back().X + I % 7 - 3, Drawn.back().Y} : TPoint{Drawn.back().X, -I};
                Svg.LineTo(Next.X, Next.Y);
                Drawn.push_back(Next);
            }
        },
        &Pieces);
    // More than five pieces show that the text is handed on while drawing goes on, and the limit
    // below shows that no piece grows with the length of the path.
    EXPECT_GT(Pieces.size(), 5U);
    for (size_t Size : Pieces)
        EXPECT_LT(Size, 70000U);
    EXPECT_EQ(SvgPathPoints(Text), Drawn);
}

}  // namespace
