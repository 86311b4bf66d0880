// SPDX-License-Identifier: MIT
// The readout shown: the marks over the drawing, the tooltip beside the
// pointer or the keys' mark, what a screen reader hears; Go to and the keys
// that move the mark.
#include "ui/GoTo.h"
#include "ui/Readout.h"
#include "ui/uHilbert.h"

#include "curve/Cells.h"
#include "toolkit/forms/Announcer.h"
#include "toolkit/forms/OpenDialog.h"
#include "toolkit/forms/PixelSurface.h"

#include <QTimer>
#include <QToolTip>

namespace {

// The mark around a point: a square a few pixels beyond it on each side.
constexpr int32_t MarkReach = 4;

// How far right of the pointer its readout's tooltip is asked for.
constexpr int32_t TipAway = 16;

}  // namespace

void THilbert::PointAt(QPoint Client)
{
    Marks_.PointerAt(Client, PointUnder(Client + Scrolled()));
    ShowReadout(TTip::AtPointer);
}

void THilbert::LeavePoint()
{
    Marks_.PointerLeft();
    ShowReadout(TTip::Hide);
}

// How far the client area has scrolled since the drawing was made: a point
// of the client area is that far from the same point of the drawing.
QPoint THilbert::Scrolled() const { return ClientArea()->SurfacePoint({}) - DrawnAt_; }

int32_t THilbert::MarkOrder() const
{
    if (Mapped_)
        return Mapped_->Cells().Order;
    return Drawn_ && !Drawn_->Filled ? Order : 0;
}

std::optional<uint64_t> THilbert::PointUnder(QPoint At) const
{
    if (Mapped_)
        return Mapped_->CellAt(At);
    if (MarkOrder() < 1)
        return std::nullopt;
    const curve::TGrid Grid = curve::ClickGrid(Drawn_->Width, Drawn_->Height, Order);
    return curve::IndexOf(Grid.NearestCell(At.x(), At.y()), Order);
}

void THilbert::GoTo(uint64_t Index)
{
    if (!Marks_.KeysTo(Index, MarkOrder()))
        return;
    // Where the focus comes to the drawing area (after Go to's dialog, as
    // the window is active again), a screen reader says the area, the
    // readout its name: once. A key that moves the mark moves no focus, and
    // a screen reader hears nothing of a name that changes (Qt 6.4 sends it
    // no text): the readout is announced.
    const bool FocusSays = !isActiveWindow() || !ClientArea()->hasFocus();
    ClientArea()->setFocus(Qt::OtherFocusReason);
    ShowReadout(TTip::AtMark);
    if (!FocusSays)
        Announcer_->Announce(Readout_.join(QStringLiteral(", ")));
}

std::optional<uint64_t> THilbert::Marked() const { return Marks_.Marked(); }

// Asks where to go in what the area shows: a point of the curve; on a map,
// a byte of the file, a value of the list or an address.
void THilbert::AskWhereToGo()
{
    const int32_t Marking = MarkOrder();
    if (Marking < 1)
        throw runtime::Exception(tr("Nothing to go to: draw the curve or map a file first").toStdString());
    const ui::TGoTo Going(Marking, Mapped_ ? &Mapped_->Cells() : nullptr);
    const std::optional<QString> Asked = toolkit::AskForLine(this, tr("Go to"), Going.Question());
    if (!Asked)
        return;
    const std::variant<uint64_t, QString> Where = Going.Where(*Asked);
    if (const auto* Problem = std::get_if<QString>(&Where))
        throw runtime::Exception(Problem->toStdString());
    GoTo(std::get<uint64_t>(Where));
}

// The keys move the mark they placed, or else the point under the pointer;
// one that cannot move says that it is at an end.
bool THilbert::AreaKey(int Key)
{
    const std::optional<uint64_t> To = Marks_.KeyTarget(Key, MarkOrder());
    if (!To)
        return false;
    if (Marks_.KeysAt(*To))
        Announcer_->Announce(*To == 0 ? tr("Start of the curve") : tr("End of the curve"));
    else
        GoTo(*To);
    return true;
}

// After the drawing changed: the keys' mark where the new drawing has its
// point, and the point now under the pointer.
void THilbert::RefreshReadout()
{
    const std::optional<QPoint> Pointer = Marks_.Pointer();
    Marks_.Refresh(MarkOrder(), Pointer ? PointUnder(*Pointer + Scrolled()) : std::nullopt);
    ShowReadout(TTip::Keep);
}

void THilbert::ShowReadout(TTip Tip)
{
    QRect KeysMark, PointerMark;
    const auto Lines = [&](std::optional<uint64_t> Index, QRect& Mark) {
        return !Index ? QStringList() : Mapped_ ? MapReadout(*Index, Mark) : CurveReadout(*Index, Mark);
    };
    const QStringList OfKeys = Lines(Marks_.Keyed(), KeysMark);
    const QStringList OfPointer = Lines(Marks_.Pointed(), PointerMark);
    const bool KeysRead = Marks_.KeysRead();
    const QStringList Read = KeysRead ? OfKeys : OfPointer;
    // The marks where they show now, in the client area as it is scrolled.
    QList<QRect> Marks;
    for (const QRect& Mark : {KeysMark, PointerMark})
        if (!Mark.isEmpty() && !Marks.contains(Mark.translated(-Scrolled())))
            Marks << Mark.translated(-Scrolled());
    ClientArea()->SetMarks(Marks);
    // What a screen reader hears: the pointer's readout is the drawing
    // area's description, for a review of the screen. The keys' readout is
    // its name while the keys read it, said first as the area takes the
    // focus, before what is drawn.
    Readout_ = Read;
    const QString Said = Read.join(QStringLiteral(", "));
    const QString Name = KeysRead && !Read.isEmpty() ? Said : tr("Drawing area");
    const QString Description = KeysRead || Read.isEmpty() ? Described_ : Said;
    // Each change is told to a screen reader: only a real one.
    if (ClientArea()->accessibleName() != Name)
        ClientArea()->setAccessibleName(Name);
    if (ClientArea()->accessibleDescription() != Description)
        ClientArea()->setAccessibleDescription(Description);
    if (Read.isEmpty() || Tip == TTip::Hide) {
        QToolTip::hideText();
        return;
    }
    if (Tip == TTip::Keep && !QToolTip::isVisible())
        return;
    // Beside the pointer, following it, a little away from it so that the
    // pointer does not run onto it; or beside the mark the keys moved.
    const QRect Mark = (KeysRead ? KeysMark : PointerMark).translated(-Scrolled());
    const std::optional<QPoint> Pointer = Marks_.Pointer();
    const QPoint At = !KeysRead && Pointer ? *Pointer + QPoint(TipAway, TipAway / 2) : Mark.bottomRight();
    ShowTip(ClientArea()->mapToGlobal(ClientArea()->SurfacePoint(At)), Read.join(u'\n'));
}

// A tooltip shows in an active window only: one asked for while a dialog of
// the window's own is closing waits for the window to be active again.
void THilbert::ShowTip(QPoint At, const QString& Text)
{
    if (!isActiveWindow() && isVisible()) {
        WaitingTip_ = {At, Text};
        return;
    }
    WaitingTip_.reset();
    // A rectangle of its own, so that it moves as the pointer moves.
    QToolTip::showText(At, Text, ClientArea(), QRect(ClientArea()->mapFromGlobal(At), QSize(1, 1)));
}

// Qt hides any tooltip as a window is activated, after this: the waiting
// one shows once the activation is over.
void THilbert::changeEvent(QEvent* Event)
{
    TForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && WaitingTip_)
        TipAfterActivation_->start();
}

void THilbert::ShowWaitingTip()
{
    if (!WaitingTip_)
        return;
    const auto [At, Text] = *std::exchange(WaitingTip_, std::nullopt);
    if (Text == Readout_.join(u'\n'))
        ShowTip(At, Text);
}

// The curve's point, as drawn, and its mark: a square about it.
QStringList THilbert::CurveReadout(uint64_t Index, QRect& Mark) const
{
    const curve::TGrid Grid = curve::ClickGrid(Drawn_->Width, Drawn_->Height, Order);
    const curve::TCell Cell = curve::CellOf(Index, Order);
    const auto X = static_cast<int>(Grid.XOf(Cell));
    const auto Y = static_cast<int>(Grid.YOf(Cell));
    Mark = QRect(X - MarkReach, Y - MarkReach, 2 * MarkReach + 1, 2 * MarkReach + 1);
    return ui::CurveReadout(Index, Order, Drawn_->Shown);
}

// The map's cell, and its mark: a square about its pixels.
QStringList THilbert::MapReadout(uint64_t Index, QRect& Mark) const
{
    Mark = Mapped_->MarkOf(Index, MarkReach);
    return Mapped_->Readout(Index);
}
