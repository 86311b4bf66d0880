// SPDX-License-Identifier: MIT
// Readable in every colour scheme: the curve and the caption take the
// palette's text colour on its window colour, also when the scheme changes
// while the window is open, and the saved pictures take them too.
#include "tests/support/SvgPath.h"
#include "tests/ui/HilbertFixture.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

// The contrast of two colours, as accessibility guidelines define it.
double Contrast(QColor A, QColor B)
{
    const auto Luminance = [](QColor C) {
        const auto Linear = [](double V) { return V <= 0.03928 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4); };
        return 0.2126 * Linear(C.redF()) + 0.7152 * Linear(C.greenF()) + 0.0722 * Linear(C.blueF());
    };
    const double L1 = Luminance(A);
    const double L2 = Luminance(B);
    return (std::max(L1, L2) + 0.05) / (std::min(L1, L2) + 0.05);
}

class ColourScheme : public HilbertWindow {
protected:
    // Qt hands a new style sheet to the widgets in posted events.
    static void SetStyleSheet(const QString& Sheet)
    {
        qApp->setStyleSheet(Sheet);
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        SetStyleSheet({});
        SetPalette(Default);
    }

    // The curve of order 3 at 400 x 300 is exactly that, in these colours,
    // on what a window just opened shows; the caption is there and readable.
    void ExpectReadableCurve(QRgb Window, QRgb Text)
    {
        EXPECT_EQ(Background(), Window);
        EXPECT_GE(Contrast(Window, Text), 4.5);
        THilbert Fresh;
        Fresh.show();
        Fresh.resize(400, 300);
        ASSERT_EQ(Fresh.ClientPicture().size(), QSize(400, 300));
        EXPECT_EQ(Form->ClientPicture(), ExpectedAfterClick(Fresh.ClientPicture(), Window, "3", Text));
        const QImage Caption = Form->ClientPicture().copy(Form->Label1->geometry());
        double Best = 1;
        for (int Y = 0; Y < Caption.height(); ++Y)
            for (int X = 0; X < Caption.width(); ++X)
                Best = std::max(Best, Contrast(Caption.pixel(X, Y), Window));
        EXPECT_GE(Best, 4.5) << "the caption is there, in the text colour";
        Form->repaint();
        EXPECT_EQ(OnScreen().copy(Form->Label1->geometry()), Caption) << "and on the screen, nothing painted over it";
    }

    void Draw()
    {
        Resize(400, 300);
        Form->ERend->setText("3");
        Click();
    }

    const QPalette Default = QApplication::palette();
};

TEST_F(ColourScheme, TheDefaultPaletteDrawsBlackOnTheWindowColour)
{
    Draw();
    ExpectReadableCurve(Default.color(QPalette::Window).rgb(), 0xff000000);
}

TEST_F(ColourScheme, ADarkPaletteDrawsLightOnDarkAndSavesSo)
{
    SetPalette(DarkPalette());
    Draw();
    ExpectReadableCurve(0xff202020, 0xffe0e0e0);

    const QTemporaryDir Dir;
    Form->SaveTo(Dir.filePath("dark.png").toStdString());
    EXPECT_EQ(QImage(Dir.filePath("dark.png")).convertToFormat(QImage::Format_RGB32), Form->ClientPicture());
    Form->SaveTo(Dir.filePath("dark.svg").toStdString());
    QFile Svg(Dir.filePath("dark.svg"));
    ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
    const QByteArray Text = Svg.readAll();
    EXPECT_TRUE(Text.contains("fill=\"#202020\"")) << Text.left(400).toStdString();
    EXPECT_TRUE(Text.contains("stroke=\"#e0e0e0\""));
}

// A scheme changed while a curve is shown turns the whole picture, strips
// and caption included, into the new scheme's colours.
TEST_F(ColourScheme, AChangeOfSchemeRecoloursTheShownPicture)
{
    Draw();
    SetPalette(DarkPalette());
    ExpectReadableCurve(0xff202020, 0xffe0e0e0);
    SetPalette(Default);
    ExpectReadableCurve(Default.color(QPalette::Window).rgb(), 0xff000000);
}

TEST_F(ColourScheme, ADarkStyleSheetDrawsLightOnDark)
{
    SetStyleSheet("QWidget{background-color:#202020;color:#e0e0e0}");
    Draw();
    ExpectReadableCurve(0xff202020, 0xffe0e0e0);
}

}  // namespace
