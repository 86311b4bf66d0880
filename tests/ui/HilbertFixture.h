// SPDX-License-Identifier: MIT
#pragma once

// The window under test on the offscreen platform, and what a click must leave.

#include "ui/uHilbert.h"

#include "curve/ColourMap.h"
#include "runtime/Canvas.h"
#include "tests/support/RecordingCanvas.h"
#include "toolkit/forms/ColourScheme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QCursor>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

inline uint32_t Black() { return 0xff000000; }

// What a click clears of a client area of size Client: all of it but the top
// and left strips that keep the controls.
inline QRect DrawingArea(QSize Client)
{
    return {runtime::ControlStrip, runtime::ControlStrip, Client.width() - runtime::ControlStrip,
            Client.height() - runtime::ControlStrip};
}

// The picture a click must leave: Before, cleared below and right of the
// strips, with the curve's segments painted start pixel in, end pixel out;
// or, for a play, its first Segments only.
inline QImage ExpectedAfterClick(const QImage& Before, uint32_t Background, const char* Text, uint32_t Ink = Black(),
                                 int64_t Segments = INT64_MAX)
{
    QImage Expected = Before.copy();
    const int W = Expected.width();
    const int H = Expected.height();
    const QRect Cleared = DrawingArea(Expected.size());
    for (int Y = Cleared.top(); Y <= Cleared.bottom(); ++Y)
        for (int X = Cleared.left(); X <= Cleared.right(); ++X)
            Expected.setPixel(X, Y, Background);

    auto Paint = [&](int X, int Y) {
        if (X >= 0 && X < W && Y >= 0 && Y < H)
            Expected.setPixel(X, Y, Ink);
    };
    TReferencePen<decltype(Paint)> Pen{Paint};
    // The reference pen, stopped after Segments lines.
    struct TFirstLines {
        TReferencePen<decltype(Paint)>& Pen;
        int64_t Left;
        void MoveTo(int32_t X, int32_t Y) { Pen.MoveTo(X, Y); }
        void LineTo(int32_t X, int32_t Y)
        {
            if (Left > 0) {
                --Left;
                Pen.LineTo(X, Y);
            }
        }
        void FillRect(const runtime::TRect&) {}
    } First{Pen, Segments};
    curve::THilbertCurve<TFirstLines>(First).RajzolClick(W, H, Text);
    return Expected;
}

// The same, coloured along the curve: segment K of N in Map's entry for its place.
inline QImage ExpectedColouredClick(const QImage& Before, uint32_t Background, const char* Text,
                                    const std::vector<uint32_t>& Map, int64_t Segments = INT64_MAX)
{
    QImage Expected = ExpectedAfterClick(Before, Background, Text, Black(), 0);
    uint32_t Ink = 0;
    auto Paint = [&](int X, int Y) {
        if (X >= 0 && X < Expected.width() && Y >= 0 && Y < Expected.height())
            Expected.setPixel(X, Y, Ink);
    };
    TReferencePen<decltype(Paint)> Pen{Paint};
    struct TNumbered {
        TReferencePen<decltype(Paint)>& Pen;
        std::function<void(int64_t)> Before;
        int64_t Left;
        int64_t K = 0;
        void MoveTo(int32_t X, int32_t Y) { Pen.MoveTo(X, Y); }
        void LineTo(int32_t X, int32_t Y)
        {
            if (K < Left) {
                Before(K++);
                Pen.LineTo(X, Y);
            }
        }
        void FillRect(const runtime::TRect&) {}
    };
    TNumbered Count{Pen, [](int64_t) {}, 0};
    curve::THilbertCurve<TNumbered> Counting(Count);
    Counting.Prepare(Expected.width(), Expected.height(), Text);
    const int64_t All = Counting.Segments();
    TNumbered Numbered{
        Pen, [&](int64_t K) { Ink = Map[static_cast<size_t>(curve::MapEntry(K, All, curve::MapColours))]; }, Segments};
    curve::THilbertCurve<TNumbered>(Numbered).RajzolClick(Expected.width(), Expected.height(), Text);
    return Expected;
}

// A dark colour scheme: light text on a dark window.
// The dark scheme the command line draws in.
inline QPalette DarkPalette() { return toolkit::SchemePalette(toolkit::TColourScheme::Dark); }

inline QImage Blank(int W, int H, uint32_t Background)
{
    QImage Image(W, H, QImage::Format_RGB32);
    Image.fill(Background);
    return Image;
}

// A window size and the order text clicked at it, for tables of drawings.
struct TDrawCase {
    const char* Name;
    int Width, Height;
    const char* Text;
};

struct TBox {
    bool Shown = false;
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

class HilbertWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // The pointer rests off the window, as an earlier test may have left
        // it over the drawing area, whose readout would follow it.
        QCursor::setPos(0, 0);
        Form = std::make_unique<THilbert>();
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void Resize(int W, int H)
    {
        Form->resize(W, H);
        ASSERT_EQ(Form->ClientWidth(), W);
        ASSERT_EQ(Form->ClientHeight(), H);
    }

    // Qt hands a new palette to the widgets in posted events.
    static void SetPalette(const QPalette& Palette)
    {
        QApplication::setPalette(Palette);
        QCoreApplication::processEvents();
    }

    uint32_t Background() const { return Form->palette().color(QPalette::Window).rgb(); }

    // What the client area shows before anything is drawn: the background, and
    // the label's caption, which is painted on the surface (as it stands there).
    QImage Fresh(int W, int H) const
    {
        QImage Image = Blank(W, H, Background());
        const QImage Surface = Form->ClientPicture();
        const QRect Caption = Form->Label1->geometry() & Image.rect() & Surface.rect();
        for (int Y = Caption.top(); Y <= Caption.bottom(); ++Y)
            for (int X = Caption.left(); X <= Caption.right(); ++X)
                Image.setPixel(X, Y, Surface.pixel(X, Y));
        return Image;
    }

    void Click() { QTest::mouseClick(Form->Rajzol, Qt::LeftButton); }

    // Does Act, and answers the error box it brings with OK, after running
    // WhileShown; the box may come later, after a dialog Act opens.
    TBox AnswerTheBoxThen(const std::function<void()>& Act, const std::function<void()>& WhileShown = {})
    {
        TBox Box;
        QTimer Watch;
        QObject::connect(&Watch, &QTimer::timeout, &Watch, [&] {
            // An error box, not a question on the way to one.
            auto* Shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!Shown || !Shown->button(QMessageBox::Ok))
                return;
            Watch.stop();
            Box = {true, Shown->windowTitle(), Shown->text(), Shown->icon()};
            if (WhileShown)
                WhileShown();
            Shown->button(QMessageBox::Ok)->click();
        });
        Watch.start(0);
        Act();
        return Box;
    }

    TBox ClickAnsweringTheBox(const std::function<void()>& WhileShown = {})
    {
        return AnswerTheBoxThen([this] { Click(); }, WhileShown);
    }

    // Go to, answered with Text; the dialog's label is kept.
    QString GoTo(const QString& Text)
    {
        QString Label;
        QTimer Watch;
        QObject::connect(&Watch, &QTimer::timeout, &Watch, [&] {
            auto* Dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!Dialog)
                return;
            Watch.stop();
            Label = Dialog->labelText();
            Dialog->setTextValue(Text);
            Dialog->accept();
        });
        Watch.start(0);
        Form->GoToPoint->trigger();
        return Label;
    }

    // What the window shows on the screen, the controls left out, in the
    // window's own pixels: on a scaled desktop, each is a square of the
    // screen's, of which the top left is taken. The offscreen platform's
    // screen is the window's backing store (its grabWindow cuts a scaled
    // window to its size in the window's pixels).
    QImage OnScreen() const
    {
        return InWindowPixels(ScreenPixels()).copy(0, 0, Form->ClientWidth(), Form->ClientHeight());
    }

    // The window on the screen, in the screen's pixels.
    QImage ScreenPixels() const
    {
        const auto* Store = dynamic_cast<const QImage*>(Form->backingStore()->paintDevice());
        return Store ? *Store : QImage();
    }

    // The screen's pixel at the middle of the window's pixel Window, on a
    // desktop scaled by Scale.
    static int ScreenPixelOf(int Window, qreal Scale) { return static_cast<int>(std::floor((Window + 0.5) * Scale)); }

    static QImage InWindowPixels(const QImage& Shown)
    {
        const qreal Scale = Shown.devicePixelRatio();
        QImage Device = Shown.convertToFormat(QImage::Format_RGB32);
        if (Scale == 1)
            return Device;
        const QSize Size = (QSizeF(Device.size()) / Scale).toSize();
        QImage Logical(Size, QImage::Format_RGB32);
        for (int Y = 0; Y < Size.height(); ++Y)
            for (int X = 0; X < Size.width(); ++X)
                Logical.setPixel(X, Y, Device.pixel(ScreenPixelOf(X, Scale), ScreenPixelOf(Y, Scale)));
        return Logical;
    }

    std::unique_ptr<THilbert> Form;
};
