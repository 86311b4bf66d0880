// SPDX-License-Identifier: MIT
#pragma once

// The rules by which a form lays out its window, each on its own: scaling a
// designed layout to the screen, keeping the designed outer size, and
// scrolling a client area that cannot hold the controls.

#include <QImage>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QScrollArea>
#include <QSize>

class QWidget;

namespace toolkit {

// Value * Numerator / Denominator to the nearest integer.
int ScaleDesigned(int Value, int Numerator, int Denominator);

// The screen resolution and text height a layout was made for.
struct TDesignedFor {
    int PixelsPerInch = 96;
    int TextHeight = 13;
};

// Fits a layout made for Design to a screen of Dpi pixels per inch: the form's
// font height scales by Dpi / PixelsPerInch, and when the text height in that
// font then differs from the designed one, so do the controls' edges, by the
// new text height / the designed one. The window's own size stays.
void ScaleForScreen(QWidget& Form, const QList<QWidget*>& Controls, TDesignedFor Design, int Dpi);

// Lays out the controls a description put on Form, as the form's font and
// the screen ask: a negative "FontHeight" property is the characters' height
// in pixels, the layout is scaled from the screen it was designed for
// ("PixelsPerInch", "TextHeight"), every control takes the form's font (also
// where a style sheet would keep it from them), labels size themselves to
// their captions and edit boxes' heights follow the font. The extent the
// controls then take.
QSize LayOutControls(QWidget& Form, const QList<QWidget*>& Controls);

// The captions of the labels among Controls, painted in Colours as they show
// on a surface, on Background or, where Transparent, on nothing: the picture
// of Area, all they cover, in Controls' coordinates less Origin.
QImage PaintCaptions(const QList<QWidget*>& Controls, const QPalette& Colours, QRgb Background, bool Transparent,
                     QRect& Area, QPoint Origin = {});

// Keeps a window's outer size, frame included, at Outer. The frame is known
// only once the desktop has framed the window, so the size is kept then, once.
class TOuterSize final : public QObject {
public:
    TOuterSize(QWidget& Window, QSize Outer);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget& Window_;
    QSize Outer_;
    bool Kept_ = false;
};

// The client area: scroll bars appear when it is narrower or lower than what
// it holds needs, and scrolling shifts all of it, controls and drawing alike.
// The widget it holds is at least as large as the area.
class TClientScrollArea final : public QScrollArea {
    Q_OBJECT
public:
    explicit TClientScrollArea(QWidget* Parent = nullptr);

    // The part of the held widget that the area shows, in its coordinates.
    QRect Shown() const;

Q_SIGNALS:
    void ShownChanged(const QRect& Shown);

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int DX, int DY) override;

private:
    void ShowScrollBarsAsNeeded();
};

}  // namespace toolkit
