// SPDX-License-Identifier: MIT
#include "toolkit/PictureFile.h"

#include "toolkit/SvgCanvas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// An empty Format stands for a path from which no picture format can be told.
struct TFormatCase {
    const char* Name;
    const char* Path;
    std::optional<toolkit::TPictureFormat> Format;
};

class PictureFormat : public testing::TestWithParam<TFormatCase> {};

TEST_P(PictureFormat, FollowsTheExtension)
{
    EXPECT_EQ(toolkit::PictureFormatOf(GetParam().Path), GetParam().Format);
}

// The extension is what follows the last dot of the file's own name, in either case. "curve.png/x"
// has its dot in the folder, "curve.png.txt" ends in another extension, and "png" has no dot at
// all, so none of the three is a PNG.
INSTANTIATE_TEST_SUITE_P(
    Names, PictureFormat,
    testing::Values(TFormatCase{"Png", "/tmp/curve.png", toolkit::TPictureFormat::Png},
                    TFormatCase{"UpperCase", "CURVE.PNG", toolkit::TPictureFormat::Png},
                    TFormatCase{"Svg", "a.b/curve.svg", toolkit::TPictureFormat::Svg},
                    TFormatCase{"MixedCase", "curve.SvG", toolkit::TPictureFormat::Svg},
                    TFormatCase{"Other", "curve.jpg", std::nullopt},
                    TFormatCase{"NoExtension", "png", std::nullopt},
                    TFormatCase{"PngFolder", "curve.png/x", std::nullopt},
                    TFormatCase{"AfterPng", "curve.png.txt", std::nullopt}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The fixture gives each test its own temporary folder, which QTemporaryDir removes again when the
// fixture is destroyed.
class PictureFile : public testing::Test {
protected:
    QString PathOf(const char* Name) const { return Dir.filePath(QString::fromUtf8(Name)); }
    // Hidden entries are listed too, so that a leftover temporary file whose name starts with a
    // dot would also be noticed.
    QStringList Files() const { return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir Dir;
};

TEST_F(PictureFile, APngHoldsThePixels)
{
    QImage Picture(30, 20, QImage::Format_RGB32);
    Picture.fill(0xffefefef);
    Picture.setPixel(3, 4, 0xff000000);
    toolkit::SavePng(Picture, PathOf("p.png"));
    // A loaded PNG may come back in another pixel format, and QImage does not treat images of
    // different formats as equal, so it is converted before the comparison.
    EXPECT_EQ(QImage(PathOf("p.png")).convertToFormat(QImage::Format_RGB32), Picture);
    // The picture must be the sole entry, which shows that saving leaves no temporary file beside
    // it.
    EXPECT_EQ(Files(), QStringList{"p.png"});
}

TEST_F(PictureFile, AnSvgHoldsWhatWasDrawn)
{
    toolkit::SaveSvg(PathOf("c.svg"), {40, 30}, 0xffefefef, 0xff000000, [](toolkit::TSvgCanvas& Svg) {
        Svg.MoveTo(1, 2);
        Svg.LineTo(5, 2);
    });
    QFile File(PathOf("c.svg"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Text = File.readAll();
    EXPECT_TRUE(Text.contains("width=\"40\" height=\"30\""));
    // Coordinates pass through pixel centres, half a pixel further on: (1, 2) becomes 1.5 2.5. The
    // line to (5, 2) stays in its row, so it is written as the short horizontal command H5.5.
    EXPECT_TRUE(Text.contains("d=\"M1.5 2.5H5.5\""));
}

// A failure names the file and gives the system's reason; what stood at the
// path before stays as it was, and no temporary file is left behind.
TEST_F(PictureFile, AFailureNamesTheFileAndLeavesNothingHalfWritten)
{
    // The parent folder does not exist, so the file cannot even be created, and the reason
    // expected is the system's text for a missing path.
    const QString Missing = PathOf("no such folder/p.png");
    try {
        toolkit::SavePng(QImage(2, 2, QImage::Format_RGB32), Missing);
        FAIL() << "saved";
    } catch (const toolkit::EWriteError& E) {
        EXPECT_EQ(QString::fromStdString(E.Message()),
                  "The picture cannot be saved to \"" + Missing + "\": No such file or directory");
    }

    // Here the parent folder is fine, but a folder already stands at the target path, so the
    // picture cannot take its place.
    ASSERT_TRUE(QDir(Dir.path()).mkdir("a folder.svg"));
    try {
        toolkit::SaveSvg(PathOf("a folder.svg"), {4, 4}, 0, 0, [](toolkit::TSvgCanvas&) {});
        FAIL() << "saved over a folder";
    } catch (const toolkit::EWriteError& E) {
        const QString Message = QString::fromStdString(E.Message());
        EXPECT_TRUE(Message.startsWith("The picture cannot be saved to \"" + PathOf("a folder.svg") + "\": "))
            << E.Message();
        // The separator is three characters long, so a size above its position plus 3 means that
        // at least one character of reason follows. The wording itself is left open.
        EXPECT_GT(Message.size(), Message.indexOf("\": ") + 3) << "with a reason";
    }

    QFile Old(PathOf("old.svg"));
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("old");
    Old.close();
    EXPECT_THROW(toolkit::SaveSvg(PathOf("old.svg"), {4, 4}, 0, 0,
                                  [](toolkit::TSvgCanvas& Svg) {
                                      // The drawing is made long on purpose, so that the failure
                                      // comes after much of the path has been produced rather than
                                      // before anything was written.
                                      for (int32_t I = 0; I < 100000; ++I)
                                          Svg.LineTo(I, I % 2);
                                      // The exception comes from the drawing callback and must
                                      // pass through SaveSvg with its own type, not turned into an
                                      // EWriteError.
                                      throw std::runtime_error("stopped halfway");
                                  }),
                 std::runtime_error);
    // The file is opened by its path again, so this reads whatever stands there after the failed
    // save.
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    EXPECT_EQ(Old.readAll(), "old");
    EXPECT_EQ(Files(), (QStringList{"a folder.svg", "old.svg"}));
}

// Where PictureFormatOf answers with an empty value, PictureFormatFor throws, and its message
// names both the file and the endings it accepts.
TEST(PictureFileName, WithoutAFormatIsRefusedByName)
{
    try {
        toolkit::PictureFormatFor("curve.jpg");
        FAIL() << "accepted";
    } catch (const toolkit::EWriteError& E) {
        EXPECT_EQ(E.Message(), "The picture cannot be saved to \"curve.jpg\": its name must end in .png or .svg");
    }
}

}  // namespace
