// SPDX-License-Identifier: MIT
#include "toolkit/forms/Announcer.h"

namespace toolkit {

TAnnouncer::TAnnouncer(QWidget* Parent) : QWidget(Parent)
{
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// A screen reader learns of a notification as it shows: each text shows it anew.
void TAnnouncer::Announce(const QString& Text)
{
    hide();
    setAccessibleName(Text);
    show();
}

}  // namespace toolkit
