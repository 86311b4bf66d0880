// SPDX-License-Identifier: MIT
#include "toolkit/pictures/IndexedPicture.h"

#include "runtime/Exception.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <new>

namespace toolkit {

// Holds a picture as palette indices in zeroed pages, one spare byte ahead of each row, and turns
// it into PNG rows or a QImage. The canvas draws on the same bytes, while Put and PixelRows go
// past it. Both therefore record the touched area in Put_ and attach the canvas again, so that a
// later background fill knows what to rewrite.
QString NoMemoryForPicture(int32_t Width, int32_t Height)
{
    return QCoreApplication::translate("IndexedPicture", "There is not enough memory for a %1 x %2 picture")
        .arg(Width)
        .arg(Height);
}

// The background goes into the palette first, because the zeroed pages already read as index 0 and
// Attach declares them filled with it. At width 100 the stride is 101, and row 2's pixels start at
// byte 203.
TIndexedPicture::TIndexedPicture(int32_t Width, int32_t Height, uint32_t Background, uint32_t Pen)
    : Width_(Width), Height_(Height), Stride_(static_cast<size_t>(Width) + 1),
      Palette_(std::vector<uint32_t>{Background, Pen | 0xff000000u})
{
    try {
        Pages_ = std::make_unique<runtime::TZeroedPages>(Stride_ * static_cast<size_t>(Height));
    } catch (const std::bad_alloc&) {
        throw runtime::EOutOfResources(NoMemoryForPicture(Width, Height).toStdString());
    }
    Rows_ = static_cast<uint8_t*>(Pages_->Data());
    // A pen of the background's colour shares its index.
    Canvas.BrushColor = Palette_.IndexOf(Background);
    Canvas.PenColor = Palette_.IndexOf(Pen | 0xff000000u);
    Attach();
}

TIndexedPicture::~TIndexedPicture() = default;

// The canvas knows the picture is background but where pixels were put, so
// that the click's clearing writes only those.
void TIndexedPicture::Attach()
{
    Canvas.Attach({Rows_ + 1, Width_, Height_, static_cast<std::ptrdiff_t>(Stride_)}, 0, Put_);
}

void TIndexedPicture::Put(const QImage& Image, QPoint At)
{
    const QImage Pixels = Image.convertToFormat(QImage::Format_ARGB32);
    // QRect's right and bottom are the last pixels inside, hence the <= in the loops and the + 1
    // for Box. A 10-pixel-wide image at X = -4 covers columns 0 to 5, read from its column 4 on.
    const QRect Area = QRect(At, Pixels.size()) & QRect(0, 0, Width_, Height_);
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        const auto* Line = reinterpret_cast<const uint32_t*>(Pixels.constScanLine(Y - At.y()));
        uint8_t* Row = Rows_ + static_cast<size_t>(Y) * Stride_ + 1;
        for (int X = Area.left(); X <= Area.right(); ++X)
            Row[X] = IndexOf(Line[X - At.x()]);
    }
    if (!Area.isEmpty()) {
        const runtime::TRect Box{Area.left(), Area.top(), Area.right() + 1, Area.bottom() + 1};
        // An empty Put_ is replaced, not merged, so that its edges cannot stretch the box.
        Put_ = Put_.Left < Put_.Right
                   ? runtime::TRect{std::min(Put_.Left, Box.Left), std::min(Put_.Top, Box.Top),
                                    std::max(Put_.Right, Box.Right), std::max(Put_.Bottom, Box.Bottom)}
                   : Box;
    }
    Attach();
}

TIndexedPicture::TPixelRows TIndexedPicture::PixelRows()
{
    // Writes through the returned pointer go unseen, so the whole picture counts as painted
    // beforehand. Attach reads Put_, so it comes second.
    Put_ = {0, 0, Width_, Height_};
    Attach();
    return {Rows_ + 1, Stride_};
}

uint8_t TIndexedPicture::IndexOf(uint32_t Colour)
{
    return Palette_.Add(Colour) ? Palette_.IndexOf(Colour) : Palette_.Nearest(Colour);
}

TPngPicture TIndexedPicture::Rows() const
{
    TPngPicture Picture;
    Picture.Width = Width_;
    Picture.Height = Height_;
    Picture.Palette = Palette_.Colours();
    Picture.Filtered = Rows_;
    const uint8_t* First = Rows_ + 1;
    const size_t Stride = Stride_;
    // The pointers lead into this picture's own pages: the result must not outlive it, and later
    // drawing shows through.
    Picture.Row = [First, Stride](int32_t Y, uint8_t* /*Scratch*/) { return First + static_cast<size_t>(Y) * Stride; };
    return Picture;
}

QImage TIndexedPicture::Image() const
{
    QImage Shown(Width_, Height_, QImage::Format_ARGB32);
    // A QImage is null when its memory could not be had, and also when either side is zero.
    if (Shown.isNull())
        throw runtime::EOutOfResources(NoMemoryForPicture(Width_, Height_).toStdString());
    const std::vector<uint32_t>& Colours = Palette_.Colours();
    for (int32_t Y = 0; Y < Height_; ++Y) {
        const uint8_t* Row = Rows_ + static_cast<size_t>(Y) * Stride_ + 1;
        auto* Line = reinterpret_cast<uint32_t*>(Shown.scanLine(Y));
        for (int32_t X = 0; X < Width_; ++X)
            Line[X] = Colours[Row[X]];
    }
    return Shown;
}

}  // namespace toolkit
