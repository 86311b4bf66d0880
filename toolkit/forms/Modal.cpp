// SPDX-License-Identifier: MIT
#include "toolkit/forms/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace toolkit {

// Wraps exec() so that activation returns to the previously active window, held by QPointer
// because it may be destroyed meanwhile.
int ExecModal(QDialog& Dialog)
{
    const QPointer<QWidget> Active = QApplication::activeWindow();
    const int Result = Dialog.exec();
    if (Active)
        Active->activateWindow();
    return Result;
}

}  // namespace toolkit
