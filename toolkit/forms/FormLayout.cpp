// SPDX-License-Identifier: MIT
#include "toolkit/forms/FormLayout.h"

#include "toolkit/forms/Controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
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

QSize LayOutControls(QWidget& Form, const QList<QWidget*>& Controls)
{
    if (const int FontHeight = Form.property("FontHeight").toInt(); FontHeight < 0) {
        QFont Font = Form.font();
        Font.setPixelSize(-FontHeight);
        Form.setFont(Font);
    }
    ScaleForScreen(Form, Controls, {Form.property("PixelsPerInch").toInt(), Form.property("TextHeight").toInt()},
                   Form.logicalDpiY());
    for (QWidget* Control : Controls)
        Control->setFont(Form.font());
    QSize Extent;
    for (QWidget* Control : Controls) {
        if (auto* Label = qobject_cast<QLabel*>(Control))
            Label->adjustSize();
        else if (auto* Edit = qobject_cast<QLineEdit*>(Control))
            Edit->resize(Edit->width(), Edit->sizeHint().height());
        Extent = Extent.expandedTo({Control->x() + Control->width(), Control->y() + Control->height()});
    }
    return Extent;
}

QImage PaintCaptions(const QList<QWidget*>& Controls, const QPalette& Colours, QRgb Background, bool Transparent,
                     QRect& Area, QPoint Origin)
{
    QList<const TLabel*> Labels;
    Area = {};
    for (const QWidget* Control : Controls)
        if (const auto* Label = qobject_cast<const TLabel*>(Control);
            Label && Label->isVisibleTo(Label->parentWidget())) {
            Labels << Label;
            Area |= Label->geometry();
        }
    Area = Area.translated(-Origin);
    if (Area.isEmpty())
        return {};
    QImage Picture(Area.size(), Transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    Picture.fill(Transparent ? QColor(Qt::transparent) : QColor::fromRgb(Background));
    QPainter Painter(&Picture);
    Painter.translate(-Area.topLeft() - Origin);
    for (const TLabel* Label : Labels)
        Label->PaintCaption(Painter, Colours);
    Painter.end();
    return Transparent ? Picture.convertToFormat(QImage::Format_ARGB32) : Picture;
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
