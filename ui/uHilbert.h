#pragma once

// The program's window: the order box, the draw button and the drawing area.

#include "curve/HilbertCurve.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

class THilbert : public toolkit::TForm, public curve::THilbertCurve<toolkit::TCanvas> {
    Q_OBJECT
    Q_PROPERTY(toolkit::TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(toolkit::TEdit* ERend MEMBER ERend)
    Q_PROPERTY(toolkit::TButton* Rajzol MEMBER Rajzol)

public:
    explicit THilbert(QWidget* Parent = nullptr);

    toolkit::TLabel* Label1 = nullptr;
    toolkit::TEdit* ERend = nullptr;
    toolkit::TButton* Rajzol = nullptr;

    Q_INVOKABLE void PLOT() { Curve::PLOT(); }
    Q_INVOKABLE void A(int I) { Curve::A(I); }
    Q_INVOKABLE void B(int I) { Curve::B(I); }
    Q_INVOKABLE void C(int I) { Curve::C(I); }
    Q_INVOKABLE void D(int I) { Curve::D(I); }

    Q_INVOKABLE void RajzolClick(QObject* Sender);

private:
    using Curve = curve::THilbertCurve<toolkit::TCanvas>;
};

extern THilbert* Hilbert;
