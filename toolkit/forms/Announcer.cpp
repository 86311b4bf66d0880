// SPDX-License-Identifier: MIT
#include "toolkit/forms/Announcer.h"

#include <QEvent>

namespace toolkit {

TAnnouncer::TAnnouncer(QWidget* Parent) : QWidget(Parent)
{
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    window()->installEventFilter(this);
}

// A screen reader learns of a notification as it shows: each text shows it
// anew. While the window is not active (a dialog of its own is closing, say)
// a screen reader passes over what shows in it, so the text waits for the
// window's activation.
void TAnnouncer::Announce(const QString& Text)
{
    if (!window()->isActiveWindow() && window()->isVisible()) {
        Waiting_ = Text;
        return;
    }
    Waiting_.reset();
    Show(Text);
}

void TAnnouncer::Show(const QString& Text)
{
    hide();
    setAccessibleName(Text);
    show();
}

bool TAnnouncer::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == window() && Event->type() == QEvent::WindowActivate && Waiting_) {
        const QString Text = *Waiting_;
        Waiting_.reset();
        Show(Text);
    }
    return QWidget::eventFilter(Watched, Event);
}

}  // namespace toolkit
