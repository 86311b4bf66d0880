// SPDX-License-Identifier: MIT
#pragma once

// A map as the drawing area shows it: its cells, read once, its picture
// centred in the client area it was made for, and where each cell is there.
// No widget: the window paints the picture and marks the cells.

#include "maps/MapPicture.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace ui {

class TShownMap {
public:
    // The cells of the file at Path (named Name), cells CellPixels a side,
    // in a client area of the size Area.
    TShownMap(maps::TCells Cells, QString Name, std::filesystem::path Path, int32_t CellPixels, QSize Area);

    // Its picture in Look's colours, and where it is centred: Corner() is
    // its top left in the client area, once it is made.
    QImage Picture(const maps::TMapLook& Look);
    QPoint Corner() const { return Corner_; }
    QSize Area() const { return Area_; }

    const maps::TCells& Cells() const { return Cells_; }
    const QString& Name() const { return Name_; }
    const std::filesystem::path& Path() const { return Path_; }

    // The cell under At, in the client area as the map was made; none off
    // the square.
    std::optional<uint64_t> CellAt(QPoint At) const;
    // A square about cell Index's pixels, Reach pixels wider.
    QRect MarkOf(uint64_t Index, int32_t Reach) const;
    // What the readout says of cell Index, its bytes read from the file.
    QStringList Readout(uint64_t Index) const;
    // The same cells laid in Layout: its picture is to be made again.
    void Relay(curve::TLayout Layout) { Cells_.Layout = Layout; }
    // The regions laid over it (checked against its input), or none.
    void SetRegions(std::shared_ptr<const maps::TRegions> Regions);
    const std::shared_ptr<const maps::TRegions>& Regions() const { return Regions_; }

private:
    maps::TCells Cells_;
    QString Name_;
    std::filesystem::path Path_;  // the file mapped, whose bytes a readout shows
    int32_t CellPixels_;
    QSize Area_;     // the client area it was centred in
    QPoint Corner_;  // its square's top left there
    std::shared_ptr<const maps::TRegions> Regions_;
};

}  // namespace ui
