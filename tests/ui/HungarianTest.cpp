// SPDX-License-Identifier: MIT
// One language per user: under a Hungarian locale everything the program
// says around the window's own captions is Hungarian, Qt's dialogs too.
// Run with LANG=hu_HU.UTF-8 (the ui_in_hungarian test).
#include "tests/ui/HilbertFixture.h"
#include "toolkit/forms/PixelSurface.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>

namespace {

class Hungarian : public HilbertWindow {
protected:
    void SetUp() override
    {
        if (QLocale().language() != QLocale::Hungarian)
            GTEST_SKIP() << "runs under a Hungarian locale";
        HilbertWindow::SetUp();
    }

    // The text of what opens while Open runs, closing it.
    template <class TWidget>
    static QStringList Texts(const std::function<void()>& Open, const std::function<QStringList(TWidget&)>& Read)
    {
        QStringList Seen;
        QTimer Watch;
        QObject::connect(&Watch, &QTimer::timeout, &Watch, [&] {
            QWidget* Shown = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                               : QApplication::activeModalWidget();
            if (auto* Widget = qobject_cast<TWidget*>(Shown)) {
                Watch.stop();
                Seen = Read(*Widget);
                Widget->close();
            }
        });
        Watch.start(0);
        Open();
        return Seen;
    }
};

TEST_F(Hungarian, TheWindowKeepsItsCaptionsAndTheRestIsHungarian)
{
    EXPECT_EQ(Form->windowTitle(), "Hilbert görbe");
    EXPECT_EQ(Form->Label1->text(), "A görbe rendje:");
    EXPECT_EQ(Form->Rajzol->text(), "Rajzol");

    const QStringList Menu = Texts<QMenu>([&] { QTest::keyClick(Form->ERend, Qt::Key_F10, Qt::ShiftModifier); },
                                          [](QMenu& Opened) {
                                              QStringList Items;
                                              for (QAction* Action : Opened.actions())
                                                  if (!Action->isSeparator())
                                                      Items << Action->text();
                                              return Items;
                                          });
    EXPECT_EQ(Menu, (QStringList{"&Lejátszás", "Színe&zés a görbe mentén", "Fájl &térképe…", "Térkép &elrendezése",
                                 "Té&rkép tartományai", "&Ugrás…", "Kép má&solása", "Kép &mentése…",
                                 "&A Hilbert névjegye", "&Kilépés"}));
    // Each item's key is its own, so that pressing it chooses the item.
    QStringList Keys;
    for (const QString& Item : Menu)
        Keys << Item.mid(Item.indexOf(u'&') + 1, 1).toLower();
    EXPECT_EQ(Keys.removeDuplicates(), 0) << Keys.join(' ').toStdString();

    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    const QStringList Dialog
        = Texts<QFileDialog>([&] { Form->SavePicture->trigger(); },
                             [](QFileDialog& Opened) {
                                 QStringList Words{Opened.windowTitle()};
                                 Words << Opened.nameFilters();
                                 for (QAbstractButton* Button : Opened.findChild<QDialogButtonBox*>()->buttons())
                                     Words << Button->text();
                                 return Words;
                             });
    EXPECT_EQ(Dialog, (QStringList{"Kép mentése", "PNG kép (*.png)", "SVG rajz (*.svg)", "Animált GIF (*.gif)",
                                   "Menté&s", "Mégse"}));

    Resize(688, 446);
    Form->ERend->setText("5");
    Click();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->ClientArea())->text(QAccessible::Description),
              "5. rendű Hilbert-görbe: 1023 szakasz, egyenként 10 képpont");
    // The order text's own messages stay as they are.
    Form->ERend->setText("abc");
    EXPECT_EQ(ClickAnsweringTheBox().Text, "'abc' is not a valid integer value.");
}

// Points, bytes and values are counted from 0: a Hungarian readout writes
// them as numbers, not as ordinals, which count from one. Go to takes the
// locale's numbers, in which the comma is the decimal sign.
TEST_F(Hungarian, ReadoutsCountFromZeroAndTheCommaIsNoSeparator)
{
    Form->ERend->setText("8");
    Click();
    Form->GoTo(65535);
    const QString Last = QLocale().toString(65535), All = QLocale().toString(65536);
    EXPECT_EQ(Form->Readout(), (QStringList{QStringLiteral("pont: %1 / %2").arg(Last, All),
                                            "Négyes számrendszerben: 33333333", "oszlop: 255, sor: 255"}));
    const TBox Refused = AnswerTheBoxThen([&] { GoTo("2,000"); });
    EXPECT_EQ(Refused.Text, QStringLiteral("A(z) '2,000' nem a görbe pontja (0 és %1 között)").arg(Last));
    GoTo("0x10");
    EXPECT_EQ(Form->Marked(), 16U);
}

}  // namespace
