#pragma once

// The form: a top-level window whose client area is a pixel surface that the
// form's canvas draws on and the window shows. A form is made from its
// description; Loaded() then attaches the controls to their members and the
// buttons to their handlers, both by name, and fits the layout to the screen.

#include "toolkit/Canvas.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class QPainter;
class QScrollBar;

namespace toolkit {

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* Parent = nullptr);

    // Draws on the client area; what it paints reaches the screen when the
    // handler that painted it returns.
    TCanvas Canvas;

    // The visible client area, without the scroll bars.
    int32_t ClientWidth() const { return ClientSize_.width(); }
    int32_t ClientHeight() const { return ClientSize_.height(); }

    // A copy of the client area's pixels as they stand. A copy, not a shared
    // image: the canvas writes into the surface behind QImage's back.
    QImage Surface() const { return Surface_.copy(); }

protected:
    // Called by a form's constructor once its description is loaded.
    void Loaded();

    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QList<QWidget*> Controls() const;
    void AttachControls();
    void BindEvents();
    void ScaleForScreen();
    void KeepOuterSize();
    void LayOutClientArea();
    void ScrollTo(QPoint Position);
    void RebuildSurface(QSize Size, QPoint Shift);
    void PaintLabels(QPainter& Painter) const;
    void Dispatch(int HandlerIndex, QObject* Sender);
    void FlushCanvas();

    QImage Surface_;
    QSize ClientSize_;
    bool SurfaceLost_ = false;
    QSize Extent_;  // right and bottom edges of the controls, unscrolled
    QPoint ScrollPosition_;
    QScrollBar* HorzScrollBar_ = nullptr;
    QScrollBar* VertScrollBar_ = nullptr;
    QSize OuterSize_;
    bool OuterSizeKept_ = false;
};

// Scales a designed length as the screen asks: Value * Numerator / Denominator
// to the nearest integer.
int ScaleDesigned(int Value, int Numerator, int Denominator);

}  // namespace toolkit
