// SPDX-License-Identifier: MIT
#include "ui/uHilbert.h"

#include "runtime/Identity.h"

#include "toolkit/Announcer.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/IndexedPicture.h"
#include "toolkit/Modal.h"
#include "toolkit/PictureFile.h"
#include "toolkit/PixelSurface.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/SvgCanvas.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

THilbert* Hilbert = nullptr;

THilbert::THilbert(QWidget* Parent) : TForm(Parent), Curve(Canvas())
{
    setupUi(this);
    Loaded();

    ClientArea()->setAccessibleName(tr("Drawing area"));
    Describe(tr("Nothing drawn yet"));
    Announcer_ = new toolkit::TAnnouncer(ClientArea());
    CopyPicture = AddAction(tr("&Copy picture"), [this] { toolkit::CopyToClipboard(ClientArea()->ClientPixels()); });
    CopyPicture->setShortcut(QKeySequence::Copy);
    SavePicture = AddAction(tr("&Save picture…"), [this] { AskWhereToSave(); });
    SavePicture->setShortcut(QKeySequence::Save);
    About = AddAction(
        tr("&About Hilbert"), [this] { ShowAbout(); }, TUses::Nothing);
    Quit = AddAction(
        tr("&Quit"), [this] { close(); }, TUses::Nothing);
    // Not QKeySequence::Quit: some desktops give it no keys.
    Quit->setShortcut(Qt::CTRL | Qt::Key_Q);
    for (QAction* Action : {CopyPicture, SavePicture, About, Quit}) {
        Action->setShortcutVisibleInContextMenu(true);
        addAction(Action);
    }
    DrawingAreaMenu()->addActions({CopyPicture, SavePicture});
    DrawingAreaMenu()->addSeparator();
    DrawingAreaMenu()->addAction(About);
    DrawingAreaMenu()->addSeparator();
    DrawingAreaMenu()->addAction(Quit);
}

void THilbert::RajzolClick(QObject* /*Sender*/)
{
    Drawn_.reset();
    ClientArea()->ForgetHidden();
    TDrawing Drawing{ClientWidth(), ClientHeight(), ERend->text().toStdString()};
    try {
        Curve::RajzolClick(Drawing.Width, Drawing.Height, Drawing.OrderText);
    } catch (const std::exception& E) {
        // The error box says it to a screen reader already.
        Describe(tr("Nothing drawn: %1").arg(toolkit::MessageForDisplay(E)));
        throw;
    }
    const QString Drawn = Order >= 1 ? tr("Hilbert curve of order %1: %2 segments of %3 %4")
                                           .arg(Order)
                                           .arg((int64_t{1} << (2 * Order)) - 1)
                                           .arg(Step)
                                           .arg(Step == 1 ? tr("pixel") : tr("pixels"))
                                     : tr("Nothing drawn: order %1 draws no curve").arg(Order);
    Describe(Drawn);
    Announcer_->Announce(Drawn);
    Drawn_ = std::move(Drawing);
}

// What the drawing area shows, for a review of the screen and for
// where-am-I on the button.
void THilbert::Describe(const QString& Drawing)
{
    ClientArea()->setAccessibleDescription(Drawing);
    Rajzol->SetOutcome(Drawing);
}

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
            curve::THilbertCurve<toolkit::TSvgCanvas>(Svg).RajzolClick(Drawn_->Width, Drawn_->Height,
                                                                       Drawn_->OrderText);
    };
    return Source;
}

void THilbert::SaveTo(const std::filesystem::path& Path) const { toolkit::SavePicture(PictureSource(), Path); }

// The dialog opens where the last picture was saved, with its type, and
// suggests a name that tells the order; the program's one setting.
void THilbert::AskWhereToSave()
{
    QSettings Settings(QSettings::NativeFormat, QSettings::UserScope, runtime::ProgramName, runtime::ProgramName);
    const QString Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString Folder = Settings.value("Save/Folder").toString();
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        Folder = QFileInfo(Pictures).isDir() ? Pictures : QDir::homePath();
    const toolkit::TPictureFormat* Type = toolkit::PictureFormatWithSuffix(Settings.value("Save/Type").toString());
    if (!Type)
        Type = &toolkit::PictureFormats().front();

    QStringList Filters;
    for (const toolkit::TPictureFormat& Format : toolkit::PictureFormats())
        Filters << Format.Filter();
    toolkit::TSaveDialog Dialog(this, tr("Save picture"), Filters);
    Dialog.setDirectory(Folder);
    Dialog.selectNameFilter(Type->Filter());
    Dialog.selectFile(QStringLiteral("hilbert%1.%2")
                          .arg(Drawn_ ? QStringLiteral("-%1").arg(Order) : QString(), QLatin1String(Type->Suffix)));
    if (toolkit::ExecModal(Dialog) != QDialog::Accepted)
        return;
    const std::filesystem::path Chosen = Dialog.Chosen();
    // Only a folder that took a picture is worth opening again.
    SaveTo(Chosen);
    Settings.setValue("Save/Folder", QFile::decodeName(Chosen.parent_path().c_str()));
    if (const toolkit::TPictureFormat* Format = toolkit::PictureFormatOf(Chosen))
        Settings.setValue("Save/Type", QLatin1String(Format->Suffix));
}

void THilbert::ShowAbout()
{
    QMessageBox Box(this);
    Box.setWindowTitle(tr("About Hilbert"));
    Box.setText(tr("Hilbert %1\n\nDraws a Hilbert curve of a chosen order, exact to the pixel.\n\n"
                   "Copyright %2 %3. Free software under the %4 licence.")
                    .arg(QLatin1String(runtime::Version), QLatin1String(runtime::ReleaseDate).left(4),
                         QLatin1String(runtime::Developer), QLatin1String(runtime::Licence)));
    Box.setIconPixmap(windowIcon().pixmap(64));
    toolkit::ExecModal(Box);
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
        auto Picture = std::make_shared<toolkit::TIndexedPicture>(Size.width(), Size.height(),
                                                                  Window.Canvas().BrushColor, Window.Canvas().PenColor);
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
