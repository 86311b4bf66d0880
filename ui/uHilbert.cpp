#include "ui/uHilbert.h"

#include "ui_uHilbert.h"

THilbert* Hilbert = nullptr;

THilbert::THilbert(QWidget* Parent) : TForm(Parent), Curve(Canvas)
{
    Ui::THilbert().setupUi(this);
    Loaded();
}

void THilbert::RajzolClick(QObject* /*Sender*/)
{
    Curve::RajzolClick(ClientWidth(), ClientHeight(), ERend->text().toStdString());
}
