// SPDX-License-Identifier: MIT
#include "toolkit/forms/PixelSurface.h"

#include "toolkit/forms/Controls.h"
#include "toolkit/forms/FormLayout.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <utility>

namespace toolkit {
namespace {

// The mark's outline: a dark ring about a light one, a pixel each. Every
// colour stands out at least 4.5:1 from black or from white, so one of the
// two stands out from whatever the mark lies over: a curve's colour, any
// map's, either scheme's background.
constexpr QRgb MarkOutside = 0xff000000;
constexpr QRgb MarkInside = 0xffffffff;

}  // namespace

TPixelSurface::TPixelSurface(QWidget* Parent) : QWidget(Parent)
{
    // The image paints every pixel, and what stays visible on a resize keeps
    // its picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    Canvas.BrushColor = palette().color(QPalette::Window).rgb();
    Canvas.PenColor = palette().color(QPalette::WindowText).rgb();
}

void TPixelSurface::SetClientArea(const QRect& Area)
{
    ClientArea_ = Area;
    // A hidden widget's resize event waits until it is shown.
    GrowToSize();
}

QImage TPixelSurface::ClientPicture() const
{
    // copy() of an empty rectangle would copy the whole image.
    const TPixels Pixels = ClientPixels();
    return Pixels.Bits ? Image_.copy(QRect(ClientArea_.topLeft(), QSize(Pixels.Width, Pixels.Height))) : QImage();
}

TPixels TPixelSurface::ClientPixels() const
{
    const QRect Visible = ClientArea_ & Image_.rect();
    if (Visible.isEmpty() || Visible.topLeft() != ClientArea_.topLeft())
        return {};
    const std::ptrdiff_t Stride = Image_.bytesPerLine() / 4;
    const auto* Origin
        = reinterpret_cast<const uint32_t*>(Image_.constBits()) + Visible.top() * Stride + Visible.left();
    return {Origin, Visible.width(), Visible.height(), Stride};
}

TSurface TPixelSurface::WritablePixels()
{
    const TPixels Pixels = ClientPixels();
    // bits() of an image never shared copies nothing: the pixels stay where
    // the readers were shown them.
    auto* Bits = reinterpret_cast<uint32_t*>(Image_.bits());
    return {Pixels.Bits ? Bits + (Pixels.Bits - reinterpret_cast<const uint32_t*>(Image_.constBits())) : nullptr,
            Pixels.Width, Pixels.Height, Pixels.Stride};
}

QImage TPixelSurface::Captions(QRect& Area, bool Transparent) const
{
    return toolkit::PaintCaptions(findChildren<QWidget*>(Qt::FindDirectChildrenOnly), palette(), Canvas.BrushColor,
                                  Transparent, Area, ClientArea_.topLeft());
}

void TPixelSurface::Flush()
{
    const runtime::TRect Dirty = Canvas.TakeDirty();
    if (Dirty.Left < Dirty.Right && Dirty.Top < Dirty.Bottom)
        repaint(QRect(QPoint(Dirty.Left, Dirty.Top), QPoint(Dirty.Right - 1, Dirty.Bottom - 1))
                    .translated(ClientArea_.topLeft()));
}

void TPixelSurface::FlushFrame()
{
    const runtime::TRect Dirty = Canvas.TakeDirty();
    if (Dirty.Left >= Dirty.Right || Dirty.Top >= Dirty.Bottom)
        return;
    // What shows of it: within the image, and within the scrolled view.
    QRect Area = QRect(QPoint(Dirty.Left, Dirty.Top), QPoint(Dirty.Right - 1, Dirty.Bottom - 1))
                     .translated(ClientArea_.topLeft())
                 & Image_.rect();
    if (const QWidget* View = parentWidget())
        Area &= QRect(mapFrom(View, QPoint(0, 0)), View->size());
    if (Area.isEmpty())
        return;
    QWidget* Window = window();
    QBackingStore* Store = Window->backingStore();
    QWindow* Handle = Window->windowHandle();
    bool UnderControls = false;
    for (const QObject* Child : children())
        UnderControls |= Child->isWidgetType() && static_cast<const QWidget*>(Child)->isVisible()
                         && static_cast<const QWidget*>(Child)->geometry().intersects(Area);
    // The controls and the mark stay above the picture: a frame beneath
    // them is left to the widgets' repaint, which paints them over it.
    const bool UnderMarks
        = std::any_of(Marks_.begin(), Marks_.end(), [&](const QRect& M) { return M.intersects(Area); });
    if (UnderControls || UnderMarks || !Store || !Handle || !Handle->isExposed() || !isVisible()) {
        repaint(Area);
        return;
    }
    const QPoint Offset = mapTo(Window, QPoint(0, 0));
    const QRect Painted = Area.translated(Offset);
    Store->beginPaint(Painted);
    // Opaque pixels are the same bytes in the store's usual formats: rows
    // are copied as they are, where Qt's painter would convert them row by
    // row for a frame of short rows.
    auto* Target = dynamic_cast<QImage*>(Store->paintDevice());
    if (Target && Target->devicePixelRatio() == 1 && Target->rect().contains(Painted)
        && (Target->format() == QImage::Format_RGB32 || Target->format() == QImage::Format_ARGB32_Premultiplied)) {
        uchar* Bits = Target->bits();
        const qsizetype Stride = Target->bytesPerLine();
        const auto Left = static_cast<qsizetype>(Area.left()) * 4;
        const auto Width = static_cast<size_t>(Area.width()) * 4;
        uchar* To = Bits + static_cast<qsizetype>(Painted.top()) * Stride + static_cast<qsizetype>(Painted.left()) * 4;
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y, To += Stride)
            std::memcpy(To, Image_.constScanLine(Y) + Left, Width);
    } else {
        QPainter Painter(Store->paintDevice());
        Painter.drawImage(Painted.topLeft(), Image_, Area);
    }
    Store->endPaint();
    Store->flush(Painted, Handle);
}

void TPixelSurface::Clear()
{
    Image_ = QImage();  // before the new one is made, so that the two are never held at once
    Rebuild(size(), false);
    update();
}

// Only what changes is put on the screen: most drawings stay out of the
// strips, and a click repaints no more than its own area.
void TPixelSurface::ClearStrips(int Strip)
{
    const QRect Client = ClientArea_ & Image_.rect();
    if (Client.isEmpty())
        return;
    const QRegion Strips = QRegion(Client) - QRegion(Client.adjusted(Strip, Strip, 0, 0));
    for (const QRect& Area : Strips) {
        QImage Fresh(Area.size(), Image_.format());
        Fresh.fill(QColor::fromRgb(Canvas.BrushColor));
        {
            QPainter Painter(&Fresh);
            Painter.translate(-Area.topLeft());
            PaintCaptions(Painter);
        }
        bool Changed = false;
        for (int Y = 0; Y < Area.height(); ++Y) {
            auto* Row = reinterpret_cast<uint32_t*>(Image_.scanLine(Area.top() + Y)) + Area.left();
            const auto* FreshRow = reinterpret_cast<const uint32_t*>(Fresh.constScanLine(Y));
            if (std::memcmp(Row, FreshRow, static_cast<size_t>(Area.width()) * sizeof(uint32_t)) != 0) {
                std::memcpy(Row, FreshRow, static_cast<size_t>(Area.width()) * sizeof(uint32_t));
                Changed = true;
            }
        }
        if (Changed)
            update(Area);
    }
}

void TPixelSurface::ForgetHidden()
{
    if (Image_.size() != size() && !Image_.isNull())
        Rebuild(size(), true);
}

bool TPixelSurface::event(QEvent* Event)
{
    if (Event->type() == QEvent::PaletteChange)
        Recolour();
    return QWidget::event(Event);
}

void TPixelSurface::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    const QRect Area = Event->rect();
    const QRect Drawn = Area & Image_.rect();
    if (Drawn != Area)
        Painter.fillRect(Area, palette().window());
    if (!Drawn.isEmpty())
        Painter.drawImage(Drawn.topLeft(), Image_, Drawn);
    Painter.setBrush(Qt::NoBrush);
    for (const QRect& Mark : Marks_) {
        if (!Mark.intersects(Area))
            continue;
        // A one-pixel pen's rectangle covers one pixel more each way.
        Painter.setPen(QPen(QColor::fromRgb(MarkOutside), 1));
        Painter.drawRect(Mark.adjusted(0, 0, -1, -1));
        Painter.setPen(QPen(QColor::fromRgb(MarkInside), 1));
        Painter.drawRect(Mark.adjusted(1, 1, -2, -2));
    }
}

void TPixelSurface::SetMarks(const QList<QRect>& Marks)
{
    QList<QRect> Moved;
    for (const QRect& Mark : Marks)
        if (!Mark.isEmpty())
            Moved << Mark.translated(ClientArea_.topLeft());
    if (Moved == Marks_)
        return;
    for (const QRect& Mark : std::as_const(Marks_))
        update(Mark);
    Marks_ = std::move(Moved);
    for (const QRect& Mark : std::as_const(Marks_))
        update(Mark);
}

void TPixelSurface::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    GrowToSize();
}

// The image grows with the surface and keeps its size when the surface
// shrinks, so that a window shrunk and grown back shows its picture again.
void TPixelSurface::GrowToSize()
{
    const QSize Needed = Built_.expandedTo(size());
    if (Lost_ ? size() != Built_ : Needed != Built_)
        Rebuild(Lost_ ? size() : Needed, true);
    else
        AttachCanvas();
}

// A new image of Size. With KeepPicture the old picture stays where it was;
// what it did not cover shows the background and the labels.
void TPixelSurface::Rebuild(QSize Size, bool KeepPicture)
{
    QImage Rebuilt;
    Built_ = Size;
    Lost_ = false;
    if (!Size.isEmpty()) {
        Rebuilt = QImage(Size, QImage::Format_RGB32);
        Lost_ = Rebuilt.isNull();
    }
    if (!Rebuilt.isNull()) {
        Rebuilt.fill(Canvas.BrushColor);
        QPainter Painter(&Rebuilt);
        if (KeepPicture && !Image_.isNull()) {
            Painter.drawImage(0, 0, Image_);
            Painter.setClipRegion(QRegion(Rebuilt.rect()) - QRegion(Image_.rect()));
        }
        PaintCaptions(Painter);
    }
    // Moved, never shared: the canvas writes where WritablePixels() points.
    Image_ = std::move(Rebuilt);
    AttachCanvas();
}

// The captions in the pen's colour, the text colour of the surface's palette.
void TPixelSurface::PaintCaptions(QPainter& Painter) const
{
    for (const TLabel* Label : findChildren<TLabel*>(Qt::FindDirectChildrenOnly))
        Label->PaintCaption(Painter, palette());
}

// Takes the palette's colours, and gives them to the picture: the old
// background and pen become the new ones, and the captions are painted anew
// on the new background. Every other pixel is an edge of a caption's letters.
void TPixelSurface::Recolour()
{
    const uint32_t OldBrush = Canvas.BrushColor | 0xff000000u;
    const uint32_t OldPen = Canvas.PenColor | 0xff000000u;
    Canvas.BrushColor = palette().color(QPalette::Window).rgb();
    Canvas.PenColor = palette().color(QPalette::WindowText).rgb();
    if (Image_.isNull() || (Canvas.BrushColor == OldBrush && Canvas.PenColor == OldPen))
        return;
    for (int Y = 0; Y < Image_.height(); ++Y) {
        auto* Row = reinterpret_cast<uint32_t*>(Image_.scanLine(Y));
        for (int X = 0; X < Image_.width(); ++X)
            Row[X] = (Row[X] | 0xff000000u) == OldPen && OldPen != OldBrush ? Canvas.PenColor : Canvas.BrushColor;
    }
    QPainter Painter(&Image_);
    PaintCaptions(Painter);
    Painter.end();
    AttachCanvas();
    if (Redraw)
        Redraw();
    update();
}

// The canvas's origin is the client area's top-left corner; it paints only
// where the client area and the image meet.
void TPixelSurface::AttachCanvas() { Canvas.Attach(WritablePixels()); }

}  // namespace toolkit
