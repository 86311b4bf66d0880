// SPDX-License-Identifier: MIT
// The play: the curve drawn segment by segment, each frame the click's first
// segments, on a clock the test holds.
#include "tests/ui/HilbertFixture.h"

#include "curve/Pace.h"
#include "toolkit/forms/Announcer.h"
#include "toolkit/forms/PixelSurface.h"

#include <QAccessible>
#include <QImageReader>
#include <QMenu>
#include <QTemporaryDir>

#include <chrono>
#include <numeric>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Fixture for plays run on a clock the test sets by hand. PlayWith types an order and presses F5
// at time 0; FrameAt then moves the clock and draws one frame directly, so a test decides which
// moments are drawn without waiting. The tests compare the resulting picture, the accessible texts
// and the saved GIF with what a click gives, in full or cut off after a number of segments.
class Play : public HilbertWindow {
protected:
    void SetUp() override
    {
        HilbertWindow::SetUp();
        // The clock reads Now at each call, so assigning Now is all it takes to move the play's
        // time.
        Form->PlayClock() = [this] { return Now; };
    }

    // Presses F5 with Text in the order box, at time 0.
    void PlayWith(const char* Text)
    {
        // Now returns to 0 before the key, so that times given to FrameAt count from the start of
        // a second play too.
        Form->ERend->setText(Text);
        Now = 0ms;
        QTest::keyClick(Form.get(), Qt::Key_F5);
    }

    // A frame at Time, as the play's timer draws it.
    void FrameAt(milliseconds Time)
    {
        // The time must be set first, because PlayFrame takes it from the clock.
        Now = Time;
        Form->PlayFrame();
    }

    // The drawing area's accessible description, which holds the result of the last drawing or
    // stop.
    QString Said() const
    {
        return QAccessible::queryAccessibleInterface(Form->ClientArea())->text(QAccessible::Description);
    }

    milliseconds Now{};
};

// One play in a window of the given size. Name becomes the test's suffix, so it must be unique and
// a valid test name.
struct TPlayCase {
    const char* Name;
    int Width, Height;
    const char* Text;
    std::vector<milliseconds> Times;  // in order; the last ends the play
};

class PlayFrames : public Play, public testing::WithParamInterface<TPlayCase> {};

// Checks every frame against a click cut off after the same number of segments, so a play may not
// leave a pixel that a click would not.
TEST_P(PlayFrames, EachShowsTheClicksFirstSegmentsOnScreenAndTheLastTheClick)
{
    const TPlayCase& C = GetParam();
    Resize(C.Width, C.Height);
    const QImage Before = Fresh(C.Width, C.Height);
    PlayWith(C.Text);
    ASSERT_TRUE(Form->Playing());
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), C.Text, Black(), 0))
        << "the clearing and the caption first";
    const int64_t Segments = Form->Segments();
    const milliseconds Duration = curve::PlayDuration(Form->Order);
    int64_t Last = 0;
    for (const milliseconds Time : C.Times) {
        FrameAt(Time);
        // Its time's share, or short of it by less than a frame's, to end
        // after whole sub-curves.
        const int64_t Due = curve::SegmentsShownAt(Segments, Time, Duration);
        const int64_t Shown = Form->SegmentsShown();
        ASSERT_LE(Shown, Due) << Time.count() << " ms";
        // The division is in whole numbers, so short curves get no slack: 63 segments over 6000 ms
        // give 63 * 20 / 6000 = 0, and the frame must show exactly its share.
        ASSERT_LE(Due - Shown, Segments * 20 / Duration.count()) << Time.count() << " ms";
        // A play never takes back segments it has shown, which is why Times must ascend.
        ASSERT_GE(Shown, Last) << Time.count() << " ms";
        Last = Shown;
        const QImage Expected = ExpectedAfterClick(Before, Background(), C.Text, Black(), Shown);
        ASSERT_EQ(Form->ClientPicture(), Expected) << Time.count() << " ms: " << Shown << " segments";
        const QRect Area = DrawingArea({C.Width, C.Height});
        // The picture can be right while the widget was not repainted, so the drawing area is also
        // compared as it shows on the screen.
        ASSERT_EQ(OnScreen().copy(Area), Expected.copy(Area)) << Time.count() << " ms: what changed is on the screen";
    }
    EXPECT_FALSE(Form->Playing());
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), C.Text));
}

// The times sit close to the steps: order 1 has 3 segments over 2000 ms, so 666 ms gives 0.999,
// none yet, and 667 ms gives the first.
INSTANTIATE_TEST_SUITE_P(
    Plays, PlayFrames,
    testing::Values(TPlayCase{"Order1SegmentBySegment", 696, 480, "1", {666ms, 667ms, 1334ms, 2000ms}},
                    TPlayCase{"Order3", 696, 480, "3", {100ms, 2500ms, 2501ms, 5999ms, 6000ms}},
                    TPlayCase{"Order6LateFrames", 696, 480, "6", {1ms, 3333ms, 9000ms, 12000ms}},
                    TPlayCase{"Order8PastTheEdge", 600, 300, "8", {4000ms, 7777ms, 10000ms}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Each frame is timed to the display's next, so that a second holds as many
// frames as the display shows; a late frame is followed by one in time.
TEST_F(Play, FramesKeepTheDisplaysPace)
{
    Resize(696, 480);
    PlayWith("5");
    const qreal Rate = Form->screen()->refreshRate();
    EXPECT_EQ(Form->NextFrameIn(), curve::FrameDue(1, Rate));
    FrameAt(curve::FrameDue(1, Rate));
    EXPECT_EQ(Form->NextFrameIn(), curve::FrameDue(2, Rate) - curve::FrameDue(1, Rate));
    // This frame comes after the times of frames 2 to 4 and 3 ms before frame 5. The wait must be
    // those 3 ms, with the missed frames skipped rather than caught up.
    FrameAt(curve::FrameDue(5, Rate) - 3ms);
    EXPECT_EQ(Form->NextFrameIn(), 3ms);
    FrameAt(curve::FrameDue(5, Rate));
    EXPECT_EQ(Form->NextFrameIn(), curve::FrameDue(6, Rate) - curve::FrameDue(5, Rate));
}

TEST_F(Play, AScreenReaderHearsTheStartAndTheClicksResult)
{
    Resize(688, 446);
    auto* Announcer = Form->findChild<toolkit::TAnnouncer*>();
    ASSERT_NE(Announcer, nullptr);
    QAccessibleInterface* Notification = QAccessible::queryAccessibleInterface(Announcer);
    PlayWith("5");
    EXPECT_EQ(Notification->text(QAccessible::Name), "Playing the Hilbert curve of order 5");
    // This one frame, at the play's end, draws all 4^5 - 1 = 1023 segments.
    FrameAt(10000ms);
    EXPECT_EQ(Notification->text(QAccessible::Name), "Hilbert curve of order 5: 1023 segments of 10 pixels");
    EXPECT_EQ(Said(), "Hilbert curve of order 5: 1023 segments of 10 pixels");
}

TEST_F(Play, EscStopsWhereItIsAndKeepsWhatIsDrawn)
{
    Resize(696, 480);
    const QImage Before = Fresh(696, 480);
    PlayWith("4");
    FrameAt(4000ms);
    QTest::keyClick(Form->ERend, Qt::Key_Escape);
    EXPECT_FALSE(Form->Playing());
    EXPECT_EQ(Said(), "Play stopped: 127 of the 255 segments of the Hilbert curve of order 4 drawn");
    // A frame after the stop must add nothing: the picture stays at 127 segments, half of 255
    // rounded down.
    FrameAt(8000ms);
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), "4", Black(), 127));
    // Esc is the play's only while it draws.
    QTest::keyClick(Form->ERend, Qt::Key_Escape);
    EXPECT_EQ(Said(), "Play stopped: 127 of the 255 segments of the Hilbert curve of order 4 drawn");
}

TEST_F(Play, TheButtonDrawsAtOnceAndF5StartsAgain)
{
    Resize(696, 480);
    const QImage Before = Fresh(696, 480);
    PlayWith("4");
    FrameAt(4000ms);
    Click();
    EXPECT_FALSE(Form->Playing());
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), "4"));

    PlayWith("4");
    FrameAt(2000ms);
    // F5 during a play drops it and clears the area for the new order, at segment 0.
    PlayWith("3");
    EXPECT_TRUE(Form->Playing());
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), "3", Black(), 0));
    FrameAt(3000ms);
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), "3", Black(), 31));
}

TEST_F(Play, RefusesWhatTheButtonRefusesInTheSameBox)
{
    Resize(688, 446);
    // A number out of range and a text that is no number. The button's own box is the expected
    // value, so the two cannot drift apart in wording.
    for (const char* Text : {"9", "abc"}) {
        Form->ERend->setText(Text);
        QApplication::setActiveWindow(Form.get());
        const TBox Clicked = ClickAnsweringTheBox();
        QApplication::setActiveWindow(Form.get());
        const TBox Played = AnswerTheBoxThen([this] { QTest::keyClick(Form->ERend, Qt::Key_F5); });
        ASSERT_TRUE(Played.Shown) << Text;
        EXPECT_EQ(Played.Text, Clicked.Text) << Text;
        EXPECT_EQ(Played.Title, Clicked.Title) << Text;
        EXPECT_FALSE(Form->Playing()) << Text;
    }
}

// Order 0 has 4^0 - 1 = 0 segments, so the play is over without a single frame.
TEST_F(Play, OrderZeroEndsAtOnceAsAClick)
{
    PlayWith("0");
    EXPECT_FALSE(Form->Playing());
    EXPECT_EQ(Said(), "Nothing drawn: order 0 draws no curve");
}

TEST_F(Play, GoesOnThroughAResizeAndAColourSchemeAndStopsOnClose)
{
    Resize(696, 480);
    PlayWith("5");
    FrameAt(3000ms);
    Resize(500, 400);
    FrameAt(6000ms);
    QPalette Dark = Form->palette();
    Dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    Dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    // The scheme changes in mid-play, so segments already drawn in black must be drawn again in
    // the new pen.
    Form->setPalette(Dark);
    Resize(696, 480);
    FrameAt(10000ms);
    EXPECT_FALSE(Form->Playing());
    const QImage Shown = Form->ClientPicture();
    int Pen = 0;
    const QRect Area = DrawingArea(Shown.size());
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X) {
            ASSERT_NE(Shown.pixel(X, Y), Black()) << X << "," << Y << ": in the old pen's colour";
            // Counts the pixels in the new WindowText colour, 0xee in each channel and opaque.
            Pen += Shown.pixel(X, Y) == 0xffeeeeeeu;
        }
    EXPECT_GT(Pen, 1000) << "the curve in the new pen's colour";

    PlayWith("5");
    EXPECT_TRUE(Form->Playing());
    Form->close();
    EXPECT_FALSE(Form->Playing());
}

// Save picture… writes the last drawing's play: its last frame what the
// window shows, after a click or where a play was stopped.
TEST_F(Play, SavesThePlayAsAnAnimatedGif)
{
    Resize(696, 480);
    const QTemporaryDir Folder;
    // Reads a GIF to its end and returns its last frame with the number of frames. The conversion
    // to RGB32 is needed because images of different formats do not compare equal.
    const auto LastFrame = [&](const QString& Name) {
        QImageReader Reader(Folder.filePath(Name));
        QImage Frame;
        int Frames = 0;
        for (QImage Next; Reader.read(&Next); ++Frames)
            Frame = Next;
        return std::pair{Frame.convertToFormat(QImage::Format_RGB32), Frames};
    };
    Form->ERend->setText("3");
    Click();
    Form->SaveTo(Folder.filePath("click.gif").toStdString());
    const auto [Clicked, ClickFrames] = LastFrame("click.gif");
    EXPECT_EQ(Clicked, Form->ClientPicture());
    EXPECT_EQ(ClickFrames, 64) << "the cleared area, then each of 63 segments";

    PlayWith("4");
    FrameAt(3000ms);
    QTest::keyClick(Form->ERend, Qt::Key_Escape);
    Form->SaveTo(Folder.filePath("stopped.gif").toStdString());
    EXPECT_EQ(LastFrame("stopped.gif").first, Form->ClientPicture());
    // At the pace it was watched: 95 of order 4's 255 segments, in their
    // share of its 8 seconds, before the finished picture's 2.
    ASSERT_EQ(Said(), "Play stopped: 95 of the 255 segments of the Hilbert curve of order 4 drawn");
    QImageReader Reader(Folder.filePath("stopped.gif"));
    std::vector<int> Delays;
    // After a read, nextImageDelay gives how long the frame just read stays, in milliseconds.
    for (QImage Frame; Reader.read(&Frame);)
        Delays.push_back(Reader.nextImageDelay());
    ASSERT_GE(Delays.size(), 2u);
    EXPECT_EQ(Delays.back(), 2000);
    // GIF delays are in hundredths of a second, so the sum is worked out in those: 800 * 95 / 255
    // is 298, or 2980 ms. The last frame's hold is left out.
    EXPECT_EQ(std::accumulate(Delays.begin(), Delays.end() - 1, 0), 10 * (800 * 95 / 255));
}

// The menu must hold the very action that carries the shortcut, not a second one like it.
TEST_F(Play, IsOnTheMenuWithF5)
{
    ASSERT_NE(Form->Play, nullptr);
    EXPECT_EQ(Form->Play->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(Form->DrawingAreaMenu()->actions().contains(Form->Play));
}

}  // namespace
