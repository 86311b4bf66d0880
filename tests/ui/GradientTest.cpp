// SPDX-License-Identifier: MIT
// A curve coloured along its length: the click's pixels, each segment in the
// colour of its place, in the window, its copies and its files, in either
// colour scheme; a setting kept between runs.
#include "tests/ui/HilbertFixture.h"

#include "toolkit/forms/PixelSurface.h"
#include "toolkit/forms/Settings.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Switches colouring along the curve on before each test and compares the window's picture with
// one painted by a reference pen. A test sizes the window, takes the undrawn picture with Fresh,
// clicks or plays, then hands that picture to Expected. Fresh and Expected read the palette in
// force when called, so a change of scheme must come before them. The setting and the palette
// outlive a window, so SetUp and TearDown reset them.
class Gradient : public HilbertWindow {
protected:
    void SetUp() override
    {
        // A first run: no setting kept from another.
        toolkit::TSettings().clear();
        // The window takes the setting up when it is built, so the clearing has to come first. The
        // trigger below toggles, and would turn colouring off if the window opened with it on.
        HilbertWindow::SetUp();
        ASSERT_FALSE(Form->ColourAlong->isChecked()) << "off at first";
        Form->ColourAlong->trigger();
    }

    void TearDown() override
    {
        // Triggering toggles, so it is done only while checked: some tests end with colouring
        // already off.
        if (Form->ColourAlong->isChecked())
            Form->ColourAlong->trigger();
        QApplication::setPalette(Default);
        QCoreApplication::processEvents();
    }

    QImage Expected(const QImage& Before, const char* Text) const
    {
        return ExpectedColouredClick(Before, Background(), Text, curve::ColourMap(Background()));
    }

    QString Said() const
    {
        return QAccessible::queryAccessibleInterface(Form->ClientArea())->text(QAccessible::Description);
    }

    const QPalette Default = QApplication::palette();
};

struct TGradientCase {
    const char* Name;
    bool Dark;
    int Width, Height;
    const char* Text;
};

// Gradient already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class GradientClick : public Gradient, public testing::WithParamInterface<TGradientCase> {};

// The pixels a plain click paints, no other, each in its segment's colour.
TEST_P(GradientClick, PaintsTheClicksPixelsInTheColoursOfTheirPlaces)
{
    const TGradientCase& C = GetParam();
    if (C.Dark)
        SetPalette(DarkPalette());
    Resize(C.Width, C.Height);
    const QImage Before = Fresh(C.Width, C.Height);
    Form->ERend->setText(C.Text);
    Click();
    const QImage Coloured = Form->ClientPicture();
    ASSERT_EQ(Coloured, Expected(Before, C.Text));

    // Painted in black even for the dark scheme, as the loop below compares only whether a pixel
    // is background. It also shows that no segment takes the background's own colour, which would
    // hide it.
    const QImage Plain = ExpectedAfterClick(Before, Background(), C.Text);
    const QRect Area = DrawingArea({C.Width, C.Height});
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            ASSERT_EQ(Coloured.pixel(X, Y) == Background(), Plain.pixel(X, Y) == Background()) << X << ',' << Y;
    EXPECT_EQ(Said(), Form->Order >= 1 ? QStringLiteral("Hilbert curve of order %1: %2 segments of %3 %4, "
                                                        "coloured along the curve")
                                             .arg(Form->Order)
                                             .arg(Form->Segments())
                                             .arg(Form->Step)
                                             .arg(Form->Step == 1 ? "pixel" : "pixels")
                                       : QStringLiteral("Nothing drawn: order 0 draws no curve"));
}

// A curve of order 3 has 4^3 - 1 = 63 segments, order 6 has 4,095 and order 8 has 65,535, so the
// map is spread over very different lengths. Order 0 leaves just the cleared area.
INSTANTIATE_TEST_SUITE_P(Cases, GradientClick,
                         testing::Values(TGradientCase{"FewerSegmentsThanColours", false, 400, 300, "3"},
                                         TGradientCase{"MoreSegmentsThanColours", false, 696, 480, "6"},
                                         TGradientCase{"OnADarkScheme", true, 696, 480, "5"},
                                         TGradientCase{"EverySegmentAPixel", false, 520, 400, "8"},
                                         TGradientCase{"NoCurve", false, 400, 300, "0"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A change of scheme turns each segment into its place's colour on the new
// background; Copy and Save take what is shown.
TEST_F(Gradient, TheSchemesColoursCopyAndSaveFollowWhatIsShown)
{
    Resize(400, 300);
    const QImage Light = Fresh(400, 300);
    Form->ERend->setText("4");
    Click();
    SetPalette(DarkPalette());
    EXPECT_EQ(Form->ClientPicture(), Expected(Fresh(400, 300), "4"));
    SetPalette(Default);
    EXPECT_EQ(Form->ClientPicture(), Expected(Light, "4"));

    Form->CopyPicture->trigger();
    // QImages of different formats compare unequal even when their pixels match, hence the
    // conversion.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Form->ClientPicture());
    const QTemporaryDir Dir;
    Form->SaveTo(Dir.filePath("c.png").toStdString());
    EXPECT_EQ(QImage(Dir.filePath("c.png")).convertToFormat(QImage::Format_RGB32), Form->ClientPicture());
    Form->SaveTo(Dir.filePath("c.svg").toStdString());
    QFile Svg(Dir.filePath("c.svg"));
    ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
    const QByteArray Text = Svg.readAll();
    const std::vector<uint32_t> Map = curve::ColourMap(Background());
    // Looks for the colours at the two ends of the map. The alpha is masked off and the rest
    // padded to six digits, so 0xff00a0c0 would be sought as #00a0c0.
    for (const uint32_t Colour : {Map.front(), Map.back()})
        EXPECT_TRUE(
            Text.contains(QStringLiteral("stroke=\"#%1\"").arg(Colour & 0xffffff, 6, 16, QChar('0')).toLatin1()))
            << std::hex << Colour;
}

// A play coloured so ends on the coloured click.
TEST_F(Gradient, APlayEndsOnTheColouredClick)
{
    Resize(400, 300);
    const QImage Before = Fresh(400, 300);
    std::chrono::milliseconds Now{};
    // The play's time is what the test sets in Now, so no real waiting is needed; the clock goes
    // in before Play is triggered.
    Form->PlayClock() = [&] { return Now; };
    Form->ERend->setText("4");
    Form->Play->trigger();
    ASSERT_TRUE(Form->Playing());
    for (Now = {}; Form->Playing(); Now += 500ms)
        Form->PlayFrame();
    EXPECT_EQ(Form->ClientPicture(), Expected(Before, "4"));
}

// Turned on or off, what is shown takes the new colours at once, without a
// click; a play goes on in them.
TEST_F(Gradient, TurningItOnOrOffRecoloursWhatIsShown)
{
    Resize(400, 300);
    const QImage Before = Fresh(400, 300);
    Form->ERend->setText("4");
    Click();
    Form->ColourAlong->trigger();
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), "4"));
    EXPECT_FALSE(Said().contains("coloured")) << Said().toStdString();
    Form->ColourAlong->trigger();
    EXPECT_EQ(Form->ClientPicture(), Expected(Before, "4"));
    EXPECT_TRUE(Said().endsWith("coloured along the curve")) << Said().toStdString();

    std::chrono::milliseconds Now{};
    Form->PlayClock() = [&] { return Now; };
    Form->Play->trigger();
    // Frames at 0, 500, 1,000 and 1,500 ms leave the play unfinished. The later loop goes on from
    // 2,000 ms without resetting Now, so that the switch falls within one play.
    for (Now = {}; Now < std::chrono::seconds{2}; Now += 500ms)
        Form->PlayFrame();
    ASSERT_TRUE(Form->Playing());
    Form->ColourAlong->trigger();
    for (; Form->Playing(); Now += 500ms)
        Form->PlayFrame();
    EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Before, Background(), "4"));
}

TEST_F(Gradient, IsRememberedBetweenRuns)
{
    // A second window, built while the first is still open, already sees the setting, so it is
    // stored at the toggle and not when a window closes.
    EXPECT_TRUE(THilbert().ColourAlong->isChecked());
    Form->ColourAlong->trigger();
    EXPECT_FALSE(THilbert().ColourAlong->isChecked());
}

}  // namespace
