// SPDX-License-Identifier: MIT
// A file mapped in the window: read on a thread of its own, shown centred as
// large as the drawing area allows, kept as a PNG, said to a screen reader,
// and cancelled or refused with the picture left as it was.
#include "tests/ui/HilbertFixture.h"

#include "maps/MapPicture.h"
#include "maps/Regions.h"
#include "toolkit/forms/BackgroundWork.h"
#include "toolkit/forms/PixelSurface.h"
#include "toolkit/forms/Settings.h"
#include "toolkit/pictures/IndexedPicture.h"
#include "ui/MapRegions.h"

#include <QAccessible>
#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Long enough for the sanitizer build under load; a map comes far sooner.
constexpr int Patience = 120000;

class MapWindow : public HilbertWindow {
protected:
    void SetUp() override
    {
        toolkit::TSettings().clear();
        HilbertWindow::SetUp();
        Resize(696, 480);
    }

    QString Write(const QString& Name, const QByteArray& Data) const
    {
        QString Path = Dir.filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Data);
        return Path;
    }

    // Starts mapping Path and waits until its reading is over.
    void MapAndWait(const QString& Path, maps::TKind Kind = maps::TKind::Bytes)
    {
        QSignalSpy Ended(Form.get(), &THilbert::MapEnded);
        Form->StartMap(QFile::encodeName(Path).toStdString(), Kind);
        ASSERT_TRUE(Ended.count() > 0 || Ended.wait(Patience));
    }

    QString Said() const
    {
        return QAccessible::queryAccessibleInterface(Form->ClientArea())->text(QAccessible::Description);
    }

    // What the area must show: Before, cleared below and right of the
    // strips, with the map's picture centred, its cells as large as fit.
    QImage ExpectedMap(const QImage& Before, const QString& Path, maps::TKind Kind, int32_t Order, const QString& Name,
                       std::optional<curve::TLayout> Layout = std::nullopt,
                       std::shared_ptr<const maps::TRegions> Regions = nullptr) const
    {
        maps::TMapOptions Options;
        Options.Kind = Kind;
        Options.Order = Order;
        Options.Layout = Layout;
        const maps::TCells Cells = maps::ReadCells(QFile::encodeName(Path).toStdString(), Options);
        maps::TMapLook Look;
        Look.Background = Background();
        Look.Text = Form->palette().color(QPalette::WindowText).rgb();
        Look.Font = Form->ClientArea()->font();
        Look.Name = Name;
        Look.Regions = std::move(Regions);
        const int32_t Side = 1 << Cells.Order;
        const QSize Area = Before.size() - QSize(2 * runtime::ControlStrip, 2 * runtime::ControlStrip);
        const int32_t CellPixels
            = std::min((Area.width() - maps::LegendWidth(Cells, Look)) / Side, Area.height() / Side);
        const QImage Map = maps::MapPicture(Cells, Look, CellPixels)->Image();
        QImage Expected = Before.copy();
        const QRect Cleared = DrawingArea(Expected.size());
        const QPoint At((Expected.width() - Map.width()) / 2, (Expected.height() - Map.height()) / 2);
        for (int Y = Cleared.top(); Y <= Cleared.bottom(); ++Y)
            for (int X = Cleared.left(); X <= Cleared.right(); ++X)
                Expected.setPixel(
                    X, Y, QRect(At, Map.size()).contains(X, Y) ? Map.pixel(X - At.x(), Y - At.y()) : Background());
        return Expected;
    }

    QTemporaryDir Dir;
};

struct TMapCase {
    const char* Name;
    const char* File;
    QByteArray Data;
    maps::TKind Kind;
    int32_t Order;  // the order the window chooses
    const char* Said;
};

class MapKinds : public MapWindow, public testing::WithParamInterface<TMapCase> {};

// Each kind, in the order its input asks for, or in the largest the drawing
// area holds; in the light scheme and again in the dark one.
TEST_P(MapKinds, ShowTheMapCentredAndSayWhatItHolds)
{
    const TMapCase& Case = GetParam();
    const QString Path = Write(Case.File, Case.Data);
    const QImage Before = Form->ClientPicture();
    MapAndWait(Path, Case.Kind);
    EXPECT_EQ(Form->ClientPicture(), ExpectedMap(Before, Path, Case.Kind, Case.Order, Case.File));
    EXPECT_EQ(Said(), Case.Said);

    SetPalette(DarkPalette());
    EXPECT_EQ(Form->ClientPicture(), ExpectedMap(Fresh(696, 480), Path, Case.Kind, Case.Order, Case.File));
    SetPalette(QPalette());
}

QByteArray Mixed(int Size)
{
    QByteArray Data(Size, '\0');
    for (int K = 0; K < Size; ++K)
        Data[K] = static_cast<char>(K / 64 % 3 == 0 ? 'a' + K % 26 : (K % 256 * 7919) % 256);
    return Data;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MapKinds,
    testing::Values(TMapCase{"Bytes", "data.bin", Mixed(4096), maps::TKind::Bytes, 6,
                             "Map of data.bin: 4,096 bytes at order 6, 1 byte a cell, layout: window"},
                    TMapCase{"MoreThanTheAreaHolds", "large.bin", Mixed(1 << 20), maps::TKind::Bytes, 8,
                             "Map of large.bin: 1,048,576 bytes at order 8, 16 bytes a cell, layout: window"},
                    TMapCase{"Entropy", "data.bin", Mixed(5000), maps::TKind::Entropy, 7,
                             "Map of data.bin: 5,000 bytes at order 7, 1 byte a cell, layout: window"},
                    TMapCase{"Ipv4", "hosts.txt", "# hosts\n10.0.0.1\n192.168.0.0/16\n", maps::TKind::Ipv4, 8,
                             "Map of hosts.txt: 65,537 addresses at order 8, a /16 a cell, layout: classic"},
                    TMapCase{"Numbers", "values.txt", "1\n-2.5\n3e2\n", maps::TKind::Numbers, 1,
                             "Map of values.txt: 3 values at order 1, 1 value a cell, layout: window"}),
    [](const testing::TestParamInfo<TMapCase>& Info) { return Info.param.Name; });

// The layout chosen in the drawing area's menu lays the shown map again, its
// readout and what is said following it, lays the next map, and is kept.
TEST_F(MapWindow, TheLayoutChosenLaysTheShownMapAgainAndIsKept)
{
    const QString Path = Write("hosts.txt", "10.0.0.1\n192.168.0.0/16\n");
    const QImage Before = Form->ClientPicture();
    MapAndWait(Path, maps::TKind::Ipv4);
    const auto Item = [&](const QString& Text) {
        for (QAction* Action : Form->findChildren<QAction*>())
            if (Action->text() == Text)
                return Action;
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_TRUE(Item("&Z-order"));
    EXPECT_TRUE(Item("As the &kind of map has it")->isChecked());
    Item("&Z-order")->trigger();
    EXPECT_EQ(Form->ClientPicture(),
              ExpectedMap(Before, Path, maps::TKind::Ipv4, 8, "hosts.txt", curve::TLayout::ZOrder));
    EXPECT_EQ(Said(), "Map of hosts.txt: 65,537 addresses at order 8, a /16 a cell, layout: z-order");
    Form->GoTo(2);
    EXPECT_TRUE(Form->Readout().contains("Column 0, row 1")) << Form->Readout().join(u'|').toStdString();
    EXPECT_EQ(toolkit::TSettings().value("Map/Layout").toString(), "z-order");

    Item("&Transposed classic")->trigger();
    EXPECT_TRUE(Form->Readout().contains("Column 1, row 1")) << Form->Readout().join(u'|').toStdString();
    MapAndWait(Path, maps::TKind::Ipv4);
    EXPECT_EQ(Form->ClientPicture(),
              ExpectedMap(Before, Path, maps::TKind::Ipv4, 8, "hosts.txt", curve::TLayout::Transposed));
    Item("As the &kind of map has it")->trigger();
    EXPECT_EQ(Form->ClientPicture(), ExpectedMap(Before, Path, maps::TKind::Ipv4, 8, "hosts.txt"));
    EXPECT_EQ(toolkit::TSettings().value("Map/Layout").toString(), "");
}

// Labels and shades chosen in the drawing area's menu lie over the shown
// map at once, and over the next; the readout names the smallest labelled
// region under the mark.
TEST_F(MapWindow, RegionsChosenLieOverTheMapAndTheReadoutNamesThem)
{
    const QString Path = Write("hosts.txt", "10.0.0.1\n10.20.0.0/16\n192.168.0.0/16\n");
    const QString Labels = Write("labels.txt", "10.0.0.0/8\tPrivate\tprefix\n10.20.0.0/16\tLab\n");
    const QString Shades = Write("shades.txt", "192.168.0.0/16\t0x00ff00\t32\n");
    const QImage Before = Form->ClientPicture();
    MapAndWait(Path, maps::TKind::Ipv4);
    auto* Regions = Form->findChild<ui::TMapRegions*>();
    ASSERT_TRUE(Regions);
    Regions->LabelWith(QFile::encodeName(Labels).toStdString());
    Regions->ShadeWith(QFile::encodeName(Shades).toStdString());
    auto Expected = std::make_shared<maps::TRegions>();
    Expected->Labels = maps::ReadLabels(QFile::encodeName(Labels).toStdString(), maps::TKind::Ipv4);
    Expected->Shades = maps::ReadShades(QFile::encodeName(Shades).toStdString(), maps::TKind::Ipv4);
    EXPECT_EQ(Form->ClientPicture(), ExpectedMap(Before, Path, maps::TKind::Ipv4, 8, "hosts.txt", {}, Expected));
    Form->GoTo(0x0a14);  // the /16 cell of 10.20.0.0
    EXPECT_TRUE(Form->Readout().contains("In Lab")) << Form->Readout().join(u'|').toStdString();
    Form->GoTo(0x0a15);
    EXPECT_TRUE(Form->Readout().contains("In Private")) << Form->Readout().join(u'|').toStdString();
    Form->GoTo(0x0b00);
    EXPECT_FALSE(Form->Readout().join(u'|').contains("In ")) << Form->Readout().join(u'|').toStdString();

    MapAndWait(Path, maps::TKind::Ipv4);
    EXPECT_EQ(Form->ClientPicture(), ExpectedMap(Before, Path, maps::TKind::Ipv4, 8, "hosts.txt", {}, Expected));
    Regions->LabelWith(std::nullopt);
    Regions->ShadeWith(std::nullopt);
    EXPECT_EQ(Form->ClientPicture(), ExpectedMap(Before, Path, maps::TKind::Ipv4, 8, "hosts.txt"));
}

// A file dropped on the drawing area is mapped as bytes.
TEST_F(MapWindow, ADroppedFileIsMapped)
{
    const QString Path = Write("dropped.bin", Mixed(1000));
    const QImage Before = Form->ClientPicture();
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Path)});
    const QPoint At(300, 300);
    QSignalSpy Ended(Form.get(), &THilbert::MapEnded);
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->ClientArea(), &Enter);
    ASSERT_TRUE(Enter.isAccepted());
    QDropEvent Drop(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->ClientArea(), &Drop);
    ASSERT_TRUE(Ended.wait(Patience));
    EXPECT_EQ(Form->ClientPicture(), ExpectedMap(Before, Path, maps::TKind::Bytes, 5, "dropped.bin"));
    EXPECT_EQ(Said(), "Map of dropped.bin: 1,000 bytes at order 5, 1 byte a cell, layout: window");

    // Text, or many files, are not the drawing area's.
    QMimeData Text;
    Text.setText("10.0.0.1");
    QDragEnterEvent TextEnter(At, Qt::CopyAction, &Text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->ClientArea(), &TextEnter);
    EXPECT_FALSE(TextEnter.isAccepted());
    Data.setUrls({QUrl::fromLocalFile(Path), QUrl::fromLocalFile(Path)});
    QDragEnterEvent TwoEnter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->ClientArea(), &TwoEnter);
    EXPECT_FALSE(TwoEnter.isAccepted());
}

// The button draws the curve over a map, exactly as on a fresh area, and a
// map is kept as a PNG of what the area shows, and only so.
TEST_F(MapWindow, TheButtonDrawsOverAMapAndSaveKeepsItAsAPng)
{
    MapAndWait(Write("data.bin", Mixed(4096)));
    const QImage Map = Form->ClientPicture();
    const QString Png = Dir.filePath("map.png");
    Form->SaveTo(QFile::encodeName(Png).toStdString());
    EXPECT_EQ(QImage(Png).convertToFormat(QImage::Format_RGB32), Map);
    try {
        Form->SaveTo(QFile::encodeName(Dir.filePath("map.svg")).toStdString());
        ADD_FAILURE() << "a map was saved as an SVG";
    } catch (const std::exception& E) {
        EXPECT_NE(std::string(E.what()).find(".png"), std::string::npos) << E.what();
    }
    EXPECT_FALSE(QFile::exists(Dir.filePath("map.svg")));

    Form->ERend->setText("3");
    Click();
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Fresh(696, 480), Background(), "3"));
    EXPECT_EQ(Said(), "Hilbert curve of order 3: 63 segments of 43 pixels");
}

// Esc, or the progress dialog's Cancel, stops a reading that takes long (a
// pipe that says nothing more), and the picture and what is said of it
// stay; the window is not held up by the reading it left.
TEST_F(MapWindow, CancellingLeavesThePictureAsItWas)
{
    // The pipes' writers, closed however the test ends.
    std::vector<int> Writers;
    struct TClose {
        std::vector<int>& Fds;
        ~TClose()
        {
            for (const int Fd : Fds)
                close(Fd);
        }
    } Close{Writers};
    Form->ERend->setText("2");
    Click();
    const QImage Curve = Form->ClientPicture();
    const QString Before = Said();
    for (const bool InTheDialog : {false, true}) {
        // A pipe for each reading: a reading stopped hears its stop between
        // two chunks, and would take what is written for the next.
        const QString Pipe = Dir.filePath(InTheDialog ? "pipe" : "quiet");
        ASSERT_EQ(mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
        const int Writer = open(QFile::encodeName(Pipe).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(Writer, 0);
        Writers.push_back(Writer);
        QSignalSpy Ended(Form.get(), &THilbert::MapEnded);
        Form->StartMap(QFile::encodeName(Pipe).toStdString(), maps::TKind::Bytes);
        ASSERT_TRUE(Form->Mapping());
        if (InTheDialog) {
            // What has come of an input of unknown length is said as it
            // comes: a megabyte, the reading's chunk, waits in the pipe.
            ASSERT_GE(fcntl(Writer, F_SETPIPE_SZ, 1 << 20), 1 << 20);
            const std::string Block(size_t{1} << 20, 'x');
            ASSERT_EQ(write(Writer, Block.data(), Block.size()), static_cast<ssize_t>(Block.size()));
            QProgressDialog* Dialog = Form->MapReading()->Dialog();
            QTRY_VERIFY_WITH_TIMEOUT(Dialog->isVisible(), Patience);
            QTRY_COMPARE_WITH_TIMEOUT(Dialog->labelText(), "Reading pipe…\n1.00 MiB so far", Patience);
            QTest::keyClick(Dialog, Qt::Key_Escape);
        } else {
            ASSERT_EQ(write(Writer, "abc", 3), 3);
            QTest::keyClick(Form.get(), Qt::Key_Escape);
        }
        ASSERT_EQ(Ended.count(), 1);
        EXPECT_FALSE(Form->Mapping());
        EXPECT_EQ(Form->ClientPicture(), Curve);
        EXPECT_EQ(Said(), Before);
    }
}

// What cannot be mapped goes to the error box, and the picture stays.
TEST_F(MapWindow, WhatCannotBeMappedIsRefusedInTheErrorBox)
{
    const QImage Fresh = Form->ClientPicture();
    const QString Empty = Write("empty.bin", {});
    TBox Box = AnswerTheBoxThen([&] { MapAndWait(Empty); });
    EXPECT_TRUE(Box.Shown);
    EXPECT_TRUE(Box.Text.endsWith("/empty.bin\" has nothing to map.")) << Box.Text.toStdString();
    Box = AnswerTheBoxThen([&] { MapAndWait(Write("list.txt", "10.0.0.1\nten\n"), maps::TKind::Ipv4); });
    EXPECT_TRUE(Box.Text.contains("line 2")) << Box.Text.toStdString();
    EXPECT_EQ(Form->ClientPicture(), Fresh);
    EXPECT_EQ(Said(), "Nothing drawn yet");

    // Too small a drawing area for a map and its legend.
    Resize(250, 200);
    EXPECT_THROW(Form->StartMap(QFile::encodeName(Empty).toStdString(), maps::TKind::Bytes), maps::EMapError);
    EXPECT_FALSE(Form->Mapping());
}

}  // namespace
