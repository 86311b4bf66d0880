// SPDX-License-Identifier: MIT
#include "toolkit/Controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace toolkit {

// A label's caption, an edit box's selection on focus and a button's keys. The caption is drawn at
// the label's own geometry, so Painter must work in the parent's coordinates.
void TLabel::PaintCaption(QPainter& Painter, const QPalette& Colours) const
{
    if (!isVisibleTo(parentWidget()))
        return;
    Painter.setFont(font());
    style()->drawItemText(&Painter, geometry(), static_cast<int>(alignment().toInt()), Colours, isEnabled(), text(),
                          QPalette::WindowText);
}

void TEdit::focusInEvent(QFocusEvent* Event)
{
    QLineEdit::focusInEvent(Event);
    // A closing context menu gives back the focus the box never really lost.
    if (Event->reason() != Qt::MouseFocusReason && Event->reason() != Qt::PopupFocusReason)
        selectAll();
}

TButton::TButton(QWidget* Parent) : QPushButton(Parent)
{
    // Qt turns autoDefault on for a button inside a QDialog, and Enter would then click it.
    setAutoDefault(false);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* Event)
{
    // Arrows walk the tab order; other keys, Space among them, keep QPushButton's handling.
    switch (Event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: focusNextPrevChild(true); break;
    case Qt::Key_Left:
    case Qt::Key_Up: focusNextPrevChild(false); break;
    default: QPushButton::keyPressEvent(Event);
    }
}

}  // namespace toolkit
