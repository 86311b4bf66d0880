// SPDX-License-Identifier: MIT
// The window's drawing kept: its pictures, as Copy and Save take them, and
// the save dialog with its setting.
#include "ui/Play.h"
#include "ui/SettingsKeys.h"
#include "ui/uHilbert.h"

#include "toolkit/forms/Modal.h"
#include "toolkit/forms/PixelSurface.h"
#include "toolkit/forms/SaveDialog.h"
#include "toolkit/forms/Settings.h"
#include "toolkit/pictures/PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The last drawing, drawn again on a vector canvas and played at the pace it
// was watched; what a window just made shows before any click, drawn on none.
toolkit::TPictureSource THilbert::PictureSource() const
{
    toolkit::TPictureSource Source;
    Source.Pixels = [this] { return toolkit::PictureRows(ClientArea()->ClientPixels()); };
    // A map is its pixels alone: it is kept as a PNG.
    if (Mapped_)
        return Source;
    drawing::AddDrawing(Source, Look(), Drawn_.value_or(TDrawing{ClientWidth(), ClientHeight(), "0", 0}));
    return Source;
}

drawing::TLook THilbert::Look() const
{
    drawing::TLook Look;
    Look.Background = Canvas().BrushColor;
    Look.Pen = Canvas().PenColor;
    QRect Area;
    Look.Captions = ClientArea()->Captions(Area);
    Look.CaptionsOnNothing = ClientArea()->Captions(Area, true);
    Look.CaptionsAt = Area.topLeft();
    return Look;
}

void THilbert::SaveTo(const std::filesystem::path& Path) const { toolkit::SavePicture(PictureSource(), Path); }

// The dialog opens where the last picture was saved, with its type, and
// suggests a name that tells the order.
void THilbert::AskWhereToSave()
{
    toolkit::TSettings Settings;
    const QString Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString Folder = Settings.value(ui::Keys::SaveFolder).toString();
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        Folder = QFileInfo(Pictures).isDir() ? Pictures : QDir::homePath();
    const toolkit::TPictureFormat* Type
        = toolkit::PictureFormatWithSuffix(Settings.value(ui::Keys::SaveType).toString());
    if (!Type)
        Type = &toolkit::PictureFormats().front();

    QStringList Filters;
    for (const toolkit::TPictureFormat& Format : toolkit::PictureFormats())
        Filters << Format.Filter();
    toolkit::TSaveDialog Dialog(this, tr("Save picture"), Filters);
    Dialog.setDirectory(Folder);
    Dialog.selectNameFilter(Type->Filter());
    if (Mapped_) {
        Type = toolkit::PictureFormatWithSuffix(QStringLiteral("png"));
        Dialog.selectNameFilter(Type->Filter());
        Dialog.selectFile(tr("%1-map.png").arg(QFileInfo(Mapped_->Name()).completeBaseName()));
    } else {
        Dialog.selectFile(QStringLiteral("hilbert%1.%2")
                              .arg(Drawn_ ? QStringLiteral("-%1").arg(Order) : QString(), QLatin1String(Type->Suffix)));
    }
    if (toolkit::ExecModal(Dialog) != QDialog::Accepted)
        return;
    const std::filesystem::path Chosen = Dialog.Chosen();
    // Only a folder that took a picture is worth opening again.
    SaveTo(Chosen);
    Settings.setValue(ui::Keys::SaveFolder, QFile::decodeName(Chosen.parent_path().c_str()));
    if (const toolkit::TPictureFormat* Format = toolkit::PictureFormatOf(Chosen))
        Settings.setValue(ui::Keys::SaveType, QLatin1String(Format->Suffix));
}
