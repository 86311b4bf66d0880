// SPDX-License-Identifier: MIT
#include "toolkit/forms/PixelSurface.h"

#include "toolkit/forms/Controls.h"

#include "tests/support/PaintAreas.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>

namespace {

// Checks a pixel surface widget that carries one label: what its picture shows after drawing, what
// a flush repaints, and how it behaves when resized, when memory runs out and when the client area
// is empty. The tests draw through Surface.Canvas and read the result through ClientPicture,
// TakeDirty or the recorded paint areas. A change of size takes two calls, resize for the widget
// and then SetClientArea for the part the canvas draws on.
constexpr uint32_t Pen = 0xff000000;

class PixelSurface : public testing::Test {
protected:
    void SetUp() override
    {
        Caption = new toolkit::TLabel(&Surface);
        Caption->setText("Abc");
        Caption->setGeometry(4, 4, 40, 16);
        Surface.resize(200, 100);
        Surface.SetClientArea({0, 0, 200, 100});
        // Comes last, once the caption has its text and place and the client area its size; the
        // first test expects the caption on the picture with nothing else called.
        Surface.Clear();
    }

    // QColor::rgb() gives an alpha of 0xff, so the value compares directly with pixels of an RGB32
    // image.
    uint32_t Background() const { return Surface.palette().color(QPalette::Window).rgb(); }

    toolkit::TPixelSurface Surface;
    toolkit::TLabel* Caption = nullptr;
};

TEST_F(PixelSurface, LabelsArePaintedOnItAndADrawingCoversThem)
{
    const QImage Fresh = Surface.ClientPicture();
    EXPECT_NE(Fresh.copy(Caption->geometry()), QImage(Caption->size(), QImage::Format_RGB32))
        << "the caption is on the image";
    bool CaptionHasInk = false;
    // The bounds are the caption's geometry: 4 + 40 = 44 across and 4 + 16 = 20 down, both ends
    // excluded.
    for (int X = 4; X < 44; ++X)
        for (int Y = 4; Y < 20; ++Y)
            CaptionHasInk = CaptionHasInk || Fresh.pixel(X, Y) != Background();
    EXPECT_TRUE(CaptionHasInk);

    Surface.Canvas.MoveTo(0, 10);
    Surface.Canvas.LineTo(200, 10);
    // Row 10 runs through the caption's rows 4 to 19, so a pixel of the caption left on top of the
    // line would fail here.
    for (int X = 0; X < 200; ++X)
        ASSERT_EQ(Surface.ClientPicture().pixel(X, 10), Pen) << X;
}

// Scrolled, the client area is a window on the image: the canvas draws in
// client coordinates, and the flush repaints that place on the image.
TEST_F(PixelSurface, TheCanvasDrawsOnTheClientAreaAndTheFlushRepaintsJustThat)
{
    Surface.SetClientArea({30, 20, 100, 50});
    Surface.Canvas.MoveTo(5, 7);
    Surface.Canvas.LineTo(15, 7);
    const QImage Client = Surface.ClientPicture();
    ASSERT_EQ(Client.size(), QSize(100, 50));
    EXPECT_EQ(Client.pixel(5, 7), Pen);
    EXPECT_EQ(Client.pixel(14, 7), Pen);
    EXPECT_EQ(Client.pixel(15, 7), Background());

    // The window's first paint must be over before the areas are recorded, or it would be counted
    // with the flush's own.
    Surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Surface));
    const TPaintAreas Paints(&Surface);
    Surface.Flush();
    // 30 + 5 = 35 and 20 + 7 = 27 turn the client position into one on the image; the width 11 is
    // the ten pixels 5 to 14 and the end point 15.
    EXPECT_EQ(Paints.Areas, QList<QRect>{QRect(35, 27, 11, 1)}) << "the line, and the pixel where it ends";
}

TEST_F(PixelSurface, ResizingKeepsThePictureAndShowsTheBackgroundBeyondIt)
{
    Surface.Canvas.MoveTo(0, 50);
    Surface.Canvas.LineTo(200, 50);
    const QImage Drawn = Surface.ClientPicture();
    Surface.resize(300, 150);
    Surface.SetClientArea({0, 0, 300, 150});
    QImage Expected(300, 150, QImage::Format_RGB32);
    Expected.fill(Background());
    // The old 200 x 100 pixels keep their place at the top left; columns from 200 and rows from
    // 100 stay background.
    for (int Y = 0; Y < 100; ++Y)
        for (int X = 0; X < 200; ++X)
            Expected.setPixel(X, Y, Drawn.pixel(X, Y));
    EXPECT_EQ(Surface.ClientPicture(), Expected);
}

TEST_F(PixelSurface, NoMemoryForThePixelsIsReportedAndPaintsNothing)
{
    // At four bytes a pixel this asks for 4,000,000,000,000 bytes.
    Surface.resize(1000000, 1000000);
    Surface.SetClientArea({0, 0, 1000000, 1000000});
    EXPECT_TRUE(Surface.Lost());
    Surface.Canvas.MoveTo(0, 0);
    Surface.Canvas.LineTo(100, 0);
    EXPECT_EQ(Surface.Canvas.TakeDirty(), runtime::TRect{});

    // The loss is not final: a size that fits brings the picture back.
    Surface.resize(200, 100);
    Surface.SetClientArea({0, 0, 200, 100});
    EXPECT_FALSE(Surface.Lost());
    EXPECT_EQ(Surface.ClientPicture().size(), QSize(200, 100));
}

TEST_F(PixelSurface, AnEmptyClientAreaShowsNothing)
{
    Surface.SetClientArea({0, 0, 0, 0});
    EXPECT_TRUE(Surface.ClientPicture().isNull());
    Surface.Canvas.MoveTo(0, 0);
    Surface.Canvas.LineTo(10, 0);
    EXPECT_EQ(Surface.Canvas.TakeDirty(), runtime::TRect{});
}

}  // namespace
