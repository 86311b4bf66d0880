// SPDX-License-Identifier: MIT
// A map without a window: its input read and its picture written.
#include "app/CommandLine.h"
#include "app/Terminal.h"
#include "maps/MapPicture.h"
#include "toolkit/pictures/PictureFile.h"
#include "ui/FreshLook.h"

#include <QApplication>

int MapWithoutWindow(const TMap& Map)
{
    if (Map.Scheme)
        QApplication::setPalette(toolkit::SchemePalette(*Map.Scheme));
    return app::Made([&] {
        maps::TMapOptions Options;
        Options.Kind = Map.Kind;
        Options.Order = Map.Order;
        Options.Layout = Map.Layout;
        maps::TMapLook Look;
        // A file is shown by its name alone, without its folders; a lone - is put into words.
        Look.Name = Map.Input == "-" ? app::TText::tr("standard input") : toolkit::DisplayName(Map.Input.filename());
        // The regions first: a mistake in them is said before a long input is read.
        auto Regions = std::make_shared<maps::TRegions>();
        if (Map.Shades)
            Regions->Shades = maps::ReadShades(*Map.Shades, Map.Kind);
        if (Map.Labels)
            Regions->Labels = maps::ReadLabels(*Map.Labels, Map.Kind);
        // Replaces the labels read just above, were both given.
        if (Map.SectionLabels)
            Regions->Labels = maps::SectionLabels(Map.Input);
        // Declared outside the block, since the cells must outlive the progress line.
        maps::TCells Cells;
        {
            // Both callbacks write to this one line and hold its address, so neither may be called
            // after the block. Its end clears the line before the picture is written.
            app::TTerminalProgress Progress;
            Options.Progress = Progress.Of(QT_TRANSLATE_NOOP("CommandLine", "Reading %1: %2%"), Look.Name);
            Options.Collected = Progress.Collected(Look.Name);
            Cells = maps::ReadCells(Map.Input, Options);
        }
        const drawing::TLook Fresh = ui::FreshLook();
        Look.Background = Fresh.Background;
        Look.Text = Fresh.Pen;
        Look.Font = QApplication::font();
        Look.Transparent = Map.Transparent;
        // Takes the cells as well, so it has to wait for the long read, unlike the reading of the
        // regions.
        maps::CheckRegions(*Regions, Cells);
        // Look.Regions is left unset where there is nothing to add; otherwise Regions is moved
        // from and must not be used again.
        if (!Regions->Empty())
            Look.Regions = std::move(Regions);
        maps::WriteMap(Cells, Look, Map.CellPixels, Map.Output);
    });
}
