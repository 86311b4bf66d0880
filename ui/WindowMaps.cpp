// SPDX-License-Identifier: MIT
// A map in the window: what to map, its reading in the background, and its
// picture in place of the drawing.
#include "ui/MapLayouts.h"
#include "ui/MapReading.h"
#include "ui/MapRegions.h"
#include "ui/SettingsKeys.h"
#include "ui/uHilbert.h"

#include "maps/MapPicture.h"
#include "toolkit/forms/OpenDialog.h"
#include "toolkit/forms/PixelSurface.h"
#include "toolkit/forms/Settings.h"
#include "toolkit/pictures/PictureFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <system_error>

// The kinds of map, in the order the dialog offers them.
namespace {
const maps::TKind MapKinds[] = {maps::TKind::Bytes, maps::TKind::Entropy, maps::TKind::Ipv4, maps::TKind::Numbers};
}

void THilbert::AskWhatToMap()
{
    toolkit::TSettings Settings;
    QString Folder = Settings.value(ui::Keys::MapFolder).toString();
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        Folder = QDir::homePath();
    const QStringList Kinds{tr("Any file, byte by byte (*)"), tr("Any file, by the entropy of its bytes (*)"),
                            tr("IPv4 addresses and blocks, one a line (*)"), tr("Numbers, one a line (*)")};
    const std::optional<toolkit::TOpened> Opened
        = toolkit::AskForFile(this, tr("Map a file"), Kinds, Folder, Settings.value(ui::Keys::MapKind, 0).toInt());
    if (!Opened)
        return;
    Settings.setValue(ui::Keys::MapFolder, Opened->Folder);
    Settings.setValue(ui::Keys::MapKind, Opened->Filter);
    StartMap(Opened->Path, MapKinds[Opened->Filter]);
}

// The client area less the strips that keep the controls, on either side,
// so that a map centred in it stays clear of them.
QSize THilbert::MapArea() const
{
    return {std::max(0, ClientWidth() - 2 * runtime::ControlStrip),
            std::max(0, ClientHeight() - 2 * runtime::ControlStrip)};
}

maps::TMapLook THilbert::MapLook(const QString& Name) const
{
    maps::TMapLook Look;
    Look.Background = Canvas().BrushColor;
    Look.Text = Canvas().PenColor;
    Look.Font = ClientArea()->font();
    Look.Name = Name;
    return Look;
}

void THilbert::StartMap(const std::filesystem::path& Path, maps::TKind Kind)
{
    StopMap();
    const QString Name = toolkit::DisplayName(Path.filename());
    // The order the command line would choose, or the largest whose square
    // and legend fit the drawing area, the legend as wide as such an input
    // can make it.
    std::error_code Error;
    const uintmax_t Size = std::filesystem::file_size(Path, Error);
    const int32_t Largest = maps::LargestOrderIn(MapArea(), maps::WidestLegend(Kind, Error ? 0 : Size, MapLook(Name)));
    if (Largest < 1)
        throw maps::EMapError(
            tr("The drawing area is too small for a map of %1 and its legend; a larger window holds it")
                .arg(Name)
                .toStdString());
    maps::TMapOptions Options;
    Options.Kind = Kind;
    Options.LargestDefault = std::min(Largest, maps::DefaultLargestOrder);
    Options.KeepValues = true;
    Options.Layout = MapLayouts_->For(Kind);
    Stop_->setEnabled(true);
    Reading_ = ui::StartMapReading(this, Path, Name, Options,
                                   [this, Name, Path](const std::exception_ptr& Failure, maps::TCells Cells) {
                                       Dispatch([&] {
                                           if (Failure)
                                               std::rethrow_exception(Failure);
                                           ShowMap(std::move(Cells), Name, Path);
                                       });
                                   });
    connect(Reading_, &toolkit::TBackgroundWork::Ended, this, [this] {
        Reading_->deleteLater();
        Reading_ = nullptr;
        Stop_->setEnabled(Playing());
        emit MapEnded();
    });
}

void THilbert::StopMap()
{
    if (Reading_)
        Reading_->Cancel();
}

// The map in place of the drawing, as large as the drawing area allows.
void THilbert::ShowMap(maps::TCells Cells, const QString& Name, const std::filesystem::path& Path)
{
    Begin();
    const QSize Area = MapArea();
    const int32_t CellPixels
        = std::max(1, maps::CellPixelsIn(Area, Cells.Order, maps::LegendWidth(Cells, MapLook(Name))));
    Mapped_.emplace(std::move(Cells), Name, Path, CellPixels, QSize(ClientWidth(), ClientHeight()));
    // A labels or shades file that does not fit the map leaves it shown
    // without them, and says why.
    try {
        Mapped_->SetRegions(MapRegions_->For(Mapped_->Cells().Kind, Path));
    } catch (...) {
        PaintMap();
        SayMap();
        throw;
    }
    PaintMap();
    SayMap();
}

// The shown map laid as now chosen, its marks where its cells now lie.
void THilbert::LayoutChanged()
{
    if (!Mapped_)
        return;
    const curve::TLayout Layout = MapLayouts_->For(Mapped_->Cells().Kind);
    if (Layout == Mapped_->Cells().Layout)
        return;
    Mapped_->Relay(Layout);
    PaintMap();
    RefreshReadout();
    SayMap();
}

// The shown map with the regions now chosen; what cannot be read leaves it
// as it was, and is said in the error box.
void THilbert::RegionsChanged()
{
    if (!Mapped_)
        return;
    std::shared_ptr<const maps::TRegions> Regions = MapRegions_->For(Mapped_->Cells().Kind, Mapped_->Path());
    Mapped_->SetRegions(std::move(Regions));
    PaintMap();
    RefreshReadout();
    SayMap();
}

void THilbert::SayMap() { Say(tr("Map of %1: %2").arg(Mapped_->Name(), maps::MapSummary(Mapped_->Cells()))); }

// The map centred in the client area it was made for, on a cleared area.
void THilbert::PaintMap()
{
    const QSize Area = Mapped_->Area();
    Canvas().FillRect(runtime::TRect{runtime::ControlStrip, runtime::ControlStrip, Area.width(), Area.height()});
    const QImage Picture = Mapped_->Picture(MapLook(Mapped_->Name()));
    DrawnAt_ = ClientArea()->SurfacePoint({});
    Canvas().Put({reinterpret_cast<const uint32_t*>(Picture.constBits()), Picture.width(), Picture.height(),
                  Picture.bytesPerLine() / 4},
                 Mapped_->Corner().x(), Mapped_->Corner().y());
}
