// SPDX-License-Identifier: MIT
#include "ui/FreshLook.h"

#include "toolkit/forms/FormLayout.h"
#include "ui/ui_uHilbert.h"

#include <QWidget>

namespace ui {

drawing::TLook FreshLook()
{
    // The description's controls on a widget that is never shown, laid out
    // as a window lays out its own: their captions are the window's.
    QWidget Form;
    Ui::THilbert Description;
    Description.setupUi(&Form);
    Form.ensurePolished();
    const QList<QWidget*> Controls = Form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    toolkit::LayOutControls(Form, Controls);
    drawing::TLook Look;
    const QPalette& Colours = Form.palette();
    Look.Background = Colours.color(QPalette::Window).rgb();
    Look.Pen = Colours.color(QPalette::WindowText).rgb();
    QRect Area;
    Look.Captions = toolkit::PaintCaptions(Controls, Colours, Look.Background, false, Area);
    Look.CaptionsOnNothing = toolkit::PaintCaptions(Controls, Colours, Look.Background, true, Area);
    Look.CaptionsAt = Area.topLeft();
    return Look;
}

void DrawToFile(const QSize& Size, const QString& OrderText, const std::filesystem::path& Path,
                const drawing::TDrawOptions& Options)
{
    drawing::WriteDrawing(FreshLook(), Size, OrderText.toStdString(), Path, Options);
}

}  // namespace ui
