// SPDX-License-Identifier: MIT
#include "toolkit/forms/ErrorBox.h"

#include "toolkit/forms/Modal.h"

#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>

namespace toolkit {

// Shows a failure in a modal box, first moving a message too large for half the screen into a
// scroll area; the fitting must precede ExecModal, which returns only once the box is answered.
void ShowErrorBox(QWidget* Parent, const QString& Title, const QString& Text)
{
    QMessageBox Box(QMessageBox::Critical, Title, Text, QMessageBox::Ok, Parent);
    FitToScreen(Box);
    ExecModal(Box);
}

void FitToScreen(QMessageBox& Box)
{
    QLabel* Message = nullptr;
    // The box's own label is recognised by its text alone.
    for (QLabel* Label : Box.findChildren<QLabel*>())
        if (Label->text() == Box.text())
            Message = Label;
    const QScreen* Screen = Box.screen();
    if (!Message || !Box.layout() || !Screen)
        return;
    const QSize Limit = Screen->availableGeometry().size() / 2;
    Message->setWordWrap(true);
    const QSize Natural = Message->minimumSizeHint().expandedTo(Message->sizeHint());
    if (Natural.width() <= Limit.width() && Message->heightForWidth(Limit.width()) <= Limit.height())
        return;
    auto* Scroll = new QScrollArea;
    Scroll->setFrameShape(QFrame::NoFrame);
    // The layout hands back its old item, which is the caller's to delete; the label itself
    // survives and moves into Scroll.
    delete Box.layout()->replaceWidget(Message, Scroll);
    Scroll->setWidget(Message);
    Scroll->setWidgetResizable(true);
    Scroll->setFixedSize(Limit);
}

}  // namespace toolkit
