// SPDX-License-Identifier: MIT
// What the announcer shows a screen reader, and when.
#include "toolkit/forms/Announcer.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

namespace {

QString Shown(toolkit::TAnnouncer& Announcer)
{
    return Announcer.isVisible() ? QAccessible::queryAccessibleInterface(&Announcer)->text(QAccessible::Name)
                                 : QString();
}

// A text told while a dialog of the window has the activation waits for the
// window to have it back: a screen reader passes over a notification that
// shows in a window that is not active.
TEST(Announcer, WaitsForItsWindowToBeActive)
{
    QWidget Window;
    toolkit::TAnnouncer Announcer(&Window);
    Window.show();
    QApplication::setActiveWindow(&Window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Announcer.Announce("Drawn");
    EXPECT_EQ(Shown(Announcer), "Drawn");

    QDialog Dialog(&Window);
    Dialog.show();
    QApplication::setActiveWindow(&Dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    Announcer.Announce("Mapped");
    Announcer.Announce("Mapped again");
    EXPECT_EQ(Shown(Announcer), "Drawn");
    Dialog.hide();
    QApplication::setActiveWindow(&Window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    EXPECT_EQ(Shown(Announcer), "Mapped again");
}

}  // namespace
