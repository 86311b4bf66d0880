// SPDX-License-Identifier: MIT
#pragma once

// The form: a top-level window whose client area is a pixel surface that
// scrolls with the controls on it. A form's own class builds its controls
// (with uic's class from its description) and then calls Loaded(), which lays
// them out by the rules of the description and binds each button to the
// handler its "OnClick" property names.

#include "toolkit/pictures/Canvas.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>

class QAction;
class QMenu;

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
    const TCanvas& Canvas() const;

    // The visible client area, without the scroll bars.
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;

    // Throws when there was no memory for the client area's pixels: nothing
    // could be drawn on them.
    void CheckClientArea() const;

    // A copy of what the client area shows, the controls left out.
    QImage ClientPicture() const;

    // The surface the client area shows, with the controls on it.
    TPixelSurface* ClientArea() const { return Surface_; }

    // The menu of the drawing area, one for the form's life, so that every
    // opening gives a screen reader the same items. It opens on a right click
    // anywhere in the client area but on a button or the edit box (which has
    // its own), and on the menu key or Shift+F10 wherever the focus is.
    QMenu* DrawingAreaMenu() const { return Menu_; }

    // When set, a file dropped on the client area is handed to it, as the
    // form's handlers are run: a drag of one local file is taken there.
    std::function<void(const std::filesystem::path&)> FileDropped;

    // When set, told where the pointer is over the client area as it moves
    // (in client coordinates), and when it leaves.
    std::function<void(QPoint)> PointerMoved;
    std::function<void()> PointerLeft;
    // When set, given the keys pressed while the client area has the focus;
    // it returns whether it took the key.
    std::function<bool(int Key)> ClientKey;
    // When set, told that the client area lost the focus to another control
    // of the window (not to a menu or another window).
    std::function<void()> ClientLeft;

protected:
    // Called by a form's constructor once its controls are built.
    void Loaded();

    // Whether a handler draws on the client area, or reads its pixels: such
    // a handler cannot run where there was no memory for them. One that
    // does neither (About, Quit) always can.
    enum class TUses { ClientArea, Nothing };

    // Runs an event handler of the form as a button's handler runs: inside
    // the application's guard, so that a failure is shown in the error box
    // and never unwinds through Qt, and with what it painted on the screen
    // before it returns. Every handler a form connects itself goes through it.
    void Dispatch(const std::function<void()>& Handler, TUses Uses = TUses::ClientArea);

    // An action of the form: its handler runs through Dispatch.
    QAction* AddAction(const QString& Text, const std::function<void()>& Handler, TUses Uses = TUses::ClientArea);

    void contextMenuEvent(QContextMenuEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QList<QWidget*> Controls() const;
    void BindEvents();
    void OpenMenu(const QPoint& At);
    void OpenMenuAtFocus();

    TClientScrollArea* Scroll_ = nullptr;
    TPixelSurface* Surface_ = nullptr;
    QMenu* Menu_ = nullptr;
};

}  // namespace toolkit
