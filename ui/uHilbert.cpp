// SPDX-License-Identifier: MIT
#include "ui/uHilbert.h"
#include "ui/MapLayouts.h"
#include "ui/MapRegions.h"
#include "ui/Play.h"
#include "ui/SettingsKeys.h"

#include "runtime/Identity.h"

#include "curve/ColourMap.h"

#include "toolkit/forms/Announcer.h"
#include "toolkit/forms/Clipboard.h"
#include "toolkit/forms/Modal.h"
#include "toolkit/forms/PixelSurface.h"
#include "toolkit/forms/Settings.h"
#include "toolkit/pictures/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <memory>

THilbert* Hilbert = nullptr;

THilbert::THilbert(QWidget* Parent) : TForm(Parent), Curve(Canvas())
{
    setupUi(this);
    Loaded();

    Describe(tr("Nothing drawn yet"));
    Announcer_ = new toolkit::TAnnouncer(ClientArea());
    Player_ = new ui::TPlay(this, [this] { PlayFrame(); });
    TipAfterActivation_ = new QTimer(this);
    TipAfterActivation_->setSingleShot(true);
    connect(TipAfterActivation_, &QTimer::timeout, this, &THilbert::ShowWaitingTip);
    Play = AddAction(tr("&Play"), [this] { StartPlay(); });
    Play->setShortcut(Qt::Key_F5);
    // Esc is the play's alone, and a map's reading, and only while they last.
    Stop_ = AddAction(
        tr("Stop the play"),
        [this] {
            StopPlay();
            StopMap();
        },
        TUses::Nothing);
    Stop_->setShortcut(Qt::Key_Escape);
    Stop_->setEnabled(false);
    addAction(Stop_);
    ColourAlong = AddAction(
        tr("Colour a&long the curve"),
        [this] {
            toolkit::TSettings().setValue(ui::Keys::ColourAlong, ColourAlong->isChecked());
            ColourAlongChanged();
        },
        TUses::Nothing);
    ColourAlong->setCheckable(true);
    ColourAlong->setChecked(toolkit::TSettings().value(ui::Keys::ColourAlong, false).toBool());
    // A change of colour scheme gives the segments their places' colours on
    // the new background: the drawing's pixels drawn again, as far as it went.
    ClientArea()->Redraw = [this] {
        if (!Drawn_ || !Drawn_->Coloured)
            return;
        Curve::Prepare(Drawn_->Width, Drawn_->Height, Drawn_->OrderText);
        Draw(0, Drawn_->Shown);
    };
    const std::function<void()> Recoloured = ClientArea()->Redraw;
    ClientArea()->Redraw = [this, Recoloured] {
        if (Mapped_)
            PaintMap();
        else
            Recoloured();
    };
    MapAFile = AddAction(tr("&Map a file…"), [this] { AskWhatToMap(); });
    MapAFile->setShortcut(QKeySequence::Open);
    MapLayouts_ = new ui::TMapLayouts(this);
    MapLayouts_->Changed = [this] { LayoutChanged(); };
    MapRegions_ = new ui::TMapRegions(this);
    MapRegions_->Changed = [this] { Dispatch([this] { RegionsChanged(); }); };
    FileDropped = [this](const std::filesystem::path& Path) { StartMap(Path, maps::TKind::Bytes); };
    PointerMoved = [this](QPoint Client) { PointAt(Client); };
    PointerLeft = [this] {
        // The readout's own tooltip, reached as the pointer moved on: the
        // pointer is still over the area, and the tooltip moves away.
        if (const QWidget* Under = QApplication::widgetAt(QCursor::pos()); Under && Under->inherits("QTipLabel"))
            return;
        LeavePoint();
    };
    ClientKey = [this](int Key) { return AreaKey(Key); };
    // The mark the keys placed goes with the keys.
    ClientLeft = [this] {
        Marks_.KeysLeft();
        ShowReadout(TTip::Hide);
    };
    GoToPoint = AddAction(tr("&Go to…"), [this] { AskWhereToGo(); });
    GoToPoint->setShortcut(Qt::CTRL | Qt::Key_G);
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
    for (QAction* Action : {Play, MapAFile, GoToPoint, CopyPicture, SavePicture, About, Quit}) {
        Action->setShortcutVisibleInContextMenu(true);
        addAction(Action);
    }
    DrawingAreaMenu()->addActions({Play, ColourAlong});
    DrawingAreaMenu()->addSeparator();
    DrawingAreaMenu()->addAction(MapAFile);
    DrawingAreaMenu()->addMenu(MapLayouts_->Menu());
    DrawingAreaMenu()->addMenu(MapRegions_->Menu());
    DrawingAreaMenu()->addAction(GoToPoint);
    DrawingAreaMenu()->addSeparator();
    DrawingAreaMenu()->addActions({CopyPicture, SavePicture});
    DrawingAreaMenu()->addSeparator();
    DrawingAreaMenu()->addAction(About);
    DrawingAreaMenu()->addSeparator();
    DrawingAreaMenu()->addAction(Quit);
}

// What a press or a play begins with: the last drawing and its play are
// over, and the new one is to be of what the window and its box hold now.
THilbert::TDrawing THilbert::NewDrawing()
{
    Begin();
    return TDrawing{ClientWidth(), ClientHeight(), ERend->text().toStdString(), 0, ColourAlong->isChecked()};
}

// What a drawing or a map begins with: the play, a map's reading and what
// the area showed are over.
void THilbert::Begin()
{
    EndPlay();
    StopMap();
    Drawn_.reset();
    Mapped_.reset();
    DrawnAt_ = ClientArea()->SurfacePoint({});
    ClientArea()->ForgetHidden();
    // The strips that keep the controls are not the drawing's to clear, but
    // what the last one painted there, where a curve reached past them, goes.
    ClientArea()->ClearStrips(runtime::ControlStrip);
}

// Step prepares or draws a new drawing. What it refuses goes on to the error
// box, which says it to a screen reader; the drawing area says that nothing
// was drawn, and why.
void THilbert::Attempt(const std::function<void()>& Step)
{
    try {
        Step();
    } catch (const std::exception& E) {
        Describe(tr("Nothing drawn: %1").arg(toolkit::MessageForDisplay(E)));
        throw;
    }
}

void THilbert::RajzolClick(QObject* /*Sender*/)
{
    // A play is overtaken: the curve is drawn at once.
    TDrawing Drawing = NewDrawing();
    Attempt([&] {
        if (Drawing.Coloured)
            Curve::Prepare(Drawing.Width, Drawing.Height, Drawing.OrderText);
        else
            Curve::RajzolClick(Drawing.Width, Drawing.Height, Drawing.OrderText);
    });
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
    DrawSegments(From, To, curve::MapColours, curve::PenFromMap(Canvas(), Map));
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
    Say(Said);
}

// The order box read and refused as by the button, the area cleared, and
// then the segments drawn by the clock.
void THilbert::StartPlay()
{
    TDrawing Drawing = NewDrawing();
    Attempt([&] { Curve::Prepare(Drawing.Width, Drawing.Height, Drawing.OrderText); });
    Drawn_ = std::move(Drawing);
    if (Segments() == 0) {
        Finished();
        return;
    }
    const QString Playing = tr("Playing the Hilbert curve of order %1").arg(Order);
    Say(Playing);
    Player_->Start(Segments(), Order, screen() ? screen()->refreshRate() : 0);
    Stop_->setEnabled(true);
}

bool THilbert::Playing() const { return Player_->Running(); }

std::chrono::milliseconds THilbert::NextFrameIn() const { return Player_->NextFrameIn(); }

std::function<std::chrono::milliseconds()>& THilbert::PlayClock() { return Player_->Clock; }

void THilbert::PlayFrame()
{
    if (!Playing())
        return;
    // A frame that fails ends the play, so that its error box shows once.
    if (ClientArea()->Lost())
        EndPlay();
    Dispatch([this] {
        const int64_t Shown = Player_->Due();
        Draw(Drawn_->Shown, Shown);
        Drawn_->Shown = Shown;
        if (Marks_.Keyed() || Marks_.Pointer())
            RefreshReadout();
        ClientArea()->FlushFrame();
        if (Shown == Segments()) {
            EndPlay();
            Finished();
            return;
        }
        Player_->Next();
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
    Say(Stopped);
}

void THilbert::EndPlay()
{
    Player_->Stop();
    Stop_->setEnabled(Mapping());
}

void THilbert::closeEvent(QCloseEvent* Event)
{
    TForm::closeEvent(Event);
    if (Event->isAccepted()) {
        EndPlay();
        StopMap();
    }
}

// What the drawing area shows, for a review of the screen and for
// where-am-I on the button.
void THilbert::Describe(const QString& Drawing)
{
    Described_ = Drawing;
    Rajzol->SetOutcome(Drawing);
    // The readout follows the drawing: the same point, where it still is.
    RefreshReadout();
}

// What the drawing area shows now, said at once too.
void THilbert::Say(const QString& Said)
{
    Describe(Said);
    Announcer_->Announce(Said);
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
