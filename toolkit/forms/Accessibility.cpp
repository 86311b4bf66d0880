// SPDX-License-Identifier: MIT
#include "toolkit/forms/Accessibility.h"

#include "runtime/Canvas.h"

#include "toolkit/forms/Announcer.h"
#include "toolkit/forms/Controls.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/forms/PixelSurface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>

namespace toolkit {
namespace {

// The surface: a canvas whose text, read only, is its description. Its
// letters stand in a row at the drawing area's corner, where a review of the
// screen finds them.
class TCanvasAccessibility final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TCanvasAccessibility(QWidget* Surface) : QAccessibleWidget(Surface, QAccessible::Canvas) {}

    // Qt finds the text side of this object only through this cast. The result is a bare pointer,
    // so the static_cast must first move it to the second base; handing out plain this would give
    // callers the wrong subobject.
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    using QAccessibleWidget::text;
    // End is exclusive: for "drawing", 2 and 5 give "awi". An End past the text gives what there
    // is.
    QString text(int Start, int End) const override { return Text().mid(Start, End - Start); }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QRect characterRect(int Offset) const override
    {
        // Letters are a fixed grid, not measured text: offset 3 starts 24 pixels right of the
        // drawing area's corner. The result is in screen coordinates.
        return {widget()->mapToGlobal(QPoint(runtime::ControlStrip + Offset * LetterWidth, runtime::ControlStrip)),
                QSize(LetterWidth, LetterHeight)};
    }
    int offsetAtPoint(const QPoint& Point) const override
    {
        const QPoint At = widget()->mapFromGlobal(Point) - QPoint(runtime::ControlStrip, runtime::ControlStrip);
        const int Offset = At.x() / LetterWidth;
        // The inverse of characterRect: 20 pixels into the row is offset 2, and a point off the
        // row or past the last letter gives -1. The sign of x needs its own test, because the
        // division rounds toward zero and -3 would otherwise count as letter 0.
        return At.y() >= 0 && At.y() < LetterHeight && At.x() >= 0 && Offset < characterCount() ? Offset : -1;
    }
    void selection(int /*Index*/, int* Start, int* End) const override { *Start = *End = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int /*Start*/, int /*End*/) override {}
    void removeSelection(int /*Index*/) override {}
    void setSelection(int /*Index*/, int /*Start*/, int /*End*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*Position*/) override {}
    void scrollToSubstring(int /*Start*/, int /*End*/) override {}
    // The whole text is one run without formatting, so the range covers all of it whatever the
    // offset.
    QString attributes(int /*Offset*/, int* Start, int* End) const override
    {
        *Start = 0;
        *End = characterCount();
        return {};
    }

private:
    static constexpr int LetterWidth = 8;
    static constexpr int LetterHeight = 16;

    // Read from the widget on each call, so a new description counts at once and no copy can go
    // stale.
    QString Text() const { return widget()->accessibleDescription(); }
};

// A button as Qt presents one (its caption, pressed or not, the press
// action), and as its description what its last press did.
class TButtonAccessibility final : public QAccessibleWidget {
public:
    explicit TButtonAccessibility(TButton* Button) : QAccessibleWidget(Button, QAccessible::Button)
    {
        // Makes the button the controller of the objects connected to its click.
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QString text(QAccessible::Text Kind) const override
    {
        switch (Kind) {
        // A name set on the widget goes before the caption.
        case QAccessible::Name: return Button()->accessibleName().isEmpty() ? Caption() : Button()->accessibleName();
        case QAccessible::Description: return Button()->Outcome();
        case QAccessible::Accelerator:
            return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
        default: return QAccessibleWidget::text(Kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State State = QAccessibleWidget::state();
        State.pressed = Button()->isDown();
        return State;
    }

    QStringList actionNames() const override
    {
        QStringList Names = QAccessibleWidget::actionNames();
        // A disabled button offers no press; doAction tests this again, since the state may have
        // changed after the names were read.
        if (Button()->isEnabled())
            Names.prepend(pressAction());
        return Names;
    }

    void doAction(const QString& Action) override
    {
        if (Action == pressAction() && Button()->isEnabled())
            Button()->animateClick();
        else
            QAccessibleWidget::doAction(Action);
    }

private:
    // The cast holds because the constructor takes nothing but a TButton.
    TButton* Button() const { return static_cast<TButton*>(widget()); }

    // The caption without its mnemonic marks: "&&" is an ampersand.
    QString Caption() const
    {
        QString Caption;
        const QString Text = Button()->text();
        for (qsizetype I = 0; I < Text.size(); ++I) {
            // Skips the mark and takes the character after it as it is: "&Draw" becomes "Draw", "A
            // && B" becomes "A & B". A lone "&" at the end has nothing to mark and stays.
            if (Text[I] == u'&' && I + 1 < Text.size())
                ++I;
            Caption += Text[I];
        }
        return Caption;
    }
};

// Qt calls this when it needs an interface for an object, and owns what it returns. The casts test
// the object itself, so the class name is not needed and derived classes match too.
QAccessibleInterface* Accessibility(const QString& /*ClassName*/, QObject* Object)
{
    if (auto* Button = qobject_cast<TButton*>(Object))
        return new TButtonAccessibility(Button);
    if (auto* Form = qobject_cast<TForm*>(Object); Form && Form->isWindow())
        return new QAccessibleWidget(Form, QAccessible::Window);
    if (auto* Surface = qobject_cast<TPixelSurface*>(Object))
        return new TCanvasAccessibility(Surface);
    if (auto* Announcer = qobject_cast<TAnnouncer*>(Object))
        return new QAccessibleWidget(Announcer, QAccessible::Notification);
    // Null leaves the object to Qt's other factories; a form inside another window ends here too.
    return nullptr;
}

}  // namespace

void InstallAccessibility()
{
    // The static is initialised on the first call alone, which is what registers the factory just
    // once.
    [[maybe_unused]] static const bool Installed = [] {
        QAccessible::installFactory(Accessibility);
        return true;
    }();
}

}  // namespace toolkit
