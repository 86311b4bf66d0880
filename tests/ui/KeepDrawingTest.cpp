// SPDX-License-Identifier: MIT
// Keeping a drawing: the drawing area's menu, Ctrl+S and the save dialog,
// used from the mouse and the keyboard.
#include "tests/support/SvgPath.h"
#include "tests/ui/HilbertFixture.h"

#include "toolkit/PixelSurface.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>

namespace {

class KeepDrawing : public HilbertWindow {
protected:
    // Runs WhileOpen on the popup menu or modal dialog that Open brings up.
    template <class TWidget>
    bool WithOpened(const std::function<void()>& Open, const std::function<void(TWidget&)>& WhileOpen)
    {
        bool Opened = false;
        QTimer Answer;
        Answer.setSingleShot(true);
        QObject::connect(&Answer, &QTimer::timeout, &Answer, [&] {
            QWidget* Shown = QApplication::activePopupWidget();
            if (!Shown)
                Shown = QApplication::activeModalWidget();
            if (auto* Widget = qobject_cast<TWidget*>(Shown)) {
                Opened = true;
                // A dialog takes the keyboard once it is active (the offscreen
                // platform activates nothing by itself, as for the window in
                // SetUp); a menu has the keyboard at once.
                if (Shown != QApplication::activePopupWidget()) {
                    QApplication::setActiveWindow(Shown);
                    if (!QTest::qWaitForWindowActive(Shown))
                        ADD_FAILURE() << "the dialog never became active";
                }
                WhileOpen(*Widget);
            } else if (Shown) {
                Shown->close();
            }
        });
        Answer.start(0);
        Open();
        return Opened;
    }

    QString Saved(const char* Name) const { return Dir.filePath(QString::fromUtf8(Name)); }

    // Types Name into the dialog's name box, which has the focus, and Enter.
    void TypeName(QFileDialog& Dialog, const char* Name) const
    {
        Dialog.setDirectory(Dir.path());
        QWidget* Box = QApplication::focusWidget();
        ASSERT_NE(Box, nullptr);
        QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Box, Name);
        QTest::keyClick(Box, Qt::Key_Return);
    }

    QTemporaryDir Dir;
};

TEST_F(KeepDrawing, TheMenuOpensFromTheKeyboardNamesItsItemsAndCopiesThePicture)
{
    Resize(400, 300);
    Form->ERend->setText("3");
    Click();
    Form->Rajzol->setFocus();
    QGuiApplication::clipboard()->clear();
    const bool Opened = WithOpened<QMenu>(
        [&] {
            QContextMenuEvent Key(QContextMenuEvent::Keyboard, Form->Rajzol->rect().center(),
                                  Form->Rajzol->mapToGlobal(Form->Rajzol->rect().center()));
            QApplication::sendEvent(Form->Rajzol, &Key);
        },
        [&](QMenu& Menu) {
            QAccessibleInterface* Items = QAccessible::queryAccessibleInterface(&Menu);
            ASSERT_EQ(Items->childCount(), 2);
            EXPECT_EQ(Items->child(0)->role(), QAccessible::MenuItem);
            EXPECT_EQ(Items->child(0)->text(QAccessible::Name), "Copy picture");
            EXPECT_EQ(Items->child(1)->text(QAccessible::Name), "Save picture…");
            EXPECT_EQ(Items->child(1)->text(QAccessible::Accelerator), QKeySequence(QKeySequence::Save).toString());
            QTest::keyClick(&Menu, Qt::Key_Down);
            QTest::keyClick(&Menu, Qt::Key_Return);
        });
    ASSERT_TRUE(Opened);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Form->ClientPicture());
}

TEST_F(KeepDrawing, ARightClickOpensTheMenuOnTheDrawingAreaButNotOnTheButton)
{
    // What Qt's window sends the widget under a right click (QTest's clicks
    // go to the widget itself).
    const auto RightClick = [&](QWidget* Where, QPoint At) {
        return WithOpened<QMenu>(
            [&] {
                QContextMenuEvent Mouse(QContextMenuEvent::Mouse, At, Where->mapToGlobal(At));
                QApplication::sendEvent(Where, &Mouse);
            },
            [](QMenu& Menu) { Menu.close(); });
    };
    EXPECT_TRUE(RightClick(Form->ClientArea(), {300, 200})) << "the drawing area";
    EXPECT_TRUE(RightClick(Form->ClientArea(), Form->Label1->geometry().center())) << "the caption, on the drawing";
    EXPECT_FALSE(RightClick(Form->Rajzol, Form->Rajzol->rect().center())) << "the button";
}

// Ctrl+S from the order box opens the dialog; a name typed there, without an
// extension, saves the picture the window shows.
TEST_F(KeepDrawing, CtrlSOpensTheDialogAndTheTypedNameSavesThePicture)
{
    Resize(400, 300);
    Form->ERend->setText("2");
    Click();
    Form->ERend->setFocus();
    const bool Opened = WithOpened<QFileDialog>([&] { QTest::keyClick(Form->ERend, Qt::Key_S, Qt::ControlModifier); },
                                                [&](QFileDialog& Dialog) {
                                                    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Dialog)->text(
                                                                  QAccessible::Name),
                                                              "Save picture");
                                                    TypeName(Dialog, "curve");
                                                });
    ASSERT_TRUE(Opened);
    EXPECT_EQ(QImage(Saved("curve.png")).convertToFormat(QImage::Format_RGB32), Form->ClientPicture());
}

TEST_F(KeepDrawing, TheSvgFilterSavesTheLastCurveThroughExactlyItsPoints)
{
    Resize(400, 300);
    Form->ERend->setText("2");
    Click();
    ASSERT_TRUE(WithOpened<QFileDialog>([&] { Form->SavePicture->trigger(); },
                                        [&](QFileDialog& Dialog) {
                                            Dialog.selectNameFilter("SVG drawing (*.svg)");
                                            TypeName(Dialog, "curve");
                                        }));
    QFile File(Saved("curve.svg"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly)) << QDir(Dir.path()).entryList().join(", ").toStdString();
    const std::string Text = File.readAll().toStdString();
    EXPECT_NE(Text.find("width=\"400\" height=\"300\""), std::string::npos);
    TRecordingCanvas Recorded;
    curve::THilbertCurve<TRecordingCanvas>(Recorded).RajzolClick(400, 300, "2");
    std::vector<TPoint> Expected = Recorded.Moves;
    Expected.insert(Expected.end(), Recorded.Lines.begin(), Recorded.Lines.end());
    EXPECT_EQ(SvgPathPoints(Text), Expected);
}

TEST_F(KeepDrawing, AfterAFailedClickTheSvgHoldsNoCurve)
{
    Form->ERend->setText("2");
    Click();
    Form->ERend->setText("abc");
    ASSERT_TRUE(ClickAnsweringTheBox().Shown);
    Form->SaveTo(Saved("none.svg"));
    QFile File(Saved("none.svg"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_TRUE(SvgPathPoints(File.readAll().toStdString()).empty());
}

TEST_F(KeepDrawing, ANameWithoutAFormatIsReportedInTheErrorBox)
{
    bool Opened = false;
    const TBox Box = AnswerTheBoxThen([&] {
        Opened = WithOpened<QFileDialog>([&] { Form->SavePicture->trigger(); },
                                         [&](QFileDialog& Dialog) { TypeName(Dialog, "curve.jpg"); });
    });
    ASSERT_TRUE(Opened);
    ASSERT_TRUE(Box.Shown);
    EXPECT_EQ(Box.Text, "The picture cannot be saved to \"" + Saved("curve.jpg") + "\": its name must end in .png or .svg.");
    EXPECT_FALSE(QFile::exists(Saved("curve.jpg")));
}

}  // namespace
