// SPDX-License-Identifier: MIT
#include "toolkit/forms/Forms.h"

#include "runtime/Exception.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/FormLayout.h"
#include "toolkit/forms/PixelSurface.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>

#include <optional>
#include <string>

namespace toolkit {
namespace {

class EComponentError : public runtime::Exception {
public:
    using Exception::Exception;
};

// The one local file a drag carries, or nothing.
std::optional<std::filesystem::path> DraggedFile(const QMimeData* Data)
{
    if (!Data || !Data->hasUrls() || Data->urls().size() != 1 || !Data->urls().front().isLocalFile())
        return std::nullopt;
    return std::filesystem::path(QFile::encodeName(Data->urls().front().toLocalFile()).toStdString());
}

}  // namespace

TForm::TForm(QWidget* Parent) : QWidget(Parent)
{
    Menu_ = new QMenu(this);
    // The keys that open a context menu open this one, wherever the focus is:
    // under the control that has it.
    for (const QKeySequence& Keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        connect(new QShortcut(Keys, this), &QShortcut::activated, this, &TForm::OpenMenuAtFocus);
    Scroll_ = new TClientScrollArea(this);
    Surface_ = new TPixelSurface;
    Scroll_->setWidget(Surface_);
    Surface_->setAcceptDrops(true);
    Surface_->setMouseTracking(true);
    Surface_->installEventFilter(this);
    connect(Scroll_, &TClientScrollArea::ShownChanged, Surface_, &TPixelSurface::SetClientArea);
}

TCanvas& TForm::Canvas() { return Surface_->Canvas; }
const TCanvas& TForm::Canvas() const { return Surface_->Canvas; }
int32_t TForm::ClientWidth() const { return Surface_->ClientSize().width(); }
int32_t TForm::ClientHeight() const { return Surface_->ClientSize().height(); }
QImage TForm::ClientPicture() const { return Surface_->ClientPicture(); }

void TForm::CheckClientArea() const
{
    if (Surface_->Lost())
        throw runtime::EOutOfResources(
            QCoreApplication::translate("Forms", "There is not enough memory for a drawing area of %1 x %2 pixels")
                .arg(ClientWidth())
                .arg(ClientHeight())
                .toStdString());
}

QList<QWidget*> TForm::Controls() const { return Surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); }

void TForm::Loaded()
{
    // The description put the controls on the form; they stand on its client
    // area, which scrolls.
    for (QWidget* Control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (Control != Scroll_ && !Control->isWindow())
            Control->setParent(Surface_);

    Surface_->setMinimumSize(LayOutControls(*this, Controls()));
    // The edit box's menu key, and the pointer reaching any control: it
    // stands on the client area, which is not told that the pointer left.
    for (QWidget* Control : Controls())
        Control->installEventFilter(this);

    new TOuterSize(*this, size());
    move(property("Left").toInt(), property("Top").toInt());
    BindEvents();
    Surface_->Clear();
}

void TForm::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    Scroll_->setGeometry(rect());
}

// A button's "OnClick" property names the form's handler for its clicks: a
// method taking the sender, found through the meta-object by that name.
void TForm::BindEvents()
{
    for (auto* Button : Surface_->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        const QByteArray Name = Button->property("OnClick").toByteArray();
        if (Name.isEmpty())
            continue;
        const int Index = metaObject()->indexOfMethod(Name + "(QObject*)");
        if (Index < 0)
            throw EComponentError("The handler " + Name.toStdString() + " of " + Button->objectName().toStdString()
                                  + " is not a method of " + metaObject()->className());
        connect(Button, &QAbstractButton::clicked, this, [this, Handler = metaObject()->method(Index), Button] {
            Dispatch([&] {
                [[maybe_unused]] const bool Invoked
                    = Handler.invoke(this, Qt::DirectConnection, Q_ARG(QObject*, Button));
                Q_ASSERT(Invoked);
            });
        });
    }
}

QAction* TForm::AddAction(const QString& Text, const std::function<void()>& Handler, TUses Uses)
{
    auto* Action = new QAction(Text, this);
    connect(Action, &QAction::triggered, this, [this, Handler, Uses] { Dispatch(Handler, Uses); });
    return Action;
}

void TForm::contextMenuEvent(QContextMenuEvent* Event)
{
    const bool OnButton = qobject_cast<QAbstractButton*>(childAt(Event->pos())) != nullptr;
    if (Menu_->isEmpty() || (Event->reason() == QContextMenuEvent::Mouse && OnButton)) {
        Event->ignore();
        return;
    }
    OpenMenu(Event->globalPos());
}

void TForm::OpenMenuAtFocus()
{
    const QWidget* Focus = QApplication::focusWidget();
    OpenMenu(Focus && isAncestorOf(Focus) ? Focus->mapToGlobal(QPoint(0, Focus->height()))
                                          : mapToGlobal(rect().center()));
}

// X11 turns the menu key into a context menu request to the focused control
// before the key itself arrives; the edit box would open its own text menu
// for it. Its right click keeps that menu.
bool TForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Surface_) {
        if (Event->type() == QEvent::DragEnter || Event->type() == QEvent::DragMove) {
            auto* Drag = static_cast<QDragMoveEvent*>(Event);
            if (FileDropped && DraggedFile(Drag->mimeData()))
                Drag->acceptProposedAction();
            else
                Drag->ignore();
            return true;
        }
        // Coming back onto the pixel it left, the pointer has not moved.
        if ((Event->type() == QEvent::MouseMove || Event->type() == QEvent::Enter) && PointerMoved) {
            const QPoint At = static_cast<QSinglePointEvent*>(Event)->position().toPoint();
            Dispatch([&] { PointerMoved(Surface_->ClientPoint(At)); }, TUses::Nothing);
            return false;
        }
        if (Event->type() == QEvent::KeyPress && ClientKey) {
            const int Key = static_cast<QKeyEvent*>(Event)->key();
            bool Taken = false;
            Dispatch([&] { Taken = ClientKey(Key); }, TUses::Nothing);
            return Taken;
        }
        if (Event->type() == QEvent::FocusOut && ClientLeft) {
            const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
            if (Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason)
                Dispatch([&] { ClientLeft(); }, TUses::Nothing);
            return false;
        }
        if (Event->type() == QEvent::Leave && PointerLeft) {
            Dispatch([&] { PointerLeft(); }, TUses::Nothing);
            return false;
        }
        if (Event->type() == QEvent::Drop) {
            auto* Drop = static_cast<QDropEvent*>(Event);
            const std::optional<std::filesystem::path> File = DraggedFile(Drop->mimeData());
            if (!FileDropped || !File)
                return false;
            Drop->acceptProposedAction();
            Dispatch([&] { FileDropped(*File); });
            return true;
        }
        return QWidget::eventFilter(Watched, Event);
    }
    if (Event->type() == QEvent::Enter && PointerLeft) {
        Dispatch([&] { PointerLeft(); }, TUses::Nothing);
        return false;
    }
    if (Event->type() == QEvent::ContextMenu && qobject_cast<QLineEdit*>(Watched)
        && static_cast<QContextMenuEvent*>(Event)->reason() == QContextMenuEvent::Keyboard) {
        OpenMenuAtFocus();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TForm::OpenMenu(const QPoint& At)
{
    if (!Menu_->isEmpty())
        Menu_->exec(At);
}

// Handlers run inside the application's guard, so a failure never unwinds
// through the signal's emission or the event loop; a button's handler is
// called by QMetaMethod::invoke, which holds nothing that unwinding would have
// to undo. What a handler painted is on the screen before it returns, and
// before any error box about it.
void TForm::Dispatch(const std::function<void()>& Handler, TUses Uses)
{
    TApplication::Instance()->Guard([&] {
        try {
            if (Uses == TUses::ClientArea)
                CheckClientArea();
            Handler();
        } catch (...) {
            Surface_->Flush();
            throw;
        }
        Surface_->Flush();
    });
}

}  // namespace toolkit
