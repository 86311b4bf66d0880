// SPDX-License-Identifier: MIT
#include "ui/uHilbert.h"

#include "toolkit/ErrorBox.h"
#include "toolkit/PictureFile.h"
#include "toolkit/PixelSurface.h"
#include "toolkit/SvgCanvas.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

THilbert* Hilbert = nullptr;

THilbert::THilbert(QWidget* Parent) : TForm(Parent), Curve(Canvas())
{
    setupUi(this);
    Loaded();

    ClientArea()->setAccessibleName(tr("Drawing area"));
    CopyPicture = AddAction(tr("&Copy picture"), [this] { QGuiApplication::clipboard()->setImage(ClientPicture()); });
    SavePicture = AddAction(tr("&Save picture…"), [this] { AskWhereToSave(); });
    SavePicture->setShortcut(QKeySequence::Save);
    addAction(SavePicture);
    SetDrawingAreaMenu({CopyPicture, SavePicture});
}

void THilbert::RajzolClick(QObject* /*Sender*/)
{
    Drawn_.reset();
    TDrawing Drawing{ClientWidth(), ClientHeight(), ERend->text().toStdString()};
    try {
        Curve::RajzolClick(Drawing.Width, Drawing.Height, Drawing.OrderText);
    } catch (const std::exception& E) {
        Describe(tr("Nothing drawn: %1").arg(toolkit::MessageForDisplay(E)));
        throw;
    }
    if (Order >= 1)
        Describe(tr("Hilbert curve of order %1: %2 segments of %3 %4")
                     .arg(Order)
                     .arg((int64_t{1} << (2 * Order)) - 1)
                     .arg(Step)
                     .arg(Step == 1 ? tr("pixel") : tr("pixels")));
    else
        Describe(tr("Nothing drawn: order %1 draws no curve").arg(Order));
    Drawn_ = std::move(Drawing);
}

// Qt tells a listening screen reader that the description changed.
void THilbert::Describe(const QString& Drawing) { ClientArea()->setAccessibleDescription(Drawing); }

void THilbert::SaveTo(const QString& Path) const
{
    if (toolkit::PictureFormatFor(Path) == toolkit::TPictureFormat::Png) {
        toolkit::SavePng(ClientPicture(), Path);
        return;
    }
    const QSize Size = Drawn_ ? QSize(Drawn_->Width, Drawn_->Height) : QSize(ClientWidth(), ClientHeight());
    toolkit::SaveSvg(Path, Size, Canvas().BrushColor, Canvas().PenColor, [this](toolkit::TSvgCanvas& Svg) {
        if (Drawn_)
            curve::THilbertCurve<toolkit::TSvgCanvas>(Svg).RajzolClick(Drawn_->Width, Drawn_->Height, Drawn_->OrderText);
    });
}

void THilbert::AskWhereToSave()
{
    QFileDialog Dialog(this, tr("Save picture"));
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString Svg = tr("SVG drawing (*.svg)");
    Dialog.setNameFilters({tr("PNG picture (*.png)"), Svg});
    Dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    Dialog.selectFile(QStringLiteral("hilbert.png"));
    if (Dialog.exec() != QDialog::Accepted)
        return;
    // A name without an extension takes the chosen type's; dialogs differ in
    // whether they add it themselves.
    QString Path = Dialog.selectedFiles().constFirst();
    if (QFileInfo(Path).suffix().isEmpty())
        Path += Dialog.selectedNameFilter() == Svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    SaveTo(Path);
}

void DrawToFile(const QSize& Size, const QString& OrderText, const QString& Path)
{
    THilbert Window;
    Window.SetClientSize(Size);
    Window.CheckClientArea();
    Window.ERend->setText(OrderText);
    Window.RajzolClick(Window.Rajzol);
    Window.SaveTo(Path);
}
