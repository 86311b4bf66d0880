// SPDX-License-Identifier: MIT
#include "toolkit/pictures/PictureFile.h"

#include "tests/support/SmallFileSystem.h"
#include "toolkit/pictures/IndexedPicture.h"
#include "toolkit/pictures/SvgCanvas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <utility>
#include <vector>

namespace {

using Path = std::filesystem::path;

// Checks saving a picture to a file, from the choice of format by the name's extension to what is
// left on disk when a save fails. A test fills a TPictureSource with the parts a format needs,
// pixels for PNG, a size and a drawing for SVG, an animation for GIF, and hands it to SavePicture
// with a path. The PictureFile fixture works in a temporary folder of its own and compares
// refusals with the full message, while FullDisk repeats the failure on a small mounted file
// system that is really full.
struct TFormatCase {
    const char* Name;
    const char* Path;
    const char* Suffix;  // of the format it asks for, or none
};

class PictureFormat : public testing::TestWithParam<TFormatCase> {};

TEST_P(PictureFormat, FollowsTheExtension)
{
    const toolkit::TPictureFormat* Format = toolkit::PictureFormatOf(GetParam().Path);
    // EXPECT_STREQ takes two null pointers as equal and a null as different from any text, so
    // nullptr can stand for no format.
    EXPECT_STREQ(Format ? Format->Suffix : nullptr, GetParam().Suffix);
}

// Only the end of the last path component counts, whatever its case: the dot in the folder a.b is
// ignored, curve.png/x has no extension at all, and a bare png is a name without one.
INSTANTIATE_TEST_SUITE_P(
    Names, PictureFormat,
    testing::Values(TFormatCase{"Png", "/tmp/curve.png", "png"}, TFormatCase{"UpperCase", "CURVE.PNG", "png"},
                    TFormatCase{"Svg", "a.b/curve.svg", "svg"}, TFormatCase{"MixedCase", "curve.SvG", "svg"},
                    TFormatCase{"Other", "curve.jpg", nullptr}, TFormatCase{"NoExtension", "png", nullptr},
                    TFormatCase{"PngFolder", "curve.png/x", nullptr},
                    TFormatCase{"AfterPng", "curve.png.txt", nullptr}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(PictureFormats, NameThemselvesForTheDialogAndForMessages)
{
    // The order is part of what is tested: the filters are compared by index, and the suffixes are
    // listed in the same order in the message below.
    ASSERT_EQ(toolkit::PictureFormats().size(), 3U);
    EXPECT_EQ(toolkit::PictureFormats()[0].Filter(), "PNG picture (*.png)");
    EXPECT_EQ(toolkit::PictureFormats()[1].Filter(), "SVG drawing (*.svg)");
    EXPECT_EQ(toolkit::PictureFormats()[2].Filter(), "Animated GIF (*.gif)");
    EXPECT_EQ(toolkit::PictureSuffixes(), ".png, .svg or .gif");
    try {
        // PictureFormatOf answers an unknown extension with null; this one throws, with a message
        // ready to show.
        toolkit::PictureFormatFor("curve.jpg");
        FAIL() << "accepted";
    } catch (const toolkit::EWriteError& E) {
        EXPECT_EQ(E.Message(), "The picture cannot be saved to \"curve.jpg\": its name must end in .png, .svg or .gif");
    }
}

// The result points into Image's own pixels, so Image must outlive it and stay unchanged in place.
// The last value is the row length in pixels, not bytes, which holds only for formats of four
// bytes a pixel: 40 pixels make 160 bytes, and 160 / 4 = 40.
toolkit::TPixels SurfaceOf(const QImage& Image)
{
    return {reinterpret_cast<const uint32_t*>(Image.constBits()), Image.width(), Image.height(),
            Image.bytesPerLine() / 4};
}

class PictureFile : public testing::Test {
protected:
    Path PathOf(const char* Name) const { return Dir.filePath(QString::fromUtf8(Name)).toStdString(); }
    QStringList Files() const
    {
        // Hidden and system entries are included, so a temporary file with a leading dot, a pipe
        // or a socket would show up too.
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // A picture of Colours colours.
    static QImage Picture(int Colours)
    {
        QImage Image(40, 30, QImage::Format_RGB32);
        Image.fill(0xffefefef);
        // The background is one colour, so one pixel fewer than Colours is set, each to a colour
        // of its own. For 257 that is 256 pixels, which reach row 255 / 40 = 6 of the 30.
        for (int I = 0; I < Colours - 1; ++I)
            Image.setPixel(I % 40, I / 40, 0xff000000u + static_cast<uint32_t>(I) * 0x010203u);
        return Image;
    }

    // Saves Image, as the window saves its pixels, to Where.
    static void SavePixels(QImage& Image, const Path& Where)
    {
        toolkit::TPictureSource Source;
        // Pixels is a function, called when the rows are wanted. It may hold Image by reference
        // because SavePicture runs before this method returns.
        Source.Pixels = [&] { return toolkit::PictureRows(SurfaceOf(Image)); };
        toolkit::SavePicture(Source, Where);
    }

    // Saves a source that has a size and a drawing but no pixels, so Where must end in .svg.
    static void SaveSvg(const Path& Where, const std::function<void(toolkit::TSvgCanvas&)>& Draw)
    {
        toolkit::TPictureSource Source;
        Source.Size = {40, 30};
        Source.Vector = {0xffefefef, 0xff000000, 1, Draw};
        toolkit::SavePicture(Source, Where);
    }

    // The message of what Save throws.
    static std::string Refusal(const std::function<void()>& Save)
    {
        // Only EWriteError is turned into text; any other exception goes on to the test. A save
        // that succeeds gives "saved", which matches no expected refusal and so fails the
        // comparison.
        try {
            Save();
        } catch (const toolkit::EWriteError& E) {
            return E.Message();
        }
        return "saved";
    }

    // The path appears as it was given to the save, also where it is a link.
    std::string Refused(const char* Name, const char* Reason) const
    {
        return "The picture cannot be saved to \"" + PathOf(Name).string() + "\": " + Reason;
    }

    // A file that cannot be opened gives "(none)", so it is not mistaken for an empty one.
    static QByteArray Contents(const Path& Where)
    {
        QFile File(QString::fromStdString(Where.string()));
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("(none)");
    }

    // The bytes reach the disk when File closes at the end of the method. A failed ASSERT leaves
    // only this method, not the test that called it.
    void Make(const char* Name, const QByteArray& Bytes) const
    {
        QFile File(QString::fromStdString(PathOf(Name).string()));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
    }

    QTemporaryDir Dir;
};

// A GIF's progress counts the pixels written, not the frames: the first
// frame, the whole picture, moves it as it is written, up to its share of
// the work, and only the end says it is done.
TEST_F(PictureFile, AGifsProgressCountsThePixelsWritten)
{
    constexpr int32_t Width = 600, Height = 1000;
    constexpr int64_t Reach = int64_t{3} * 100 * 100;  // three frames of 100 x 100
    toolkit::TPictureSource Source;
    std::vector<std::pair<size_t, double>> Told;  // frames drawn, progress
    size_t Drawn = 0;
    Source.Play = [&] {
        toolkit::TAnimation Play;
        Play.Picture = std::make_shared<toolkit::TIndexedPicture>(Width, Height, 0xffffffffu, 0xff000000u);
        const runtime::THundredths Tick{4};
        // Four delays make four frames: the whole picture, then three squares of 100 x 100, which
        // are the pixels Reach counts.
        Play.Delays = {Tick, Tick, Tick, std::chrono::seconds{2}};
        Play.Reach = Reach;
        // The function keeps its own share of the picture, since Play is gone once the animation
        // has been returned. Drawn is held by reference, so that Progress sees which frame was
        // drawn last.
        Play.DrawFrame = [&, Picture = Play.Picture](size_t Frame) {
            Drawn = Frame;
            const auto At = static_cast<int32_t>(Frame) * 100;
            Picture->Canvas.FillRect({At, At, At + 100, At + 100});
        };
        return Play;
    };
    Source.Progress = [&](double Done) { Told.emplace_back(Drawn, Done); };
    toolkit::SavePicture(Source, PathOf("p.gif"));

    ASSERT_FALSE(Told.empty());
    // 600 x 1000 pixels of 600,000 + 30,000 in all, so about 0.952.
    const double FirstShare = double{Width} * Height / (double{Width} * Height + static_cast<double>(Reach));
    size_t DuringTheFirst = 0;
    // Progress may stand still but not go back, may not pass the first frame's share while that
    // frame is the last one drawn, and may reach 1 only in the last report.
    for (size_t K = 0; K < Told.size(); ++K) {
        if (K > 0) {
            EXPECT_GE(Told[K].second, Told[K - 1].second) << K;
        }
        if (Told[K].first == 0) {
            ++DuringTheFirst;
            EXPECT_LE(Told[K].second, FirstShare + 1e-9);
        }
        if (K + 1 < Told.size()) {
            EXPECT_LT(Told[K].second, 1) << K;
        }
    }
    EXPECT_GE(DuringTheFirst, 3u) << "the first frame moves the count as it is written";
    // Searching from the back finds the last report made before the second frame was drawn; by
    // then the first frame must have its full share.
    auto LastOfTheFirst = std::find_if(Told.rbegin(), Told.rend(), [](const auto& T) { return T.first == 0; });
    ASSERT_NE(LastOfTheFirst, Told.rend());
    EXPECT_DOUBLE_EQ(LastOfTheFirst->second, FirstShare);
    EXPECT_EQ(Told.back().second, 1);
}

// A palette where the picture has at most 256 colours, else red, green and
// blue: the same pixels either way.
TEST_F(PictureFile, APngHoldsThePixels)
{
    // 256 is the most a palette of byte indexes can hold and 257 the first count past it.
    for (const int Colours : {2, 256, 257}) {
        QImage Image = Picture(Colours);
        SavePixels(Image, PathOf("p.png"));
        const QImage Read(QString::fromStdString(PathOf("p.png").string()));
        EXPECT_EQ(Read.format() == QImage::Format_Indexed8, Colours <= 256) << Colours;
        EXPECT_EQ(Read.convertToFormat(QImage::Format_RGB32), Image) << Colours;
    }
    // All three saves went to the same name, so anything left over from replacing the file would
    // be a second entry.
    EXPECT_EQ(Files(), QStringList{"p.png"});
}

TEST_F(PictureFile, AnSvgHoldsWhatWasDrawn)
{
    SaveSvg(PathOf("c.svg"), [](toolkit::TSvgCanvas& Svg) {
        Svg.MoveTo(1, 2);
        Svg.LineTo(5, 2);
    });
    const QByteArray Text = Contents(PathOf("c.svg"));
    EXPECT_TRUE(Text.contains("width=\"40\" height=\"30\""));
    // The line covers pixels 1 to 4 of row 2. The path runs through pixel centres, from 1.5 to 4.5
    // at height 2.5, and so stops short of 5.
    EXPECT_TRUE(Text.contains("d=\"M1.5 2.5H4.5\"")) << "the end point is not painted";
}

// A failure names the file and gives the reason; what stood at the path
// before stays as it was, and no temporary file is left behind.
TEST_F(PictureFile, AFailureNamesTheFileAndLeavesNothingHalfWritten)
{
    QImage Image = Picture(2);
    EXPECT_EQ(Refusal([&] { SavePixels(Image, PathOf("no such folder/p.png")); }),
              Refused("no such folder/p.png", "No such file or directory"));

    Make("old.svg", "old");
    EXPECT_THROW(SaveSvg(PathOf("old.svg"),
                         [](toolkit::TSvgCanvas& Svg) {
                             // The drawing fails only after 100,000 lines, so a writer that sends
                             // output straight to the file would already have spoiled the old one.
                             for (int32_t I = 0; I < 100000; ++I)
                                 Svg.LineTo(I % 40, I % 2);
                             throw std::runtime_error("stopped halfway");
                         }),
                 std::runtime_error);
    EXPECT_EQ(Contents(PathOf("old.svg")), "old");
    EXPECT_EQ(Files(), QStringList{"old.svg"});
}

// A picture is saved only in the formats it has a part for: pixels alone
// make no SVG and no GIF, and nothing is written for them.
TEST_F(PictureFile, APictureWithoutAFormatsPartIsRefusedByItsFormats)
{
    QImage Image = Picture(2);
    for (const char* Name : {"p.svg", "p.gif"}) {
        // The reason lists the formats the source does have parts for, here PNG alone.
        EXPECT_EQ(Refusal([&] { SavePixels(Image, PathOf(Name)); }), Refused(Name, "it can be saved only as .png"));
    }
    EXPECT_EQ(Files(), QStringList{});
}

// Only regular files are written: anything else under the name, or at the
// end of a link, is refused and left as it was.
TEST_F(PictureFile, OnlyARegularFileIsReplaced)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder.png"));
    // Opening a pipe for writing waits until someone reads from it, so the kind of file has to be
    // found out before such an open, or the test would hang.
    ASSERT_EQ(mkfifo(PathOf("pipe.svg").c_str(), 0644), 0);
    const int Socket = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    // Address starts out as zeros and one byte less than sun_path holds is copied at most, so the
    // path always ends in a zero. The bind below creates the socket's entry in the folder.
    std::strncpy(Address.sun_path, PathOf("socket.png").c_str(), sizeof Address.sun_path - 1);
    ASSERT_EQ(bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
    // The target is relative and is looked up from the link's own folder.
    std::filesystem::create_symlink("pipe.svg", PathOf("link to pipe.svg"));
    // A device node of its own, where root may make one: a broken writer
    // replaces this one, not the system's.
    const bool Device = mknod(PathOf("device.png").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (Device)
        std::filesystem::create_symlink(PathOf("device.png"), PathOf("link to device.png"));

    const struct {
        const char* Name;
        const char* Reason;
    } Cases[] = {
        {"folder.png", "it is a folder"},
        {"pipe.svg", "it is a pipe, not a regular file"},
        {"link to pipe.svg", "it is a pipe, not a regular file"},
        {"socket.png", "it is a socket, not a regular file"},
        {"device.png", "it is a device, not a regular file"},
        {"link to device.png", "it is a device, not a regular file"},
    };
    QImage Image = Picture(2);
    for (const auto& Case : Cases) {
        // Without root there is no node, and this ending matches both the device and the link to
        // it.
        if (!Device && std::string_view(Case.Name).ends_with("device.png"))
            continue;
        const Path Where = PathOf(Case.Name);
        // symlink_status looks at the link itself, so a link replaced by a regular file would be
        // noticed as well.
        const auto Before = std::filesystem::symlink_status(Where).type();
        // Each name gets a source with the part its format needs, so the refusal can come only
        // from the kind of file and not from a missing part.
        const std::string Message = std::string_view(Case.Name).ends_with(".png")
                                        ? Refusal([&] { SavePixels(Image, Where); })
                                        : Refusal([&] { SaveSvg(Where, [](toolkit::TSvgCanvas&) {}); });
        EXPECT_EQ(Message, Refused(Case.Name, Case.Reason));
        EXPECT_EQ(std::filesystem::symlink_status(Where).type(), Before) << Case.Name;
    }
    close(Socket);
    EXPECT_EQ(std::filesystem::status(PathOf("pipe.svg")).type(), std::filesystem::file_type::fifo);
    if (!Device)
        std::printf("[ NOTICE ] device nodes are made only by root; left out\n");
}

TEST_F(PictureFile, ALinkToARegularFileStaysALinkAndItsTargetIsReplaced)
{
    Make("target.svg", "old");
    std::filesystem::create_symlink("target.svg", PathOf("link.svg"));
    SaveSvg(PathOf("link.svg"), [](toolkit::TSvgCanvas&) {});
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.svg")));
    // The new drawing must have gone through the link: the target now starts as XML and no longer
    // holds "old".
    EXPECT_TRUE(Contents(PathOf("target.svg")).startsWith("<?xml"));
    EXPECT_EQ(Files(), (QStringList{"link.svg", "target.svg"}));
}

TEST_F(PictureFile, ReplacingKeepsTheOldFilesPermissions)
{
    Make("shared.svg", "old");
    // 0640 differs from the 0644 a new file gets under the common umask of 022, so permissions
    // that were not carried over would show.
    std::filesystem::permissions(PathOf("shared.svg"), std::filesystem::perms(0640));
    SaveSvg(PathOf("shared.svg"), [](toolkit::TSvgCanvas&) {});
    EXPECT_EQ(std::filesystem::status(PathOf("shared.svg")).permissions(), std::filesystem::perms(0640));
}

// Any name the folder takes can be written and replaced; one it refuses gets
// the system's reason.
TEST_F(PictureFile, NamesUpToTheFileSystemsLimit)
{
    QImage Image = Picture(2);
    // 251 + 4 = 255 bytes, the longest name common Linux file systems take. A temporary name made
    // by adding to this one would not fit, so the save must manage without.
    const std::string Longest = std::string(251, 'n') + ".png";
    const Path Where = PathOf(Longest.c_str());
    Make(Longest.c_str(), "old");
    SavePixels(Image, Where);
    EXPECT_EQ(QImage(QString::fromStdString(Where.string())).convertToFormat(QImage::Format_RGB32), Image);
    EXPECT_EQ(Files(), QStringList{QString::fromStdString(Longest)});

    // One byte more, 256, is refused by the system itself.
    const std::string TooLong = "n" + Longest;
    EXPECT_EQ(Refusal([&] { SavePixels(Image, PathOf(TooLong.c_str())); }),
              Refused(TooLong.c_str(), "File name too long"));
}

// On a real file system that fills up, at the first byte or on the way, the
// old file stays byte for byte and nothing else is left.
TEST(FullDisk, AFailedWriteSaysWhyAndLeavesTheOldFile)
{
    for (const char* Name : {"old.png", "old.svg"})
        for (const off_t Free : {off_t{0}, off_t{8192}}) {
            // A new file system for each of the four cases, so none starts with what another left
            // behind.
            const TSmallFileSystem Disk;
            if (!Disk.Mounted())
                GTEST_SKIP() << "only root can mount a small file system to fill";
            QFile Old(Disk.FilePath(Name));
            ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
            // The old file must be complete before Fill takes the space, or there would be no room
            // for it.
            Old.write(QByteArray(3000, 'o'));
            Old.close();
            Disk.Fill(Free);

            // Noise, which does not compress to what is left.
            QImage Image(600, 400, QImage::Format_RGB32);
            // Each pixel takes one of two colours by a single scrambled bit. Even at one bit a
            // pixel, 240,000 pixels need 30,000 bytes, well over the 8,192 left in the roomier
            // case.
            for (uint32_t Y = 0; Y < 400; ++Y)
                for (uint32_t X = 0; X < 600; ++X)
                    Image.setPixel(static_cast<int>(X), static_cast<int>(Y),
                                   ((X * 73856093U ^ Y * 19349663U) * 2654435761U) >> 17 & 1 ? 0xffefefef : 0xff000000);
            // One source with both parts serves both names; the extension decides which part is
            // used.
            toolkit::TPictureSource Source;
            Source.Pixels = [&] { return toolkit::PictureRows(SurfaceOf(Image)); };
            Source.Size = {600, 400};
            Source.Vector = {0xffefefef, 0xff000000, 1, [](toolkit::TSvgCanvas& Svg) {
                                 for (int32_t I = 0; I < 100000; ++I)
                                     Svg.LineTo(I % 600, I % 400);
                             }};
            const std::filesystem::path Where = Disk.FilePath(Name).toStdString();
            try {
                toolkit::SavePicture(Source, Where);
                // Notes the failure without leaving the test, so the old file is still checked
                // below.
                ADD_FAILURE() << Name << " saved with " << Free << " bytes free";
            } catch (const toolkit::EWriteError& E) {
                EXPECT_EQ(E.Message(),
                          "The picture cannot be saved to \"" + Where.string() + "\": No space left on device")
                    << Free;
            }
            // Old was closed, so this opens whatever now stands at the path; a replaced or
            // shortened file would be seen.
            ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
            EXPECT_EQ(Old.readAll(), QByteArray(3000, 'o')) << Name << " with " << Free << " bytes free";
            // Beside the file that takes up the space, only the old one may be there, so a
            // temporary file left by the failed save would show.
            EXPECT_EQ(QDir(Disk.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      (QStringList{"filler", Name}));
        }
}

}  // namespace
