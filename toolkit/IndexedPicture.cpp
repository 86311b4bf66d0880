// SPDX-License-Identifier: MIT
#include "toolkit/IndexedPicture.h"

#include "runtime/Exception.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <limits>

namespace toolkit {

// Keeps a picture as one byte per pixel, each an index into a palette that starts with the
// background and the pen. Put copies an image in, and IndexOf adds its colours to the palette
// until 256 are there. Rows hands out pointers into the same pixel memory, so the picture must
// outlive what it returns.
TIndexedPicture::TIndexedPicture(int32_t Width, int32_t Height, uint32_t Background, uint32_t Pen)
    : Width_(Width), Height_(Height), Palette_{Background | 0xff000000u, Pen | 0xff000000u}
{
    // Zeroed memory is the background already, and costs nothing until used.
    Pixels_.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(Width) * static_cast<size_t>(Height), 1)));
    // calloc may return null for an empty picture, which is no failure.
    if (!Pixels_ && Width > 0 && Height > 0)
        throw runtime::EOutOfResources(QCoreApplication::translate("IndexedPicture",
                                                       "There is not enough memory for a %1 x %2 picture")
                               .arg(Width)
                               .arg(Height)
                               .toStdString());
    // The canvas draws in palette indices here, not in colours: 0 is the background, 1 the pen.
    Canvas.BrushColor = 0;
    Canvas.PenColor = 1;
    Canvas.Attach({Pixels_.get(), Width, Height, Width});
}

void TIndexedPicture::Put(const QImage& Image, QPoint At)
{
    const QImage Pixels = Image.convertToFormat(QImage::Format_RGB32);
    for (int Y = 0; Y < Pixels.height(); ++Y) {
        // Parts outside the picture are dropped: with At.y() at -3, image rows 0 to 2 are skipped
        // and row 3 lands on row 0.
        const int32_t Row = At.y() + Y;
        if (Row < 0 || Row >= Height_)
            continue;
        const auto* Line = reinterpret_cast<const uint32_t*>(Pixels.constScanLine(Y));
        for (int X = 0; X < Pixels.width(); ++X)
            if (const int32_t Column = At.x() + X; Column >= 0 && Column < Width_)
                Pixels_[static_cast<size_t>(Row) * static_cast<size_t>(Width_) + static_cast<size_t>(Column)] =
                    IndexOf(Line[X] | 0xff000000u);
    }
    Canvas.Attach({Pixels_.get(), Width_, Height_, Width_});
}

uint8_t TIndexedPicture::IndexOf(uint32_t Colour)
{
    if (const auto At = std::find(Palette_.begin(), Palette_.end(), Colour); At != Palette_.end())
        return static_cast<uint8_t>(At - Palette_.begin());
    // An index must fit in a byte, so the last colour to be added gets 255.
    if (Palette_.size() < 256) {
        Palette_.push_back(Colour);
        return static_cast<uint8_t>(Palette_.size() - 1);
    }
    // The squared distance over the three colour bytes: differences of 3, 4 and 0 give 25.
    const auto Distance = [Colour](uint32_t Other) {
        int Sum = 0;
        for (int Shift : {0, 8, 16}) {
            const int D = static_cast<int>((Colour >> Shift) & 0xff) - static_cast<int>((Other >> Shift) & 0xff);
            Sum += D * D;
        }
        return Sum;
    };
    // With the palette full, the nearest entry stands in, the lowest index on a tie.
    return static_cast<uint8_t>(
        std::min_element(Palette_.begin(), Palette_.end(),
                         [&](uint32_t A, uint32_t B) { return Distance(A) < Distance(B); })
        - Palette_.begin());
}

TPngPicture TIndexedPicture::Rows() const
{
    TPngPicture Picture;
    Picture.Width = Width_;
    Picture.Height = Height_;
    Picture.Palette = Palette_;
    const uint8_t* Pixels = Pixels_.get();
    const auto Stride = static_cast<size_t>(Width_);
    // Rows lie Width_ bytes apart without padding, so no scratch copy is needed.
    Picture.Row = [Pixels, Stride](int32_t Y, uint8_t* /*Scratch*/) { return Pixels + static_cast<size_t>(Y) * Stride; };
    return Picture;
}

}  // namespace toolkit
