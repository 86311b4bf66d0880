// SPDX-License-Identifier: MIT
#include "toolkit/forms/FormLayout.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWidget>

namespace {

// The value is multiplied by the second argument and divided by the third: 11 * 144 / 96 is 16.5,
// and the half goes up to 17. The last case has equal scales and must return its input.
TEST(ScaleDesigned, RoundsToTheNearestInteger)
{
    EXPECT_EQ(toolkit::ScaleDesigned(11, 144, 96), 17);   // 16.5
    EXPECT_EQ(toolkit::ScaleDesigned(11, 120, 96), 14);   // 13.75
    EXPECT_EQ(toolkit::ScaleDesigned(209, 16, 13), 257);  // 257.23
    EXPECT_EQ(toolkit::ScaleDesigned(136, 96, 96), 136);
}

// The form has a font of 11 pixels and one button whose edges lie at 136 and 209 across and at 8
// and 33 down. The tests scale this form and compare the font and the button's edges.
class ScaleForScreen : public testing::Test {
protected:
    void SetUp() override
    {
        QFont Font = Form.font();
        Font.setPixelSize(11);
        Form.setFont(Font);
        Button = new QPushButton(&Form);
        Button->setGeometry(136, 8, 73, 25);
    }
    // Measures the height of the form's font at another size. It depends on the fonts installed,
    // so the tests ask for it instead of assuming a number.
    int TextHeightAt(int PixelSize) const
    {
        QFont Font = Form.font();
        Font.setPixelSize(PixelSize);
        return QFontMetrics(Font).height();
    }

    QWidget Form;
    QPushButton* Button = nullptr;
};

TEST_F(ScaleForScreen, AtTheDesignedResolutionNothingChanges)
{
    // The designed resolution and the screen's are both 96, so the controls stay put even if the
    // real text height is not the designed 13.
    toolkit::ScaleForScreen(Form, {Button}, {96, 13}, 96);
    EXPECT_EQ(Form.font().pixelSize(), 11);
    EXPECT_EQ(Button->geometry(), QRect(136, 8, 73, 25));
}

TEST_F(ScaleForScreen, TheFontScalesAndTheControlsFollowTheTextHeight)
{
    const int TextHeight = TextHeightAt(17);
    // If the real height happened to be 10, the controls would not move and the checks below would
    // prove nothing.
    ASSERT_NE(TextHeight, 10);
    toolkit::ScaleForScreen(Form, {Button}, {96, 10}, 144);
    EXPECT_EQ(Form.font().pixelSize(), 17);
    // Edges are scaled, not widths: the right edge 136 + 73 = 209 and the bottom edge 8 + 25 = 33
    // are rounded on their own. QRect counts its second corner as inside, hence the - 1.
    const auto S = [&](int Edge) { return toolkit::ScaleDesigned(Edge, TextHeight, 10); };
    EXPECT_EQ(Button->geometry(), QRect(QPoint(S(136), S(8)), QPoint(S(209) - 1, S(33) - 1)));
}

TEST_F(ScaleForScreen, TheControlsStayWhenTheTextHeightIsAsDesigned)
{
    // The font still grows from 11 to 17, but the designed text height equals the real one, so the
    // factor for the controls is 1.
    toolkit::ScaleForScreen(Form, {Button}, {96, TextHeightAt(17)}, 144);
    EXPECT_EQ(Form.font().pixelSize(), 17);
    EXPECT_EQ(Button->geometry(), QRect(136, 8, 73, 25));
}

// The offscreen platform frames its windows, so the rule applies there too.
TEST(OuterSize, TheFramedWindowTakesTheDesignedOuterSizeOnce)
{
    QWidget Window;
    Window.resize(300, 200);
    new toolkit::TOuterSize(Window, {300, 200});
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    // Without a frame the outer and inner sizes would be the same, and the next check would pass
    // without any adjustment having been made.
    ASSERT_NE(Window.frameGeometry().size(), Window.size()) << "no frame to keep the size with";
    EXPECT_EQ(Window.frameGeometry().size(), QSize(300, 200));

    // This resize sets the inner size. It must stand as given, which shows that the frame is taken
    // off the size just once, at first showing.
    Window.resize(400, 300);
    EXPECT_EQ(Window.size(), QSize(400, 300)) << "a later size is the user's";
}

struct TScrollCase {
    const char* Name;
    int Width, Height;
    bool Horizontal, Vertical;
};

class ClientScrollArea : public testing::TestWithParam<TScrollCase> {};

TEST_P(ClientScrollArea, ShowsScrollBarsWhenItCannotHoldTheMinimumAtOnce)
{
    const TScrollCase& Case = GetParam();
    toolkit::TClientScrollArea Area;
    auto* Held = new QWidget;
    Held->setMinimumSize(209, 33);
    Area.setWidget(Held);
    Area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Area));
    Area.resize(Case.Width, Case.Height);
    // The thickness of a scroll bar depends on the style, so it is asked for rather than written
    // into the cases.
    const int Bar = Area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Area);
    EXPECT_EQ(Area.horizontalScrollBar()->isVisible(), Case.Horizontal);
    EXPECT_EQ(Area.verticalScrollBar()->isVisible(), Case.Vertical);
    // A vertical bar takes its thickness from the width and a horizontal one from the height, and
    // Shown covers what is left.
    EXPECT_EQ(Area.Shown(),
              QRect(0, 0, Case.Width - (Case.Vertical ? Bar : 0), Case.Height - (Case.Horizontal ? Bar : 0)));
}

// The held widget needs 209 by 33. At 150 by 40 the width is too small, and the horizontal bar
// this calls for then takes enough of the 40 pixels to leave less than 33, so the vertical bar
// appears as well. At 209 by 33 everything just fits.
INSTANTIATE_TEST_SUITE_P(Cases, ClientScrollArea,
                         testing::Values(TScrollCase{"RoomForAll", 400, 300, false, false},
                                         TScrollCase{"JustWideEnough", 209, 33, false, false},
                                         TScrollCase{"Narrow", 150, 300, true, false},
                                         TScrollCase{"Low", 400, 20, false, true},
                                         TScrollCase{"NarrowAndTheBarMakesItLow", 150, 40, true, true},
                                         TScrollCase{"OnePixelShortBothWays", 208, 32, true, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ClientScrollArea, ScrollingShiftsWhatIsShownAndSaysSo)
{
    toolkit::TClientScrollArea Area;
    auto* Held = new QWidget;
    Held->setMinimumSize(209, 33);
    Area.setWidget(Held);
    Area.resize(150, 300);
    Area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Area));
    QSignalSpy Shown(&Area, &toolkit::TClientScrollArea::ShownChanged);
    Area.horizontalScrollBar()->setValue(20);
    EXPECT_EQ(Held->pos(), QPoint(-20, 0));
    ASSERT_FALSE(Shown.isEmpty());
    // Shown is measured in the held widget's own coordinates: scrolling by 20 moves the widget to
    // -20 and the visible part to 20. The last signal is checked, as scrolling may send more than
    // one.
    EXPECT_EQ(Shown.last().at(0).toRect().topLeft(), QPoint(20, 0));
    EXPECT_EQ(Area.Shown().topLeft(), QPoint(20, 0));
}

}  // namespace
