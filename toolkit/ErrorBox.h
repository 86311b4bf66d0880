// SPDX-License-Identifier: MIT
#pragma once

// How failures are shown to the user: the message box for what fails inside
// an event handler, and the "Application Error" box for what fails while the
// program starts.

#include <QString>

#include <exception>

class QMessageBox;
class QWidget;

namespace toolkit {

// A failure's message as the error box shows it: a final "." is added when
// the last character sorts after ".".
QString MessageForDisplay(const std::exception& E);

// A name or other text quoted in a one-line message, its control characters
// written as escapes (\n, \t, \x1b), so that the message stays one line.
QString OnOneLine(const QString& Text);

// The text of the box for a failure while the program starts: the failure's
// class and module, then its message ending with a ".".
QString StartupErrorText(const std::exception& E, const QString& Module);

// Shows the modal error box, with the stop icon and an OK button, and returns
// once it is answered, the window that was active active again.
void ShowErrorBox(QWidget* Parent, const QString& Title, const QString& Text);

// A message too large for the screen is scrolled, never cut: the box's
// message moves into a scroll area of half the screen, leaving room for the rest.
void FitToScreen(QMessageBox& Box);

}  // namespace toolkit
