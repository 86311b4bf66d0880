// SPDX-License-Identifier: MIT
#include "ui/uHilbert.h"

#include "toolkit/ErrorBox.h"
#include "toolkit/IndexedPicture.h"
#include "toolkit/Modal.h"
#include "toolkit/PictureFile.h"
#include "toolkit/PixelSurface.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/SvgCanvas.h"

#include <QAction>
#include <QGuiApplication>
#include <QStandardPaths>

#include <memory>

THilbert* Hilbert = nullptr;

THilbert::THilbert(QWidget* Parent) : TForm(Parent), Curve(Canvas())
{
    setupUi(this);
    Loaded();

    ClientArea()->setAccessibleName(tr("Drawing area"));
    CopyPicture = AddAction(tr("&Copy picture"), [this] { toolkit::CopyToClipboard(ClientArea()->ClientPixels()); });
    SavePicture = AddAction(tr("&Save picture…"), [this] { AskWhereToSave(); });
    SavePicture->setShortcut(QKeySequence::Save);
    addAction(SavePicture);
    SetDrawingAreaMenu({CopyPicture, SavePicture});
}

void THilbert::RajzolClick(QObject* /*Sender*/)
{
    Drawn_.reset();
    ClientArea()->ForgetHidden();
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

// The last drawing, drawn again on a vector canvas; what a window just made
// shows before any click, drawn on none.
toolkit::TPictureSource THilbert::PictureSource() const
{
    toolkit::TPictureSource Source;
    Source.Pixels = [this] { return toolkit::PictureRows(ClientArea()->ClientPixels()); };
    Source.Size = Drawn_ ? QSize(Drawn_->Width, Drawn_->Height) : QSize(ClientWidth(), ClientHeight());
    Source.Background = Canvas().BrushColor;
    Source.Pen = Canvas().PenColor;
    Source.Draw = [this](toolkit::TSvgCanvas& Svg) {
        if (Drawn_)
            curve::THilbertCurve<toolkit::TSvgCanvas>(Svg).RajzolClick(Drawn_->Width, Drawn_->Height, Drawn_->OrderText);
    };
    return Source;
}

void THilbert::SaveTo(const std::filesystem::path& Path) const { toolkit::SavePicture(PictureSource(), Path); }

void THilbert::AskWhereToSave()
{
    QStringList Filters;
    for (const toolkit::TPictureFormat& Format : toolkit::PictureFormats())
        Filters << Format.Filter();
    toolkit::TSaveDialog Dialog(this, tr("Save picture"), Filters);
    Dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    Dialog.selectFile(QStringLiteral("hilbert.png"));
    if (toolkit::ExecModal(Dialog) == QDialog::Accepted)
        SaveTo(Dialog.Chosen());
}

void DrawToFile(const QSize& Size, const QString& OrderText, const std::filesystem::path& Path)
{
    // A hidden window: the colours and the captions a fresh one shows, once
    // its style has given them.
    THilbert Window;
    Window.ensurePolished();
    const std::string Text = OrderText.toStdString();
    toolkit::TPictureSource Source = Window.PictureSource();
    Source.Size = Size;
    Source.Pixels = [&] {
        auto Picture = std::make_shared<toolkit::TIndexedPicture>(Size.width(), Size.height(), Window.Canvas().BrushColor,
                                                                   Window.Canvas().PenColor);
        QRect Captions;
        const QImage Fresh = Window.ClientArea()->Captions(Captions);
        Picture->Put(Fresh, Captions.topLeft());
        curve::THilbertCurve<toolkit::TIndexCanvas>(Picture->Canvas).RajzolClick(Size.width(), Size.height(), Text);
        toolkit::TPngPicture Rows = Picture->Rows();
        Rows.Row = [Picture, Row = std::move(Rows.Row)](int32_t Y, uint8_t* Scratch) { return Row(Y, Scratch); };
        return Rows;
    };
    Source.Draw = [&](toolkit::TSvgCanvas& Svg) {
        curve::THilbertCurve<toolkit::TSvgCanvas>(Svg).RajzolClick(Size.width(), Size.height(), Text);
    };
    toolkit::SavePicture(Source, Path);
}
