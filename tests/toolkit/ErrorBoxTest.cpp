// SPDX-License-Identifier: MIT
#include "toolkit/ErrorBox.h"

#include "runtime/Exception.h"
#include "runtime/StrToInt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>

#include <stdexcept>

namespace {

// Message is a std::string because it goes into the exception as it stands; Shown is UTF-8 and is
// converted to QString for the comparison.
struct TMessageCase {
    const char* Name;
    std::string Message;
    const char* Shown;
};

class MessageForDisplay : public testing::TestWithParam<TMessageCase> {};

TEST_P(MessageForDisplay, AddsAFinalDotAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(toolkit::MessageForDisplay(runtime::Exception(GetParam().Message)), QString::fromUtf8(GetParam().Shown));
}

// The rows sit on both sides of '.' in character order. "13" ends in a digit, which sorts after
// the dot, so one is added; "wait," ends in a comma, which sorts before it, so nothing is added.
// "NonAscii" makes sure that a last character of two UTF-8 bytes is judged as one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageForDisplay,
    testing::Values(TMessageCase{"Letter", "'abc' is not a valid integer value", "'abc' is not a valid integer value."},
                    TMessageCase{"Digit", "the largest is 13", "the largest is 13."},
                    TMessageCase{"Dot", "done.", "done."}, TMessageCase{"Comma", "wait,", "wait,"},
                    TMessageCase{"Quote", "'5 '", "'5 '"}, TMessageCase{"Space", "end ", "end "},
                    TMessageCase{"Empty", "", ""}, TMessageCase{"NonAscii", "görbe ö", "görbe ö."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The class is named with its namespace, both for the program's own exceptions and for standard
// ones. The dot is added to the message as for display, so "done." keeps its single dot and an
// empty message adds nothing after the line break.
TEST(StartupErrorText, NamesTheClassModuleAndMessage)
{
    EXPECT_EQ(toolkit::StartupErrorText(runtime::EConvertError("bad"), "hilbert"),
              "Exception runtime::EConvertError in module hilbert at 00000000.\nbad.");
    EXPECT_EQ(toolkit::StartupErrorText(std::runtime_error("done."), "hilbert"),
              "Exception std::runtime_error in module hilbert at 00000000.\ndone.");
    EXPECT_EQ(toolkit::StartupErrorText(std::runtime_error(""), "m"),
              "Exception std::runtime_error in module m at 00000000.\n");
}

// A box too large for the screen keeps its whole message, scrolled.
TEST(FitToScreen, AMessageLargerThanTheScreenIsScrolledWhole)
{
    // The text is one long run of digits without a space, so there is no word boundary at which it
    // could be wrapped to fit.
    const QString Text(32767, u'9');
    QMessageBox Box(QMessageBox::Critical, "title", Text, QMessageBox::Ok);
    toolkit::FitToScreen(Box);
    Box.show();
    // The sizes are read after show, because the frame that counts towards frameGeometry belongs
    // to the shown window.
    const QSize Screen = Box.screen()->availableGeometry().size();
    EXPECT_LE(Box.frameGeometry().width(), Screen.width());
    EXPECT_LE(Box.frameGeometry().height(), Screen.height());
    // The scroll area may lie at any depth in the box, as findChild searches through children of
    // children. Its widget must be a label that holds the text uncut.
    auto* Scroll = Box.findChild<QScrollArea*>();
    ASSERT_NE(Scroll, nullptr);
    auto* Message = qobject_cast<QLabel*>(Scroll->widget());
    ASSERT_NE(Message, nullptr);
    EXPECT_EQ(Message->text(), Text);
}

// A message that fits must not gain a scroll area, so FitToScreen leaves the box's usual layout in
// place.
TEST(FitToScreen, AShortMessageStaysAsItIs)
{
    QMessageBox Box(QMessageBox::Critical, "title", "short", QMessageBox::Ok);
    toolkit::FitToScreen(Box);
    EXPECT_EQ(Box.findChild<QScrollArea*>(), nullptr);
}

}  // namespace
