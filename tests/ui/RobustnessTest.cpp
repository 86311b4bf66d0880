// SPDX-License-Identifier: MIT
// Odd window sizes, huge texts and long use: every click ends, draws exactly
// what the rules say, and the window goes on working.
#include "tests/ui/HilbertFixture.h"

#include <QScreen>

namespace {

// Drives the real form through sizes, texts and repetitions at the edges of what it accepts, and
// compares the whole client picture with one computed by ExpectedAfterClick. The usual order is to
// resize, set the text, click and compare; where a click is to be refused, the message box is
// answered and its text checked instead. Tests of a refusal then draw a normal curve to show that
// the form recovered.
class OddWindow : public HilbertWindow, public testing::WithParamInterface<TDrawCase> {};

TEST_P(OddWindow, ClickDrawsExactlyWhatTheRulesSay)
{
    Form->resize(GetParam().Width, GetParam().Height);
    ASSERT_EQ(Form->ClientPicture().size(), QSize(Form->ClientWidth(), Form->ClientHeight()));
    // Taken after the resize and before the click, because the expected picture is built on top of
    // it.
    const QImage Before = Form->ClientPicture();
    Form->ERend->setText(GetParam().Text);
    Click();
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), GetParam().Text));
}

// The 50 and 51 pixel squares use the same order, so they test both sides of a one-pixel step in
// size.
INSTANTIATE_TEST_SUITE_P(Cases, OddWindow,
                         testing::Values(TDrawCase{"Tiny", 1, 1, "0"}, TDrawCase{"StripsOnly", 50, 50, "4"},
                                         TDrawCase{"OnePixelBeyondTheStrips", 51, 51, "4"},
                                         TDrawCase{"ScrollBars", 208, 32, "5"},
                                         TDrawCase{"VeryWideAtTheLargestOrder", 32767, 200, "13"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(HilbertWindow, AMinimizedClientAreaRefusesEveryOrderAndTheWindowRecovers)
{
    Form->resize(1, 1);
    Form->showMinimized();
    Form->ERend->setText("5");
    const TBox Box = ClickAnsweringTheBox();
    EXPECT_EQ(Box.Text, "The order 5 is too large for this window; the largest is 0.");
    Form->showNormal();
    Form->resize(300, 200);
    Click();
    // The expectation starts from a fresh area, so anything left by the refused click would fail
    // the comparison.
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Fresh(300, 200), Background(), "5"));
}

TEST_F(HilbertWindow, ASurfaceThatCannotBeHadIsReportedAndTheWindowRecovers)
{
    // At 32 bits a pixel this area would take 4 * 10^12 bytes.
    Form->resize(1000000, 1000000);
    const TBox Box = ClickAnsweringTheBox();
    ASSERT_TRUE(Box.Shown);
    EXPECT_TRUE(Box.Text.startsWith("There is not enough memory for a drawing area of ")) << Box.Text.toStdString();
    // What needs no drawing area still works without one.
    const TBox About = AnswerTheBoxThen([this] { Form->About->trigger(); });
    EXPECT_EQ(About.Title, "About Hilbert");

    Resize(400, 300);
    Form->ERend->setText("2");
    Click();
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Fresh(400, 300), Background(), "2"));

    // Quitting must also work while the form is at the size whose drawing area was refused.
    Form->resize(1000000, 1000000);
    Form->Quit->trigger();
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(HilbertWindow, AHugeTextKeepsItsWholeMessageOnABoxThatFitsTheScreen)
{
    const QString Text(32767, u'9');
    Form->ERend->setText(Text);
    // Stops here if the field shortened the text, since the message below must repeat all 32767
    // digits.
    ASSERT_EQ(Form->ERend->text(), Text);
    QRect BoxArea;
    // The geometry is read in the callback because the box is the active modal widget only while
    // it is open.
    const TBox Box = ClickAnsweringTheBox([&] { BoxArea = QApplication::activeModalWidget()->frameGeometry(); });
    ASSERT_TRUE(Box.Shown);
    EXPECT_EQ(Box.Text, "'" + Text + "' is not a valid integer value.");
    const QSize Screen = Form->screen()->availableGeometry().size();
    EXPECT_LE(BoxArea.width(), Screen.width());
    EXPECT_LE(BoxArea.height(), Screen.height());
}

TEST_F(HilbertWindow, AThousandClicksAtChangingSizesAndOrders)
{
    // Widths run from 210 to 709, heights from 100 to 499 and orders from -1 to 6. The last pass
    // has I = 999, and 999 % 8 - 1 is 6, the order expected below; another loop count can change
    // it.
    for (int I = 0; I < 1000; ++I) {
        Resize(210 + (I * 37) % 500, 100 + (I * 53) % 400);
        Form->ERend->setText(QString::number(I % 8 - 1));
        Click();
    }
    // The last curve alone, on a fresh area: nothing of the others shows.
    const QImage Now = Form->ClientPicture();
    EXPECT_EQ(Now, ExpectedAfterClick(Fresh(Now.width(), Now.height()), Background(), "6"));
}

}  // namespace
