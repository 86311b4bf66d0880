#include "toolkit/Forms.h"

#include "curve/Exceptions.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <cmath>
#include <utility>

namespace toolkit {
namespace {

class EComponentError : public curve::Exception {
public:
    using Exception::Exception;
};

class EOutOfResources : public curve::Exception {
public:
    using Exception::Exception;
};

}  // namespace

int ScaleDesigned(int Value, int Numerator, int Denominator)
{
    return static_cast<int>(std::lround(static_cast<double>(Value) * Numerator / Denominator));
}

TForm::TForm(QWidget* Parent) : QWidget(Parent)
{
    // The surface paints every pixel, and what stays visible on a resize keeps
    // its picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    HorzScrollBar_ = new QScrollBar(Qt::Horizontal, this);
    VertScrollBar_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* Bar : {HorzScrollBar_, VertScrollBar_}) {
        Bar->hide();
        Bar->setFocusPolicy(Qt::NoFocus);
        connect(Bar, &QScrollBar::valueChanged, this,
                [this] { ScrollTo({HorzScrollBar_->value(), VertScrollBar_->value()}); });
    }
}

QList<QWidget*> TForm::Controls() const
{
    QList<QWidget*> Result = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    Result.removeAll(HorzScrollBar_);
    Result.removeAll(VertScrollBar_);
    return Result;
}

void TForm::Loaded()
{
    AttachControls();
    BindEvents();
    // A negative font height is the characters' height in pixels.
    if (const int FontHeight = property("FontHeight").toInt(); FontHeight < 0) {
        QFont Font = font();
        Font.setPixelSize(-FontHeight);
        setFont(Font);
    }
    ScaleForScreen();
    // Labels size themselves to their captions, edit boxes' heights follow the font.
    for (QWidget* Control : Controls()) {
        if (auto* Label = qobject_cast<QLabel*>(Control))
            Label->adjustSize();
        else if (auto* Edit = qobject_cast<QLineEdit*>(Control))
            Edit->resize(Edit->width(), Edit->sizeHint().height());
    }
    for (QWidget* Control : Controls()) {
        const QRect G = Control->geometry();
        Extent_ = Extent_.expandedTo({G.x() + G.width(), G.y() + G.height()});
    }
    OuterSize_ = size();
    move(property("Left").toInt(), property("Top").toInt());
    Canvas.BrushColor = palette().color(QPalette::Window).rgb();
    LayOutClientArea();
}

// Every property of a QObject pointer type that a subclass declares names a
// control of the description.
void TForm::AttachControls()
{
    const QMetaObject* Meta = metaObject();
    for (int I = staticMetaObject.propertyCount(); I < Meta->propertyCount(); ++I) {
        const QMetaProperty Property = Meta->property(I);
        const QMetaObject* Class = Property.metaType().metaObject();
        if (!Class || !(Property.metaType().flags() & QMetaType::PointerToQObject))
            continue;
        QObject* Control = findChild<QObject*>(QString::fromLatin1(Property.name()), Qt::FindDirectChildrenOnly);
        if (!Control || !Class->cast(Control))
            throw EComponentError(std::string("Control ") + Property.name() + " of class " + Class->className()
                                  + " is missing from the description of " + Meta->className());
        Property.write(this, QVariant(Property.metaType(), &Control));
    }
}

// A button's "OnClick" property names the form's handler for its clicks: a
// method taking the sender.
void TForm::BindEvents()
{
    for (auto* Button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        const QByteArray Handler = Button->property("OnClick").toByteArray();
        if (Handler.isEmpty())
            continue;
        const int Index = metaObject()->indexOfMethod(Handler + "(QObject*)");
        if (Index < 0)
            throw EComponentError("The handler " + Handler.toStdString() + " of " + Button->objectName().toStdString()
                                  + " is not a method of " + metaObject()->className());
        connect(Button, &QAbstractButton::clicked, this, [this, Index, Button] { Dispatch(Index, Button); });
    }
}

// The layout was made for the screen resolution and text height the form
// description names. Another resolution scales the font, and when the text
// height then differs, the controls' edges too. The window's size stays.
void TForm::ScaleForScreen()
{
    const int DesignedDpi = property("PixelsPerInch").toInt();
    const int DesignedTextHeight = property("TextHeight").toInt();
    const int Dpi = logicalDpiY();
    if (DesignedDpi <= 0 || DesignedTextHeight <= 0 || Dpi == DesignedDpi)
        return;
    QFont Font = font();
    Font.setPixelSize(ScaleDesigned(Font.pixelSize(), Dpi, DesignedDpi));
    setFont(Font);
    const int TextHeight = QFontMetrics(Font).height();
    if (TextHeight == DesignedTextHeight)
        return;
    for (QWidget* Control : Controls()) {
        const QRect G = Control->geometry();
        const auto Scale = [&](int Edge) { return ScaleDesigned(Edge, TextHeight, DesignedTextHeight); };
        const int Left = Scale(G.x());
        const int Top = Scale(G.y());
        Control->setGeometry(Left, Top, Scale(G.x() + G.width()) - Left, Scale(G.y() + G.height()) - Top);
    }
}

// The described size is the outer size, frame included; the frame is known
// only once the desktop has framed the window.
void TForm::KeepOuterSize()
{
    if (OuterSizeKept_ || !isVisible())
        return;
    const QSize Frame = frameGeometry().size() - size();
    if (Frame.isEmpty())
        return;
    OuterSizeKept_ = true;
    resize(OuterSize_ - Frame);
}

bool TForm::event(QEvent* Event)
{
    if (Event->type() == QEvent::Move || Event->type() == QEvent::Show)
        KeepOuterSize();
    if (Event->type() == QEvent::PaletteChange)
        Canvas.BrushColor = palette().color(QPalette::Window).rgb();
    return QWidget::event(Event);
}

void TForm::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    KeepOuterSize();
    LayOutClientArea();
}

// Scroll bars appear when the client area cannot hold the controls; the
// client area is what they leave.
void TForm::LayOutClientArea()
{
    const int Bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool NeedHorz = width() < Extent_.width();
    bool NeedVert = height() < Extent_.height();
    NeedHorz = NeedHorz || (NeedVert && width() - Bar < Extent_.width());
    NeedVert = NeedVert || (NeedHorz && height() - Bar < Extent_.height());
    const QSize Client(std::max(0, width() - (NeedVert ? Bar : 0)), std::max(0, height() - (NeedHorz ? Bar : 0)));

    if (Client != ClientSize_) {
        ClientSize_ = Client;
        RebuildSurface(Client, {});
    }
    HorzScrollBar_->setGeometry(0, Client.height(), Client.width(), Bar);
    VertScrollBar_->setGeometry(Client.width(), 0, Bar, Client.height());
    HorzScrollBar_->setRange(0, NeedHorz ? Extent_.width() - Client.width() : 0);
    VertScrollBar_->setRange(0, NeedVert ? Extent_.height() - Client.height() : 0);
    HorzScrollBar_->setPageStep(std::max(1, Client.width()));
    VertScrollBar_->setPageStep(std::max(1, Client.height()));
    HorzScrollBar_->setVisible(NeedHorz);
    VertScrollBar_->setVisible(NeedVert);
}

// Scrolling shifts the whole client area, controls and drawing alike.
void TForm::ScrollTo(QPoint Position)
{
    const QPoint Shift = ScrollPosition_ - Position;
    if (Shift.isNull())
        return;
    ScrollPosition_ = Position;
    for (QWidget* Control : Controls())
        Control->move(Control->pos() + Shift);
    RebuildSurface(ClientSize_, Shift);
    update();
}

// A new surface of Size holding the old picture moved by Shift; what the old
// one did not cover shows the window colour.
void TForm::RebuildSurface(QSize Size, QPoint Shift)
{
    QImage Rebuilt;
    if (!Size.isEmpty()) {
        Rebuilt = QImage(Size, QImage::Format_RGB32);
        SurfaceLost_ = Rebuilt.isNull();
        if (!SurfaceLost_) {
            Rebuilt.fill(Canvas.BrushColor);
            QPainter Painter(&Rebuilt);
            if (!Surface_.isNull())
                Painter.drawImage(Shift, Surface_);
            Painter.setClipRegion(QRegion(Rebuilt.rect()) - QRegion(QRect(Shift, Surface_.size())));
            PaintLabels(Painter);
        }
    } else {
        SurfaceLost_ = false;
    }
    // Moved, not shared, so that bits() below does not copy the pixels.
    Surface_ = std::move(Rebuilt);
    Canvas.Attach(Surface_.isNull() ? TSurface{}
                                    : TSurface{reinterpret_cast<uint32_t*>(Surface_.bits()), Surface_.width(),
                                               Surface_.height(), Surface_.bytesPerLine() / 4});
}

// Labels are painted on the form's own surface, where a drawing can cover
// them, like the background they stand on.
void TForm::PaintLabels(QPainter& Painter) const
{
    for (QWidget* Control : Controls()) {
        const auto* Label = qobject_cast<TLabel*>(Control);
        if (!Label || !Label->isVisibleTo(this))
            continue;
        Painter.setFont(Label->font());
        style()->drawItemText(&Painter, Label->geometry(), static_cast<int>(Label->alignment().toInt()),
                              Label->palette(), Label->isEnabled(), Label->text(), QPalette::WindowText);
    }
}

void TForm::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(this);
    const QRect Area = Event->rect();
    const QRect Drawn = Area & Surface_.rect();
    if (Drawn != Area)
        Painter.fillRect(Area, palette().window());
    if (!Drawn.isEmpty())
        Painter.drawImage(Drawn.topLeft(), Surface_, Drawn);
}

// Handlers run inside the application's guard, never unwinding through the
// toolkit's own code. What a handler painted is on the screen before it
// returns, and before any error box about it.
void TForm::Dispatch(int HandlerIndex, QObject* Sender)
{
    Application.Guard([&] {
        try {
            if (SurfaceLost_)
                throw EOutOfResources("There is not enough memory for a drawing area of "
                                      + std::to_string(ClientWidth()) + " x " + std::to_string(ClientHeight())
                                      + " pixels");
            void* Arguments[] = {nullptr, &Sender};
            qt_metacall(QMetaObject::InvokeMetaMethod, HandlerIndex, Arguments);
        } catch (...) {
            FlushCanvas();
            throw;
        }
        FlushCanvas();
    });
}

void TForm::FlushCanvas()
{
    const curve::TRect Dirty = Canvas.TakeDirty();
    if (Dirty.Left < Dirty.Right && Dirty.Top < Dirty.Bottom)
        repaint(QRect(QPoint(Dirty.Left, Dirty.Top), QPoint(Dirty.Right - 1, Dirty.Bottom - 1)));
}

}  // namespace toolkit
