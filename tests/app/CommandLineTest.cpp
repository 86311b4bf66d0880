// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "tests/support/SvgPath.h"
#include "tests/ui/HilbertFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>

namespace {

using TAction = TCommandLine::TAction;

struct TParseCase {
    const char* Name;
    QStringList Arguments;
    TQtOptions QtOptions;
    TAction Action;
    QString Output = {};
    QString OrderText = QStringLiteral("5");
    QSize Size = {696, 480};
    QString Problem = {};
};

class ParseCommandLine : public testing::TestWithParam<TParseCase> {};

TEST_P(ParseCommandLine, ReadsOurOptionsAndLeavesQtsToQt)
{
    const TParseCase& Case = GetParam();
    const TCommandLine Command = ::ParseCommandLine(Case.Arguments, Case.QtOptions);
    EXPECT_EQ(Command.Action, Case.Action);
    EXPECT_EQ(Command.Problem, Case.Problem);
    if (Case.Action == TAction::Draw) {
        EXPECT_EQ(Command.Output, Case.Output);
        EXPECT_EQ(Command.OrderText, Case.OrderText);
        EXPECT_EQ(Command.Size, Case.Size);
    }
}

constexpr auto Left = TQtOptions::Left;
constexpr auto Taken = TQtOptions::Taken;

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    testing::Values(
        TParseCase{"Nothing", {}, Left, TAction::Window},
        TParseCase{"QtsOwn", {"-platform", "xcb", "-reverse"}, Left, TAction::Window},
        TParseCase{"Output", {"--output", "a.png"}, Left, TAction::Draw, "a.png"},
        TParseCase{"AllThree", {"--order", " $A", "--size=1x32767", "--output=c.SVG"}, Taken, TAction::Draw, "c.SVG", " $A", {1, 32767}},
        TParseCase{"NegativeOrder", {"--output", "a.png", "--order", "-3"}, Taken, TAction::Draw, "a.png", "-3"},
        TParseCase{"AmongQts", {"-platform", "offscreen", "--output", "a.png"}, Left, TAction::Draw, "a.png"},
        TParseCase{"Help", {"--help", "--bogus"}, Left, TAction::Help},
        TParseCase{"FirstMistakeFirst", {"--bogus", "--help"}, Left, TAction::Misuse, {}, {}, {}, "unknown option '--bogus'"},
        TParseCase{"ShortHelp", {"-h"}, Taken, TAction::Help},
        TParseCase{"Version", {"--version"}, Left, TAction::Version},
        TParseCase{"Unknown", {"--bogus"}, Left, TAction::Misuse, {}, {}, {}, "unknown option '--bogus'"},
        TParseCase{"UnknownWithValue", {"--bogus=1"}, Left, TAction::Misuse, {}, {}, {}, "unknown option '--bogus'"},
        TParseCase{"LeftByQt", {"-frob"}, Taken, TAction::Misuse, {}, {}, {}, "unknown option '-frob'"},
        TParseCase{"Stray", {"--output", "a.png", "x"}, Taken, TAction::Misuse, {}, {}, {}, "unexpected argument 'x'"},
        TParseCase{"NoValue", {"--order"}, Left, TAction::Misuse, {}, {}, {}, "--order needs a value"},
        TParseCase{"OrderAlone", {"--order", "5"}, Left, TAction::Misuse, {}, {}, {},
                   "--order and --size are for drawing without a window, with --output"},
        TParseCase{"SizeAlone", {"--size", "10x10"}, Left, TAction::Misuse, {}, {}, {},
                   "--order and --size are for drawing without a window, with --output"},
        TParseCase{"Extension", {"--output", "a.jpg"}, Left, TAction::Misuse, {}, {}, {},
                   "the output file must end in .png or .svg: 'a.jpg'"},
        TParseCase{"ZeroWide", {"--output", "a.png", "--size", "0x5"}, Left, TAction::Misuse, {}, {}, {},
                   "the size '0x5' is not WIDTHxHEIGHT, each from 1 to 32767"},
        TParseCase{"TooHigh", {"--output", "a.png", "--size", "5x32768"}, Left, TAction::Misuse, {}, {}, {},
                   "the size '5x32768' is not WIDTHxHEIGHT, each from 1 to 32767"},
        TParseCase{"NotASize", {"--output", "a.png", "--size", "5 x 5"}, Left, TAction::Misuse, {}, {}, {},
                   "the size '5 x 5' is not WIDTHxHEIGHT, each from 1 to 32767"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The program itself, with no display to be had.
struct TRun {
    int ExitCode = -1;
    QString Out, Err;
};

TRun RunHilbert(const QStringList& Arguments, const QString& Platform = QStringLiteral("xcb"))
{
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove("DISPLAY");
    Environment.remove("WAYLAND_DISPLAY");
    Environment.insert("QT_QPA_PLATFORM", Platform);
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(HILBERT_EXECUTABLE), Arguments);
    if (!Program.waitForFinished(60000))
        return {};
    return {Program.exitCode(), QString::fromLocal8Bit(Program.readAllStandardOutput()),
            QString::fromLocal8Bit(Program.readAllStandardError())};
}

class DrawingWithoutAWindow : public HilbertWindow {
protected:
    QString PathOf(const char* Name) const { return Dir.filePath(QString::fromUtf8(Name)); }
    QTemporaryDir Dir;
};

struct TPictureCase {
    const char* Name;
    QStringList Arguments;
    int Width, Height;
    const char* Text;
};

class PictureWithoutAWindow : public DrawingWithoutAWindow, public testing::WithParamInterface<TPictureCase> {};

TEST_P(PictureWithoutAWindow, IsExactlyWhatAClickShowsInAFreshWindow)
{
    const TPictureCase& Case = GetParam();
    const TRun Drawn = RunHilbert(QStringList{"--output", PathOf("p.png")} + Case.Arguments);
    ASSERT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();

    // The fresh window with that client area: a window too narrow for the
    // controls shows a scroll bar below it.
    const int Bar = Form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Form.get());
    Form->resize(Case.Width, Case.Height + (Case.Width < 209 ? Bar : 0));
    ASSERT_EQ(QSize(Form->ClientWidth(), Form->ClientHeight()), QSize(Case.Width, Case.Height));
    const QImage Fresh = Form->ClientPicture();
    Form->ERend->setText(Case.Text);
    Click();
    EXPECT_EQ(QImage(PathOf("p.png")).convertToFormat(QImage::Format_RGB32), Form->ClientPicture());
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Fresh, Background(), Case.Text));
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureWithoutAWindow,
                         testing::Values(TPictureCase{"AsTheWindowOpens", {}, 696, 480, "5"},
                                         TPictureCase{"NarrowerThanTheControls", {"--order", "3", "--size", "150x100"},
                                                      150, 100, "3"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DrawingWithoutAWindow, AnSvgGoesThroughExactlyTheCurvesPoints)
{
    const TRun Drawn = RunHilbert({"-platform", "offscreen", "--output", PathOf("c.svg"), "--order", "4", "--size", "400x300"});
    ASSERT_EQ(Drawn.ExitCode, 0) << Drawn.Err.toStdString();
    QFile File(PathOf("c.svg"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    TRecordingCanvas Recorded;
    curve::THilbertCurve<TRecordingCanvas>(Recorded).RajzolClick(400, 300, "4");
    std::vector<TPoint> Expected = Recorded.Moves;
    Expected.insert(Expected.end(), Recorded.Lines.begin(), Recorded.Lines.end());
    EXPECT_EQ(SvgPathPoints(File.readAll().toStdString()), Expected);
}

TEST_F(DrawingWithoutAWindow, AnOrderTheWindowWouldRefuseIsTheBoxsMessageAndNoFile)
{
    for (const auto& [Order, Message] : {std::pair{"abc", "'abc' is not a valid integer value."},
                                         std::pair{"9", "The order 9 is too large for this window; the largest is 8."}}) {
        const TRun Drawn = RunHilbert({"--output", PathOf("x.png"), "--order", Order});
        EXPECT_EQ(Drawn.ExitCode, 1);
        EXPECT_TRUE(Drawn.Err.split('\n').contains(Message)) << Drawn.Err.toStdString();
        EXPECT_FALSE(QFile::exists(PathOf("x.png")));
    }
}

TEST(CommandLine, MistakesAreNamedWithoutStartingQt)
{
    const TRun Wrong = RunHilbert({"--size", "3x3"});
    EXPECT_EQ(Wrong.ExitCode, 2);
    EXPECT_EQ(Wrong.Err, "hilbert: --order and --size are for drawing without a window, with --output\n"
                         "Try 'hilbert --help'.\n");
    const TRun Left = RunHilbert({"--output", "/tmp/x.png", "-frob"});
    EXPECT_EQ(Left.ExitCode, 2);
    EXPECT_TRUE(Left.Err.contains("hilbert: unknown option '-frob'\n")) << Left.Err.toStdString();
}

// Where Qt would abort, the program says which of two things went wrong,
// quoting Qt, and ends with exit code 1.
TEST(Startup, SaysWhetherTheDisplayOrThePlatformPluginIsMissing)
{
    const TRun NoDisplay = RunHilbert({}, "xcb");
    EXPECT_EQ(NoDisplay.ExitCode, 1);
    EXPECT_TRUE(NoDisplay.Err.contains("hilbert: cannot start: no display could be opened (could not connect to "
                                       "display). Set DISPLAY to a running X server or WAYLAND_DISPLAY"))
        << NoDisplay.Err.toStdString();
    const TRun NoPlugin = RunHilbert({}, "nosuchplatform");
    EXPECT_EQ(NoPlugin.ExitCode, 1);
    EXPECT_TRUE(NoPlugin.Err.contains("hilbert: cannot start: the platform plugin could not be loaded (Could not find "
                                      "the Qt platform plugin \"nosuchplatform\" in \"\"). Install it"))
        << NoPlugin.Err.toStdString();
}

TEST(CommandLine, HelpAndVersion)
{
    const TRun Help = RunHilbert({"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    EXPECT_TRUE(Help.Out.startsWith("Usage: hilbert [--output FILE [--order TEXT] [--size WxH]]\n"));
    const TRun Version = RunHilbert({"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_EQ(Version.Out, QStringLiteral("hilbert %1\n").arg(HILBERT_VERSION));
}

}  // namespace
