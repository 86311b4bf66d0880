// SPDX-License-Identifier: MIT
#pragma once

// The three kinds of control a form description uses.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class QPainter;

namespace toolkit {

// A caption on the form's own surface: the surface paints it there, so that a
// drawing can cover it; the label itself paints nothing. It sizes itself to
// its text.
class TLabel : public QLabel {
    Q_OBJECT
public:
    // Never a background of its own either, also where a style sheet gives
    // every widget one: the caption on the surface shows through.
    explicit TLabel(QWidget* Parent = nullptr) : QLabel(Parent) { setAttribute(Qt::WA_NoSystemBackground); }

    // Paints the caption where the label stands in its parent, in the text
    // colour of Colours, the palette of what it is painted on.
    void PaintCaption(QPainter& Painter, const QPalette& Colours) const;

protected:
    void paintEvent(QPaintEvent* /*Event*/) override {}
};

// An edit box that selects its whole text whenever it receives the focus
// other than by a mouse click, so that typing replaces what was there. It
// holds one line: text pasted or dropped into it is kept up to its first line
// break, as one-line boxes do elsewhere, so that what it shows is what it holds.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* Parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* Event) override;
};

// A push button that is never a default button, and whose arrow keys move
// the focus like Tab and Shift+Tab. Enter presses it while it has the focus,
// as Space does.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* Parent = nullptr);

    // What its last press did, in words: a screen reader's description of the
    // button, read when its user asks where the focus is. Set here rather than
    // as Qt's accessible description, whose change Qt 6.4 reports without the
    // new text, which screen readers then fail on.
    void SetOutcome(const QString& Outcome) { Outcome_ = Outcome; }
    const QString& Outcome() const { return Outcome_; }

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    QString Outcome_;
};

}  // namespace toolkit
