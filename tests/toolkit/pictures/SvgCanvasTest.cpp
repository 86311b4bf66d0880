// SPDX-License-Identifier: MIT
#include "toolkit/pictures/SvgCanvas.h"

#include "tests/support/SvgPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Document(const std::function<void(toolkit::TSvgCanvas&)>& Draw, std::vector<size_t>* Pieces = nullptr,
                     uint32_t Background = 0xffefefef)
{
    std::string Text;
    toolkit::TSvgCanvas Svg(400, 300, Background, 0xff000000, [&](std::string_view Piece) {
        Text += Piece;
        if (Pieces)
            Pieces->push_back(Piece.size());
    });
    Draw(Svg);
    Svg.Finish();
    return Text;
}

// The background, then the lines through pixel centres, in one group that
// gives them their style, cut where they leave the client area: nothing
// outside it is written. A line that shows no pixel of the area is left out,
// and the path ends there.
TEST(SvgCanvas, TheBackgroundAndPathsThroughPixelCentresOfWhatShows)
{
    const std::string Text = Document([](toolkit::TSvgCanvas& Svg) {
        Svg.FillRect({50, 50, 400, 300});
        Svg.MoveTo(250, 100);
        Svg.LineTo(150, 100);
        Svg.LineTo(150, -20);
        Svg.LineTo(-1, -20);  // wholly above the area
        Svg.LineTo(-1, 7);    // wholly left of it
        Svg.LineTo(5, 7);
        Svg.LineTo(5, 7);  // nowhere
        Svg.LineTo(6, 8);
    });
    EXPECT_EQ(Text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">\n"
                    "<rect width=\"400\" height=\"300\" fill=\"#efefef\"/>\n"
                    "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" "
                    "stroke-linecap=\"square\" shape-rendering=\"crispEdges\">\n"
                    "<path d=\"M250.5 100.5H150.5V0.5\"/>\n"
                    "<path d=\"M0.5 7.5H5.5L6.5 8.5\"/>\n"
                    "</g>\n"
                    "</svg>\n");
}

// Each pen colour is a group of its own, whose path starts where the last
// one ended; a move to where the pen stands goes on with the same run. A
// transparent background is left out.
TEST(SvgCanvas, ColoursAreGroupsAndATransparentBackgroundIsLeftOut)
{
    const std::string Text = Document(
        [](toolkit::TSvgCanvas& Svg) {
            Svg.MoveTo(10, 10);
            Svg.LineTo(20, 10);
            Svg.SetPen(0xffff0000);
            Svg.MoveTo(20, 10);
            Svg.LineTo(20, 20);
            Svg.SetPen(0xffff0000);
            Svg.MoveTo(20, 20);
            Svg.LineTo(30, 20);
        },
        nullptr, 0x00efefef);
    EXPECT_EQ(Text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">\n"
                    "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" stroke-linecap=\"square\" "
                    "shape-rendering=\"crispEdges\">\n"
                    "<path d=\"M10.5 10.5H20.5\"/>\n"
                    "</g>\n"
                    "<g fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1\" stroke-linecap=\"square\" "
                    "shape-rendering=\"crispEdges\">\n"
                    "<path d=\"M20.5 10.5V20.5H29.5\"/>\n"
                    "</g>\n"
                    "</svg>\n");
}

TEST(SvgCanvas, NothingDrawnIsTheBackgroundAlone)
{
    const std::string Text = Document([](toolkit::TSvgCanvas&) {});
    EXPECT_EQ(Text.find("<path"), std::string::npos);
    EXPECT_NE(Text.find("fill=\"#efefef\""), std::string::npos);
    EXPECT_TRUE(Text.ends_with("</svg>\n"));
}

// A long line of points reaches the sink in pieces of bounded size, as
// paths of bounded length that join where one ends, and reads back as
// exactly the points drawn.
TEST(SvgCanvas, ALongPathComesInPiecesAndShortPathsAndReadsBackWhole)
{
    std::vector<TPoint> Drawn{{0, 0}};
    std::vector<size_t> Pieces;
    const std::string Text = Document(
        [&](toolkit::TSvgCanvas& Svg) {
            Svg.MoveTo(0, 0);
            for (int32_t I = 1; I <= 100000; ++I) {
                const TPoint Next = I % 2 ? TPoint{(Drawn.back().X + I % 7 + 1) % 400, Drawn.back().Y}
                                          : TPoint{Drawn.back().X, I % 300};
                Svg.LineTo(Next.X, Next.Y);
                Drawn.push_back(Next);
            }
        },
        &Pieces);
    // The last line stops a pixel short: its end point is not painted.
    const TPoint Before = Drawn[Drawn.size() - 2];
    TPoint& Last = Drawn.back();
    (Last.X == Before.X ? Last.Y : Last.X) += (Last.X == Before.X ? Before.Y < Last.Y : Before.X < Last.X) ? -1 : 1;
    EXPECT_GT(Pieces.size(), 5U);
    for (size_t Size : Pieces)
        EXPECT_LT(Size, 70000U);
    const std::vector<std::vector<TPoint>> Paths = SvgPaths(Text);
    EXPECT_EQ(Paths.size(), (100000 + toolkit::TSvgCanvas::PathPoints - 2) / (toolkit::TSvgCanvas::PathPoints - 1));
    std::vector<TPoint> Joined;
    for (const std::vector<TPoint>& Path : Paths) {
        ASSERT_LE(Path.size(), static_cast<size_t>(toolkit::TSvgCanvas::PathPoints));
        if (!Joined.empty()) {
            ASSERT_EQ(Path.front(), Joined.back()) << "a path starts where the one before ends";
            Joined.pop_back();
        }
        Joined.insert(Joined.end(), Path.begin(), Path.end());
    }
    EXPECT_EQ(Joined, Drawn);
}

}  // namespace
