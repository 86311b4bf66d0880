// SPDX-License-Identifier: MIT
// A drawing's pictures from plain values, with no window and no application
// object.
#include "drawing/Drawing.h"

#include "curve/HilbertCurve.h"
#include "toolkit/pictures/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using namespace runtime::literals;

// The look's background and captions, with the click's curve in its pen over
// them: what a window of that look shows after the click.
TEST(Drawing, APictureFromPlainValuesIsTheClickOnTheLook)
{
    drawing::TLook Look;
    Look.Background = 0xffeeeeeeu;
    Look.Pen = 0xff000000u;
    Look.Captions = QImage(5, 3, QImage::Format_RGB32);
    Look.Captions.fill(0xffff0000u);
    Look.CaptionsOnNothing = Look.Captions;
    Look.CaptionsAt = {2, 1};
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("d.png");
    drawing::WriteDrawing(Look, QSize(200, 150), "3", Path.toStdString(), {});

    QImage Expected(200, 150, QImage::Format_RGB32);
    Expected.fill(Look.Background);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            Expected.setPixel(2 + X, 1 + Y, 0xffff0000u);
    toolkit::TCanvas Canvas;
    Canvas.Attach({reinterpret_cast<uint32_t*>(Expected.bits()), 200, 150, Expected.bytesPerLine() / 4});
    Canvas.PenColor = Look.Pen;
    Canvas.BrushColor = Look.Background;
    curve::THilbertCurve<toolkit::TCanvas> Curve(Canvas);
    Curve.RajzolClick(200, 150, "3");
    EXPECT_EQ(QImage(Path).convertToFormat(QImage::Format_RGB32), Expected);
}

struct TPaceCase {
    const char* Name;
    const char* Order;
    int64_t Shown;
    runtime::THundredths Duration;
};

class WatchedDuration : public testing::TestWithParam<TPaceCase> {};

// A play saved after Esc keeps the pace it was watched at: its segments take
// their share of the whole play's time.
TEST_P(WatchedDuration, IsTheSegmentsShareOfTheWholePlay)
{
    const TPaceCase& C = GetParam();
    EXPECT_EQ(drawing::WatchedDuration({696, 480, C.Order, C.Shown}), C.Duration);
}

INSTANTIATE_TEST_SUITE_P(Plays, WatchedDuration,
                         testing::Values(TPaceCase{"Whole", "5", 1023, 10s}, TPaceCase{"StoppedAtAThird", "5", 307, 3s},
                                         TPaceCase{"Order2", "2", 15, 4s}, TPaceCase{"NothingDrawn", "0", 0, 1_cs},
                                         TPaceCase{"StoppedAtOnce", "3", 0, 1_cs}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
