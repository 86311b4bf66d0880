// SPDX-License-Identifier: MIT
#include "toolkit/forms/Clipboard.h"

#include "toolkit/pictures/PictureFile.h"
#include "toolkit/pictures/PngEncoder.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <memory>

namespace toolkit {

// Offers one picture in two forms within a single clipboard entry, a QImage and finished PNG
// bytes; a picture without width or height gets no PNG.
void CopyToClipboard(const TPixels& Pixels)
{
    auto Data = std::make_unique<QMimeData>();
    const QImage Shown(reinterpret_cast<const uchar*>(Pixels.Bits), Pixels.Width, Pixels.Height,
                       static_cast<qsizetype>(Pixels.Stride) * 4, QImage::Format_RGB32);
    // Shown only borrows the memory of Pixels, so the entry gets a deep copy that outlives the
    // caller's buffer.
    Data->setImageData(Shown.copy());
    if (Pixels.Width > 0 && Pixels.Height > 0) {
        QByteArray Png;
        WritePng(PictureRows(Pixels), [&](const uint8_t* Bytes, size_t Size) {
            Png.append(reinterpret_cast<const char*>(Bytes), static_cast<qsizetype>(Size));
        });
        Data->setData(QStringLiteral("image/png"), Png);
    }
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(Data.release());
}

}  // namespace toolkit
