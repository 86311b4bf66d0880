// SPDX-License-Identifier: MIT
#include "toolkit/pictures/PictureFile.h"

#include "toolkit/pictures/GifEncoder.h"
#include "toolkit/pictures/IndexedPicture.h"
#include "toolkit/pictures/Messages.h"
#include "toolkit/pictures/Palette.h"
#include "toolkit/pictures/ReplaceFile.h"
#include "toolkit/pictures/SvgCanvas.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

namespace toolkit {
namespace {

// The messages of this file, for Qt's translation system.
struct TPictureFileText {
    // Gives the struct a static tr() in the context "PictureFile". The table's QT_TRANSLATE_NOOP
    // entries and the lookup in Filter name the same context, so all three must change together.
    Q_DECLARE_TR_FUNCTIONS(PictureFile)
};

// Returns the exception instead of throwing it, so callers write "throw Failure(...)". Both texts
// go into one arg call, which fills the places in a single pass: a file named "a%2.png" keeps its
// "%2".
EWriteError Failure(const std::filesystem::path& Path, const QString& Reason)
{
    return EWriteError(
        TPictureFileText::tr("The picture cannot be saved to \"%1\": %2").arg(DisplayName(Path), Reason).toStdString());
}

// Runs Write on the file that replaces Path; a file error names the file.
void Replace(const std::filesystem::path& Path, const std::function<void(TReplaceFile& File)>& Write)
{
    try {
        TReplaceFile File(Path);
        Write(File);
        // Reached only when Write returns normally. Exceptions other than EFileError pass through
        // here and get their file name in SavePicture.
        File.Commit();
    } catch (const EFileError& E) {
        throw Failure(Path, QString::fromStdString(E.Message()));
    }
}

void WritePngFile(const TPictureSource& Source, const std::filesystem::path& Path)
{
    // The pixels first: a picture that cannot be had leaves no file behind.
    const TPngPicture Picture = Source.Pixels();
    // Checked before Replace, so an empty picture fails without a TReplaceFile being made for
    // Path.
    if (Picture.Width < 1 || Picture.Height < 1)
        throw Failure(Path, TPictureFileText::tr("the drawing area is empty"));
    Replace(Path, [&](TReplaceFile& File) {
        WritePng(Picture, [&](const uint8_t* Data, size_t Size) { File.Write(Data, Size); });
    });
}

void WriteSvgFile(const TPictureSource& Source, const std::filesystem::path& Path)
{
    // Needs a Source that has a Vector; SavePicture makes sure of it through HasVector.
    const TVectorDrawing& Vector = *Source.Vector;
    Replace(Path, [&](TReplaceFile& File) {
        // The text goes out as it is made; a write that fails ends the drawing.
        TSvgCanvas Svg(
            Source.Size.width(), Source.Size.height(), Vector.Background, Vector.Pen,
            [&](std::string_view Text) { File.Write(Text.data(), Text.size()); }, Vector.PenWidth);
        if (Vector.Draw)
            Vector.Draw(Svg);
        Svg.Finish();
    });
}

// Frame by frame as the play draws them: the picture is the only one kept.
void WriteGifFile(const TPictureSource& Source, const std::filesystem::path& Path)
{
    const TAnimation Play = Source.Play();
    // Taken once and handed to the encoder for each frame, so its rows must follow what DrawFrame
    // later draws on the same canvas.
    const TPngPicture Picture = Play.Picture->Rows();
    if (Picture.Width < 1 || Picture.Height < 1)
        throw Failure(Path, TPictureFileText::tr("the drawing area is empty"));
    Replace(Path, [&](TReplaceFile& File) {
        TGifEncoder Gif(Picture.Width, Picture.Height, Picture.Palette,
                        [&](const uint8_t* Data, size_t Size) { File.Write(Data, Size); });
        // Drops the area marked while the first frame was drawn. Otherwise it would be counted in
        // the second frame's changes; the first is written whole anyway.
        Play.Picture->Canvas.TakeDirty();
        // The work is the pixels written: the first frame, the whole picture,
        // is most of it, and the others together about the curve's square.
        // Their sum is known only at the end, so the count stops short of it.
        const double Work = static_cast<double>(int64_t{Picture.Width} * Picture.Height + Play.Reach);
        double Written = 0;
        // Pixels counts within the current frame, and Written holds the frames before it. For 100
        // x 100 pixels and a Reach of 2000, Work is 12000, so 500 pixels into the second frame
        // gives 10500 / 12000, or 0.875. If Reach is too low the quotient can pass 1, hence the
        // cap.
        const auto Encoded = [&](int64_t Pixels) {
            if (Source.Progress)
                Source.Progress(std::min((Written + static_cast<double>(Pixels)) / Work, 0.99));
        };
        if (Source.Progress)
            Source.Progress(0);
        // Delays alone decides how many frames are written; DrawFrame is called for each but the
        // first.
        const size_t Frames = Play.Delays.size();
        for (size_t Frame = 0; Frame < Frames; ++Frame) {
            runtime::TRect Changed{0, 0, Picture.Width, Picture.Height};
            if (Frame > 0) {
                Play.DrawFrame(Frame);
                Changed = Play.Picture->Canvas.TakeDirty();
            }
            Gif.Frame(Picture, Changed, Play.Delays[Frame], Encoded);
            // An area with no width or height, or a negative one, counts as 0 and cannot take
            // Written backwards. The cast comes before the product, which is therefore not
            // computed in 32 bits.
            Written += static_cast<double>(std::max(Changed.Right - Changed.Left, 0))
                       * std::max(Changed.Bottom - Changed.Top, 0);
        }
        Gif.Finish();
        // Comes before Replace commits the file, so a failure can still follow a progress of 1.
        if (Source.Progress)
            Source.Progress(1);
    });
}

// ".png or .svg": the extensions of the formats Which picks, for messages.
QString SuffixesOf(const std::function<bool(const TPictureFormat& Format)>& Which);

// These three only test that the part is there. They never call it, so asking is cheap even where
// making the pixels or the play is not.
bool HasPixels(const TPictureSource& Source) { return static_cast<bool>(Source.Pixels); }
bool HasVector(const TPictureSource& Source) { return Source.Vector.has_value(); }
bool HasPlay(const TPictureSource& Source) { return static_cast<bool>(Source.Play); }

// The order here is the order in messages and the order PictureFormats gives. The trailing flags
// are Animated, Transparent, Pens and Maps; an entry that stops early leaves the rest false, as
// SVG and GIF do with Maps. The array lasts as long as the program, so pointers and spans into it
// stay valid.
constexpr std::array Formats = {
    TPictureFormat{"png", QT_TRANSLATE_NOOP("PictureFile", "PNG picture"), WritePngFile, HasPixels, false, true, true,
                   true},
    TPictureFormat{"svg", QT_TRANSLATE_NOOP("PictureFile", "SVG drawing"), WriteSvgFile, HasVector, false, true, true},
    TPictureFormat{"gif", QT_TRANSLATE_NOOP("PictureFile", "Animated GIF"), WriteGifFile, HasPlay, true, false, false},
};

QString SuffixesOf(const std::function<bool(const TPictureFormat& Format)>& Which)
{
    QStringList Suffixes;
    for (const TPictureFormat& Format : Formats)
        if (Which(Format))
            Suffixes << QLatin1Char('.') + QLatin1String(Format.Suffix);
    // takeLast needs a list that is not empty.
    if (Suffixes.isEmpty())
        return {};
    // With .png, .svg and .gif, Last is ".gif" and the join gives ".png, .svg"; with one suffix,
    // nothing is left to join and Last stands alone.
    const QString Last = Suffixes.takeLast();
    return Suffixes.isEmpty() ? Last : TPictureFileText::tr("%1 or %2").arg(Suffixes.join(QStringLiteral(", ")), Last);
}

}  // namespace

QString TPictureFormat::Filter() const
{
    // The table holds the untranslated text, so it is looked up at each call, in the language then
    // in use.
    return QStringLiteral("%1 (*.%2)")
        .arg(QCoreApplication::translate("PictureFile", Description), QLatin1String(Suffix));
}

std::span<const TPictureFormat> PictureFormats() { return Formats; }

const TPictureFormat* PictureFormatWithSuffix(const QString& Suffix)
{
    for (const TPictureFormat& Format : Formats)
        if (Suffix.compare(QLatin1String(Format.Suffix), Qt::CaseInsensitive) == 0)
            return &Format;
    return nullptr;
}

const TPictureFormat* PictureFormatOf(const std::filesystem::path& Path)
{
    const std::string Extension = Path.extension().string();
    // The extension comes with its dot: "a.PNG" gives ".PNG" and finds the PNG entry. "a" gives
    // nothing and "a." only the dot, both too short. Only the last extension counts, so
    // "a.svg.png" is a PNG.
    return Extension.size() < 2 ? nullptr : PictureFormatWithSuffix(QString::fromStdString(Extension.substr(1)));
}

const TPictureFormat& PictureFormatFor(const std::filesystem::path& Path)
{
    if (const TPictureFormat* Format = PictureFormatOf(Path))
        return *Format;
    throw Failure(Path, TPictureFileText::tr("its name must end in %1").arg(PictureSuffixes()));
}

QString PictureSuffixes()
{
    return SuffixesOf([](const TPictureFormat&) { return true; });
}

QString PictureSuffixes(bool TPictureFormat::*Ability)
{
    // Ability points to one of the bool members, read here from each entry:
    // &TPictureFormat::Animated gives ".gif".
    return SuffixesOf([&](const TPictureFormat& Format) { return Format.*Ability; });
}

void SavePicture(const TPictureSource& Source, const std::filesystem::path& Path)
{
    const TPictureFormat& Format = PictureFormatFor(Path);
    // The writers use their part of Source without testing it, so this check must come before
    // Write. A source with only Pixels, saved as "a.gif", is told that it can be saved only as
    // .png.
    if (!Format.Has(Source))
        throw Failure(
            Path, TPictureFileText::tr("it can be saved only as %1").arg(SuffixesOf([&](const TPictureFormat& Other) {
                return Other.Has(Source);
            })));
    // An EWriteError from a writer matches none of these handlers and passes unchanged, so the
    // file is not named twice.
    try {
        Format.Write(Source, Path);
    } catch (const runtime::EOutOfResources& E) {
        throw Failure(Path, QString::fromStdString(E.Message()));
    } catch (const std::bad_alloc&) {
        // Uses the size from Source, because memory may run out before any picture exists to ask.
        throw Failure(Path, NoMemoryForPicture(Source.Size.width(), Source.Size.height()));
    } catch (const std::system_error& E) {
        // The code's message is the reason alone, while what() may carry more text around it.
        throw Failure(Path, QString::fromLocal8Bit(E.code().message().c_str()));
    }
}

QString DisplayName(const std::filesystem::path& Path) { return OnOneLine(QFile::decodeName(Path.native().c_str())); }

TPngPicture PictureRows(const TPixels& Pixels)
{
    TPngPicture Picture;
    Picture.Width = Pixels.Width;
    Picture.Height = Pixels.Height;
    // Shared with the Row function, which outlives this call. Threads may look up colours in it at
    // once, since IndexOf changes nothing.
    auto Palette = std::make_shared<TPalette>();
    bool Fits = true;
    for (int32_t Y = 0; Y < Pixels.Height && Fits; ++Y) {
        // Stride counts pixels, not bytes, since it is added to a pointer to 32-bit values.
        const uint32_t* Row = Pixels.Bits + Y * Pixels.Stride;
        // Alpha is forced to opaque, so 0x00102030 and 0xff102030 share an entry. The 257th
        // distinct colour makes Add return false, which ends both loops.
        for (int32_t X = 0; X < Pixels.Width && Fits; ++X)
            Fits = Palette->Add(Row[X] | 0xff000000u);
    }
    if (Fits) {
        Picture.Palette = Palette->Colours();
        Picture.Row = [Pixels, Palette](int32_t Y, uint8_t* Scratch) -> const uint8_t* {
            const uint32_t* Row = Pixels.Bits + Y * Pixels.Stride;
            // The first pixel is read ahead of the loop, so a row without pixels has to leave
            // here.
            if (Pixels.Width < 1)
                return Scratch;
            uint32_t Last = Row[0] | 0xff000000u;
            uint8_t Index = Palette->IndexOf(Last);
            for (int32_t X = 0; X < Pixels.Width; ++X) {
                // The palette is searched only where the colour changes: a row A A A B A takes
                // three searches, not five. The same alpha must be set as when the colours were
                // added, because IndexOf needs a colour that is in the palette.
                if ((Row[X] | 0xff000000u) != Last) {
                    Last = Row[X] | 0xff000000u;
                    Index = Palette->IndexOf(Last);
                }
                Scratch[X] = Index;
            }
            return Scratch;
        };
    } else {
        // Palette stays empty, which tells WritePng to expect three bytes a pixel and to give
        // Scratch Width * 3 bytes. A pixel 0xff112233 goes out as 11 22 33.
        Picture.Row = [Pixels](int32_t Y, uint8_t* Scratch) -> const uint8_t* {
            const uint32_t* Row = Pixels.Bits + Y * Pixels.Stride;
            uint8_t* Out = Scratch;
            for (int32_t X = 0; X < Pixels.Width; ++X) {
                *Out++ = static_cast<uint8_t>(Row[X] >> 16);
                *Out++ = static_cast<uint8_t>(Row[X] >> 8);
                *Out++ = static_cast<uint8_t>(Row[X]);
            }
            return Scratch;
        };
    }
    return Picture;
}

}  // namespace toolkit
