// SPDX-License-Identifier: MIT
#pragma once

// The program's window: the order box, the draw button and the drawing area.
// It joins the two sides: the form and its controls (from uHilbert.ui) and
// the drawing logic, which draws on the form's canvas.

#include "curve/HilbertCurve.h"
#include "toolkit/Forms.h"
#include "ui_uHilbert.h"

class THilbert : public toolkit::TForm, public Ui::THilbert, public curve::THilbertCurve<toolkit::TCanvas> {
    Q_OBJECT

public:
    explicit THilbert(QWidget* Parent = nullptr);

    // The drawing's procedures, declared here too so that the meta-object
    // finds them by name.
    Q_INVOKABLE void PLOT() { Curve::PLOT(); }
    Q_INVOKABLE void A(int I) { Curve::A(I); }
    Q_INVOKABLE void B(int I) { Curve::B(I); }
    Q_INVOKABLE void C(int I) { Curve::C(I); }
    Q_INVOKABLE void D(int I) { Curve::D(I); }

    // The button's handler, bound by the name the description gives it.
    Q_INVOKABLE void RajzolClick(QObject* Sender);

private:
    using Curve = curve::THilbertCurve<toolkit::TCanvas>;
};

// The one window, while the application that owns it lives.
extern THilbert* Hilbert;
