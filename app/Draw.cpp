// SPDX-License-Identifier: MIT
// A drawing without a window, written to its file.
#include "app/CommandLine.h"
#include "app/Terminal.h"
#include "toolkit/pictures/PictureFile.h"
#include "ui/FreshLook.h"

#include <QApplication>

int DrawWithoutWindow(const TDraw& Draw)
{
    // Without a scheme the palette stays as the application has it.
    if (Draw.Scheme)
        QApplication::setPalette(toolkit::SchemePalette(*Draw.Scheme));
    drawing::TDrawOptions Options;
    Options.Duration = Draw.Duration;
    Options.Gradient = Draw.Gradient;
    Options.Transparent = Draw.Transparent;
    Options.PenWidth = Draw.PenWidth;
    Options.Fill = Draw.Fill;
    return app::Made([&] {
        // Lives inside the lambda, so that an exception from DrawToFile destroys it, clearing its
        // line, before Made prints the message. Options.Progress keeps its address and must not be
        // called once it is gone.
        app::TTerminalProgress Progress;
        Options.Progress
            = Progress.Of(QT_TRANSLATE_NOOP("CommandLine", "Writing %1: %2%"), toolkit::DisplayName(Draw.Output));
        ui::DrawToFile(Draw.Size, Draw.OrderText, Draw.Output, Options);
    });
}
