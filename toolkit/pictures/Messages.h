// SPDX-License-Identifier: MIT
#pragma once

// How failures read: the text of a failure as the user is shown it, in a box
// or on the command line, and names quoted in it.

#include <QString>

#include <exception>

namespace toolkit {

// A failure's message as the error box shows it: a final "." is added when
// the last character sorts after ".".
QString MessageForDisplay(const std::exception& E);

// A name or other text quoted in a one-line message, its control characters
// written as escapes (\n, \t, \x1b), so that the message stays one line.
QString OnOneLine(const QString& Text);

// The same for what a person typed or a file held, where a character that
// shows as nothing, or as a space, would make a refused value look right:
// each such one (a no-break space, a byte-order mark, a zero-width space)
// written as its code, \u00A0.
QString Visibly(const QString& Text);

// The text of the box for a failure while the program starts: the failure's
// class and module, then its message ending with a ".".
QString StartupErrorText(const std::exception& E, const QString& Module);

}  // namespace toolkit
