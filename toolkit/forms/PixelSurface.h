// SPDX-License-Identifier: MIT
#pragma once

// A form's client area as pixels, after Qt's scribble example: the canvas
// draws into an image, and only the rectangle it changed is put on the screen.
// The image covers the whole scrolled content; the canvas draws on the part
// the window shows, in client coordinates. Labels among the surface's
// children are painted on the image like the background they stand on, so
// that a drawing covers them; other controls stay above it.
//
// The colours are the palette's: the window colour for the background, the
// text colour for the pen and the captions, so that a dark colour scheme
// draws light on dark. The image keeps its picture when the window shrinks,
// and shows it again when the window grows back, until the next drawing.

#include "toolkit/pictures/Canvas.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>

class QPainter;

namespace toolkit {

class TPixelSurface final : public QWidget {
    Q_OBJECT
public:
    explicit TPixelSurface(QWidget* Parent = nullptr);

    // Draws on the client area; what it paints reaches the screen at Flush().
    TCanvas Canvas;

    // The part of the surface that the window shows, its client area, in the
    // surface's coordinates.
    void SetClientArea(const QRect& Area);
    QSize ClientSize() const { return ClientArea_.size(); }

    // A copy of what the client area shows. A copy, not a shared image: the
    // canvas writes into the image behind QImage's back.
    QImage ClientPicture() const;

    // What the client area shows, where it is, to read: valid until the
    // surface next changes size or draws.
    TPixels ClientPixels() const;

    // The captions as a fresh client area shows them on the background: the
    // picture of the rectangle they stand in, and in Area where that is.
    // Transparent, they stand on nothing: their letters' smoothed edges are
    // the text colour, partly transparent.
    QImage Captions(QRect& Area, bool Transparent = false) const;

    // Draws again what was drawn in inks beside the pen, after a change of
    // colour scheme has turned the pen into the new pen and every other ink
    // into the new background.
    std::function<void()> Redraw;

    // Whether there was no memory for the pixels at the surface's size.
    bool Lost() const { return Lost_; }

    // Puts what the canvas painted since the last flush on the screen, now.
    void Flush();

    // The same for one of many frames a second: painted straight into the
    // window's backing store, past the widgets' repaint, whose own cost
    // would be many times the frame's drawing.
    void FlushFrame();

    // Marks over the picture, never in it, so that Copy and Save keep the
    // picture alone: the outline of each of Marks, in client coordinates,
    // dark outside and light inside, so that it shows over any colour. Only
    // their old and new places are painted again; none takes them away.
    void SetMarks(const QList<QRect>& Marks);
    // Where a point of the surface is in client coordinates.
    QPoint ClientPoint(const QPoint& OnSurface) const { return OnSurface - ClientArea_.topLeft(); }
    QPoint SurfacePoint(const QPoint& InClient) const { return InClient + ClientArea_.topLeft(); }

    // Forgets the picture: the background and the labels only.
    void Clear();
    // The same for the client area's top and left strips Strip pixels wide,
    // which keep the controls: what an earlier drawing painted there goes.
    void ClearStrips(int Strip);

    // Forgets what the picture kept beyond the surface's size, for a window
    // that grows back: a new drawing begins, and the window shows only its own.
    void ForgetHidden();

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The same pixels, for the canvas to draw on.
    TSurface WritablePixels();
    void Rebuild(QSize Size, bool KeepPicture);
    void GrowToSize();
    void AttachCanvas();
    void PaintCaptions(QPainter& Painter) const;
    void Recolour();

    QImage Image_;
    QSize Built_;  // the size the image was last made for, made or not
    QRect ClientArea_;
    QList<QRect> Marks_;  // in the surface's coordinates
    bool Lost_ = false;
};

}  // namespace toolkit
