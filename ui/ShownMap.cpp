// SPDX-License-Identifier: MIT
#include "ui/ShownMap.h"

#include "curve/Cells.h"
#include "toolkit/pictures/IndexedPicture.h"
#include "ui/Readout.h"

#include <QCoreApplication>

#include <utility>

namespace ui {

TShownMap::TShownMap(maps::TCells Cells, QString Name, std::filesystem::path Path, int32_t CellPixels, QSize Area)
    : Cells_(std::move(Cells)), Name_(std::move(Name)), Path_(std::move(Path)), CellPixels_(CellPixels), Area_(Area)
{}

void TShownMap::SetRegions(std::shared_ptr<const maps::TRegions> Regions)
{
    // Checked before it is kept: if the check throws, the regions laid before stay in place.
    if (Regions)
        maps::CheckRegions(*Regions, Cells_);
    Regions_ = std::move(Regions);
}

QImage TShownMap::Picture(const maps::TMapLook& Look)
{
    // Look's own regions are replaced by this map's, even by none.
    maps::TMapLook WithRegions = Look;
    WithRegions.Regions = Regions_;
    QImage Made = maps::MapPicture(Cells_, WithRegions, CellPixels_)->Image();
    // CellAt and MarkOf measure from this corner, so they fit the screen only once a picture is
    // made. A picture larger than the area gives a negative corner, which still centres it.
    Corner_ = {(Area_.width() - Made.width()) / 2, (Area_.height() - Made.height()) / 2};
    return Made;
}

std::optional<uint64_t> TShownMap::CellAt(QPoint At) const
{
    const int64_t Side = int64_t{1} << Cells_.Order;
    const QPoint In = At - Corner_;
    // Negative places are refused before the division, which rounds towards zero: a pixel just
    // left of the square would otherwise count as column 0.
    if (In.x() < 0 || In.y() < 0 || In.x() >= Side * CellPixels_ || In.y() >= Side * CellPixels_)
        return std::nullopt;
    return curve::IndexOf({In.x() / CellPixels_, In.y() / CellPixels_}, Cells_.Order, Cells_.Layout);
}

QRect TShownMap::MarkOf(uint64_t Index, int32_t Reach) const
{
    const curve::TCell Cell = curve::CellOf(Index, Cells_.Order, Cells_.Layout);
    // Half of Reach goes before the cell and the rest after it. With cells of 4 pixels and a Reach
    // of 3, the mark starts 1 pixel before, is 7 wide and ends 2 pixels beyond.
    return {Corner_.x() + static_cast<int>(Cell.Column) * CellPixels_ - Reach / 2,
            Corner_.y() + static_cast<int>(Cell.Row) * CellPixels_ - Reach / 2, CellPixels_ + Reach,
            CellPixels_ + Reach};
}

QStringList TShownMap::Readout(uint64_t Index) const
{
    // The file is opened to only when the readout asks for bytes, which it does for byte maps
    // alone, so it shows what the file holds now, not when it was mapped.
    QStringList Lines = MapReadout(
        Cells_, Index, [this](uint64_t Offset, size_t Count) { return maps::BytesAt(Path_, Offset, Count); });
    // The label comes last, after the cell's own facts, and a cell that no label covers adds no
    // line.
    if (Regions_)
        if (const maps::TLabel* Label = maps::LabelOfCell(*Regions_, Cells_, Index))
            Lines << QCoreApplication::translate("THilbert", "In %1").arg(Label->Text);
    return Lines;
}

}  // namespace ui
