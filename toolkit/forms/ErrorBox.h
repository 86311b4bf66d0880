// SPDX-License-Identifier: MIT
#pragma once

// How failures are shown to the user: the message box for what fails inside
// an event handler, and the "Application Error" box for what fails while the
// program starts. Their texts are made in toolkit/pictures/Messages.h.

#include <QString>

class QMessageBox;
class QWidget;

namespace toolkit {

// Shows the modal error box, with the stop icon and an OK button, and returns
// once it is answered, the window that was active active again.
void ShowErrorBox(QWidget* Parent, const QString& Title, const QString& Text);

// A message too large for the screen is scrolled, never cut: the box's
// message moves into a scroll area of half the screen, leaving room for the rest.
void FitToScreen(QMessageBox& Box);

}  // namespace toolkit
