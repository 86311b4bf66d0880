// SPDX-License-Identifier: MIT
#include "ui/uHilbert.h"

THilbert* Hilbert = nullptr;

THilbert::THilbert(QWidget* Parent) : TForm(Parent), Curve(Canvas())
{
    setupUi(this);
    Loaded();
}

void THilbert::RajzolClick(QObject* /*Sender*/)
{
    Curve::RajzolClick(ClientWidth(), ClientHeight(), ERend->text().toStdString());
}
