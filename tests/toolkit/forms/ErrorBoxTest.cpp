// SPDX-License-Identifier: MIT
#include "toolkit/forms/ErrorBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>

namespace {

// A box too large for the screen keeps its whole message, scrolled.
TEST(FitToScreen, AMessageLargerThanTheScreenIsScrolledWhole)
{
    // With no spaces among its 32767 digits the text cannot be wrapped at words, so it has to be
    // scrolled to fit.
    const QString Text(32767, u'9');
    QMessageBox Box(QMessageBox::Critical, "title", Text, QMessageBox::Ok);
    toolkit::FitToScreen(Box);
    Box.show();
    const QSize Screen = Box.screen()->availableGeometry().size();
    EXPECT_LE(Box.frameGeometry().width(), Screen.width());
    EXPECT_LE(Box.frameGeometry().height(), Screen.height());
    auto* Scroll = Box.findChild<QScrollArea*>();
    // These assertions end the test before a null pointer could be used in the lines below.
    ASSERT_NE(Scroll, nullptr);
    auto* Message = qobject_cast<QLabel*>(Scroll->widget());
    ASSERT_NE(Message, nullptr);
    EXPECT_EQ(Message->text(), Text);
}

// A short message must keep the plain box, without a scroll area put around its text.
TEST(FitToScreen, AShortMessageStaysAsItIs)
{
    QMessageBox Box(QMessageBox::Critical, "title", "short", QMessageBox::Ok);
    toolkit::FitToScreen(Box);
    EXPECT_EQ(Box.findChild<QScrollArea*>(), nullptr);
}

}  // namespace
