// SPDX-License-Identifier: MIT
#pragma once

// The form: a top-level window whose client area is a pixel surface that
// scrolls with the controls on it. A form's own class builds its controls
// (with uic's class from its description) and then calls Loaded(), which lays
// them out by the rules of the description and binds each button to the
// handler its "OnClick" property names.

#include "toolkit/Canvas.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class QMetaMethod;

namespace toolkit {

class TClientScrollArea;
class TPixelSurface;

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* Parent = nullptr);

    // Draws on the client area; what a handler paints reaches the screen
    // before the handler's click is done.
    TCanvas& Canvas();

    // The visible client area, without the scroll bars.
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;

    // A copy of what the client area shows, the controls left out.
    QImage ClientPicture() const;

    // The surface the client area shows, with the controls on it.
    TPixelSurface* ClientArea() const { return Surface_; }

protected:
    // Called by a form's constructor once its controls are built.
    void Loaded();

    void resizeEvent(QResizeEvent* Event) override;

private:
    QList<QWidget*> Controls() const;
    void BindEvents();
    void Dispatch(const QMetaMethod& Handler, QObject* Sender);

    TClientScrollArea* Scroll_ = nullptr;
    TPixelSurface* Surface_ = nullptr;
};

}  // namespace toolkit
