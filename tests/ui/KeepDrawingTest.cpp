// SPDX-License-Identifier: MIT
// Keeping a drawing: the drawing area's menu, Ctrl+S and the save dialog,
// used from the mouse and the keyboard.
#include "tests/support/SmallFileSystem.h"
#include "tests/support/SvgPath.h"
#include "tests/ui/HilbertFixture.h"
#include "ui/SettingsKeys.h"

#include "runtime/Identity.h"
#include "toolkit/forms/PixelSurface.h"
#include "toolkit/forms/Settings.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Drives the window's menu and save dialog with simulated keys and clicks, then checks the files,
// clipboard, texts and settings that come of it. Menus and modal dialogs can hold up the call that
// opens them, so WithOpenedIn starts a timer first, and the timer finds the new window and runs
// the test's answer from inside that call. Answers may nest, as when a question about replacing a
// file comes up over the save dialog. TypeName enters a name in the dialog that WithOpenedIn has
// made active, and Files and Contents then read the test's own temporary folder.
class KeepDrawing : public HilbertWindow {
protected:
    // Each test starts as a first run: no setting kept from another.
    void SetUp() override
    {
        // Cleared before the base class sets up, so that nothing made there can start from a kept
        // folder or type.
        toolkit::TSettings().clear();
        HilbertWindow::SetUp();
    }

    // Runs WhileOpen on the popup menu or modal dialog that Open brings up.
    template <class TWidget>
    bool WithOpened(const std::function<void()>& Open, const std::function<void(TWidget&)>& WhileOpen)
    {
        return WithOpenedIn<TWidget>(Open, WhileOpen);
    }

    // Returns true only if a new popup or modal window of type TWidget showed before Open
    // returned. If none showed, the timer goes out of scope with this call, so WhileOpen cannot
    // run later on references that are gone.
    template <class TWidget>
    static bool WithOpenedIn(const std::function<void()>& Open, const std::function<void(TWidget&)>& WhileOpen)
    {
        // A popup comes before a modal dialog, so a menu opened over a dialog is the one found.
        const auto Shown = [] {
            QWidget* Popup = QApplication::activePopupWidget();
            return Popup ? Popup : QApplication::activeModalWidget();
        };
        // Looked for until it shows, as Open may run the event loop before it does.
        const QPointer<QWidget> Before = Shown();
        // Written by the timer's lambda while Open is still running, and read only after it
        // returns.
        bool Opened = false;
        QTimer Answer;
        QObject::connect(&Answer, &QTimer::timeout, &Answer, [&] {
            QWidget* Now = Shown();
            // In a nested call Before is the outer dialog, which must not be answered a second
            // time. It also means that a window already open when the call starts is never
            // answered, even if Open shows it again.
            if (!Now || Now == Before)
                return;
            // Stopped before WhileOpen runs, since that may run the event loop itself and the
            // timer would then answer the same window again.
            Answer.stop();
            if (auto* Widget = qobject_cast<TWidget*>(Now)) {
                Opened = true;
                // A dialog takes the keyboard once it is active (the offscreen
                // platform activates nothing by itself, as for the window in
                // SetUp); a menu has the keyboard at once.
                if (Now != QApplication::activePopupWidget()) {
                    // Without this the dialog has no focus widget for TypeName to type into.
                    QApplication::setActiveWindow(Now);
                    if (!QTest::qWaitForWindowActive(Now))
                        ADD_FAILURE() << "the dialog never became active";
                }
                WhileOpen(*Widget);
            } else {
                // A window of another type is closed so that Open can return; the result stays
                // false and the test fails instead of hanging.
                Now->close();
            }
        });
        // An interval of 0 fires on each pass of the event loop, so the timer runs as soon as Open
        // enters one and not before.
        Answer.start(0);
        Open();
        return Opened;
    }

    QString Saved(const char* Name) const { return Dir.filePath(QString::fromUtf8(Name)); }
    // Hidden entries are listed too, so a temporary file left behind by a save shows up. QDir
    // sorts by name, which lets the tests compare whole lists.
    QStringList Files() const
    {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // A file that cannot be opened gives "(none)", which keeps a missing file apart from an empty
    // one.
    QByteArray Contents(const char* Name) const
    {
        QFile File(Saved(Name));
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("(none)");
    }
    void Make(const char* Name, const QByteArray& Bytes) const
    {
        QFile File(Saved(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
    }

    // Types Name into the dialog's name box, which has the focus, and Enter,
    // in Folder or the test's own.
    void TypeName(QFileDialog& Dialog, const char* Name, const QString& Folder = {}) const
    {
        // Set before the name is typed, because a bare name is taken relative to the dialog's
        // folder.
        Dialog.setDirectory(Folder.isEmpty() ? Dir.path() : Folder);
        QWidget* Box = QApplication::focusWidget();
        ASSERT_NE(Box, nullptr);
        // Selects the name the dialog suggests, so that the typing replaces it and does not add to
        // it.
        QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Box, Name);
        QTest::keyClick(Box, Qt::Key_Return);
    }

    // A new folder for each test, removed with the fixture, so Files() lists only what the test
    // itself put there.
    QTemporaryDir Dir;
};

// The menu key and Shift+F10 open the drawing area's menu wherever the focus
// is, the same menu every time, its items named with their keys.
TEST_F(KeepDrawing, TheMenuOpensFromTheKeyboardWhereverTheFocusIs)
{
    // Two controls, the order box and the button, each with both keys.
    const struct {
        QWidget* Focus;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } Ways[] = {{Form->ERend, Qt::Key_F10, Qt::ShiftModifier},
                {Form->ERend, Qt::Key_Menu, Qt::NoModifier},
                {Form->Rajzol, Qt::Key_Menu, Qt::NoModifier},
                {Form->Rajzol, Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& Way : Ways) {
        // The offscreen platform activates nothing by itself, also after a menu.
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Way.Focus->setFocus();
        const bool Opened = WithOpened<QMenu>(
            [&] { QTest::keyClick(Way.Focus, Way.Key, Way.Modifiers); },
            [&](QMenu& Menu) {
                EXPECT_EQ(&Menu, Form->DrawingAreaMenu());
                QAccessibleInterface* Items = QAccessible::queryAccessibleInterface(&Menu);
                QStringList Names, Keys;
                // Separators count as children with an empty name, so the indexes below include
                // them: "Map a file…" is 3 because the separator before it is 2.
                for (int I = 0; I < Items->childCount(); ++I) {
                    Names << Items->child(I)->text(QAccessible::Name);
                    Keys << Items->child(I)->text(QAccessible::Accelerator);
                }
                EXPECT_EQ(Names, (QStringList{"Play", "Colour along the curve", "", "Map a file…", "Map layout",
                                              "Map regions", "Go to…", "", "Copy picture", "Save picture…", "",
                                              "About Hilbert", "", "Quit"}));
                EXPECT_EQ(Keys[0], "F5");
                EXPECT_EQ(Keys[3], "Ctrl+O");
                EXPECT_EQ(Keys[6], "Ctrl+G");
                EXPECT_EQ(Keys[8], "Ctrl+C");
                EXPECT_EQ(Keys[9], "Ctrl+S");
                EXPECT_EQ(Keys[13], "Ctrl+Q");
                // The menu has to be gone before the next round. It is the same object every time,
                // and still open it would be taken for Before and never answered.
                Menu.close();
            });
        EXPECT_TRUE(Opened) << Way.Key;
    }

    // X11 asks the focused control for its menu before the menu key arrives.
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->ERend->setFocus();
    const bool Opened = WithOpened<QMenu>(
        [&] {
            // Sent straight to the order box, since a simulated menu key would not bring this
            // event. An edit box in Qt has a context menu of its own, hence the check of which
            // menu opened.
            QContextMenuEvent Request(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                      Form->ERend->mapToGlobal(QPoint(0, 0)));
            QApplication::sendEvent(Form->ERend, &Request);
        },
        [&](QMenu& Menu) {
            EXPECT_EQ(&Menu, Form->DrawingAreaMenu());
            Menu.close();
        });
    EXPECT_TRUE(Opened);
}

// Ctrl+C copies the picture, but in the edit box, where it copies the text.
TEST_F(KeepDrawing, CopyThePictureFromTheMenuOrWithCtrlC)
{
    Resize(400, 300);
    Form->ERend->setText("3");
    Click();
    // Both sides must have the same format, as QImage's comparison takes images of different
    // formats as different. A clipboard without a picture gives a null image, so Copied() is then
    // false.
    const auto Copied = [&] {
        return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) == Form->ClientPicture();
    };
    // Emptied before each copy, so that a match can only come from the copy under test.
    QGuiApplication::clipboard()->clear();
    Form->Rajzol->setFocus();
    ASSERT_TRUE(WithOpened<QMenu>([&] { QTest::keyClick(Form->Rajzol, Qt::Key_Menu); },
                                  [&](QMenu& Menu) {
                                      // Past Play, Colour along the curve, Map a file, Map
                                      // layout, Map regions and Go to, to Copy picture.
                                      QTest::keyClick(&Menu, Qt::Key_Down);
                                      QTest::keyClick(&Menu, Qt::Key_Down);
                                      QTest::keyClick(&Menu, Qt::Key_Down);
                                      QTest::keyClick(&Menu, Qt::Key_Down);
                                      QTest::keyClick(&Menu, Qt::Key_Down);
                                      QTest::keyClick(&Menu, Qt::Key_Down);
                                      QTest::keyClick(&Menu, Qt::Key_Down);
                                      // Seven presses of Down lead here: the first lands on Play,
                                      // and the separators take none, so the seventh is on Copy
                                      // picture. An item added above it needs one more press.
                                      QTest::keyClick(&Menu, Qt::Key_Return);
                                  }));
    ASSERT_TRUE(Copied());
    // The PNG offered beside the image must decode to the same pixels, for programs that ask for
    // that type.
    const QByteArray Png = QGuiApplication::clipboard()->mimeData()->data("image/png");
    EXPECT_EQ(QImage::fromData(Png, "png").convertToFormat(QImage::Format_RGB32), Form->ClientPicture());

    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->Rajzol->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Form->Rajzol, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Copied());

    QGuiApplication::clipboard()->clear();
    Form->ERend->setFocus();
    // An edit box copies only what is selected; with no selection Ctrl+C would leave the clipboard
    // empty.
    Form->ERend->selectAll();
    QTest::keyClick(Form->ERend, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3");
    EXPECT_FALSE(Copied());
}

TEST_F(KeepDrawing, AboutSaysWhatTheProgramIsItsVersionAndLicence)
{
    QString Text;
    ASSERT_TRUE(WithOpened<QMessageBox>([&] { Form->About->trigger(); },
                                        [&](QMessageBox& Box) {
                                            EXPECT_EQ(Box.windowTitle(), "About Hilbert");
                                            // Copied out while the box is open, because the checks
                                            // run after it has closed.
                                            Text = Box.text();
                                            Box.accept();
                                        }));
    EXPECT_TRUE(Text.startsWith(QStringLiteral("Hilbert %1\n").arg(runtime::Version))) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Draws a Hilbert curve of a chosen order"));
    EXPECT_TRUE(Text.contains("MIT licence"));
}

// The key goes to the order box, so the shortcut has to work while typing there. Quitting shows as
// the window no longer being visible.
TEST_F(KeepDrawing, CtrlQQuits)
{
    QTest::keyClick(Form->ERend, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(KeepDrawing, ARightClickOpensTheMenuOnTheDrawingAreaButNotOnTheButton)
{
    // What Qt's window sends the widget under a right click (QTest's clicks
    // go to the widget itself).
    const auto RightClick = [&](QWidget* Where, QPoint At) {
        // False when no menu shows by the time the event has been handled, which is the result
        // wanted for the button.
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
    const bool Opened = WithOpened<QFileDialog>(
        [&] { QTest::keyClick(Form->ERend, Qt::Key_S, Qt::ControlModifier); },
        [&](QFileDialog& Dialog) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(&Dialog)->text(QAccessible::Name), "Save picture");
            TypeName(Dialog, "curve");
        });
    ASSERT_TRUE(Opened);
    EXPECT_EQ(QImage(Saved("curve.png")).convertToFormat(QImage::Format_RGB32), Form->ClientPicture());
}

// The expected segments come from running the curve's own code on a recording canvas. The size,
// 400 by 300, and the order, 2, must be the same in the window, the checked attributes and the
// recording, so change them together.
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
    // On failure the folder's listing is printed, which shows whether the picture went to another
    // name.
    ASSERT_TRUE(File.open(QIODevice::ReadOnly)) << QDir(Dir.path()).entryList().join(", ").toStdString();
    const std::string Text = File.readAll().toStdString();
    EXPECT_NE(Text.find("width=\"400\" height=\"300\""), std::string::npos);
    TRecordingCanvas Recorded;
    curve::THilbertCurve<TRecordingCanvas>(Recorded).RajzolClick(400, 300, "2");
    EXPECT_EQ(SvgSegments(Text), ShownSegments(Recorded, 400, 300));
    // The curve is to be one continuous path, not one for each segment.
    EXPECT_EQ(SvgPaths(Text).size(), 1U);
}

// The first click draws a curve, so there is an old one that could wrongly be saved after the
// second click fails on "abc".
TEST_F(KeepDrawing, AfterAFailedClickTheSvgHoldsNoCurve)
{
    Form->ERend->setText("2");
    Click();
    Form->ERend->setText("abc");
    // If no error box showed, the click did not fail and the check below would prove nothing.
    ASSERT_TRUE(ClickAnsweringTheBox().Shown);
    Form->SaveTo(Saved("none.svg").toStdString());
    QFile File(Saved("none.svg"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_TRUE(SvgPaths(File.readAll().toStdString()).empty());
}

// Name is the test's suffix, Typed goes into the dialog with Filter chosen, and Written is the one
// file that must be there afterwards.
struct TNameCase {
    const char* Name;
    const char* Typed;
    const char* Filter;
    const char* Written;
};

// Each case gets a fixture, and so an empty folder, of its own; the comparison of the whole
// listing depends on that.
class SaveDialogName : public KeepDrawing, public testing::WithParamInterface<TNameCase> {};

// The type chosen gives its extension to a name that has none of the types':
// the file written is the one the dialog named.
TEST_P(SaveDialogName, TakesTheChosenTypesExtensionUnlessItHasOne)
{
    ASSERT_TRUE(WithOpened<QFileDialog>([&] { Form->SavePicture->trigger(); },
                                        [&](QFileDialog& Dialog) {
                                            Dialog.selectNameFilter(GetParam().Filter);
                                            TypeName(Dialog, GetParam().Typed);
                                        }));
    EXPECT_EQ(Files(), QStringList{GetParam().Written});
}

// An ending counts as an extension only if it is one of the types' own, in either case of letters.
// So "curve.v2" becomes "curve.v2.png", while "curve.svg" stays as typed under the PNG filter and
// "CURVE.PNG" under the SVG one. A trailing dot is not doubled: "curve." gives "curve.png".
INSTANTIATE_TEST_SUITE_P(Names, SaveDialogName,
                         testing::Values(TNameCase{"None", "curve", "PNG picture (*.png)", "curve.png"},
                                         TNameCase{"NoneSvg", "curve", "SVG drawing (*.svg)", "curve.svg"},
                                         TNameCase{"Another", "curve.v2", "PNG picture (*.png)", "curve.v2.png"},
                                         TNameCase{"Unknown", "curve.jpg", "SVG drawing (*.svg)", "curve.jpg.svg"},
                                         TNameCase{"TrailingDot", "curve.", "PNG picture (*.png)", "curve.png"},
                                         TNameCase{"OtherType", "curve.svg", "PNG picture (*.png)", "curve.svg"},
                                         TNameCase{"UpperCase", "CURVE.PNG", "SVG drawing (*.svg)", "CURVE.PNG"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The program's one setting: the dialog opens where the last picture went,
// with its type, also in the next run, and suggests a name with the order.
TEST_F(KeepDrawing, TheDialogRemembersTheFolderAndTypeAndSuggestsTheOrder)
{
    Resize(400, 300);
    Form->ERend->setText("2");
    Click();
    // Gives the folder, filter and name the dialog opened with, in that order. They are noted
    // before Then runs, as it may change all three. If no dialog opened the list is empty and the
    // comparison fails.
    const auto Suggested = [](THilbert& Window, const std::function<void(QFileDialog&)>& Then) {
        QStringList Seen;
        WithOpenedIn<QFileDialog>([&] { Window.SavePicture->trigger(); },
                                  [&](QFileDialog& Dialog) {
                                      Seen << QDir(Dialog.directory()).absolutePath() << Dialog.selectedNameFilter()
                                           << Dialog.findChild<QLineEdit*>("fileNameEdit")->text();
                                      Then(Dialog);
                                  });
        return Seen;
    };
    // With no setting kept the dialog starts in the user's pictures folder, or in the home folder
    // if that one does not exist.
    const QString Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    EXPECT_EQ(Suggested(*Form,
                        [&](QFileDialog& Dialog) {
                            Dialog.selectNameFilter("SVG drawing (*.svg)");
                            TypeName(Dialog, "kept");
                        }),
              (QStringList{QFileInfo(Pictures).isDir() ? Pictures : QDir::homePath(), "PNG picture (*.png)",
                           "hilbert-2.png"}));
    ASSERT_EQ(Files(), QStringList{"kept.svg"});

    // Another window, as in another run of the program.
    THilbert Next;
    Next.show();
    Next.ERend->setText("4");
    QTest::mouseClick(Next.Rajzol, Qt::LeftButton);
    // The folder and type are those kept.svg was saved with, while the name is made anew from this
    // window's order, 4, and the extension of the remembered type.
    EXPECT_EQ(Suggested(Next, [](QFileDialog& Dialog) { Dialog.reject(); }),
              (QStringList{QDir(Dir.path()).absolutePath(), "SVG drawing (*.svg)", "hilbert-4.svg"}));
}

// The question before replacing a file names the file the name will write,
// and nothing is replaced without a Yes.
TEST_F(KeepDrawing, NothingIsReplacedWithoutAYes)
{
    // "b" and "b.png" both exist so that typing "b" tells them apart: the question must be about
    // "b.png", the file that would be written, and "b" must keep its contents.
    Make("a.png", "old a.png");
    Make("b", "old b");
    Make("b.png", "old b.png");
    // Saves under Name, gives Answer to the question about replacing, and returns the question's
    // text, empty if none was asked.
    const auto Save = [&](const char* Name, QMessageBox::StandardButton Answer) {
        QString Asked;
        const bool Opened = WithOpened<QFileDialog>([&] { Form->SavePicture->trigger(); },
                                                    [&](QFileDialog& Dialog) {
                                                        // Called while the file dialog is open, so that
                                                        // dialog is its Before and only the question on top
                                                        // of it is answered.
                                                        const bool Questioned = WithOpened<QMessageBox>(
                                                            [&] { TypeName(Dialog, Name); },
                                                            [&](QMessageBox& Question) {
                                                                Asked = Question.text();
                                                                Question.button(Answer)->click();
                                                            });
                                                        EXPECT_TRUE(Questioned) << Name;
                                                        // A dialog that is still open after the answer, as a
                                                        // No may leave it, has to be closed, or the save
                                                        // action would go on waiting for it.
                                                        if (Dialog.isVisible())
                                                            Dialog.reject();
                                                    });
        EXPECT_TRUE(Opened);
        return Asked;
    };
    EXPECT_EQ(Save("a", QMessageBox::No), "a.png already exists.\nDo you want to replace it?");
    EXPECT_EQ(Contents("a.png"), "old a.png");
    EXPECT_EQ(Save("b", QMessageBox::Yes), "b.png already exists.\nDo you want to replace it?");
    EXPECT_EQ(Contents("b"), "old b");
    EXPECT_EQ(QImage(Saved("b.png")).convertToFormat(QImage::Format_RGB32), Form->ClientPicture());
    // No further file, hidden or not, may remain from either answer.
    EXPECT_EQ(Files(), (QStringList{"a.png", "b", "b.png"}));
}

TEST_F(KeepDrawing, TheNameFollowsTheTypeAsItIsSwitched)
{
    ASSERT_TRUE(WithOpened<QFileDialog>([&] { Form->SavePicture->trigger(); },
                                        [&](QFileDialog& Dialog) {
                                            // These are the object names Qt's own file dialog
                                            // gives its parts; a dialog drawn by the platform
                                            // would not have them.
                                            auto* Types = Dialog.findChild<QComboBox*>("fileTypeCombo");
                                            auto* Name = Dialog.findChild<QLineEdit*>("fileNameEdit");
                                            ASSERT_TRUE(Types && Name);
                                            EXPECT_TRUE(Name->text().endsWith(".png"));
                                            Types->setCurrentIndex(1);
                                            // Setting the index from code does not emit activated,
                                            // which Qt sends only for a user's choice, so the
                                            // signal is sent by hand.
                                            Q_EMIT Types->activated(1);
                                            EXPECT_TRUE(Name->text().endsWith(".svg")) << Name->text().toStdString();
                                            Dialog.reject();
                                        }));
}

// A name the folder refuses is the error box's, with the system's reason.
TEST_F(KeepDrawing, ANameTooLongForTheFolderIsReportedInTheErrorBox)
{
    // File systems commonly allow 255 bytes in a name; with ".png" added this one comes to 304.
    const std::string Long(300, 'n');
    bool Opened = false;
    // The error box comes after the dialog has taken the name but within the same action, so the
    // wait for it goes round the whole dialog.
    const TBox Box = AnswerTheBoxThen([&] {
        Opened = WithOpened<QFileDialog>([&] { Form->SavePicture->trigger(); },
                                         [&](QFileDialog& Dialog) { TypeName(Dialog, Long.c_str()); });
    });
    ASSERT_TRUE(Opened);
    ASSERT_TRUE(Box.Shown);
    EXPECT_EQ(Box.Text,
              "The picture cannot be saved to \"" + Saved((Long + ".png").c_str()) + "\": File name too long.");
    // The refused save must leave nothing behind, not even a temporary file.
    EXPECT_EQ(Files(), QStringList{});
    // Only a folder that took a picture is opened again.
    EXPECT_FALSE(toolkit::TSettings().contains(ui::Keys::SaveFolder));
}

TEST_F(KeepDrawing, AFullDiskIsReportedAndTheOldFileStays)
{
    const TSmallFileSystem Disk("64k");
    if (!Disk.Mounted())
        GTEST_SKIP() << "only root can mount a small file system to fill";
    // Written and closed before the disk is filled, since there would be no room for it
    // afterwards.
    QFile Old(Disk.FilePath("curve.svg"));
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("old");
    Old.close();
    Disk.Fill();
    Resize(688, 446);
    // Order 8 has 4 to the power of 8, or 65,536, points: a large drawing for a disk of 64k that
    // is already full.
    Form->ERend->setText("8");
    Click();
    const TBox Box = AnswerTheBoxThen([&] {
        WithOpened<QFileDialog>([&] { Form->SavePicture->trigger(); },
                                [&](QFileDialog& Dialog) {
                                    // The Yes matters: even with leave to replace the old file, a
                                    // write that fails must not cost it. The results of both calls
                                    // go unchecked, because without the dialog and the answer no
                                    // error box would show, and Box.Shown catches that.
                                    WithOpened<QMessageBox>(
                                        [&] { TypeName(Dialog, "curve.svg", Disk.Path()); },
                                        [](QMessageBox& Question) { Question.button(QMessageBox::Yes)->click(); });
                                });
    });
    ASSERT_TRUE(Box.Shown);
    EXPECT_EQ(Box.Text,
              "The picture cannot be saved to \"" + Disk.FilePath("curve.svg") + "\": No space left on device.");
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    EXPECT_EQ(Old.readAll(), "old");
    // "filler" is what Fill left; a partly written picture under any other name would show up
    // here.
    EXPECT_EQ(QDir(Disk.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"curve.svg", "filler"}));
}

// Closing the dialog, whichever way, gives the window the keys back.
TEST_F(KeepDrawing, TheWindowIsActiveAgainAfterTheDialog)
{
    // Given the focus beforehand, so that its return can be checked after the dialog.
    Form->ERend->setFocus();
    ASSERT_TRUE(
        WithOpened<QFileDialog>([&] { Form->SavePicture->trigger(); }, [&](QFileDialog& Dialog) { Dialog.reject(); }));
    // Unlike the tests above, this one does not call setActiveWindow: the offscreen platform would
    // not activate the window by itself, so the program has to.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Form->ERend);
}

}  // namespace
