// SPDX-License-Identifier: MIT
#pragma once

class QDialog;

namespace toolkit {

// Runs Dialog modally and returns its result. When it closes, the window that
// was active gets the activation back, and with it the control that had the
// focus: without a window manager nothing else gives it back, and the keys
// would go nowhere until the first click.
int ExecModal(QDialog& Dialog);

}  // namespace toolkit
