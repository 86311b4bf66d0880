// SPDX-License-Identifier: MIT
#include "toolkit/forms/FormLayout.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace toolkit {

int ScaleDesigned(int Value, int Numerator, int Denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(Value) * Numerator / Denominator));
}

void ScaleForScreen(QWidget& Form, const QList<QWidget*>& Controls, TDesignedFor Design, int Dpi)
{
    if (Design.PixelsPerInch <= 0 || Design.TextHeight <= 0 || Dpi == Design.PixelsPerInch)
        return;
    QFont Font = Form.font();
    Font.setPixelSize(ScaleDesigned(Font.pixelSize(), Dpi, Design.PixelsPerInch));
    Form.setFont(Font);
    const int TextHeight = QFontMetrics(Font).height();
    if (TextHeight == Design.TextHeight)
        return;
    const auto Scale = [&](int Edge) { return ScaleDesigned(Edge, TextHeight, Design.TextHeight); };
    for (QWidget* Control : Controls) {
        const QRect G = Control->geometry();
        const int Left = Scale(G.x());
        const int Top = Scale(G.y());
        Control->setGeometry(Left, Top, Scale(G.x() + G.width()) - Left, Scale(G.y() + G.height()) - Top);
    }
}

TOuterSize::TOuterSize(QWidget& Window, QSize Outer) : QObject(&Window), Window_(Window), Outer_(Outer)
{
    Window.installEventFilter(this);
}

bool TOuterSize::eventFilter(QObject* /*Watched*/, QEvent* Event)
{
    const QEvent::Type Type = Event->type();
    if (Kept_ || !Window_.isVisible() || (Type != QEvent::Show && Type != QEvent::Move && Type != QEvent::Resize))
        return false;
    // A frame may have no sides, only a caption: it is there once either part is.
    const QSize Frame = Window_.frameGeometry().size() - Window_.size();
    if (Frame.isNull())
        return false;
    Kept_ = true;
    Window_.resize(Outer_ - Frame);
    return false;
}

TClientScrollArea::TClientScrollArea(QWidget* Parent) : QScrollArea(Parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
}

// The scroll bars and the wheel scroll; keys stay with the controls, so that
// an arrow key the edit box leaves does not move the window's content.
void TClientScrollArea::keyPressEvent(QKeyEvent* Event) { Event->ignore(); }

bool TClientScrollArea::event(QEvent* Event)
{
    if (Event->type() == QEvent::Resize)
        ShowScrollBarsAsNeeded();
    return QScrollArea::event(Event);
}

// A scroll bar appears when the area is narrower, or lower, than what it holds
// needs at least; one bar takes room from the other direction. Decided here
// rather than by Qt's "as needed", which shows and hides the bars a turn of
// the event loop later: the client area has its size as soon as the window has.
void TClientScrollArea::ShowScrollBarsAsNeeded()
{
    const QSize Needed = widget() ? widget()->minimumSize() : QSize();
    const int Bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool Horizontal = width() < Needed.width();
    bool Vertical = height() < Needed.height();
    Horizontal = Horizontal || (Vertical && width() - Bar < Needed.width());
    Vertical = Vertical || (Horizontal && height() - Bar < Needed.height());
    setHorizontalScrollBarPolicy(Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

QRect TClientScrollArea::Shown() const
{
    return widget() ? QRect(-widget()->pos(), viewport()->size()) : QRect(QPoint(), viewport()->size());
}

void TClientScrollArea::resizeEvent(QResizeEvent* Event)
{
    QScrollArea::resizeEvent(Event);
    Q_EMIT ShownChanged(Shown());
}

void TClientScrollArea::scrollContentsBy(int DX, int DY)
{
    QScrollArea::scrollContentsBy(DX, DY);
    Q_EMIT ShownChanged(Shown());
}

}  // namespace toolkit
