// SPDX-License-Identifier: MIT
#include "tests/support/PaintAreas.h"
#include "tests/ui/HilbertFixture.h"
#include "toolkit/forms/Announcer.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/FormLayout.h"
#include "toolkit/forms/PixelSurface.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Checks the state the fixture leaves before any input: the edit box has the focus with its whole
// text selected, the button is the size the scrolling tests count on, and the picture holds the
// caption but no curve.
TEST_F(HilbertWindow, StartsWithTheOrderSelectedAndNothingDrawn)
{
    EXPECT_EQ(Form->windowTitle(), "Hilbert görbe");
    EXPECT_EQ(Form->Label1->text(), "A görbe rendje:");
    EXPECT_EQ(Form->Rajzol->text(), "Rajzol");
    EXPECT_EQ(Form->ERend->text(), "5");
    EXPECT_EQ(QApplication::focusWidget(), Form->ERend);
    EXPECT_EQ(Form->ERend->selectedText(), "5");
    EXPECT_EQ(Form->frameGeometry().size(), QSize(696, 480));
    // Fresh gives the picture of a window nothing was drawn in, so equality here covers the whole
    // client area, caption included.
    EXPECT_EQ(Form->ClientPicture(), Fresh(Form->ClientWidth(), Form->ClientHeight()));
    EXPECT_NE(Form->ClientPicture().copy(Form->Label1->geometry()),
              Blank(Form->Label1->width(), Form->Label1->height(), Background()))
        << "the caption is painted on the surface";
    // The right edge is 136 + 73 = 209, the width the controls need.
    // ScrollBarsWhenTheControlsDoNotFit derives its scroll range from the same number.
    EXPECT_EQ((QRect{Form->Rajzol->geometry()}), QRect(136, 8, 73, 25));
    EXPECT_EQ(Form->ERend->pos(), QPoint(88, 8));
}

// A typed key replaces only what is selected, so plain "2" proves that the 5 was selected;
// otherwise the box would hold both digits.
TEST_F(HilbertWindow, TypingReplacesTheSelectedOrder)
{
    QTest::keyClicks(Form->ERend, "2");
    EXPECT_EQ(Form->ERend->text(), "2");
}

// Joins the window fixture with a TDrawCase parameter. TEST_P needs a fixture with a parameter
// interface, and a separate class leaves the TEST_F tests on HilbertWindow without one.
class HilbertDrawing : public HilbertWindow, public testing::WithParamInterface<TDrawCase> {};

// Compares the kept picture, then the screen, with an image that ExpectedAfterClick works out from
// the picture before the click, the background colour and the order's text.
TEST_P(HilbertDrawing, ClickDrawsTheCurveExactlyAndShowsIt)
{
    const TDrawCase& Case = GetParam();
    Resize(Case.Width, Case.Height);
    Form->ERend->setText(Case.Text);
    // Taken after the resize and before the click, because the expected image builds on what the
    // window already held at this size.
    const QImage Before = Form->ClientPicture();
    Click();
    const QImage Expected = ExpectedAfterClick(Before, Background(), Case.Text);
    EXPECT_EQ(Form->ClientPicture(), Expected);

    // On the screen already, the controls aside.
    const QImage Shown = OnScreen();
    const QRect Area = DrawingArea({Case.Width, Case.Height});
    // Going pixel by pixel lets a failure name its point, and ASSERT_EQ stops at the first one
    // instead of reporting thousands. QRect's bottom() and right() are the last row and column
    // inside the area, hence <=.
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            ASSERT_EQ(Shown.pixel(X, Y), Expected.pixel(X, Y)) << X << "," << Y;
}

// The lambda turns each Name into the test's suffix, so names must be unique and hold only
// characters that gtest accepts. Order 8 at 688 x 446 is the case with segments of a single pixel.
INSTANTIATE_TEST_SUITE_P(Cases, HilbertDrawing,
                         testing::Values(TDrawCase{"Order1", 400, 300, "1"}, TDrawCase{"Order2", 400, 300, "2"},
                                         TDrawCase{"Designed", 696, 480, "5"}, TDrawCase{"Order8", 688, 446, "8"},
                                         TDrawCase{"WideRunsPastTheTop", 688, 300, "5"},
                                         TDrawCase{"OrderZero", 400, 300, "0"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(HilbertWindow, AClickPutsItsPictureOnTheScreenInOnePaintOfWhatItChanged)
{
    Resize(688, 446);
    Form->ERend->setText("8");
    QCoreApplication::processEvents();  // the repaints these asked for
    // The controls' own repaints (pressed, focus) show through to the surface
    // in the top strip; the drawing is one paint of the area the click changed.
    const auto DrawingPaints = [&] {
        // Each call makes its own recorder, so a list holds the paints of one click and nothing
        // from the setup or the click before.
        const TPaintAreas Paints(Form->ClientArea());
        Click();
        QList<QRect> Drawing;
        // Paints that stay within the top strip come from the controls and are dropped; one that
        // reaches into the drawing area is kept with its full rectangle.
        for (const QRect& Area : Paints.Areas)
            if (Area.intersects(DrawingArea({688, 446})))
                Drawing.append(Area);
        return Drawing;
    };
    EXPECT_EQ(DrawingPaints(), QList<QRect>{DrawingArea({688, 446})});
    // Pressed again, the click changes only what the curves cover: the square
    // from (257, 55) to (512, 310), its end pixel counted in.
    EXPECT_EQ(DrawingPaints(), QList<QRect>{QRect(257, 55, 256, 256)});
}

// No click happens between taking Drawn and reading the screen, so what shows after hiding,
// showing and repainting can come only from the kept picture.
TEST_F(HilbertWindow, RepaintingShowsTheKeptPicture)
{
    Resize(400, 300);
    Form->ERend->setText("3");
    Click();
    const QImage Drawn = Form->ClientPicture();
    Form->hide();
    Form->show();
    Form->repaint();
    const QImage Shown = OnScreen();
    EXPECT_EQ(Form->ClientPicture(), Drawn);
    EXPECT_EQ(Shown.copy(DrawingArea({400, 300})), Drawn.copy(DrawingArea({400, 300})));
}

TEST_F(HilbertWindow, ADrawingCoversTheLabelButNotTheEditBox)
{
    // A line across the top strip, as a curve in a wide window draws.
    Form->PenX = 0;
    Form->PenY = 14;
    // The line runs between the canvas position set here and the point in PenX and PenY, along row
    // 14 over the full client width.
    Form->Canvas().MoveTo(Form->ClientWidth() - 1, 14);
    // invokeMethod finds PLOT by its name at run time and returns false if there is no such
    // method, which would leave the checks below without a line to look at.
    ASSERT_TRUE(QMetaObject::invokeMethod(Form.get(), "PLOT"));
    // PLOT runs here outside a click, so the test itself flushes the client area before it reads
    // the screen.
    Form->ClientArea()->Flush();
    const QImage Shown = OnScreen();
    const QRect Caption = Form->Label1->geometry();
    EXPECT_EQ(Shown.copy(Caption), Form->ClientPicture().copy(Caption))
        << "the screen shows the surface, caption and line";
    for (int X = Caption.left(); X <= Caption.right(); ++X)
        ASSERT_EQ(Shown.pixel(X, 14), Black()) << X;
    // The edit box starts at (88, 8), so (100, 14) lies inside it and on the line's row. The grab
    // renders the child controls too, and a black pixel would mean that the line had gone over the
    // box.
    EXPECT_NE(InWindowPixels(Form->grab().toImage()).pixel(100, 14), Black()) << "the edit box stays above the drawing";
}

// At 400 x 300 the order 1 curve has segments of 100 pixels: from (250, 100) left to (150, 100),
// down to (150, 200), then right to (250, 200). A line leaves out its last point, so (249, 200) is
// the last black pixel and (250, 200) keeps the background.
TEST_F(HilbertWindow, StartPixelPaintedEndPixelNot)
{
    Resize(400, 300);
    Form->ERend->setText("1");
    const QImage Before = Form->ClientPicture();
    Click();
    EXPECT_EQ(Before.pixel(250, 100), Background()) << "a copy taken before keeps the old picture";
    EXPECT_EQ(Form->ClientPicture().pixel(250, 100), Black());
    EXPECT_EQ(Form->ClientPicture().pixel(150, 100), Black());
    EXPECT_EQ(Form->ClientPicture().pixel(249, 200), Black());
    EXPECT_EQ(Form->ClientPicture().pixel(250, 200), Background());
}

// A curve may reach into the strips that keep the controls, which a click
// does not clear; the next press, or a play, takes what it left there away,
// so that the window shows the new curve alone, as Save and --output do.
TEST_F(HilbertWindow, TheNextDrawingTakesAwayWhatAnEarlierCurveDrewInTheStrips)
{
    Resize(600, 200);
    const QImage Before = Fresh(600, 200);
    Form->ERend->setText("1");
    Click();
    // These two asserts make sure that the curve really left something there; without them the
    // comparison after order 0 could pass with nothing to take away.
    ASSERT_EQ(Form->ClientPicture().pixel(300, 25), Black());
    ASSERT_EQ(Form->ClientPicture().pixel(225, 49), Black());
    // Order 0 draws no curve, so the picture after this click must equal the fresh one exactly.
    Form->ERend->setText("0");
    Click();
    EXPECT_EQ(Form->ClientPicture(), Before);

    // A window wide for its height, as a maximised one on a wide screen.
    Resize(1920, 1000);
    const QImage Wide = Fresh(1920, 1000);
    Form->ERend->setText("6");
    Click();
    Form->ERend->setText("2");
    Click();
    // The expected image starts from Wide, not from the picture with the order 6 curve, so any
    // pixel left of that curve makes the comparison fail.
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Wide, Background(), "2"));
    Form->ERend->setText("6");
    Click();
    Form->ERend->setText("abc");
    // A refused order opens a modal box, which would hold up a plain Click until somebody answered
    // it.
    ClickAnsweringTheBox();
    EXPECT_EQ(Form->ClientPicture(), Wide) << "a refused order clears the strips too";
    Form->ERend->setText("6");
    Click();
    Form->ERend->setText("1");
    Form->Play->trigger();
    // The picture is read straight after the trigger, with no event loop run in between, so it
    // shows how the play begins and not a later step.
    EXPECT_EQ(Form->ClientPicture(), Wide) << "a play starts on a fresh area";
    QTest::keyClick(Form->ERend, Qt::Key_Escape);
}

TEST_F(HilbertWindow, TextThatIsNotAnIntegerIsReportedAndTheWindowGoesOn)
{
    Resize(400, 300);
    Form->ERend->setText("2");
    Click();
    Form->ERend->setText("abc");
    QImage ShownBehindTheBox;
    // The callback runs while the box is still open, so it catches the screen behind it: the old
    // curve has to be gone by then, not only after the box closes.
    const TBox Box = ClickAnsweringTheBox([&] { ShownBehindTheBox = OnScreen(); });
    ASSERT_TRUE(Box.Shown);
    EXPECT_EQ(Box.Text, "'abc' is not a valid integer value.");
    EXPECT_EQ(Box.Title, toolkit::TApplication::Instance()->Title());
    EXPECT_EQ(Box.Icon, QMessageBox::Critical);

    // A refused order should leave the same drawing area as order 0, cleared and without a curve,
    // so "0" supplies the expected image. Blank has no caption, which is why only the drawing area
    // is compared.
    const QImage Cleared = ExpectedAfterClick(Blank(400, 300, Background()), Background(), "0");
    const QRect Area = DrawingArea({400, 300});
    EXPECT_EQ(Form->ClientPicture().copy(Area), Cleared.copy(Area));
    EXPECT_EQ(ShownBehindTheBox.copy(Area), Cleared.copy(Area));

    // QApplication::focusWidget() depends on the active window, and closing the box hands
    // activation back through events, so the test waits for it before it looks at the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Form->Rajzol);
    Form->ERend->setText("1");
    const QImage Before = Form->ClientPicture();
    Click();
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), "1"));
}

// One refused order text and the message it must give. Both are UTF-8 and have to be read with
// QString::fromUtf8, as the case with accented letters shows; Name becomes part of the test's
// name.
struct TRefusedCase {
    const char* Name;
    const char* Text;
    const char* Message;
};

// Runs one body over the refused texts, with a fixture of its own for the same reason as
// HilbertDrawing.
class HilbertRefusal : public HilbertWindow, public testing::WithParamInterface<TRefusedCase> {};

TEST_P(HilbertRefusal, ShowsTheMessageWithAFinalDot)
{
    Form->ERend->setText(QString::fromUtf8(GetParam().Text));
    const TBox Box = ClickAnsweringTheBox();
    ASSERT_TRUE(Box.Shown);
    EXPECT_EQ(Box.Text, QString::fromUtf8(GetParam().Message));
}

// The first three texts fail as numbers: neither a missing digit nor a trailing space is forgiven.
// The last is a valid integer refused for the window's size, so it depends on the size the fixture
// starts with, as the test does not resize.
INSTANTIATE_TEST_SUITE_P(Cases, HilbertRefusal,
                         testing::Values(TRefusedCase{"Empty", "", "'' is not a valid integer value."},
                                         TRefusedCase{"TrailingSpace", "5 ", "'5 ' is not a valid integer value."},
                                         TRefusedCase{"NonAscii", "ötödik", "'ötödik' is not a valid integer value."},
                                         TRefusedCase{"TooLargeForTheWindow", "9",
                                                      "The order 9 is too large for this window; the largest is 8."}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Growing the window neither moves nor redraws the curve: the old 400 x 300 pixels stay in the top
// left corner and the rest is background. Only the next click fits the curve to the new size.
TEST_F(HilbertWindow, ResizingKeepsThePictureAndFillsTheNewArea)
{
    Resize(400, 300);
    Form->ERend->setText("3");
    Click();
    const QImage Drawn = Form->ClientPicture();
    Resize(500, 420);
    QImage Expected = Blank(500, 420, Background());
    for (int Y = 0; Y < 300; ++Y)
        for (int X = 0; X < 400; ++X)
            Expected.setPixel(X, Y, Drawn.pixel(X, Y));
    EXPECT_EQ(Form->ClientPicture(), Expected);

    Click();
    // The click is judged against the enlarged picture, with the curve now worked out for 500 x
    // 420.
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Expected, Background(), "3"));
}

// The window keeps its picture through any change of size until the next
// click: shrunk and grown back, it shows the whole of it again, and saves and
// copies what it shows, as the description says.
TEST_F(HilbertWindow, ShrinkingAndGrowingBackShowsTheWholePictureAgain)
{
    Resize(696, 480);
    Form->ERend->setText("6");
    Click();
    const QImage Drawn = Form->ClientPicture();
    // The spoken description is kept as well, because a change of size is not a drawing and must
    // not alter what a screen reader hears.
    const QString Said = QAccessible::queryAccessibleInterface(Form->ClientArea())->text(QAccessible::Description);
    // The sizes cut the picture in both directions, then below the 209 pixels that the controls
    // need, then in height alone. Each round starts from the picture the one before restored, so a
    // loss in any round shows.
    for (const QSize Smaller : {QSize(400, 300), QSize(150, 100), QSize(696, 60)}) {
        Form->resize(Smaller);  // the narrowest with a scroll bar
        Resize(696, 480);
        EXPECT_EQ(Form->ClientPicture(), Drawn) << Smaller.width() << "x" << Smaller.height();
    }
    Form->repaint();
    EXPECT_EQ(OnScreen().copy(DrawingArea({696, 480})), Drawn.copy(DrawingArea({696, 480})));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->ClientArea())->text(QAccessible::Description), Said);

    // A click at the smaller size forgets the rest: grown again, the window
    // shows what it newly exposes as fresh.
    Resize(400, 300);
    Form->ERend->setText("3");
    Click();
    const QImage Small = Form->ClientPicture();
    Resize(696, 480);
    // Starts from a fresh picture of the large size and lays the small one over its corner.
    // Anything of the order 6 curve outside 400 x 300 would show up as a difference.
    QImage Expected = Fresh(696, 480);
    for (int Y = 0; Y < 300; ++Y)
        for (int X = 0; X < 400; ++X)
            Expected.setPixel(X, Y, Small.pixel(X, Y));
    EXPECT_EQ(Form->ClientPicture(), Expected);
}

// The edit box and the button form a closed ring: Tab and Shift+Tab go round it in either
// direction, and coming back to the edit box by Tab selects its text again.
TEST_F(HilbertWindow, TabAndArrowKeysMoveTheFocus)
{
    QTest::keyClick(Form->ERend, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form->Rajzol);
    QTest::keyClick(Form->Rajzol, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form->ERend);
    EXPECT_EQ(Form->ERend->selectedText(), "5");
    QTest::keyClick(Form->ERend, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->Rajzol);
    for (Qt::Key Key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        // Each arrow key moves the focus off the button, so it has to be put back before the next
        // key is tried.
        Form->Rajzol->setFocus();
        QTest::keyClick(Form->Rajzol, Key);
        EXPECT_EQ(QApplication::focusWidget(), Form->ERend) << Key;
    }
}

TEST_F(HilbertWindow, EnterInTheEditBoxDrawsNothingSpaceOrEnterOnTheButtonDraws)
{
    Resize(400, 300);
    Form->ERend->setText("1");
    QTest::keyClick(Form->ERend, Qt::Key_Return);
    QTest::keyClick(Form->ERend, Qt::Key_Enter, Qt::KeypadModifier);
    // The picture is still the fresh one: Enter in the edit box does not press the button on the
    // user's behalf.
    EXPECT_EQ(Form->ClientPicture(), Fresh(400, 300));
    Form->Rajzol->setFocus();
    QTest::keyClick(Form->Rajzol, Qt::Key_Space);
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Fresh(400, 300), Background(), "1"));

    // Enter and keypad Enter press the focused button, as on every desktop.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Order;
    } Enters[] = {{Qt::Key_Return, Qt::NoModifier, "2"}, {Qt::Key_Enter, Qt::KeypadModifier, "3"}};
    for (const auto& Enter : Enters) {
        Form->ERend->setText(Enter.Order);
        // The spy exists before the key is sent, so a click emitted at once is counted.
        const QSignalSpy Pressed(Form->Rajzol, &QAbstractButton::clicked);
        QTest::keyClick(Form->Rajzol, Enter.Key, Enter.Modifiers);
        // The click may come during the key event or later from the event loop. If none was
        // counted yet, a second spy waits up to five seconds for it.
        ASSERT_TRUE(Pressed.count() == 1 || QSignalSpy(Form->Rajzol, &QAbstractButton::clicked).wait(5000))
            << Enter.Order;
        // Each expected image starts from a fresh window, so the curve of the order before must
        // have been cleared as well.
        EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Fresh(400, 300), Background(), Enter.Order)) << Enter.Order;
    }
}

// What is pasted is kept up to its first line break, so that the box holds
// what it shows; what was there before and after it stays.
TEST_F(HilbertWindow, APastedLineEndsAtItsLineBreak)
{
    // In the middle case the cursor stands after the 1 of "12" and "3\n4" is cut to "3", which
    // gives "132". U+2028, the Unicode line separator, ends a line just as \n and \r\n do.
    const struct {
        const char* Name;
        QString Before;
        int Cursor;
        QString Pasted;
        QString After;
    } Cases[] = {{"FromATerminal", "", 0, "6\n", "6"},
                 {"Windows", "", 0, "7\r\n8", "7"},
                 {"IntoTheMiddle", "12", 1, "3\n4", "132"},
                 {"Unicode", "", 0, QStringLiteral("9\u20289"), "9"},
                 {"OneLine", "1", 1, "0", "10"}};
    for (const auto& Case : Cases) {
        Form->ERend->setText(Case.Before);
        // setText leaves the cursor at the end of the text, so the place to paste has to be set
        // after it.
        Form->ERend->setCursorPosition(Case.Cursor);
        QGuiApplication::clipboard()->setText(Case.Pasted);
        Form->ERend->paste();
        EXPECT_EQ(Form->ERend->text(), Case.After) << Case.Name;
    }
    // Typed text is read exactly as before.
    Form->ERend->clear();
    // The trailing space stays in the box, which is how "5 " can reach the number check and be
    // refused there.
    QTest::keyClicks(Form->ERend, "5 ");
    EXPECT_EQ(Form->ERend->text(), "5 ");
}

TEST_F(HilbertWindow, ControlsAndMethodsAreFoundByName)
{
    EXPECT_EQ(Form->findChild<toolkit::TLabel*>("Label1"), Form->Label1);
    EXPECT_EQ(Form->findChild<toolkit::TEdit*>("ERend"), Form->ERend);
    EXPECT_EQ(Form->findChild<toolkit::TButton*>("Rajzol"), Form->Rajzol);
    // indexOfMethod matches the full signature in Qt's normalised spelling and gives -1 when
    // nothing fits, so a changed parameter type fails here just as a changed name does.
    for (const char* Method : {"PLOT()", "A(int)", "B(int)", "C(int)", "D(int)", "RajzolClick(QObject*)"})
        EXPECT_GE(Form->metaObject()->indexOfMethod(Method), 0) << Method;

    Resize(400, 300);
    // Calling A directly skips the click's own setup, so the test sets the segment length and puts
    // both the pen fields and the canvas at the starting point. A(1) then goes 100 left, 100 down
    // and 100 right, from (250, 100) to (250, 200).
    Form->Step = 100;
    Form->PenX = 250;
    Form->PenY = 100;
    Form->Canvas().MoveTo(250, 100);
    ASSERT_TRUE(QMetaObject::invokeMethod(Form.get(), "A", Q_ARG(int, 1)));
    EXPECT_EQ(Form->PenX, 250);
    EXPECT_EQ(Form->PenY, 200);
    // Halfway along the first segment, so the call has drawn on the canvas and not only moved the
    // pen fields.
    EXPECT_EQ(Form->ClientPicture().pixel(200, 100), Black());
}

// The form's horizontal scroll bar.
QScrollBar* HorizontalBar(const THilbert& Form)
{
    for (QScrollBar* Bar : Form.findChildren<QScrollBar*>())
        if (Bar->orientation() == Qt::Horizontal)
            return Bar;
    return nullptr;
}

TEST_F(HilbertWindow, ScrollBarsWhenTheControlsDoNotFit)
{
    Form->resize(150, 300);
    const QScrollBar* Horz = HorizontalBar(*Form);
    ASSERT_NE(Horz, nullptr);
    EXPECT_TRUE(Horz->isVisible());
    EXPECT_EQ(Form->ClientWidth(), 150);
    // The bar takes its height from the client area, while the width stays whole because no
    // vertical bar is needed.
    EXPECT_EQ(Form->ClientHeight(), 300 - Horz->height());
    // The controls reach to 209 and 150 pixels show, so 59 are left to scroll.
    EXPECT_EQ(Horz->maximum(), 209 - 150);

    Form->resize(400, 300);
    EXPECT_FALSE(Horz->isVisible());
    EXPECT_EQ(Form->ClientHeight(), 300);
}

TEST_F(HilbertWindow, ScrollingShiftsControlsAndDrawingTogether)
{
    Form->resize(150, 300);
    Form->ERend->setText("1");
    Click();
    const QImage Drawn = Form->ClientPicture();
    QScrollBar* Horz = HorizontalBar(*Form);
    ASSERT_NE(Horz, nullptr);
    Horz->setValue(20);
    // The button was designed at x = 136, and 136 - 20 = 116.
    EXPECT_EQ(Form->Rajzol->mapTo(Form.get(), QPoint(0, 0)), QPoint(116, 8));
    // After scrolling by 20, columns 0 to 129 must show what columns 20 to 149 showed before. The
    // last 20 columns are newly exposed and have no counterpart in Drawn, so they are left out.
    EXPECT_EQ(Form->ClientPicture().copy(0, 0, 130, Drawn.height()), Drawn.copy(20, 0, 130, Drawn.height()));
}

}  // namespace

namespace {

// At 96 pixels per inch the designed layout stands; at another resolution the
// font scales, and the controls' edges with the text height.
// On a desktop scaled 150% or 200%, the window is as large on the screen as
// its layout and drawing are at 100%, each of its pixels a square of the
// screen's, none smoothed; what it keeps, copies and saves is unchanged.
TEST_F(HilbertWindow, TakesTheDesktopsScaleWithASharpCurve)
{
    const qreal Scale = Form->devicePixelRatioF();
    // If the run sets a scale factor, the window must really have it; otherwise the test could
    // pass at 100% without trying the scaled case.
    if (const QByteArray Wanted = qgetenv("QT_SCALE_FACTOR"); !Wanted.isEmpty()) {
        ASSERT_EQ(Scale, Wanted.toDouble());
    }
    // Scaling goes through the device pixel ratio alone: the logical resolution stays at 96, so
    // the layout keeps its designed numbers.
    EXPECT_EQ(Form->logicalDpiY(), 96);
    Form->ERend->setText("5");
    Click();
    const QImage Picture = Form->ClientPicture();
    EXPECT_EQ(Picture, ExpectedAfterClick(Fresh(Form->ClientWidth(), Form->ClientHeight()), Background(), "5"));
    // Converted to RGB32 so that the screen's pixel values can be compared directly with those of
    // the kept picture.
    const QImage Screen = ScreenPixels().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Screen.size(), (QSizeF(Form->size()) * Scale).toSize());
    // Every pixel of the drawing area on the screen has the colour of a
    // pixel of the window that it covers: at 200% exactly one, and nothing
    // smoothed between two.
    const auto Covered = [&](int Screen) {
        // Gives the first and last window pixel that a screen pixel touches. At 150%, screen pixel
        // 1 spans 0.67 to 1.33 and touches pixels 0 and 1; at 200%, screen pixel 3 spans 1.5 to 2
        // and touches pixel 1 alone.
        return std::pair{static_cast<int>(std::floor(Screen / Scale)),
                         static_cast<int>(std::ceil((Screen + 1) / Scale)) - 1};
    };
    const QRect Area = DrawingArea(Picture.size());
    for (int Y = ScreenPixelOf(Area.top(), Scale); Y < ScreenPixelOf(Area.bottom(), Scale); ++Y)
        for (int X = ScreenPixelOf(Area.left(), Scale); X < ScreenPixelOf(Area.right(), Scale); ++X) {
            const auto [Left, Right] = Covered(X);
            const auto [Top, Bottom] = Covered(Y);
            bool Found = false;
            // One exact match among the covered pixels is enough, since at a fractional scale the
            // screen pixel may take its colour from either neighbour. A blend of black and
            // background equals neither and fails.
            for (int V = Top; V <= Bottom; ++V)
                for (int U = Left; U <= Right; ++U)
                    Found |= Screen.pixel(X, Y) == Picture.pixel(U, V);
            ASSERT_TRUE(Found) << X << "," << Y;
        }
}

TEST_F(HilbertWindow, LayoutFollowsTheScreenResolution)
{
    const int Dpi = Form->logicalDpiY();
    // When the run names a resolution, it must have taken effect; without the variable the test
    // checks whatever resolution it finds.
    if (const QByteArray Wanted = qgetenv("HILBERT_TEST_DPI"); !Wanted.isEmpty()) {
        ASSERT_EQ(Dpi, Wanted.toInt());
    }
    const int FontHeight = toolkit::ScaleDesigned(11, Dpi, 96);
    EXPECT_EQ(Form->font().pixelSize(), FontHeight);
    // At 96 the designed text height of 13 is used as it stands, so the layout comes out unscaled
    // whatever the installed font measures. At other resolutions the real font height sets the
    // scale.
    const int TextHeight = Dpi == 96 ? 13 : QFontMetrics(Form->font()).height();
    const auto Scaled = [&](int L, int T, int R, int B) {
        // Edges are scaled, not widths, so a control's size is the difference of two scaled edges.
        // QRect counts both corner points in, hence the - 1: at 96 the button's 136 to 209 and 8
        // to 33 give 73 x 25.
        const auto S = [&](int V) { return toolkit::ScaleDesigned(V, TextHeight, 13); };
        return QRect(QPoint(S(L), S(T)), QPoint(S(R) - 1, S(B) - 1));
    };
    EXPECT_EQ(Form->Rajzol->geometry(), Scaled(136, 8, 209, 33));
    EXPECT_EQ(Form->ERend->pos(), Scaled(88, 8, 121, 29).topLeft());
    // The outer size stays as designed at every resolution; only the font and the controls follow
    // it.
    EXPECT_EQ(Form->frameGeometry().size(), QSize(696, 480));
}

}  // namespace

namespace {

// What a screen reader is told of each click: the drawing area, a canvas,
// describes what it shows and reads it as its text; the button's description
// is what its last press drew; and a notification shows anew with it, which
// screen readers speak. A refused order is the error box's to say.
TEST_F(HilbertWindow, AScreenReaderLearnsWhatEachClickDrew)
{
    QAccessibleInterface* Area = QAccessible::queryAccessibleInterface(Form->ClientArea());
    QAccessibleInterface* Button = QAccessible::queryAccessibleInterface(Form->Rajzol);
    auto* Announcer = Form->findChild<toolkit::TAnnouncer*>();
    ASSERT_NE(Announcer, nullptr);
    QAccessibleInterface* Notification = QAccessible::queryAccessibleInterface(Announcer);
    EXPECT_EQ(Area->role(), QAccessible::Canvas);
    EXPECT_EQ(Area->text(QAccessible::Name), "Drawing area");
    EXPECT_EQ(Area->text(QAccessible::Description), "Nothing drawn yet");
    EXPECT_EQ(Button->text(QAccessible::Description), "Nothing drawn yet");
    EXPECT_EQ(Notification->role(), QAccessible::Notification);
    EXPECT_FALSE(Announcer->isVisible());

    const TPaintAreas Shown(Announcer);
    int Shows = 0;
    // An event filter that counts the notification's Show events and returns false, so each event
    // still reaches its target. It keeps a reference to Shows, which is declared first and
    // therefore outlives it.
    struct TShows : QObject {
        int& Count;
        explicit TShows(int& C) : Count(C) {}
        bool eventFilter(QObject*, QEvent* Event) override
        {
            Count += Event->type() == QEvent::Show;
            return false;
        }
    } Watch(Shows);
    Announcer->installEventFilter(&Watch);

    Resize(688, 446);
    // An order n curve joins 4^n points, so it has 4^n - 1 segments: 1023 for order 5 and 65535
    // for order 8. The second row repeats the first because the same result must be announced
    // again, not passed over as unchanged.
    const struct {
        const char* Text;
        const char* Said;
        bool Spoken;  // by the notification; else by the error box
    } Clicks[] = {
        {"5", "Hilbert curve of order 5: 1023 segments of 10 pixels", true},
        {"5", "Hilbert curve of order 5: 1023 segments of 10 pixels", true},
        {"8", "Hilbert curve of order 8: 65535 segments of 1 pixel", true},
        {"0", "Nothing drawn: order 0 draws no curve", true},
        {"abc", "Nothing drawn: 'abc' is not a valid integer value.", false},
        {"9", "Nothing drawn: The order 9 is too large for this window; the largest is 8.", false},
    };
    for (const auto& C : Clicks) {
        // The count is taken anew for each click, so the check below sees the shows of this click
        // alone.
        const int Before = Shows;
        Form->ERend->setText(C.Text);
        // Used for every row, including those where no box opens, so one loop serves drawn and
        // refused orders alike.
        ClickAnsweringTheBox();
        EXPECT_EQ(Area->text(QAccessible::Description), C.Said);
        QAccessibleTextInterface* Text = Area->textInterface();
        ASSERT_NE(Text, nullptr);
        EXPECT_EQ(Text->text(0, Text->characterCount()), C.Said) << "what a review of the screen reads";
        EXPECT_EQ(Button->text(QAccessible::Description), C.Said) << "what where-am-I reads on the button";
        EXPECT_EQ(Shows - Before, C.Spoken ? 1 : 0) << C.Text;
        // After a refused order the notification has not been shown again, so its name is checked
        // only for the rows it speaks.
        if (C.Spoken) {
            EXPECT_EQ(Notification->text(QAccessible::Name), C.Said);
        }
    }
    EXPECT_TRUE(Shown.Areas.isEmpty()) << "the notification paints nothing";
}

TEST_F(HilbertWindow, AScreenReaderNamesTheControls)
{
    QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(Form.get());
    EXPECT_EQ(Window->role(), QAccessible::Window);
    EXPECT_EQ(Window->text(QAccessible::Name), "Hilbert görbe");
    QAccessibleInterface* Edit = QAccessible::queryAccessibleInterface(Form->ERend);
    QAccessibleInterface* Button = QAccessible::queryAccessibleInterface(Form->Rajzol);
    ASSERT_TRUE(Edit && Button);
    EXPECT_EQ(Edit->role(), QAccessible::EditableText);
    // The edit box has no caption of its own; a screen reader gets the text of the label beside
    // it.
    EXPECT_EQ(Edit->text(QAccessible::Name), "A görbe rendje:");
    EXPECT_EQ(Edit->text(QAccessible::Value), "5");
    EXPECT_EQ(Button->role(), QAccessible::Button);
    EXPECT_EQ(Button->text(QAccessible::Name), "Rajzol");
    ASSERT_NE(Button->actionInterface(), nullptr);
    // Offering the press action lets assistive tools press the button without a mouse or a key.
    EXPECT_TRUE(Button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

}  // namespace
