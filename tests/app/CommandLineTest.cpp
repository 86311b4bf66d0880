// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"
#include "curve/Cells.h"
#include "curve/Pace.h"
#include "runtime/Identity.h"

#include "tests/support/SmallFileSystem.h"
#include "tests/support/SvgPath.h"
#include "tests/ui/HilbertFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

#include <gif_lib.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using namespace runtime::literals;

// The program itself, with no display to be had.
struct TRun {
    int ExitCode = -1;
    QString Out, Err;
};

// Runs Script in bash, where "$HILBERT" is the program, with no display and
// the platform Platform; Unset names variables taken out of its environment,
// Set adds some.
TRun RunScript(const QString& Script, const QString& Platform = QStringLiteral("xcb"), const QStringList& Unset = {},
               const QStringList& Set = {})
{
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const QString& Name : QStringList{"DISPLAY", "WAYLAND_DISPLAY"} + Unset)
        Environment.remove(Name);
    Environment.insert("QT_QPA_PLATFORM", Platform);
    Environment.insert("HILBERT", QStringLiteral(HILBERT_EXECUTABLE));
    for (const QString& Variable : Set)
        Environment.insert(Variable.section('=', 0, 0), Variable.section('=', 1));
    Program.setProcessEnvironment(Environment);
    Program.start("bash", {"-c", Script});
    if (!Program.waitForFinished(300000))
        return {};
    return {Program.exitCode(), QString::fromLocal8Bit(Program.readAllStandardOutput()),
            QString::fromLocal8Bit(Program.readAllStandardError())};
}

QString Quote(const QString& Text) { return "'" + QString(Text).replace("'", "'\\''") + "'"; }

TRun RunHilbert(const QStringList& Arguments, const QString& Platform = QStringLiteral("xcb"))
{
    QString Script = QStringLiteral("exec \"$HILBERT\"");
    for (const QString& Argument : Arguments)
        Script += ' ' + Quote(Argument);
    return RunScript(Script, Platform);
}

class DrawingWithoutAWindow : public HilbertWindow {
protected:
    QString PathOf(const char* Name) const { return Dir.filePath(QString::fromUtf8(Name)); }
    std::string Read(const char* Name) const
    {
        QFile File(PathOf(Name));
        return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string();
    }
    QTemporaryDir Dir;
};

struct TPictureCase {
    const char* Name;
    QStringList Arguments;
    int Width, Height;
    const char* Text;
    bool Gradient = false;
    std::optional<toolkit::TColourScheme> Scheme;
};

class PictureWithoutAWindow : public DrawingWithoutAWindow, public testing::WithParamInterface<TPictureCase> {};

TEST_P(PictureWithoutAWindow, IsExactlyWhatAClickShowsInAFreshWindow)
{
    const TPictureCase& Case = GetParam();
    const TRun Drawn = RunHilbert(QStringList{"--output", PathOf("p.png")} + Case.Arguments);
    ASSERT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
    // A window on a desktop of that scheme.
    struct TRestore {
        QPalette Palette = QApplication::palette();
        ~TRestore() { SetPalette(Palette); }
    } Restore;
    if (Case.Scheme)
        SetPalette(toolkit::SchemePalette(*Case.Scheme));

    // The fresh window with that client area: a window too narrow for the
    // controls shows a scroll bar below it.
    const int Bar = Form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Form.get());
    Form->resize(Case.Width, Case.Height + (Case.Width < 209 ? Bar : 0));
    ASSERT_EQ(QSize(Form->ClientWidth(), Form->ClientHeight()), QSize(Case.Width, Case.Height));
    const QImage Fresh = Form->ClientPicture();
    Form->ERend->setText(Case.Text);
    Form->ColourAlong->setChecked(Case.Gradient);
    Click();
    QImageReader Reader(PathOf("p.png"));
    QImageReader::setAllocationLimit(0);
    EXPECT_EQ(Reader.read().convertToFormat(QImage::Format_RGB32), Form->ClientPicture());
    EXPECT_EQ(Form->ClientPicture(),
              Case.Gradient ? ExpectedColouredClick(Fresh, Background(), Case.Text, curve::ColourMap(Background()))
                            : ExpectedAfterClick(Fresh, Background(), Case.Text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureWithoutAWindow,
    testing::Values(
        TPictureCase{"AsTheWindowOpens", {}, 696, 480, "5", false, {}},
        TPictureCase{"NarrowerThanTheControls", {"--order", "3", "--size", "150x100"}, 150, 100, "3", false, {}},
        TPictureCase{"EightK", {"--order", "11", "--size", "7680x4320"}, 7680, 4320, "11", false, {}},
        TPictureCase{"Coloured", {"--order", "6", "--gradient"}, 696, 480, "6", true, {}},
        TPictureCase{
            "ColouredEightK", {"--order", "11", "--size", "7680x4320", "--gradient"}, 7680, 4320, "11", true, {}},
        TPictureCase{"ForADarkPage",
                     {"--order", "6", "--gradient", "--scheme", "dark"},
                     696,
                     480,
                     "6",
                     true,
                     toolkit::TColourScheme::Dark},
        TPictureCase{
            "ForALightPage", {"--order", "4", "--scheme=light"}, 696, 480, "4", false, toolkit::TColourScheme::Light}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Exactly the lines that show, cut at the picture's edge: no clip path and
// no point outside the picture, which plotters and editors would draw.
TEST_F(DrawingWithoutAWindow, AnSvgGoesThroughExactlyTheCurvesPointsThatShow)
{
    for (const auto& [Width, Height, Order, Gradient] :
         {std::tuple{400, 300, "4", false}, std::tuple{688, 300, "5", false}, std::tuple{688, 300, "5", true}}) {
        const QString Size = QStringLiteral("%1x%2").arg(Width).arg(Height);
        QStringList Arguments{"-platform", "offscreen", "--output", PathOf("c.svg"), "--order", Order, "--size", Size};
        if (Gradient)
            Arguments << "--gradient";
        const TRun Drawn = RunHilbert(Arguments);
        ASSERT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
        TRecordingCanvas Recorded;
        curve::THilbertCurve<TRecordingCanvas>(Recorded).RajzolClick(Width, Height, Order);
        const std::string Svg = Read("c.svg");
        EXPECT_EQ(SvgSegments(Svg), ShownSegments(Recorded, Width, Height)) << Size.toStdString();
        EXPECT_EQ(Svg.find("clip"), std::string::npos);
        for (const std::vector<TPoint>& Path : SvgPaths(Svg))
            for (const TPoint& Point : Path)
                ASSERT_TRUE(Point.X >= 0 && Point.X < Width && Point.Y >= 0 && Point.Y < Height)
                    << Point.X << ',' << Point.Y;
    }
}

// The largest drawings split their curve over paths that xmllint and
// rsvg-convert take, and leave out what lies beside the picture.
TEST_F(DrawingWithoutAWindow, LargeSvgsOpenEverywhereAndHoldWhatShows)
{
    const QString Svg = Quote(PathOf("8k.svg"));
    const TRun Large
        = RunScript("\"$HILBERT\" --output " + Svg + " --order 11 --size 7680x4320 && xmllint --noout " + Svg
                    + " && rsvg-convert --width 768 --height 432 -o " + Quote(PathOf("8k.png")) + ' ' + Svg);
    EXPECT_EQ(Large.ExitCode, 0) << Large.Err.toStdString();
    EXPECT_EQ(QImage(PathOf("8k.png")).size(), QSize(768, 432));

    const QString WideSvg = Quote(PathOf("wide.svg"));
    const TRun Wide
        = RunScript("\"$HILBERT\" --output " + WideSvg + " --order 13 --size 16400x300 && xmllint --noout " + WideSvg);
    EXPECT_EQ(Wide.ExitCode, 0) << Wide.Err.toStdString();
    const qint64 Bytes = QFileInfo(PathOf("wide.svg")).size();
    EXPECT_GT(Bytes, 1000000);
    EXPECT_LT(Bytes, 100000000) << "the curve beside the picture is left out";
}

// A refused order, or a file that cannot be written, says why on one line
// that names the program, and writes nothing.
TEST_F(DrawingWithoutAWindow, AFailureIsOneLineNamingTheProgramAndNoFile)
{
    for (const auto& [Order, Message] :
         {std::pair{"abc", "hilbert: 'abc' is not a valid integer value.\n"},
          std::pair{"9", "hilbert: The order 9 is too large for this window; the largest is 8.\n"}}) {
        const TRun Drawn = RunHilbert({"--output", PathOf("x.png"), "--order", Order});
        EXPECT_EQ(Drawn.ExitCode, 1);
        EXPECT_EQ(Drawn.Err, Message);
        EXPECT_FALSE(QFile::exists(PathOf("x.png")));
    }
    const TRun Missing = RunHilbert({"--output", PathOf("no such folder/x.svg")});
    EXPECT_EQ(Missing.ExitCode, 1);
    EXPECT_EQ(Missing.Err, "hilbert: The picture cannot be saved to \"" + PathOf("no such folder/x.svg")
                               + "\": No such file or directory.\n");
}

// Where nothing is wrong, nothing is said: also where no runtime folder is
// set (cron, containers, ssh), under Qt's strictest setting.
TEST_F(DrawingWithoutAWindow, ASuccessfulRunIsQuiet)
{
    const TRun Drawn = RunScript("exec \"$HILBERT\" --output " + Quote(PathOf("q.png")), "xcb", {"XDG_RUNTIME_DIR"},
                                 {"QT_FATAL_WARNINGS=1"});
    EXPECT_EQ(Drawn.ExitCode, 0);
    EXPECT_EQ(Drawn.Out + Drawn.Err, "");
    EXPECT_TRUE(QFile::exists(PathOf("q.png")));
}

// Nor where not even a private runtime folder can be made.
TEST_F(DrawingWithoutAWindow, ARunWithoutATemporaryFolderIsQuiet)
{
    const TRun Drawn = RunScript("exec \"$HILBERT\" --output " + Quote(PathOf("q.png")), "xcb", {"XDG_RUNTIME_DIR"},
                                 {"TMPDIR=" + PathOf("no such folder")});
    EXPECT_EQ(Drawn.ExitCode, 0);
    EXPECT_EQ(Drawn.Out + Drawn.Err, "");
}

TEST_F(DrawingWithoutAWindow, TheNameIsTakenByteForByte)
{
    const TRun Drawn = RunScript("exec \"$HILBERT\" --output " + Quote(Dir.path()) + "/\"$(printf 'bad\\377.png')\"");
    EXPECT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
    // Qt cannot name such a file, so it is looked for, and removed, here.
    const std::filesystem::path Folder = Dir.path().toStdString();
    std::vector<std::filesystem::path> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
        Files.push_back(Entry.path());
    EXPECT_EQ(Files, std::vector<std::filesystem::path>{Folder / "bad\xff.png"});
    for (const auto& File : Files)
        std::filesystem::remove(File);
}

TEST_F(DrawingWithoutAWindow, AFullDiskSaysSoAndTheOldFileStays)
{
    const TSmallFileSystem Disk("64k");
    if (!Disk.Mounted())
        GTEST_SKIP() << "only root can mount a small file system to fill";
    for (const char* Name : {"old.png", "old.svg", "old.gif"}) {
        QFile Old(Disk.FilePath(Name));
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("old");
    }
    Disk.Fill();
    for (const char* Name : {"old.png", "old.svg", "old.gif"}) {
        const TRun Drawn = RunHilbert({"--output", Disk.FilePath(Name), "--order", "8", "--size", "688x446"});
        EXPECT_EQ(Drawn.ExitCode, 1);
        EXPECT_EQ(Drawn.Err, "hilbert: The picture cannot be saved to \"" + Disk.FilePath(Name)
                                 + "\": No space left on device.\n");
        QFile Old(Disk.FilePath(Name));
        ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
        EXPECT_EQ(Old.readAll(), "old");
    }
    EXPECT_EQ(QDir(Disk.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"filler", "old.gif", "old.png", "old.svg"}));
}

#if !defined(__SANITIZE_ADDRESS__)
// A picture larger than the memory to be had is refused at once, by name.
TEST_F(DrawingWithoutAWindow, APictureTooLargeForTheMemoryIsRefused)
{
    const TRun Drawn = RunScript("ulimit -v 1000000 && exec \"$HILBERT\" --output " + Quote(PathOf("big.png"))
                                 + " --size 32767x32767");
    EXPECT_EQ(Drawn.ExitCode, 1);
    EXPECT_EQ(Drawn.Err, "hilbert: The picture cannot be saved to \"" + PathOf("big.png")
                             + "\": There is not enough memory for a 32767 x 32767 picture.\n");
    EXPECT_FALSE(QFile::exists(PathOf("big.png")));
}

// However little memory there is, the program says so on one line and ends
// with 1, or draws; it never aborts or crashes. (The dynamic loader, which
// runs before the program, may fail first under the tightest limits.) Just
// above those, where the libraries start, every 100 KB is tried.
TEST_F(DrawingWithoutAWindow, TooLittleMemoryToStartIsOneLine)
{
    const QString Err = Quote(PathOf("err"));
    const TRun Drawn
        = RunScript("fine=; limit=20000; while [ $limit -le 130000 ]; do"
                    "  (ulimit -v $limit; exec \"$HILBERT\" --output "
                    + Quote(PathOf("m.png")) + " 2>" + Err
                    + "); code=$?;"
                      "  if grep -q 'error while loading shared libraries' "
                    + Err
                    + "; then limit=$((limit + 1000)); continue; fi;"
                      "  if [ -z \"$fine\" ]; then fine=$((limit + 20000)); limit=$((limit - 900)); continue; fi;"
                      "  lines=$(wc -l <"
                    + Err
                    + ");"
                      "  if { [ $code = 0 ] && [ $lines = 0 ]; } || "
                      "     { [ $code = 1 ] && [ $lines = 1 ] && grep -q '^hilbert: ' "
                    + Err + "; }; then :; else echo \"at $limit KB: exit $code: $(cat " + Err
                    + ")\"; fi;"
                      "  if [ $limit -lt $fine ]; then limit=$((limit + 100)); else limit=$((limit + 1000)); fi; done");
    EXPECT_EQ(Drawn.Out, "");
    EXPECT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
}
#endif

// A signal that ends the program mid-write leaves nothing of the write: no
// temporary file, even after SIGKILL where the file system can hold a file
// without a name, and no private runtime folder; the program ends as the
// signal demands, and the old file stands.
TEST_F(DrawingWithoutAWindow, ASignalMidWriteLeavesNothing)
{
    QDir(Dir.path()).mkdir("out");
    QDir(Dir.path()).mkdir("tmp");
    for (const char* Signal : {"TERM", "INT", "HUP", "KILL"}) {
        QFile Old(PathOf("out/poster.svg"));
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("old");
        Old.close();
        const TRun Run
            = RunScript(QStringLiteral("set -m; \"$HILBERT\" --output %1 --order 13 --size 16400x16400 & pid=$!;"
                                       "until ls -l /proc/$pid/fd 2>/dev/null | grep -q %2; do"
                                       "  kill -0 $pid 2>/dev/null || { echo ended early; exit 0; }; sleep 0.01; done;"
                                       "kill -%3 $pid; wait $pid; echo $?")
                            .arg(Quote(PathOf("out/poster.svg")), Quote(PathOf("out") + "/"), QLatin1String(Signal)),
                        "xcb", {"XDG_RUNTIME_DIR"}, {"TMPDIR=" + PathOf("tmp")});
        const int Number = QStringLiteral("HUP INT QUIT ILL TRAP ABRT BUS FPE KILL USR1 SEGV USR2 PIPE ALRM TERM")
                               .split(' ')
                               .indexOf(QLatin1String(Signal))
                           + 1;
        EXPECT_EQ(Run.Out.trimmed().toInt(), 128 + Number) << Signal << ": " << Run.Out.toStdString();
        EXPECT_EQ(QDir(PathOf("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"poster.svg"})
            << Signal;
        EXPECT_EQ(Read("out/poster.svg"), "old") << Signal;
        if (QLatin1String(Signal) != QLatin1String("KILL")) {
            EXPECT_EQ(QDir(PathOf("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{})
                << Signal;
        }
    }
}

// A file-size limit is a failed write like any other.
TEST_F(DrawingWithoutAWindow, AFileSizeLimitSaysFileTooLarge)
{
    for (const char* Name : {"big.svg", "big.png", "big.gif"}) {
        QFile Old(PathOf(Name));
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("old");
        Old.close();
        const TRun Drawn = RunScript("ulimit -f 1 && exec \"$HILBERT\" --output " + Quote(PathOf(Name))
                                     + " --order 10 --size 4000x4000");
        EXPECT_EQ(Drawn.ExitCode, 1) << Name;
        EXPECT_EQ(Drawn.Err, "hilbert: The picture cannot be saved to \"" + PathOf(Name) + "\": File too large.\n");
        EXPECT_EQ(Read(Name), "old");
    }
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"big.gif", "big.png", "big.svg"}));
}

// Where no thread can be started, the picture is encoded on the one there is.
TEST_F(DrawingWithoutAWindow, APictureIsWrittenWhereNoThreadCanBeStarted)
{
    // A process limit binds root only once it is another user.
    const QString Drop
        = getuid() == 0 ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups ") : QString();
    QFile::setPermissions(Dir.path(), QFile::Permissions(0x7777));
    // LeakSanitizer, where the program has it, needs a thread of its own.
    const TRun Drawn = RunScript("ASAN_OPTIONS=detect_leaks=0 prlimit --nproc=1 " + Drop + "\"$HILBERT\" --output "
                                 + Quote(PathOf("t.png")) + " --order 11 --size 7680x4320");
    EXPECT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
    EXPECT_EQ(QImage(PathOf("t.png")).size(), QSize(7680, 4320));
}

// An animated GIF as giflib reads it: each frame laid over those before it,
// kept where asked for.
struct TGifPlay {
    std::vector<int> Delays;
    std::map<size_t, QImage> Frames;
    bool Loops = false;
    bool Disposes = false;
};

TGifPlay ReadGif(const QString& Path, const std::vector<size_t>& Keep)
{
    TGifPlay Play;
    int Error = 0;
    GifFileType* Gif = DGifOpenFileName(QFile::encodeName(Path).constData(), &Error);
    if (!Gif || DGifSlurp(Gif) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot read " << Path.toStdString();
        return Play;
    }
    QImage Screen(Gif->SWidth, Gif->SHeight, QImage::Format_RGB32);
    Screen.fill(Qt::magenta);
    for (int K = 0; K < Gif->ImageCount; ++K) {
        const SavedImage& Image = Gif->SavedImages[K];
        for (int B = 0; B < Image.ExtensionBlockCount; ++B) {
            const ExtensionBlock& Block = Image.ExtensionBlocks[B];
            Play.Loops |= Block.Function == APPLICATION_EXT_FUNC_CODE && Block.ByteCount == 11
                          && std::memcmp(Block.Bytes, "NETSCAPE2.0", 11) == 0;
        }
        GraphicsControlBlock Control;
        DGifSavedExtensionToGCB(Gif, K, &Control);
        Play.Delays.push_back(Control.DelayTime);
        Play.Disposes |= Control.DisposalMode != DISPOSE_DO_NOT;
        const ColorMapObject* Map = Image.ImageDesc.ColorMap ? Image.ImageDesc.ColorMap : Gif->SColorMap;
        const GifImageDesc& At = Image.ImageDesc;
        for (int Y = 0; Y < At.Height; ++Y)
            for (int X = 0; X < At.Width; ++X) {
                const GifColorType C = Map->Colors[Image.RasterBits[Y * At.Width + X]];
                Screen.setPixel(At.Left + X, At.Top + Y, qRgb(C.Red, C.Green, C.Blue));
            }
        if (std::find(Keep.begin(), Keep.end(), static_cast<size_t>(K)) != Keep.end())
            Play.Frames[static_cast<size_t>(K)] = Screen.copy();
    }
    DGifCloseFile(Gif, &Error);
    return Play;
}

struct TGifCase {
    const char* Name;
    QStringList Arguments;
    int Width, Height;
    const char* Text;
    runtime::THundredths Duration;
};

class GifWithoutAWindow : public DrawingWithoutAWindow, public testing::WithParamInterface<TGifCase> {};

// The play's frames, read by giflib and by ImageMagick: the cleared area
// first, the click's first segments in between, the still PNG last; their
// times add up to the duration, and the finished curve stays 2 seconds.
TEST_P(GifWithoutAWindow, PlaysTheClickFromTheClearedAreaToTheStillPicture)
{
    const TGifCase& C = GetParam();
    const QString Size = QStringLiteral("%1x%2").arg(C.Width).arg(C.Height);
    for (const auto& [Name, Order] :
         {std::pair{"p.gif", C.Text}, std::pair{"p.png", C.Text}, std::pair{"0.png", "0"}}) {
        QStringList Arguments{"--output", PathOf(Name), "--order", Order, "--size", Size};
        if (QLatin1String(Name) == QLatin1String("p.gif"))
            Arguments += C.Arguments;
        const TRun Drawn = RunHilbert(Arguments);
        ASSERT_EQ(Drawn.ExitCode, 0) << Name << ": " << Drawn.Err.toStdString();
    }
    const int32_t Order = QByteArray(C.Text).toInt();
    const std::vector<curve::TFrame> Expected
        = curve::PlayFrames((int64_t{1} << (2 * Order)) - 1, C.Duration, 4_cs, 2s);
    const size_t Middle = Expected.size() / 2;
    const TGifPlay Play = ReadGif(PathOf("p.gif"), {0, Middle, Expected.size() - 1});
    ASSERT_EQ(Play.Delays.size(), Expected.size());
    for (size_t K = 0; K < Expected.size(); ++K)
        EXPECT_EQ(Play.Delays[K], Expected[K].Delay.count()) << "frame " << K;
    EXPECT_TRUE(Play.Loops);
    EXPECT_FALSE(Play.Disposes);

    const QImage Cleared = QImage(PathOf("0.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Play.Frames.at(0), Cleared);
    EXPECT_EQ(Play.Frames.at(Middle),
              ExpectedAfterClick(Cleared, Background(), C.Text, Black(), Expected[Middle].Segments));
    EXPECT_EQ(Play.Frames.at(Expected.size() - 1), QImage(PathOf("p.png")).convertToFormat(QImage::Format_RGB32));

    QStringList Delays;
    for (const curve::TFrame& Frame : Expected)
        Delays << QString::number(Frame.Delay.count());
    const QString Gif = Quote(PathOf("p.gif"));
    const TRun Magick = RunScript("identify -format '%T %n\\n' " + Gif + " | tr '\\n' ' ' && convert " + Gif
                                  + " -coalesce -delete 0--2 " + Quote(PathOf("last.png")) + " && compare -metric AE "
                                  + Quote(PathOf("last.png")) + ' ' + Quote(PathOf("p.png")) + " null: 2>&1");
    QStringList Read;
    for (const QString& Frame : Delays)
        Read << Frame + ' ' + QString::number(Expected.size());
    EXPECT_EQ(Magick.Out, Read.join(' ') + " 0") << Magick.Err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Plays, GifWithoutAWindow,
                         testing::Values(TGifCase{"Order1AtThePace", {}, 696, 480, "1", 2s},
                                         TGifCase{
                                             "Order4InASecondAndAHalf", {"--duration", "1.5"}, 300, 200, "4", 150_cs},
                                         TGifCase{"Order8AtThePace", {}, 696, 480, "8", 10s}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A play's GIF is about as small as an optimiser makes it: a frame of the
// first few colours starts its codes at the few bits they need.
TEST_F(DrawingWithoutAWindow, AGifIsAboutAsSmallAsGifsicleMakesIt)
{
    for (const auto& [Order, Size] : {std::pair{"5", "696x480"}, std::pair{"10", "2048x1080"}}) {
        const QString Gif = Quote(PathOf("p.gif")), Optimised = Quote(PathOf("o.gif"));
        const TRun Sizes = RunScript(QStringLiteral("\"$HILBERT\" --output %1 --order %2 --size %3 && "
                                                    "gifsicle -O3 %1 -o %4 && stat -c %s %1 %4")
                                         .arg(Gif, QLatin1String(Order), QLatin1String(Size), Optimised));
        ASSERT_EQ(Sizes.ExitCode, 0) << Sizes.Err.toStdString();
        const QStringList Bytes = Sizes.Out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(Bytes.size(), 2);
        EXPECT_LE(Bytes[0].toDouble(), 1.05 * Bytes[1].toDouble())
            << "order " << Order << ": " << Bytes.join(' ').toStdString();
    }
}

// A file-size limit mid-play, a refused order, or a folder that is not
// there: the writer's own failures, and no file left.
TEST_F(DrawingWithoutAWindow, AGifThatCannotBeWrittenLeavesNothing)
{
    const TRun Refused = RunHilbert({"--output", PathOf("x.gif"), "--order", "9"});
    EXPECT_EQ(Refused.ExitCode, 1);
    EXPECT_EQ(Refused.Err, "hilbert: The order 9 is too large for this window; the largest is 8.\n");
    const TRun Limited = RunScript("ulimit -f 8 && exec \"$HILBERT\" --output " + Quote(PathOf("x.gif"))
                                   + " --order 8 --size 688x446");
    EXPECT_EQ(Limited.ExitCode, 1);
    EXPECT_EQ(Limited.Err, "hilbert: The picture cannot be saved to \"" + PathOf("x.gif") + "\": File too large.\n");
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// Progress goes to a terminal alone, on one line that is cleared at the end.
TEST_F(DrawingWithoutAWindow, ProgressShowsOnATerminalOnly)
{
    const QString Gif = Quote(PathOf("p.gif"));
    const TRun Piped = RunScript("exec \"$HILBERT\" --output " + Gif + " --order 4");
    EXPECT_EQ(Piped.ExitCode, 0);
    EXPECT_EQ(Piped.Out + Piped.Err, "");
    const TRun Terminal
        = RunScript("script -qec \"$HILBERT --output " + Gif + " --order 4\" /dev/null | od -An -c | tr -s ' \\n' ' '");
    EXPECT_EQ(Terminal.ExitCode, 0);
    EXPECT_THAT(Terminal.Out.toStdString(), testing::HasSubstr("W r i t i n g"));
    EXPECT_THAT(Terminal.Out.toStdString(), testing::HasSubstr("1 0 0 %"));
    // An input whose length shows only at its end says how much has come.
    const TRun Collecting = RunScript("script -qec \"head -c 3000000 /dev/zero | $HILBERT --map - --output "
                                      + Quote(PathOf("m.png")) + "\" /dev/null | od -An -c | tr -s ' \\n' ' '");
    EXPECT_EQ(Collecting.ExitCode, 0);
    EXPECT_THAT(Collecting.Out.toStdString(), testing::HasSubstr("2 . 0 0 M i B s o f a r"));
    EXPECT_THAT(Collecting.Out.toStdString(), testing::HasSubstr("1 0 0 %"));
}

// --fill: the curve as large as the picture allows, a step of margin all
// round, drawn on the fresh picture as the click draws its own; the widest
// pen follows its step, and the SVG and GIF take the same curve.
TEST_F(DrawingWithoutAWindow, FillDrawsTheCurveAsLargeAsThePictureAllows)
{
    for (const auto& [Size, Width, Height, Order] :
         {std::tuple{"300x200", 300, 200, "3"}, std::tuple{"200x300", 200, 300, "5"},
          std::tuple{"101x130", 101, 130, "6"}}) {
        const TRun Drawn
            = RunScript(QStringLiteral("\"$HILBERT\" --output %1 --order %3 --size %2 --fill && "
                                       "\"$HILBERT\" --output %4 --order 0 --size %2 && "
                                       "\"$HILBERT\" --output %5 --order %3 --size %2 --fill && "
                                       "rsvg-convert -o %6 %5")
                            .arg(Quote(PathOf("f.png")), QLatin1String(Size), QLatin1String(Order),
                                 Quote(PathOf("fresh.png")), Quote(PathOf("f.svg")), Quote(PathOf("svg.png"))));
        ASSERT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
        QImage Expected = QImage(PathOf("fresh.png")).convertToFormat(QImage::Format_RGB32);
        auto Paint = [&](int X, int Y) {
            if (X >= 0 && X < Expected.width() && Y >= 0 && Y < Expected.height())
                Expected.setPixel(X, Y, Black());
        };
        TReferencePen<decltype(Paint)> Pen{Paint};
        curve::THilbertCurve<decltype(Pen)> Curve(Pen);
        Curve.PrepareFilled(Width, Height, Order);
        Curve.A(Curve.Order);
        const QImage Png = QImage(PathOf("f.png")).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Png, Expected) << Size << " order " << Order;
        // The SVG draws the same curve: where the caption is not, the same pixels.
        QImage Svg = QImage(PathOf("svg.png")).convertToFormat(QImage::Format_RGB32);
        const QRect Caption = Form->Label1->geometry();
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                if (!Caption.contains(X, Y)) {
                    ASSERT_EQ(Svg.pixel(X, Y), Png.pixel(X, Y)) << Size << " at " << X << ',' << Y;
                }
    }
    // A step of 22 pixels takes a pen of 21 at the most.
    const TRun Wide
        = RunHilbert({"--output", PathOf("w.png"), "--order", "3", "--size", "300x200", "--fill", "--pen-width", "22"});
    EXPECT_EQ(Wide.ExitCode, 1);
    EXPECT_TRUE(Wide.Err.endsWith("the widest for them is 21.\n")) << Wide.Err.toStdString();
    const TRun TooLarge = RunHilbert({"--output", PathOf("l.png"), "--order", "7", "--size", "300x100", "--fill"});
    EXPECT_EQ(TooLarge.ExitCode, 1);
    EXPECT_EQ(TooLarge.Err, "hilbert: The order 7 is too large for this picture; the largest is 6.\n");
    EXPECT_FALSE(QFile::exists(PathOf("l.png")));
}

// What other programs make of the SVGs is the same whatever the build; the
// sanitizer build, which would start them all again, leaves it to the
// default one, and runs the program's writing of them in the tests beside.
#if !defined(__SANITIZE_ADDRESS__)
// Outside the caption, which only the PNG holds, the SVG rendered at its
// size is the PNG pixel for pixel, by librsvg and by a browser: the curve's
// last end point is left out of both, the lines that leave the picture end
// on its edge, the colours along the curve are the same, and neither has a
// background where none is asked for. A line whose pen is cut at the edge
// is a line too, as wide as what shows.
TEST_F(DrawingWithoutAWindow, TheSvgRenderedIsThePngOutsideTheCaption)
{
    struct TRow {
        const char* Size;
        const char* Order;
        const char* Options;
    };
    const TRow Rows[] = {{"400x300", "4", ""},
                         {"300x200", "6", ""},
                         {"160x100", "1", ""},
                         {"200x150", "6", ""},
                         {"688x300", "5", ""},
                         {"688x300", "5", "--gradient"},
                         {"696x480", "7", "--gradient"},
                         {"400x300", "4", "--transparent"},
                         {"688x300", "6", "--gradient --transparent"},
                         {"688x300", "5", "--pen-width 2"},
                         {"688x300", "5", "--pen-width 9 --gradient"},
                         {"688x291", "5", "--pen-width 5 --transparent"},
                         {"688x295", "5", "--pen-width 4"},
                         {"401x300", "4", "--pen-width 3"},
                         {"100x100", "5", "--pen-width 1"},
                         {"900x300", "6", "--pen-width 2 --transparent"}};
    // Each row's SVG on one web page, one below the other with a gap, as a
    // browser shows them: one browser started for all.
    constexpr int Gap = 10;
    QString Images;
    std::vector<int> Tops;
    int Height = 0;
    for (size_t Row = 0; Row < std::size(Rows); ++Row) {
        const auto& [Size, Order, Options] = Rows[Row];
        const QString Name = QStringLiteral("c%1").arg(Row);
        const TRun Drawn = RunScript(QStringLiteral("\"$HILBERT\" --output %1 --order %3 --size %2 %6 && "
                                                    "\"$HILBERT\" --output %4 --order %3 --size %2 %6 && "
                                                    "rsvg-convert -o %5 %4")
                                         .arg(Quote(PathOf(qPrintable(Name + ".png"))), QLatin1String(Size),
                                              QLatin1String(Order), Quote(PathOf(qPrintable(Name + ".svg"))),
                                              Quote(PathOf(qPrintable(Name + "-svg.png"))), QLatin1String(Options)));
        ASSERT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
        // Lines alone, as a plotter draws them: without a background, no
        // filled shape, not even where a wide pen is cut at the edge.
        if (QLatin1String(Options).contains(QLatin1String("--transparent"))) {
            QFile Drawing(PathOf(qPrintable(Name + ".svg")));
            ASSERT_TRUE(Drawing.open(QIODevice::ReadOnly));
            const QByteArray Text = Drawing.readAll();
            EXPECT_FALSE(Text.contains("<rect")) << Size << ' ' << Options;
            EXPECT_EQ(Text.count("fill="), Text.count("fill=\"none\"")) << Size << ' ' << Options;
        }
        Tops.push_back(Height);
        Images
            += QStringLiteral("<img src=\"%1.svg\" style=\"position:absolute;left:0;top:%2px\">").arg(Name).arg(Height);
        Height += QImage(PathOf(qPrintable(Name + ".png"))).height() + Gap;
    }
    // As a web page shows it, in a browser window larger than the smallest
    // that a headless browser draws truly.
    QFile Page(PathOf("page.html"));
    ASSERT_TRUE(Page.open(QIODevice::WriteOnly));
    Page.write(("<!DOCTYPE html><html><body style=\"margin:0\">" + Images + "</body></html>\n").toUtf8());
    Page.close();
    const TRun Browsed = RunScript(
        QStringLiteral("chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
                       "--force-device-scale-factor=1 --default-background-color=00000000 --user-data-dir=%1 "
                       "--window-size=1000,%4 --screenshot=%2 %3")
            .arg(Quote(PathOf("browser")), Quote(PathOf("browser.png")),
                 Quote(QUrl::fromLocalFile(PathOf("page.html")).toString()))
            .arg(std::max(Height, 800)));
    ASSERT_EQ(Browsed.ExitCode, 0) << Browsed.Err.toStdString();
    const QImage Browsers = QImage(PathOf("browser.png"));
    const QRect Caption = Form->Label1->geometry();
    for (size_t Row = 0; Row < std::size(Rows); ++Row) {
        const auto& [Size, Order, Options] = Rows[Row];
        const QString Name = QStringLiteral("c%1").arg(Row);
        QImage Png = QImage(PathOf(qPrintable(Name + ".png"))).convertToFormat(QImage::Format_ARGB32);
        QImage Svg = QImage(PathOf(qPrintable(Name + "-svg.png"))).convertToFormat(QImage::Format_ARGB32);
        QImage Browser = Browsers.copy(QRect(QPoint(0, Tops[Row]), Png.size())).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(Png.size(), Svg.size());
        for (QImage* Picture : {&Png, &Svg, &Browser}) {
            for (int Y = Caption.top(); Y <= Caption.bottom(); ++Y)
                for (int X = Caption.left(); X <= Caption.right(); ++X)
                    Picture->setPixel(X, Y, 0);
            // Wholly transparent is one colour, however a reader gives it.
            for (int Y = 0; Y < Picture->height(); ++Y)
                for (int X = 0; X < Picture->width(); ++X)
                    if (qAlpha(Picture->pixel(X, Y)) == 0)
                        Picture->setPixel(X, Y, 0);
        }
        EXPECT_EQ(Svg, Png) << Size << " order " << Order << ' ' << Options;
        EXPECT_EQ(Browser, Png) << "in a browser: " << Size << " order " << Order << ' ' << Options;
    }
}
#endif

// A wide pen paints each pixel of the one-pixel curve as a square about it,
// reaching Width / 2 before it and (Width - 1) / 2 after; the widest pen
// keeps a pixel between neighbouring lines, and a wider one is refused
// with the widest named, leaving no file.
TEST_F(DrawingWithoutAWindow, AWidePenWidensEveryLineAboutItsCentreShortOfTouching)
{
    struct TPenCase {
        const char* Size;
        int W, H;
        const char* Order;
        int Width;
        int Widest;  // 0 where the width is drawn
    };
    for (const TPenCase& C : {TPenCase{"688x300", 688, 300, "5", 2, 0}, TPenCase{"688x300", 688, 300, "5", 3, 0},
                              TPenCase{"688x291", 688, 291, "5", 9, 0}, TPenCase{"688x300", 688, 300, "5", 10, 9},
                              TPenCase{"300x300", 300, 300, "7", 1, 0}, TPenCase{"300x300", 300, 300, "7", 2, 1}}) {
        const QString Png = PathOf("w.png");
        QFile::remove(Png);
        const TRun Drawn = RunHilbert(
            {"--output", Png, "--order", C.Order, "--size", C.Size, "--pen-width", QString::number(C.Width)});
        if (C.Widest > 0) {
            EXPECT_EQ(Drawn.ExitCode, 1) << C.Size << ' ' << C.Width;
            EXPECT_EQ(Drawn.Err,
                      QStringLiteral("hilbert: A pen %1 pixels wide makes neighbouring lines touch at order %2 "
                                     "on a width of %3; the widest for them is %4.\n")
                          .arg(C.Width)
                          .arg(C.Order)
                          .arg(C.W)
                          .arg(C.Widest));
            EXPECT_FALSE(QFile::exists(Png));
            continue;
        }
        ASSERT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
        std::vector<uint8_t> Thin(static_cast<size_t>(C.W) * C.H);
        auto Paint = [&](int X, int Y) {
            if (X >= 0 && X < C.W && Y >= 0 && Y < C.H)
                Thin[static_cast<size_t>(Y) * C.W + X] = 1;
        };
        TReferencePen<decltype(Paint)> Reference{Paint};
        curve::THilbertCurve<TReferencePen<decltype(Paint)>>(Reference).RajzolClick(C.W, C.H, C.Order);
        const QImage Wide = QImage(Png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(Wide.size(), QSize(C.W, C.H));
        const QRect Caption = Form->Label1->geometry();
        const int Lo = C.Width / 2, Hi = (C.Width - 1) / 2;
        for (int Y = 0; Y < C.H; ++Y)
            for (int X = 0; X < C.W; ++X) {
                if (Caption.contains(X, Y))
                    continue;
                bool Covered = false;
                for (int PY = std::max(Y - Hi, 0); PY <= std::min(Y + Lo, C.H - 1) && !Covered; ++PY)
                    for (int PX = std::max(X - Hi, 0); PX <= std::min(X + Lo, C.W - 1) && !Covered; ++PX)
                        Covered = Thin[static_cast<size_t>(PY) * C.W + PX] != 0;
                ASSERT_EQ(Wide.pixel(X, Y), Covered ? Black() : Background())
                    << C.Size << " pen " << C.Width << " at " << X << ',' << Y;
            }
    }
}

// A transparent PNG, as an independent reader sees it: the curve as on the
// window colour, nothing elsewhere, and the caption's smoothed edges in the
// text colour, partly transparent, with no halo of the window colour.
TEST_F(DrawingWithoutAWindow, ATransparentPngHasOnlyTheCurveAndTheCaption)
{
    const TRun Drawn = RunScript(QStringLiteral("\"$HILBERT\" --output %1 --order 5 --transparent && "
                                                "\"$HILBERT\" --output %2 --order 5 && "
                                                "convert %1 -depth 8 RGBA:%3")
                                     .arg(Quote(PathOf("t.png")), Quote(PathOf("o.png")), Quote(PathOf("t.rgba"))));
    ASSERT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
    const QImage Opaque = QImage(PathOf("o.png")).convertToFormat(QImage::Format_RGB32);
    const std::string Rgba = Read("t.rgba");
    ASSERT_EQ(Rgba.size(), static_cast<size_t>(Opaque.width() * Opaque.height() * 4));
    const QRect Caption = Form->Label1->geometry();
    const uint32_t Text = Form->palette().color(QPalette::WindowText).rgb();
    int Edges = 0;
    for (int Y = 0; Y < Opaque.height(); ++Y)
        for (int X = 0; X < Opaque.width(); ++X) {
            const auto* P
                = reinterpret_cast<const uint8_t*>(Rgba.data()) + (static_cast<size_t>(Y) * Opaque.width() + X) * 4;
            const uint32_t Colour = qRgb(P[0], P[1], P[2]);
            const uint32_t Shown = Opaque.pixel(X, Y);
            if (Caption.contains(X, Y) && Shown != Background()) {
                ASSERT_GT(P[3], 0) << X << ',' << Y;
                ASSERT_EQ(Colour, Text) << X << ',' << Y;
                Edges += P[3] < 255;
            } else if (Shown == Background()) {
                ASSERT_EQ(P[3], 0) << X << ',' << Y;
            } else {
                ASSERT_EQ(P[3], 255) << X << ',' << Y;
                ASSERT_EQ(Colour, Shown) << X << ',' << Y;
            }
        }
    EXPECT_GT(Edges, 0) << "the letters' edges are smoothed into transparency";
}

TEST(CommandLine, MistakesAreUsageErrorsWithOrWithoutADisplay)
{
    const QString WithOutputOnly = QStringLiteral(
        "--order, --size, --duration, --pen-width, --scheme, --gradient, --transparent and --fill are for drawing "
        "without a window, with --output");
    const TRun Wrong = RunHilbert({"--size", "3x3"});
    EXPECT_EQ(Wrong.ExitCode, 2);
    EXPECT_EQ(Wrong.Err, "hilbert: " + WithOutputOnly
                             + "\n"
                               "Try 'hilbert --help'.\n");
    for (const QStringList& Arguments : {QStringList{"-o", "x.png"}, QStringList{"--output", "/tmp/x.png", "-frob"}}) {
        const TRun Left = RunHilbert(Arguments);
        EXPECT_EQ(Left.ExitCode, 2);
        EXPECT_EQ(Left.Err, "hilbert: unknown option '" + Arguments[Arguments.size() == 2 ? 0 : 2]
                                + "'\nTry 'hilbert --help'.\n");
    }
}

// Where Qt would abort, the program says which of two things went wrong,
// quoting Qt, and ends with exit code 1.
TEST(Startup, SaysWhetherTheDisplayOrThePlatformPluginIsMissing)
{
    const TRun NoDisplay = RunHilbert({}, "xcb");
    EXPECT_EQ(NoDisplay.ExitCode, 1);
    EXPECT_TRUE(NoDisplay.Err.startsWith("hilbert: cannot start: no display could be opened (could not connect to "
                                         "display). Set DISPLAY to a running X server or WAYLAND_DISPLAY"))
        << NoDisplay.Err.toStdString();
    // One line: Qt's own, quoted in it, are not said again.
    EXPECT_EQ(NoDisplay.Err.count('\n'), 1) << NoDisplay.Err.toStdString();
    // What the plugin said, not Qt's loader, and no "." before the bracket.
    const TRun NoCompositor
        = RunScript("exec \"$HILBERT\"", "wayland", {"XDG_RUNTIME_DIR"}, {"WAYLAND_DISPLAY=no-such-compositor"});
    EXPECT_EQ(NoCompositor.ExitCode, 1);
    EXPECT_TRUE(NoCompositor.Err.contains("hilbert: cannot start: no display could be opened (Failed to create "
                                          "wl_display (No such file or directory)). Set DISPLAY"))
        << NoCompositor.Err.toStdString();
    // With a runtime folder, as a desktop session has (without one, the
    // Wayland library itself says so on stderr, before Qt hears of it).
    const QTemporaryDir Runtime;
    const TRun NoCompositorInASession
        = RunScript("exec \"$HILBERT\"", "wayland", {},
                    {"WAYLAND_DISPLAY=no-such-compositor", "XDG_RUNTIME_DIR=" + Runtime.path()});
    EXPECT_EQ(NoCompositorInASession.ExitCode, 1);
    EXPECT_TRUE(NoCompositorInASession.Err.startsWith("hilbert: cannot start: no display could be opened (Failed to "
                                                      "create wl_display"))
        << NoCompositorInASession.Err.toStdString();
    EXPECT_EQ(NoCompositorInASession.Err.count('\n'), 1) << NoCompositorInASession.Err.toStdString();
    const TRun NoPlugin = RunHilbert({}, "nosuchplatform");
    EXPECT_EQ(NoPlugin.ExitCode, 1);
    EXPECT_TRUE(NoPlugin.Err.contains("hilbert: cannot start: the platform plugin could not be loaded (Could not find "
                                      "the Qt platform plugin \"nosuchplatform\" in \"\"). Install it"))
        << NoPlugin.Err.toStdString();
    EXPECT_EQ(NoPlugin.Err.count('\n'), 1) << NoPlugin.Err.toStdString();
}

// One language: where the program has no translation, the system's reasons
// are English too; under Hungarian, they are Hungarian. The locales are
// compiled for the test, as a machine may have none.
TEST(CommandLine, TheSystemsReasonsSpeakTheProgramsLanguage)
{
    QTemporaryDir Locales;
    const TRun Compiled = RunScript("localedef -i de_DE -f UTF-8 " + Quote(Locales.filePath("de_DE.UTF-8"))
                                    + " && localedef -i hu_HU -f UTF-8 " + Quote(Locales.filePath("hu_HU.UTF-8")));
    if (Compiled.ExitCode != 0)
        GTEST_SKIP() << "localedef cannot compile the locales: " << Compiled.Err.toStdString();
    for (const auto& [Locale, Reason] : {std::pair{"de_DE.UTF-8", "No such file or directory"},
                                         std::pair{"hu_HU.UTF-8", "Nincs ilyen fájl vagy könyvtár"}}) {
        const TRun Missing
            = RunScript("exec \"$HILBERT\" --output /nonexistent/x.png", "xcb", {"LC_ALL", "LC_MESSAGES", "LANGUAGE"},
                        {QStringLiteral("LANG=") + Locale, "LOCPATH=" + Locales.path()});
        EXPECT_EQ(Missing.ExitCode, 1);
        EXPECT_TRUE(Missing.Err.endsWith(QStringLiteral(": %1.\n").arg(QString::fromUtf8(Reason))))
            << Missing.Err.toStdString();
    }
}

TEST(CommandLine, SpeaksTheUsersLanguage)
{
    const TRun Help
        = RunScript("exec \"$HILBERT\" --help", "xcb", {"LC_ALL", "LC_MESSAGES"}, {"LANG=hu_HU.UTF-8", "LANGUAGE=hu"});
    EXPECT_TRUE(Help.Out.startsWith("Használat: hilbert [--output FÁJL")) << Help.Out.toStdString();
    const TRun Wrong
        = RunScript("exec \"$HILBERT\" --bogus", "xcb", {"LC_ALL", "LC_MESSAGES"}, {"LANG=hu_HU.UTF-8", "LANGUAGE=hu"});
    EXPECT_EQ(Wrong.Err, "hilbert: ismeretlen kapcsoló: '--bogus'\nRészletek: 'hilbert --help'.\n");
}

TEST(CommandLine, HelpAndVersionAndWhereTheyCannotBeWritten)
{
    const TRun Help = RunHilbert({"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    EXPECT_TRUE(Help.Out.startsWith("Usage: hilbert [--output FILE [--order TEXT] [--size WxH] [--duration SECONDS]\n"
                                    "                              [--gradient] [--transparent] [--pen-width N]\n"
                                    "                              [--scheme light|dark] [--fill]]\n"));
    EXPECT_TRUE(Help.Out.contains("                   .png  PNG picture\n                   .svg  SVG drawing\n"))
        << Help.Out.toStdString();
    const TRun Version = RunHilbert({"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_EQ(Version.Out, QStringLiteral("hilbert %1\n").arg(runtime::Version));
    for (const char* Option : {"--help", "--version"}) {
        const TRun Full = RunScript(QStringLiteral("exec \"$HILBERT\" %1 >/dev/full").arg(Option));
        EXPECT_EQ(Full.ExitCode, 1) << Option;
        EXPECT_EQ(Full.Err, "hilbert: cannot write the output: No space left on device\n");
    }
}

class MapWithoutAWindow : public DrawingWithoutAWindow {
protected:
    void Make(const char* Name, const QByteArray& Contents) const
    {
        QFile File(PathOf(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Contents);
    }
};

// A file and the same bytes through a pipe make the same cells; a pipe
// longer than what is held in memory goes through a file without a name,
// which nothing is left of.
TEST_F(MapWithoutAWindow, MapsAFileAndStandardInputAlike)
{
    QByteArray Bytes;
    for (int K = 0; K < 5000; ++K)
        Bytes += static_cast<char>(K % 7 == 0 ? 0 : (K * 37) % 251);
    Make("in.bin", Bytes);
    QDir(Dir.path()).mkdir("tmp");
    const QString In = Quote(PathOf("in.bin"));
    const TRun Run = RunScript("\"$HILBERT\" --map " + In + " --output " + Quote(PathOf("file.png"))
                                   + " && \"$HILBERT\" --map - --output " + Quote(PathOf("pipe.png")) + " <" + In
                                   + " && head -c 70000000 /dev/zero | \"$HILBERT\" --map - --output "
                                   + Quote(PathOf("zeros.png")),
                               "xcb", {}, {"TMPDIR=" + PathOf("tmp")});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err.toStdString();
    EXPECT_EQ(Run.Out + Run.Err, "");
    const QImage File(PathOf("file.png")), Pipe(PathOf("pipe.png"));
    ASSERT_GE(File.width(), 64);
    EXPECT_EQ(File.copy(0, 0, 64, 64), Pipe.copy(0, 0, 64, 64));
    EXPECT_EQ(QDir(PathOf("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    const QImage Zeros = QImage(PathOf("zeros.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(Zeros.width(), 4096);
    // 70,000,000 bytes, 5 a cell: the first 14,000,000 cells of 16,777,216.
    for (const auto& [Point, Colour] : {std::pair{uint64_t{0}, 0xff000000u}, std::pair{uint64_t{13999999}, 0xff000000u},
                                        std::pair{uint64_t{14000000}, Background()}}) {
        const curve::TCell Cell = curve::CellOf(Point, 12);
        EXPECT_EQ(Zeros.pixel(static_cast<int>(Cell.Column), static_cast<int>(Cell.Row)), Colour) << "point " << Point;
    }
}

// An address list takes the classic maps' layout by default, each /24 on the
// pixel the classic heat maps give it at order 12; --layout lays it in
// another.
TEST_F(MapWithoutAWindow, AddressesLieWhereTheClassicMapsPutThem)
{
    Make("list.txt", "10.64.0.1\n192.168.1.0/24\n127.0.0.0/24\n");
    const TRun Run = RunScript("\"$HILBERT\" --map " + Quote(PathOf("list.txt")) + " --as ipv4 --output "
                               + Quote(PathOf("classic.png")) + " && \"$HILBERT\" --map " + Quote(PathOf("list.txt"))
                               + " --as ipv4 --layout window --output " + Quote(PathOf("window.png")));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err.toStdString();
    const QImage Classic(PathOf("classic.png")), Window(PathOf("window.png"));
    ASSERT_GE(Classic.width(), 4096);
    ASSERT_GE(Window.width(), 4096);
    const auto Marked = [](const QImage& Map, int X, int Y) { return Map.pixel(X, Y) != Map.pixel(1, 1); };
    for (const auto& [X, Y] : {std::pair{768, 896}, std::pair{3871, 1822}, std::pair{2047, 2303}}) {
        EXPECT_TRUE(Marked(Classic, X, Y)) << X << "," << Y;
        // The window's curve is the classic turned: the same /24 lies at
        // column 4095 - row, row column.
        EXPECT_TRUE(Marked(Window, 4095 - Y, X)) << X << "," << Y;
    }
    EXPECT_FALSE(Marked(Classic, 768, 768));
}

// An endless input is held no further than a margin of the temporary
// folder's file system, and then refused with one line naming both; nothing
// is left there.
TEST_F(MapWithoutAWindow, AnEndlessInputNeverFillsTheTemporaryFolder)
{
    const TSmallFileSystem Small("100m");
    if (!Small.Mounted())
        GTEST_SKIP() << "only root can mount a small file system to fill";
    const TRun Run = RunScript("exec \"$HILBERT\" --map /dev/zero --output " + Quote(PathOf("z.png")), "xcb", {},
                               {"TMPDIR=" + Small.Path()});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "hilbert: \"/dev/zero\" is too long to hold in " + Small.Path()
                           + ": it would leave less than 64.00 MiB free there.\n");
    EXPECT_FALSE(QFile::exists(PathOf("z.png")));
    EXPECT_EQ(QDir(Small.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

struct TMapFailureCase {
    const char* Name;
    const char* Arguments;  // after --map, with $D the scratch folder
    const char* Message;    // after "hilbert: ", with $D the scratch folder
};

class MapFailures : public MapWithoutAWindow, public testing::WithParamInterface<TMapFailureCase> {};

// What cannot be mapped is one line naming it, exit 1, and no picture; an
// old picture stays as it was.
TEST_P(MapFailures, AreOneLineAndWriteNothing)
{
    const TMapFailureCase& C = GetParam();
    Make("empty", "");
    Make("list", "10.0.0.1\n10.0.0.300\n");
    Make("shades", "10.0.0.0/8\tred\t0\n");
    Make("labels", "0-19\tall\n0x10+5\tpast\n");
    Make("old.png", "old");
    QDir(Dir.path()).mkdir("folder");
    const QString Arguments = QString::fromUtf8(C.Arguments).replace("$D", Dir.path());
    const TRun Run = RunScript("exec \"$HILBERT\" --map " + Arguments + " --output " + Quote(PathOf("old.png")));
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "hilbert: " + QString::fromUtf8(C.Message).replace("$D", Dir.path()) + "\n");
    EXPECT_EQ(Read("old.png"), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapFailures,
    testing::Values(TMapFailureCase{"Missing", "$D/none", "\"$D/none\" cannot be read: No such file or directory."},
                    TMapFailureCase{"Folder", "$D/folder", "\"$D/folder\" is a folder, not a file to map."},
                    TMapFailureCase{"Empty", "$D/empty", "\"$D/empty\" has nothing to map."},
                    TMapFailureCase{"EmptyInput", "- </dev/null", "standard input has nothing to map."},
                    TMapFailureCase{"NotAnAddress", "$D/list --as ipv4",
                                    "\"$D/list\", line 2: '10.0.0.300' is not an IPv4 address or block."},
                    TMapFailureCase{"AShadeNotHexadecimal", "$D/list --as ipv4 --shades $D/shades",
                                    "\"$D/shades\", line 1: '10.0.0.0/8\\tred\\t0' is not a region, a tab and a "
                                    "colour 0xRRGGBB."},
                    TMapFailureCase{"ALabelPastTheInput", "$D/list --labels $D/labels",
                                    "\"$D/labels\", line 2: the range ends past the end of the 20 bytes."},
                    TMapFailureCase{"SectionsOfAList", "$D/list --labels sections",
                                    "\"$D/list\" is not an ELF file: it has no sections to label."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TConversionCase {
    const char* Name;
    QString Script;  // after "$HILBERT"
    int ExitCode;
    QString Out, Err;
};

class Conversions : public testing::TestWithParam<TConversionCase> {};

// Points and cells, one value or a line of standard input at a time; a
// value that is not one is a usage error naming it, and its line.
TEST_P(Conversions, PrintOneAnswerALine)
{
    const TConversionCase& C = GetParam();
    const TRun Run = RunScript("\"$HILBERT\" " + C.Script);
    EXPECT_EQ(Run.ExitCode, C.ExitCode);
    EXPECT_EQ(Run.Out, C.Out);
    EXPECT_EQ(Run.Err, C.Err);
}

const QString TryHelp = QStringLiteral("Try 'hilbert --help'.\n");

INSTANTIATE_TEST_SUITE_P(
    Cells, Conversions,
    testing::Values(
        TConversionCase{"TheStartIsTopRight", "--cell-of 0 --order 1", 0, "1 0\n", ""},
        TConversionCase{"TheLastOfOrder16", "--cell-of=4294967295 --order 16", 0, "65535 65535\n", ""},
        TConversionCase{"ACellsPoint", "--index-of 0,0 --order 2", 0, "5\n", ""},
        TConversionCase{"ClassicLayout", "--cell-of - --order 1 --layout classic <<< $'0\n1\n2\n3'", 0,
                        "0 0\n0 1\n1 1\n1 0\n", ""},
        TConversionCase{"ClassicCellOfA24", "--index-of 768,768 --order 12 --layout=classic", 0, "655360\n", ""},
        TConversionCase{"ZOrderLayout", "--index-of 3,1 --order 2 --layout z-order", 0, "7\n", ""},
        TConversionCase{"UnknownLayout", "--cell-of 1 --order 2 --layout hilbert", 2, "",
                        "hilbert: the layout 'hilbert' is none of window, classic, transposed and z-order\n" + TryHelp},
        TConversionCase{"LinesOfStandardInput", "--cell-of - --order 1 <<< $'0\\n 1\\r\\n2\\n3'", 0,
                        "1 0\n0 0\n0 1\n1 1\n", ""},
        TConversionCase{"ALineThatIsNoValue", "--index-of - --order 2 <<< $'0,0\\n4,0\\n1,1'", 2, "5\n",
                        "hilbert: line 2: the cell '4,0' is not COLUMN,ROW, each a whole number from 0 to 3\n"},
        TConversionCase{"IndexTooLarge", "--cell-of 16 --order 2", 2, "",
                        "hilbert: the index '16' is not a whole number from 0 to 15\n" + TryHelp},
        TConversionCase{"NegativeIndex", "--cell-of -1 --order 2", 2, "",
                        "hilbert: the index '-1' is not a whole number from 0 to 15\n" + TryHelp},
        TConversionCase{"NoOrder", "--cell-of 1", 2, "",
                        "hilbert: --cell-of and --index-of need --order N, a whole number from 1 to 16\n" + TryHelp},
        TConversionCase{"OrderTooLarge", "--cell-of 1 --order 17", 2, "",
                        "hilbert: the order '17' is not a whole number from 1 to 16, as --cell-of and --index-of "
                        "need\n"
                            + TryHelp},
        // Offsets as tools print them.
        TConversionCase{"Hexadecimal", "--cell-of 0x10 --order 3", 0, "3 0\n", ""},
        TConversionCase{"HexadecimalCell", "--index-of 0X7,0x0 --order 3", 0, "0\n", ""},
        TConversionCase{"HexadecimalLines", "--cell-of - --order 2 <<< $'0x0\\n0xF'", 0, "3 0\n3 3\n", ""},
        TConversionCase{"NoHexadecimalDigits", "--cell-of 0x --order 3", 2, "",
                        "hilbert: the index '0x' is not a whole number from 0 to 63\n" + TryHelp},
        TConversionCase{"HexadecimalTooLarge", "--cell-of 0x40 --order 3", 2, "",
                        "hilbert: the index '0x40' is not a whole number from 0 to 63\n" + TryHelp},
        TConversionCase{"BothWays", "--cell-of 1 --index-of 1,1 --order 2", 2, "",
                        "hilbert: --cell-of and --index-of convert one way at a time\n" + TryHelp},
        TConversionCase{"WithAPicture", "--cell-of 1 --order 2 --output a.png", 2, "",
                        "hilbert: --output is not for --cell-of and --index-of\n" + TryHelp}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every point of order 4 goes to its cell and back through the pipes.
TEST(Conversions, GoThereAndBackForEveryPoint)
{
    const TRun Run = RunScript("seq 0 255 | \"$HILBERT\" --cell-of - --order 4 | tr ' ' , | \"$HILBERT\" --index-of - "
                               "--order 4 | cmp - <(seq 0 255) && echo same");
    EXPECT_EQ(Run.Out, "same\n") << Run.Err.toStdString();
}

}  // namespace
