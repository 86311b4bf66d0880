// SPDX-License-Identifier: MIT
#include "toolkit/forms/Controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QValidator>

namespace toolkit {

void TLabel::PaintCaption(QPainter& Painter, const QPalette& Colours) const
{
    if (!isVisibleTo(parentWidget()))
        return;
    Painter.setFont(font());
    style()->drawItemText(&Painter, geometry(), static_cast<int>(alignment().toInt()), Colours, isEnabled(), text(),
                          QPalette::WindowText);
}

namespace {

// Keeps what was inserted up to its first line break. Only an insertion can
// bring one, since none can be typed, and it ends where the cursor stands
// after it: what lies between the break and the cursor is the rest of it.
class TOneLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& Text, int& Position) const override
    {
        static const QRegularExpression LineBreak(QStringLiteral("[\\n\\r\\x{0b}\\x{0c}\\x{85}\\x{2028}\\x{2029}]"));
        const qsizetype Break = Text.indexOf(LineBreak);
        if (Break >= 0 && Break < Position) {
            Text.remove(Break, Position - Break);
            Position = static_cast<int>(Break);
        }
        return Acceptable;
    }
};

}  // namespace

TEdit::TEdit(QWidget* Parent) : QLineEdit(Parent) { setValidator(new TOneLine(this)); }

void TEdit::focusInEvent(QFocusEvent* Event)
{
    QLineEdit::focusInEvent(Event);
    // A closing context menu gives back the focus the box never really lost.
    if (Event->reason() != Qt::MouseFocusReason && Event->reason() != Qt::PopupFocusReason)
        selectAll();
}

TButton::TButton(QWidget* Parent) : QPushButton(Parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* Event)
{
    switch (Event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: focusNextPrevChild(true); break;
    case Qt::Key_Left:
    case Qt::Key_Up: focusNextPrevChild(false); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!Event->isAutoRepeat())
            animateClick();
        break;
    default: QPushButton::keyPressEvent(Event);
    }
}

}  // namespace toolkit
