// SPDX-License-Identifier: MIT
// The readout under the pointer: the point of the curve or the cell of the
// map nearest it, marked over the picture (never in it), in a tooltip and as
// the drawing area's description.
#include "tests/ui/HilbertFixture.h"

#include "curve/Cells.h"
#include "curve/ColourMap.h"
#include "maps/MapPicture.h"
#include "toolkit/forms/Announcer.h"
#include "toolkit/forms/PixelSurface.h"

#include <QAccessible>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>

namespace {

class Readout : public HilbertWindow {
protected:
    void SetUp() override
    {
        HilbertWindow::SetUp();
        Resize(696, 480);
    }

    QString Said() const
    {
        return QAccessible::queryAccessibleInterface(Form->ClientArea())->text(QAccessible::Description);
    }

    // The drawing area's name, which a screen reader says as it changes.
    QString Named() const { return QAccessible::queryAccessibleInterface(Form->ClientArea())->text(QAccessible::Name); }

    // The pointer moved over the drawing area to Client, as a person moves it.
    void MoveTo(QPoint Client) { QTest::mouseMove(Form->ClientArea(), Form->ClientArea()->SurfacePoint(Client)); }

    // What the screen reader was last told, as it shows.
    QString Announced() const
    {
        return QAccessible::queryAccessibleInterface(Form->findChild<toolkit::TAnnouncer*>())->text(QAccessible::Name);
    }

    void Key(Qt::Key Pressed) { QTest::keyClick(QApplication::focusWidget(), Pressed); }

    // The drawing area as it shows, marks and all, on the surface's pixels.
    QImage Shown() const { return InWindowPixels(Form->ClientArea()->grab().toImage()); }

    // Whether Image has a mark about the point At of the surface: a dark
    // ring a pixel wide Reach pixels out, and a light one inside it.
    static bool MarkedAbout(const QImage& Image, QPoint At, int Reach = 4)
    {
        for (int K = -Reach; K <= Reach; ++K)
            for (const QPoint& Outside : {QPoint(K, -Reach), QPoint(K, Reach), QPoint(-Reach, K), QPoint(Reach, K)})
                if (Image.pixel(At + Outside) != Black())
                    return false;
        for (int K = 1 - Reach; K < Reach; ++K)
            for (const QPoint& Inside :
                 {QPoint(K, 1 - Reach), QPoint(K, Reach - 1), QPoint(1 - Reach, K), QPoint(Reach - 1, K)})
                if (Image.pixel(At + Inside) != 0xffffffffU)
                    return false;
        return true;
    }

    // The tooltip that shows, if one does.
    static QWidget* Tip()
    {
        for (QWidget* Widget : QApplication::topLevelWidgets())
            if (Widget->inherits("QTipLabel") && Widget->isVisible())
                return Widget;
        return nullptr;
    }

    // Data mapped as Kind from a file, as the window maps one; whether the
    // reading ended.
    bool Mapped(const QByteArray& Data, maps::TKind Kind)
    {
        QFile File(Folder.filePath("data"));
        if (!File.open(QIODevice::WriteOnly) || File.write(Data) != Data.size())
            return false;
        File.close();
        QSignalSpy Ended(Form.get(), &THilbert::MapEnded);
        Form->StartMap(QFile::encodeName(File.fileName()).toStdString(), Kind);
        return Ended.wait(120000);
    }

    QTemporaryDir Folder;
};

struct TPointCase {
    const char* Name;
    uint64_t Index;
    QStringList Lines;
};

class CurvePoints : public Readout, public testing::WithParamInterface<TPointCase> {};

// Order 3 at 696 x 480: steps of 43 pixels, the first point at 499, 90.
TEST_P(CurvePoints, AreNamedWhereThePointerIsNearest)
{
    const TPointCase& Case = GetParam();
    Form->ERend->setText("3");
    Click();
    const QImage Drawn = Form->ClientPicture();
    const QString Drawing = Said();
    const curve::TGrid Grid = curve::ClickGrid(696, 480, 3);
    const curve::TCell Cell = curve::CellOf(Case.Index, 3);
    // A few pixels off the point, still nearest it.
    MoveTo(QPoint(static_cast<int>(Grid.XOf(Cell)) + 10, static_cast<int>(Grid.YOf(Cell)) - 12));
    EXPECT_EQ(Form->Readout(), Case.Lines);
    EXPECT_EQ(Said(), Case.Lines.join(", "));
    // The mark is on the screen and not in the picture.
    EXPECT_EQ(Form->ClientPicture(), Drawn);
    const QPoint Point
        = Form->ClientArea()->SurfacePoint(QPoint(static_cast<int>(Grid.XOf(Cell)), static_cast<int>(Grid.YOf(Cell))));
    EXPECT_TRUE(MarkedAbout(Shown(), Point));
    // Away from the drawing area, the drawing is what is said again.
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(Form->ClientArea(), &Leave);
    EXPECT_TRUE(Form->Readout().isEmpty());
    EXPECT_EQ(Said(), Drawing);
    EXPECT_EQ(Shown().pixel(Point + QPoint(-4, 0)),
              Form->ClientPicture().pixel(Point - Form->ClientArea()->SurfacePoint({}) + QPoint(-4, 0)));
}

INSTANTIATE_TEST_SUITE_P(Order3, CurvePoints,
                         testing::Values(TPointCase{"First", 0, {"Point 0 of 64", "Base 4: 000", "Column 7, row 0"}},
                                         TPointCase{"Middle", 37, {"Point 37 of 64", "Base 4: 211", "Column 0, row 4"}},
                                         TPointCase{"Last", 63, {"Point 63 of 64", "Base 4: 333", "Column 7, row 7"}}),
                         [](const testing::TestParamInfo<TPointCase>& Info) { return Info.param.Name; });

// Nothing drawn, nothing to name; beyond the curve, its nearest point.
TEST_F(Readout, NamesNothingBeforeADrawingAndTheNearestPointBeyondIt)
{
    MoveTo({300, 300});
    EXPECT_TRUE(Form->Readout().isEmpty());
    EXPECT_EQ(Said(), "Nothing drawn yet");
    Form->ERend->setText("1");
    Click();
    MoveTo({690, 470});
    EXPECT_EQ(Form->Readout(), (QStringList{"Point 3 of 4", "Base 4: 3", "Column 1, row 1"}));
    // The controls stand on the drawing area: reaching one leaves it.
    QTest::mouseMove(Form->Rajzol, Form->Rajzol->rect().center());
    EXPECT_TRUE(Form->Readout().isEmpty());
}

// Over a map, its cell and what the cell holds.
TEST_F(Readout, NamesTheCellOfAMapAndItsBytes)
{
    ASSERT_TRUE(Mapped(QByteArray(4000, 'x'), maps::TKind::Bytes));
    // Order 6, cells of 5 pixels: the top left cell holds point 21 * 64 + ...
    const QImage Map = Form->ClientPicture();
    int Left = -1, Top = -1;
    for (int Y = runtime::ControlStrip; Y < Map.height() && Top < 0; ++Y)
        for (int X = runtime::ControlStrip; X < Map.width() && Top < 0; ++X)
            if (Map.pixel(X, Y) != Background()) {
                Left = X;
                Top = Y;
            }
    ASSERT_GE(Top, 0);
    const uint64_t Index = curve::IndexOf({0, 0}, 6);
    MoveTo({Left + 2, Top + 2});
    EXPECT_EQ(
        Form->Readout(),
        (QStringList{QStringLiteral("Point %1 of 4,096").arg(QLocale().toString(static_cast<qulonglong>(Index))),
                     QStringLiteral("Base 4: %1").arg(Index, 6, 4, QChar(u'0')), "Column 0, row 0",
                     QStringLiteral("Bytes %1 to %1 of 4,000").arg(QLocale().toString(static_cast<qulonglong>(Index))),
                     "78", "As text: x"}));
    // The last cells lie past the end of the file.
    const curve::TCell Last = curve::CellOf(4095, 6);
    MoveTo({Left + static_cast<int>(Last.Column) * 5 + 2, Top + static_cast<int>(Last.Row) * 5 + 2});
    EXPECT_EQ(Form->Readout().last(), "Past the end of the file");
    EXPECT_EQ(Form->ClientPicture(), Map);
}

// Go to marks a point and gives the drawing area the keys, which move the
// mark along the curve; the screen reader hears each readout.
TEST_F(Readout, GoToMarksAPointAndTheKeysMoveItAlongTheCurve)
{
    Form->ERend->setText("3");
    Click();
    const QImage Drawn = Form->ClientPicture();
    EXPECT_EQ(GoTo("37"), "Point (0 to 63):");
    EXPECT_EQ(Form->Marked(), 37u);
    // The window has the activation back from the dialog, and the drawing
    // area the keys.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Form->ClientArea(); }));
    EXPECT_EQ(Form->Readout(), (QStringList{"Point 37 of 64", "Base 4: 211", "Column 0, row 4"}));
    // A screen reader hears the readout once: the focused area's name, not
    // an announcement besides; its description says what is drawn.
    const QString Drawing = Said();
    EXPECT_EQ(Named(), "Point 37 of 64, Base 4: 211, Column 0, row 4");
    EXPECT_EQ(Drawing, "Hilbert curve of order 3: 63 segments of 43 pixels");
    EXPECT_EQ(Announced(), Drawing);
    const struct {
        Qt::Key Pressed;
        uint64_t Expected;
    } Moves[] = {{Qt::Key_Right, 38},    {Qt::Key_Left, 37},     {Qt::Key_Up, 36},    {Qt::Key_Down, 37},
                 {Qt::Key_PageDown, 53}, {Qt::Key_PageDown, 63}, {Qt::Key_Right, 63}, {Qt::Key_PageUp, 47},
                 {Qt::Key_Home, 0},      {Qt::Key_Left, 0},      {Qt::Key_End, 63}};
    for (const auto& Move : Moves) {
        Key(Move.Pressed);
        EXPECT_EQ(Form->Marked(), Move.Expected) << "after key " << Move.Pressed;
    }
    // Keys move no focus: each readout is announced.
    EXPECT_EQ(Named(), "Point 63 of 64, Base 4: 333, Column 7, row 7");
    EXPECT_EQ(Announced(), Named());
    // The mark is on the screen at the point, and not in the picture.
    const curve::TGrid Grid = curve::ClickGrid(696, 480, 3);
    const QPoint Point = Form->ClientArea()->SurfacePoint(
        QPoint(static_cast<int>(Grid.XOf({7, 7})), static_cast<int>(Grid.YOf({7, 7}))));
    EXPECT_TRUE(MarkedAbout(Shown(), Point));
    EXPECT_EQ(Form->ClientPicture(), Drawn);
    // A key that cannot move says that the mark is at an end.
    Key(Qt::Key_End);
    EXPECT_EQ(Announced(), "End of the curve");
    // Tab still leaves the drawing area, to the next control, and the mark
    // goes with the keys.
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), Form->ClientArea());
    EXPECT_FALSE(Form->Marked());
    EXPECT_EQ(Named(), "Drawing area");
    EXPECT_EQ(Said(), Drawing);
    EXPECT_EQ(Shown().pixel(Point + QPoint(-4, 0)),
              Drawn.pixel(Point - Form->ClientArea()->SurfacePoint({}) + QPoint(-4, 0)));
}

// After Go to the readout shows beside the mark, as after each key, once
// the dialog has given the window back its activation.
TEST_F(Readout, GoToShowsTheReadoutBesideTheMark)
{
    Form->ERend->setText("3");
    Click();
    GoTo("37");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), "Point 37 of 64\nBase 4: 211\nColumn 0, row 4");
    Key(Qt::Key_Home);
    Key(Qt::Key_Home);
    EXPECT_EQ(Announced(), "Start of the curve");
    EXPECT_EQ(QToolTip::text(), "Point 0 of 64\nBase 4: 000\nColumn 7, row 0");
}

// The keys' mark stays while the pointer crosses the drawing area, whose
// own mark and readout come and go beside it.
TEST_F(Readout, TheKeysMarkStaysWhileThePointerCrosses)
{
    Form->ERend->setText("3");
    Click();
    Form->GoTo(37);
    const curve::TGrid Grid = curve::ClickGrid(696, 480, 3);
    const auto At = [&](uint64_t Index) {
        const curve::TCell Cell = curve::CellOf(Index, 3);
        return QPoint(static_cast<int>(Grid.XOf(Cell)), static_cast<int>(Grid.YOf(Cell)));
    };
    MoveTo(At(10));
    EXPECT_EQ(Form->Marked(), 10U);
    const QImage BothMarked = Shown();
    EXPECT_TRUE(MarkedAbout(BothMarked, Form->ClientArea()->SurfacePoint(At(10))));
    EXPECT_TRUE(MarkedAbout(BothMarked, Form->ClientArea()->SurfacePoint(At(37))));
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(Form->ClientArea(), &Leave);
    EXPECT_EQ(Form->Marked(), 37U);
    EXPECT_EQ(Form->Readout().first(), "Point 37 of 64");
    Key(Qt::Key_Right);
    EXPECT_EQ(Form->Marked(), 38U);
    EXPECT_TRUE(Named().startsWith("Point 38 of 64,"));
}

// The readout's tooltip follows the pointer across a point's area, never
// under it; coming back onto the pixel it left shows the readout again.
TEST_F(Readout, TheTooltipFollowsThePointerAndNeverLiesUnderIt)
{
    Form->ERend->setText("2");
    Click();
    // Order 2: steps of 87 pixels; a diagonal through the first point's area.
    const curve::TGrid Grid = curve::ClickGrid(696, 480, 2);
    const QPoint First(static_cast<int>(Grid.XOf({3, 0})), static_cast<int>(Grid.YOf({3, 0})));
    for (int K = -30; K <= 30; K += 3) {
        const QPoint Client = First + QPoint(K, K);
        MoveTo(Client);
        ASSERT_NE(Tip(), nullptr) << K;
        EXPECT_EQ(QToolTip::text(), Form->Readout().join('\n'));
        const QPoint Pointer = Form->ClientArea()->mapToGlobal(Form->ClientArea()->SurfacePoint(Client));
        EXPECT_FALSE(Tip()->geometry().adjusted(-8, -8, 8, 8).contains(Pointer)) << K;
    }
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(Form->ClientArea(), &Leave);
    EXPECT_TRUE(Form->Readout().isEmpty());
    const QPointF Back = Form->ClientArea()->SurfacePoint(First);
    QEnterEvent Enter(Back, Back, Form->ClientArea()->mapToGlobal(Back));
    QCoreApplication::sendEvent(Form->ClientArea(), &Enter);
    EXPECT_EQ(Form->Readout().first(), "Point 0 of 16");
}

// Scrolled, the drawing moves with the area: the readout names the point
// under the pointer and marks it where it shows.
TEST_F(Readout, NamesThePointUnderThePointerInAScrolledArea)
{
    Form->ERend->setText("6");
    Form->resize(190, 300);
    Click();
    auto* Scroll = Form->findChild<QScrollArea*>();
    ASSERT_NE(Scroll, nullptr);
    ASSERT_GE(Scroll->horizontalScrollBar()->maximum(), 19);
    const curve::TGrid Grid = curve::ClickGrid(Form->ClientWidth(), Form->ClientHeight(), 6);
    Scroll->horizontalScrollBar()->setValue(19);
    const curve::TCell Cell{1, 20};
    const QPoint OnDrawing(static_cast<int>(Grid.XOf(Cell)), static_cast<int>(Grid.YOf(Cell)));
    MoveTo(OnDrawing - QPoint(19, 0));
    EXPECT_EQ(Form->Marked(), curve::IndexOf(Cell, 6));
    EXPECT_EQ(Form->Readout().last(), "Column 1, row 20");
    EXPECT_TRUE(MarkedAbout(Shown(), OnDrawing));
}

// The mark stands out at least 3:1 from every colour it can lie over: the
// backgrounds, the pens, a coloured curve's colours, every map's colours.
TEST_F(Readout, TheMarkStandsOutFromEveryColourItCanLieOver)
{
    std::vector<uint32_t> Colours;
    for (const QPalette& Scheme : {toolkit::SchemePalette(toolkit::TColourScheme::Light), DarkPalette()}) {
        const uint32_t Ground = Scheme.color(QPalette::Window).rgb();
        Colours.push_back(Ground);
        Colours.push_back(Scheme.color(QPalette::WindowText).rgb());
        const std::vector<uint32_t> Along = curve::ColourMap(Ground);
        Colours.insert(Colours.end(), Along.begin(), Along.end());
        const maps::TMapColours Map = maps::ColoursOn(Ground);
        Colours.insert(Colours.end(), Map.Classes.begin(), Map.Classes.end());
        Colours.insert(Colours.end(), Map.Scale.begin(), Map.Scale.end());
    }
    const QRect Mark(100, 100, 9, 9);
    const QPoint Centre = Form->ClientArea()->SurfacePoint(Mark.center());
    for (const uint32_t Colour : Colours) {
        toolkit::TCanvas& Canvas = Form->ClientArea()->Canvas;
        const uint32_t Brush = std::exchange(Canvas.BrushColor, Colour);
        Canvas.FillRect({50, 50, 200, 200});
        Canvas.BrushColor = Brush;
        Form->ClientArea()->Flush();
        Form->ClientArea()->SetMarks({Mark});
        const QImage Image = Shown();
        ASSERT_TRUE(MarkedAbout(Image, Centre));
        EXPECT_EQ(Image.pixel(Centre + QPoint(5, 0)), Colour | 0xff000000U);
        EXPECT_GE(std::max(curve::Contrast(Black(), Colour), curve::Contrast(0xffffffffU, Colour)), 3.0)
            << std::hex << Colour;
    }
}

// A play draws over the pointer's mark, which stays whole on the screen.
TEST_F(Readout, APlayKeepsTheMarkWhole)
{
    using namespace std::chrono_literals;
    std::chrono::milliseconds Now = 0ms;
    Form->PlayClock() = [&] { return Now; };
    Form->ERend->setText("5");
    Click();
    const curve::TGrid Grid = curve::ClickGrid(696, 480, 5);
    const curve::TCell Cell = curve::CellOf(200, 5);
    const QPoint Point(static_cast<int>(Grid.XOf(Cell)), static_cast<int>(Grid.YOf(Cell)));
    MoveTo(Point);
    QTest::keyClick(Form.get(), Qt::Key_F5);
    ASSERT_TRUE(Form->Playing());
    const std::chrono::milliseconds Frame{100};
    for (Now = Frame; Form->Playing(); Now += Frame)
        Form->PlayFrame();
    EXPECT_TRUE(MarkedAbout(OnScreen(), Point));
}

struct TGoToRefusal {
    const char* Name;
    const char* Order;  // nothing drawn where empty
    const char* Typed;
    const char* Message;
};

class GoToRefusals : public Readout, public testing::WithParamInterface<TGoToRefusal> {};

TEST_P(GoToRefusals, SayWhy)
{
    const TGoToRefusal& Case = GetParam();
    if (*Case.Order) {
        Form->ERend->setText(Case.Order);
        Click();
    }
    const TBox Box = AnswerTheBoxThen([&] { GoTo(Case.Typed); });
    EXPECT_TRUE(Box.Shown);
    EXPECT_EQ(Box.Text, Case.Message);
    EXPECT_FALSE(Form->Marked());
}

INSTANTIATE_TEST_SUITE_P(
    Readout, GoToRefusals,
    testing::Values(
        TGoToRefusal{"NothingDrawn", "", "1", "Nothing to go to: draw the curve or map a file first."},
        TGoToRefusal{"PastTheLast", "3", "64", "'64' is not a point of the curve, from 0 to 63."},
        TGoToRefusal{"NotANumber", "2", "five", "'five' is not a point of the curve, from 0 to 15."},
        TGoToRefusal{"Negative", "2", "-1", "'-1' is not a point of the curve, from 0 to 15."},
        TGoToRefusal{"HexadecimalPastTheLast", "2", "0x10", "'0x10' is not a point of the curve, from 0 to 15."},
        TGoToRefusal{"NoBreakSpaceShown", "2", "1\u00A01", "'1\\u00A01' is not a point of the curve, from 0 to 15."}),
    [](const testing::TestParamInfo<TGoToRefusal>& Info) { return Info.param.Name; });

// The readout follows the drawing: under the pointer, a new order names the
// point of the new curve nearest it, and one drawn elsewhere (the strips)
// none; a play names the points it has not reached yet.
TEST_F(Readout, FollowsANewOrderAndAPlay)
{
    using namespace std::chrono_literals;
    Form->ERend->setText("3");
    Click();
    MoveTo({400, 300});
    const auto Nearest = [](int32_t Order) {
        const curve::TGrid Grid = curve::ClickGrid(696, 480, Order);
        return curve::IndexOf(Grid.NearestCell(400, 300), Order);
    };
    EXPECT_EQ(Form->Marked(), Nearest(3));
    Form->ERend->setText("5");
    Click();
    EXPECT_EQ(Form->Marked(), Nearest(5));
    EXPECT_EQ(Form->Readout().first(), QStringLiteral("Point %1 of 1,024").arg(Nearest(5)));
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(Form->ClientArea(), &Leave);

    std::chrono::milliseconds Now = 0ms;
    Form->PlayClock() = [&] { return Now; };
    Form->ERend->setText("2");
    Click();
    Form->GoTo(13);
    QTest::keyClick(Form.get(), Qt::Key_F5);
    ASSERT_TRUE(Form->Playing());
    Now = 1ms;
    Form->PlayFrame();
    EXPECT_EQ(Form->Readout().last(), "Not drawn yet");
    Now = 100000ms;
    Form->PlayFrame();
    EXPECT_FALSE(Form->Playing());
    EXPECT_EQ(Form->Readout(), (QStringList{"Point 13 of 16", "Base 4: 31", "Column 2, row 2"}));
}

// On a map, Go to takes a byte of the file and marks its cell.
TEST_F(Readout, GoesToTheCellOfAByteOfAMap)
{
    ASSERT_TRUE(Mapped(QByteArray(200000, 'x'), maps::TKind::Bytes));
    // Order 8, the largest that fits: 4 bytes a cell.
    EXPECT_EQ(GoTo("123,457"), "Byte (0 to 199,999):");
    EXPECT_EQ(Form->Marked(), 30864u);
    EXPECT_EQ(Form->Readout().mid(3),
              (QStringList{"Bytes 123,456 to 123,459 of 200,000", "78 78 78 78", "As text: xxxx"}));
    // An offset as readelf and xxd print it.
    GoTo("0x1e240");
    EXPECT_EQ(Form->Marked(), 30864u);
}

struct TMapGoTo {
    const char* Name;
    maps::TKind Kind;
    QByteArray Data;
    const char* Label;
    const char* Typed;
    QStringList Held;  // what the readout says the cell holds
};

class MapsGoTo : public Readout, public testing::WithParamInterface<TMapGoTo> {};

// Each kind of map names what the cell Go to marks holds.
TEST_P(MapsGoTo, NameWhatTheCellHolds)
{
    const TMapGoTo& Case = GetParam();
    ASSERT_TRUE(Mapped(Case.Data, Case.Kind));
    EXPECT_EQ(GoTo(Case.Typed), Case.Label);
    EXPECT_EQ(Form->Readout().mid(3), Case.Held);
}

INSTANTIATE_TEST_SUITE_P(Readout, MapsGoTo,
                         testing::Values(
                             // Order 8 at this size: a /16 a cell.
                             TMapGoTo{"Addresses",
                                      maps::TKind::Ipv4,
                                      "10.1.2.3\n10.1.200.1\n10.2.0.0/24\n",
                                      "IPv4 address:",
                                      "10.1.99.99",
                                      {"Addresses 10.1.0.0/16", "2 addresses of the list"}},
                             // A block, as a list gives one: its first address.
                             TMapGoTo{"ABlock",
                                      maps::TKind::Ipv4,
                                      "10.1.2.3\n10.1.200.1\n10.2.0.0/24\n",
                                      "IPv4 address:",
                                      " 10.1.200.0/24 ",
                                      {"Addresses 10.1.0.0/16", "2 addresses of the list"}},
                             TMapGoTo{"Numbers",
                                      maps::TKind::Numbers,
                                      "1\n2.5\n-3\n",
                                      "Value (0 to 2):",
                                      "1",
                                      {"Values 1 to 1 of 3", "Value 2.5"}},
                             TMapGoTo{"Entropy",
                                      maps::TKind::Entropy,
                                      QByteArray(300, 'a'),
                                      "Byte (0 to 299):",
                                      "0",
                                      {"Bytes 0 to 0 of 300", "About 0.0 bits a byte"}}),
                         [](const testing::TestParamInfo<TMapGoTo>& Info) { return Info.param.Name; });

}  // namespace
