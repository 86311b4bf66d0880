// SPDX-License-Identifier: MIT
#pragma once

// Pictures written to files, in the formats of one table: the pixels as PNG,
// the drawing as SVG, or its play as an animated GIF. A file is written whole or not at all
// (TReplaceFile); a failure throws EWriteError, whose message names the file
// and gives the reason.

#include "runtime/Durations.h"
#include "runtime/Exception.h"
#include "toolkit/pictures/Canvas.h"
#include "toolkit/pictures/PngEncoder.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace toolkit {

class TIndexedPicture;
class TSvgCanvas;

class EWriteError : public runtime::Exception {
public:
    using Exception::Exception;
};

// A drawing played frame by frame on a picture drawn only to be written.
struct TAnimation {
    // The first frame; each later one is drawn on it.
    std::shared_ptr<TIndexedPicture> Picture;
    // How long each frame shows, the first's first.
    std::vector<runtime::THundredths> Delays;
    // Draws frame Frame (from 1) on the picture over the one before it.
    std::function<void(size_t Frame)> DrawFrame;
    // About how many pixels the frames after the first change in all: with
    // the first frame's, the work of writing the play, for its progress.
    int64_t Reach = 0;
};

// A drawing as a vector canvas takes it: drawn again on a canvas of the
// picture's size, with these colours.
struct TVectorDrawing {
    uint32_t Background = 0;
    uint32_t Pen = 0;
    int32_t PenWidth = 1;
    std::function<void(TSvgCanvas& Canvas)> Draw;
};

// What a picture file is made of: a part for each kind of file, each made
// only when a format asks for it. A format takes its own part and no other;
// a picture that has no part for a format cannot be saved in it.
struct TPictureSource {
    // The picture's size, for the vector drawing and for saying that a
    // picture this large cannot be had.
    QSize Size;
    // The pixels, for a raster picture.
    std::function<TPngPicture()> Pixels;
    std::optional<TVectorDrawing> Vector;
    // The play, for an animated picture.
    std::function<TAnimation()> Play;
    // Told, when given, how much of a long write is done, from 0 to 1.
    std::function<void(double Done)> Progress;
};

struct TPictureFormat {
    const char* Suffix;       // without the dot, in lower case
    const char* Description;  // as the save dialog names it, translated
    void (*Write)(const TPictureSource& Source, const std::filesystem::path& Path);
    // Whether Source has the part this format takes.
    bool (*Has)(const TPictureSource& Source);
    // What a picture of the format can be asked for beside its drawing: a
    // play of a duration, a background left out, a wider pen, a map of data
    // cell by cell.
    bool Animated = false;
    bool Transparent = false;
    bool Pens = false;
    bool Maps = false;

    // "PNG picture (*.png)", translated.
    QString Filter() const;
};

// Every format the program writes, the one a name without an extension gets first.
std::span<const TPictureFormat> PictureFormats();

// The format a file's name asks for by its extension, in any case; none for
// any other.
const TPictureFormat* PictureFormatOf(const std::filesystem::path& Path);

// The format whose suffix is Suffix ("png"), in any case; none for any other.
const TPictureFormat* PictureFormatWithSuffix(const QString& Suffix);

// The same, where a name that asks for none is an EWriteError naming it.
const TPictureFormat& PictureFormatFor(const std::filesystem::path& Path);

// ".png, .svg or .gif": the extensions the table knows, for messages.
QString PictureSuffixes();
// The same of the formats that have Ability (".png or .svg" for
// &TPictureFormat::Transparent).
QString PictureSuffixes(bool TPictureFormat::*Ability);

// Writes Source to Path in the format its name asks for.
void SavePicture(const TPictureSource& Source, const std::filesystem::path& Path);

// A name as a message shows it: on one line.
QString DisplayName(const std::filesystem::path& Path);

// The rows of 32-bit pixels: one byte per pixel and a palette where there
// are at most 256 colours, as in any drawing, else red, green and blue. The
// pixels are read where they are, and must stay as they are until written.
TPngPicture PictureRows(const TPixels& Pixels);

}  // namespace toolkit
