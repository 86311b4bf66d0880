// SPDX-License-Identifier: MIT
#include "ui/uHilbert.h"

#include "runtime/Identity.h"

#include "curve/ColourMap.h"
#include "curve/Pace.h"

#include "toolkit/forms/Announcer.h"
#include "toolkit/forms/Clipboard.h"
#include "toolkit/forms/Modal.h"
#include "toolkit/forms/PixelSurface.h"
#include "toolkit/forms/SaveDialog.h"
#include "toolkit/pictures/IndexedPicture.h"
#include "toolkit/pictures/Messages.h"
#include "toolkit/pictures/PictureFile.h"
#include "toolkit/pictures/SvgCanvas.h"
#include "toolkit/pictures/WidePen.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

THilbert* Hilbert = nullptr;

namespace {

// A recorded play shows a frame every 4 hundredths of a second at most, and
// the finished curve for 2 seconds before it starts again.
constexpr int32_t RecordedTick = 4;
constexpr int32_t RecordedPause = 200;

// Fits Curve to the picture as Drawing was fitted: as a click fits it, or filling it.
template <class TCurve>
void Fit(TCurve& Curve, const TDrawing& Drawing)
{
    if (Drawing.Filled)
        Curve.PrepareFilled(Drawing.Width, Drawing.Height, Drawing.OrderText);
    else
        Curve.Prepare(Drawing.Width, Drawing.Height, Drawing.OrderText);
}

// Draws on Canvas what Drawing drew, up to its segments shown, each in
// SetColour's colour of its place along the curve where it is coloured.
template <class TCanvasT, class TSetColour>
void DrawAgain(TCanvasT& Canvas, const TDrawing& Drawing, TSetColour&& SetColour)
{
    curve::THilbertCurve<TCanvasT> Curve(Canvas);
    Fit(Curve, Drawing);
    const int64_t Shown = Drawing.Shown;
    if (Drawing.Coloured)
        Curve.DrawSegments(0, Shown, curve::MapColours, SetColour);
    else
        Curve.DrawSegments(0, Shown);
}

// A picture to be written, of Size, as Window's client area shows it fresh:
// its colours, and its captions on the background, or on nothing where
// Transparent.
std::shared_ptr<toolkit::TIndexedPicture> FreshPicture(const THilbert& Window, QSize Size,
                                                       const std::vector<uint32_t>& Inks = {}, bool Transparent = false)
{
    const uint32_t Background = Window.Canvas().BrushColor & (Transparent ? 0x00ffffffu : 0xffffffffu);
    auto Picture
        = std::make_shared<toolkit::TIndexedPicture>(Size.width(), Size.height(), Background, Window.Canvas().PenColor);
    // The inks before the captions: where the palette fills, a caption's
    // smoothed edge takes the nearest colour, never a segment.
    for (const uint32_t Ink : Inks)
        Picture->Ink(Ink);
    QRect Captions;
    const QImage Fresh = Window.ClientArea()->Captions(Captions, Transparent);
    Picture->Put(Fresh, Captions.topLeft());
    return Picture;
}

// The inks of a coloured drawing on Picture, by their place in the map.
std::vector<uint8_t> InksOn(toolkit::TIndexedPicture& Picture, const std::vector<uint32_t>& Map)
{
    std::vector<uint8_t> Inks;
    Inks.reserve(Map.size());
    for (const uint32_t Colour : Map)
        Inks.push_back(Picture.Ink(Colour));
    return Inks;
}

}  // namespace

// The play of Drawing as a recorded picture lasting Duration hundredths of a
// second; what shows before any drawing, a single frame.
toolkit::TAnimation Animation(const THilbert& Window, const TDrawing& Drawing, int32_t Duration)
{
    toolkit::TAnimation Play;
    const std::vector<uint32_t> Map
        = Drawing.Coloured ? curve::ColourMap(Window.Canvas().BrushColor) : std::vector<uint32_t>();
    Play.Picture = FreshPicture(Window, QSize(Drawing.Width, Drawing.Height), Map);
    auto Curve = std::make_shared<curve::THilbertCurve<toolkit::TIndexCanvas>>(Play.Picture->Canvas);
    Fit(*Curve, Drawing);
    // The frames after the first change about the curve's square, in the
    // picture, as far as the play goes.
    const int64_t Side = Curve->Order >= 1 ? ((int64_t{1} << Curve->Order) - 1) * Curve->Step + 1 : 0;
    const double Share
        = Curve->Segments() > 0 ? static_cast<double>(Drawing.Shown) / static_cast<double>(Curve->Segments()) : 0;
    Play.Reach = static_cast<int64_t>(static_cast<double>(std::min<int64_t>(Side, Drawing.Width))
                                      * static_cast<double>(std::min<int64_t>(Side, Drawing.Height)) * Share);
    const std::vector<curve::TFrame> Frames = curve::PlayFrames(Drawing.Shown, Duration, RecordedTick, RecordedPause);
    std::vector<int64_t> Segments;
    for (const curve::TFrame& Frame : Frames) {
        Play.Delays.push_back(Frame.Delay);
        Segments.push_back(Frame.Segments);
    }
    // The picture keeps the canvas the curve draws on.
    Play.DrawFrame = [Curve, Picture = Play.Picture, Segments = std::move(Segments),
                      Inks = InksOn(*Play.Picture, Map)](size_t Frame) {
        if (Inks.empty())
            Curve->DrawSegments(Segments[Frame - 1], Segments[Frame]);
        else
            Curve->DrawSegments(Segments[Frame - 1], Segments[Frame], curve::MapColours,
                                [&](int32_t Entry) { Picture->Canvas.PenColor = Inks[static_cast<size_t>(Entry)]; });
    };
    return Play;
}

THilbert::THilbert(QWidget* Parent) : TForm(Parent), Curve(Canvas())
{
    setupUi(this);
    Loaded();

    ClientArea()->setAccessibleName(tr("Drawing area"));
    Describe(tr("Nothing drawn yet"));
    Announcer_ = new toolkit::TAnnouncer(ClientArea());
    PlayTimer_ = new QTimer(this);
    PlayTimer_->setTimerType(Qt::PreciseTimer);
    connect(PlayTimer_, &QTimer::timeout, this, [this] { PlayFrame(); });
    PlayClock = [this] { return PlayStart_.elapsed(); };
    Play = AddAction(tr("&Play"), [this] { StartPlay(); });
    Play->setShortcut(Qt::Key_F5);
    // Esc is the play's alone, and only while it draws.
    Stop_ = AddAction(
        tr("Stop the play"), [this] { StopPlay(); }, TUses::Nothing);
    Stop_->setShortcut(Qt::Key_Escape);
    Stop_->setEnabled(false);
    addAction(Stop_);
    ColourAlong = AddAction(
        tr("Colour a&long the curve"),
        [this] {
            QSettings(QSettings::NativeFormat, QSettings::UserScope, runtime::ProgramName, runtime::ProgramName)
                .setValue("Draw/Gradient", ColourAlong->isChecked());
            ColourAlongChanged();
        },
        TUses::Nothing);
    ColourAlong->setCheckable(true);
    ColourAlong->setChecked(
        QSettings(QSettings::NativeFormat, QSettings::UserScope, runtime::ProgramName, runtime::ProgramName)
            .value("Draw/Gradient", false)
            .toBool());
    // A change of colour scheme gives the segments their places' colours on
    // the new background: the drawing's pixels drawn again, as far as it went.
    ClientArea()->Redraw = [this] {
        if (!Drawn_ || !Drawn_->Coloured)
            return;
        Curve::Prepare(Drawn_->Width, Drawn_->Height, Drawn_->OrderText);
        Draw(0, Drawn_->Shown);
    };
    CopyPicture = AddAction(tr("&Copy picture"), [this] { toolkit::CopyToClipboard(ClientArea()->ClientPixels()); });
    CopyPicture->setShortcut(QKeySequence::Copy);
    SavePicture = AddAction(tr("&Save picture…"), [this] { AskWhereToSave(); });
    SavePicture->setShortcut(QKeySequence::Save);
    About = AddAction(
        tr("&About Hilbert"), [this] { ShowAbout(); }, TUses::Nothing);
    Quit = AddAction(
        tr("&Quit"), [this] { close(); }, TUses::Nothing);
    // Not QKeySequence::Quit: some desktops give it no keys.
    Quit->setShortcut(Qt::CTRL | Qt::Key_Q);
    for (QAction* Action : {Play, CopyPicture, SavePicture, About, Quit}) {
        Action->setShortcutVisibleInContextMenu(true);
        addAction(Action);
    }
    DrawingAreaMenu()->addActions({Play, ColourAlong});
    DrawingAreaMenu()->addSeparator();
    DrawingAreaMenu()->addActions({CopyPicture, SavePicture});
    DrawingAreaMenu()->addSeparator();
    DrawingAreaMenu()->addAction(About);
    DrawingAreaMenu()->addSeparator();
    DrawingAreaMenu()->addAction(Quit);
}

// What a press or a play begins with: the last drawing and its play are
// over, and the new one is to be of what the window and its box hold now.
TDrawing THilbert::NewDrawing()
{
    EndPlay();
    Drawn_.reset();
    ClientArea()->ForgetHidden();
    // The strips that keep the controls are not the drawing's to clear, but
    // what the last one painted there, where a curve reached past them, goes.
    ClientArea()->ClearStrips(runtime::ControlStrip);
    return TDrawing{ClientWidth(), ClientHeight(), ERend->text().toStdString(), 0, ColourAlong->isChecked()};
}

void THilbert::RajzolClick(QObject* /*Sender*/)
{
    // A play is overtaken: the curve is drawn at once.
    TDrawing Drawing = NewDrawing();
    try {
        if (Drawing.Coloured)
            Curve::Prepare(Drawing.Width, Drawing.Height, Drawing.OrderText);
        else
            Curve::RajzolClick(Drawing.Width, Drawing.Height, Drawing.OrderText);
    } catch (const std::exception& E) {
        // The error box says it to a screen reader already.
        Describe(tr("Nothing drawn: %1").arg(toolkit::MessageForDisplay(E)));
        throw;
    }
    Drawing.Shown = Segments();
    Drawn_ = std::move(Drawing);
    if (Drawn_->Coloured)
        Draw(0, Segments());
    Finished();
}

// Segments From to To of the drawing, in the colours of their places where
// it is coloured; the pen is the palette's again after them.
void THilbert::Draw(int64_t From, int64_t To)
{
    if (!Drawn_->Coloured) {
        DrawSegments(From, To);
        return;
    }
    const uint32_t Pen = Canvas().PenColor;
    const std::vector<uint32_t>& Map = MapOn(Canvas().BrushColor);
    DrawSegments(From, To, curve::MapColours,
                 [&](int32_t Entry) { Canvas().PenColor = Map[static_cast<size_t>(Entry)]; });
    Canvas().PenColor = Pen;
}

// What is shown takes the new colours at once, as at a change of colour
// scheme: its segments drawn again over themselves, as far as they went, so
// that a play goes on from where it is in the new colours.
void THilbert::ColourAlongChanged()
{
    if (!Drawn_ || Drawn_->Coloured == ColourAlong->isChecked())
        return;
    Drawn_->Coloured = ColourAlong->isChecked();
    Curve::Prepare(Drawn_->Width, Drawn_->Height, Drawn_->OrderText);
    Draw(0, Drawn_->Shown);
    ClientArea()->Flush();
    if (!Playing())
        Finished();
}

const std::vector<uint32_t>& THilbert::MapOn(uint32_t Background)
{
    if (Map_.empty() || MapBackground_ != Background) {
        Map_ = curve::ColourMap(Background);
        MapBackground_ = Background;
    }
    return Map_;
}

// What a finished drawing is said to be, and its saying.
void THilbert::Finished()
{
    const QString Drawn = Order >= 1 ? tr("Hilbert curve of order %1: %2 segments of %3 %4")
                                           .arg(Order)
                                           .arg(Segments())
                                           .arg(Step)
                                           .arg(Step == 1 ? tr("pixel") : tr("pixels"))
                                     : tr("Nothing drawn: order %1 draws no curve").arg(Order);
    const QString Said
        = Order >= 1 && Drawn_ && Drawn_->Coloured ? tr("%1, coloured along the curve").arg(Drawn) : Drawn;
    Describe(Said);
    Announcer_->Announce(Said);
}

// The order box read and refused as by the button, the area cleared, and
// then the segments drawn by the clock.
void THilbert::StartPlay()
{
    TDrawing Drawing = NewDrawing();
    try {
        Curve::Prepare(Drawing.Width, Drawing.Height, Drawing.OrderText);
    } catch (const std::exception& E) {
        Describe(tr("Nothing drawn: %1").arg(toolkit::MessageForDisplay(E)));
        throw;
    }
    Drawn_ = std::move(Drawing);
    if (Segments() == 0) {
        Finished();
        return;
    }
    const QString Playing = tr("Playing the Hilbert curve of order %1").arg(Order);
    Describe(Playing);
    Announcer_->Announce(Playing);
    PlayDuration_ = curve::PlayMilliseconds(Order);
    PlayStart_.start();
    // A frame for each of the display's.
    PlayRate_ = screen() ? screen()->refreshRate() : 0;
    PlaySegmentsPerFrame_ = Segments() * curve::FrameDue(1, PlayRate_) / PlayDuration_;
    PlayTimer_->start(static_cast<int>(curve::NextFrameIn(0, PlayRate_)));
    Stop_->setEnabled(true);
}

bool THilbert::Playing() const { return PlayTimer_->isActive(); }

int THilbert::NextFrameIn() const { return PlayTimer_->interval(); }

void THilbert::PlayFrame()
{
    if (!Playing())
        return;
    // A frame that fails ends the play, so that its error box shows once.
    if (ClientArea()->Lost())
        EndPlay();
    Dispatch([this] {
        const int64_t Shown = curve::FrameEnd(curve::SegmentsShownAt(Segments(), PlayClock(), PlayDuration_),
                                              Segments(), PlaySegmentsPerFrame_);
        Draw(Drawn_->Shown, Shown);
        Drawn_->Shown = Shown;
        ClientArea()->FlushFrame();
        if (Shown == Segments()) {
            EndPlay();
            Finished();
            return;
        }
        // Whole milliseconds a frame would drift from the display's pace.
        PlayTimer_->setInterval(static_cast<int>(curve::NextFrameIn(PlayClock(), PlayRate_)));
    });
}

void THilbert::StopPlay()
{
    if (!Playing())
        return;
    EndPlay();
    const QString Stopped = tr("Play stopped: %1 of the %2 segments of the Hilbert curve of order %3 drawn")
                                .arg(Drawn_->Shown)
                                .arg(Segments())
                                .arg(Order);
    Describe(Stopped);
    Announcer_->Announce(Stopped);
}

void THilbert::EndPlay()
{
    PlayTimer_->stop();
    Stop_->setEnabled(false);
}

void THilbert::closeEvent(QCloseEvent* Event)
{
    TForm::closeEvent(Event);
    if (Event->isAccepted())
        EndPlay();
}

// What the drawing area shows, for a review of the screen and for
// where-am-I on the button.
void THilbert::Describe(const QString& Drawing)
{
    ClientArea()->setAccessibleDescription(Drawing);
    Rajzol->SetOutcome(Drawing);
}

// The last drawing, drawn again on a vector canvas; what a window just made
// shows before any click, drawn on none.
toolkit::TPictureSource THilbert::PictureSource() const
{
    toolkit::TPictureSource Source;
    Source.Pixels = [this] { return toolkit::PictureRows(ClientArea()->ClientPixels()); };
    Source.Size = Drawn_ ? QSize(Drawn_->Width, Drawn_->Height) : QSize(ClientWidth(), ClientHeight());
    Source.Background = Canvas().BrushColor;
    Source.Pen = Canvas().PenColor;
    Source.Draw = [this](toolkit::TSvgCanvas& Svg) {
        if (!Drawn_)
            return;
        const std::vector<uint32_t> Map = curve::ColourMap(Canvas().BrushColor);
        DrawAgain(Svg, *Drawn_, [&](int32_t Entry) { Svg.SetPen(Map[static_cast<size_t>(Entry)]); });
    };
    // At the pace it was watched: a stopped play's segments take their share
    // of the whole play's time, not all of it.
    Source.Play = [this] {
        const TDrawing Drawing = Drawn_.value_or(TDrawing{ClientWidth(), ClientHeight(), "0", 0});
        const int64_t Whole = curve::PlayMilliseconds(Order) / 10;
        const int64_t All = Segments();
        const int64_t Duration = All > 0 && Drawing.Shown < All ? Whole * Drawing.Shown / All : Whole;
        return Animation(*this, Drawing, static_cast<int32_t>(std::max<int64_t>(Duration, 1)));
    };
    return Source;
}

void THilbert::SaveTo(const std::filesystem::path& Path) const { toolkit::SavePicture(PictureSource(), Path); }

// The dialog opens where the last picture was saved, with its type, and
// suggests a name that tells the order; the program's one setting.
void THilbert::AskWhereToSave()
{
    QSettings Settings(QSettings::NativeFormat, QSettings::UserScope, runtime::ProgramName, runtime::ProgramName);
    const QString Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString Folder = Settings.value("Save/Folder").toString();
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        Folder = QFileInfo(Pictures).isDir() ? Pictures : QDir::homePath();
    const toolkit::TPictureFormat* Type = toolkit::PictureFormatWithSuffix(Settings.value("Save/Type").toString());
    if (!Type)
        Type = &toolkit::PictureFormats().front();

    QStringList Filters;
    for (const toolkit::TPictureFormat& Format : toolkit::PictureFormats())
        Filters << Format.Filter();
    toolkit::TSaveDialog Dialog(this, tr("Save picture"), Filters);
    Dialog.setDirectory(Folder);
    Dialog.selectNameFilter(Type->Filter());
    Dialog.selectFile(QStringLiteral("hilbert%1.%2")
                          .arg(Drawn_ ? QStringLiteral("-%1").arg(Order) : QString(), QLatin1String(Type->Suffix)));
    if (toolkit::ExecModal(Dialog) != QDialog::Accepted)
        return;
    const std::filesystem::path Chosen = Dialog.Chosen();
    // Only a folder that took a picture is worth opening again.
    SaveTo(Chosen);
    Settings.setValue("Save/Folder", QFile::decodeName(Chosen.parent_path().c_str()));
    if (const toolkit::TPictureFormat* Format = toolkit::PictureFormatOf(Chosen))
        Settings.setValue("Save/Type", QLatin1String(Format->Suffix));
}

void THilbert::ShowAbout()
{
    QMessageBox Box(this);
    Box.setWindowTitle(tr("About Hilbert"));
    Box.setText(tr("Hilbert %1\n\nDraws a Hilbert curve of a chosen order, exact to the pixel.\n\n"
                   "Copyright %2 %3. Free software under the %4 licence.")
                    .arg(QLatin1String(runtime::Version), QLatin1String(runtime::ReleaseDate).left(4),
                         QLatin1String(runtime::Developer), QLatin1String(runtime::Licence)));
    Box.setIconPixmap(windowIcon().pixmap(64));
    toolkit::ExecModal(Box);
}

void DrawToFile(const QSize& Size, const QString& OrderText, const std::filesystem::path& Path,
                const TDrawOptions& Options)
{
    // A hidden window: the colours and the captions a fresh one shows, once
    // its style has given them.
    THilbert Window;
    Window.ensurePolished();
    const std::string Text = OrderText.toStdString();
    toolkit::TPictureSource Source = Window.PictureSource();
    Source.Size = Size;
    Source.Progress = Options.Progress;
    if (Options.Transparent)
        Source.Background &= 0x00ffffffu;
    const std::vector<uint32_t> Map
        = Options.Gradient ? curve::ColourMap(Window.Canvas().BrushColor) : std::vector<uint32_t>();
    // The click's refusals first, on no canvas at all; then the pen's.
    struct TNoCanvas {
        void MoveTo(int32_t, int32_t) {}
        void LineTo(int32_t, int32_t) {}
        void FillRect(const runtime::TRect&) {}
    } None;
    curve::THilbertCurve<TNoCanvas> Check(None);
    TDrawing Drawing{Size.width(), Size.height(), Text, INT64_MAX, Options.Gradient, Options.Fill};
    const auto Checked = [&] {
        Fit(Check, Drawing);
        if (Check.Order >= 1 && Options.PenWidth > Check.LargestPenWidth())
            throw runtime::Exception(
                THilbert::tr("A pen %1 pixels wide makes neighbouring lines touch at order %2 on a width of %3; "
                             "the widest for them is %4")
                    .arg(Options.PenWidth)
                    .arg(Check.Order)
                    .arg(Size.width())
                    .arg(Check.LargestPenWidth())
                    .toStdString());
    };
    Source.PenWidth = Options.PenWidth;
    Source.Pixels = [&] {
        Checked();
        std::shared_ptr<toolkit::TIndexedPicture> Picture = FreshPicture(Window, Size, Map, Options.Transparent);
        const std::vector<uint8_t> Inks = InksOn(*Picture, Map);
        const auto SetInk = [&](int32_t Entry) { Picture->Canvas.PenColor = Inks[static_cast<size_t>(Entry)]; };
        if (Options.PenWidth > 1) {
            toolkit::TWidePen<toolkit::TIndexCanvas> Wide(Picture->Canvas, Options.PenWidth);
            DrawAgain(Wide, Drawing, SetInk);
        } else {
            DrawAgain(Picture->Canvas, Drawing, SetInk);
        }
        toolkit::TPngPicture Rows = Picture->Rows();
        Rows.Owner = Picture;
        return Rows;
    };
    Source.Draw = [&](toolkit::TSvgCanvas& Svg) {
        Checked();
        DrawAgain(Svg, Drawing, [&](int32_t Entry) { Svg.SetPen(Map[static_cast<size_t>(Entry)]); });
    };
    Source.Play = [&] {
        Checked();
        Drawing.Shown = Check.Segments();
        return Animation(Window, Drawing,
                         Options.Duration.value_or(static_cast<int32_t>(curve::PlayMilliseconds(Check.Order) / 10)));
    };
    toolkit::SavePicture(Source, Path);
}
