// SPDX-License-Identifier: MIT
#include "toolkit/PictureFile.h"

#include "toolkit/SvgCanvas.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QSize>

#include <string_view>

namespace toolkit {
namespace {

// Saves a picture as PNG or SVG, the format chosen by the file name's suffix. SavePng and SaveSvg
// each pass WriteWhole a function that fills the open file. An exception from it skips the commit,
// so a file already at Path stays as it was.
EWriteError Failure(const QString& Path, const QString& Reason)
{
    // Both texts go in with one arg call, so a "%2" within Path is left alone.
    return EWriteError(QStringLiteral("The picture cannot be saved to \"%1\": %2").arg(Path, Reason).toStdString());
}

// Opens Path's temporary twin, has Write fill it, and puts it in Path's place.
void WriteWhole(const QString& Path, const std::function<void(QSaveFile& File)>& Write)
{
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        throw Failure(Path, File.errorString());
    Write(File);
    // An earlier failed write also makes commit return false.
    if (!File.commit())
        throw Failure(Path, File.errorString());
}

}  // namespace

std::optional<TPictureFormat> PictureFormatOf(const QString& Path)
{
    // Only what follows the last dot counts: "a.svg.png" is a PNG.
    const QString Suffix = QFileInfo(Path).suffix().toLower();
    if (Suffix == QLatin1String("png"))
        return TPictureFormat::Png;
    if (Suffix == QLatin1String("svg"))
        return TPictureFormat::Svg;
    return std::nullopt;
}

TPictureFormat PictureFormatFor(const QString& Path)
{
    if (const auto Format = PictureFormatOf(Path))
        return *Format;
    throw Failure(Path, QStringLiteral("its name must end in .png or .svg"));
}

void SavePng(const QImage& Picture, const QString& Path)
{
    WriteWhole(Path, [&](QSaveFile& File) {
        QImageWriter Writer(&File, "png");
        if (!Writer.write(Picture))
            throw Failure(Path, Writer.errorString());
    });
}

void SaveSvg(const QString& Path, const QSize& Size, uint32_t Background, uint32_t Pen,
             const std::function<void(TSvgCanvas& Canvas)>& Draw)
{
    WriteWhole(Path, [&](QSaveFile& File) {
        // A write that fails ends the drawing at once; the temporary file goes.
        TSvgCanvas Svg(Size.width(), Size.height(), Background, Pen, [&](std::string_view Text) {
            // A short write counts as a failure too.
            if (File.write(Text.data(), static_cast<qint64>(Text.size())) != static_cast<qint64>(Text.size()))
                throw Failure(Path, File.errorString());
        });
        Draw(Svg);
        // The canvas still holds buffered text and open tags; they must reach the file before
        // WriteWhole commits it.
        Svg.Finish();
    });
}

}  // namespace toolkit
