// SPDX-License-Identifier: MIT
#include "ui/uHilbert.h"
#include "ui/GoTo.h"
#include "ui/MapReading.h"
#include "ui/Play.h"
#include "ui/Readout.h"
#include "ui/SettingsKeys.h"

#include "runtime/Identity.h"

#include "curve/Cells.h"
#include "curve/ColourMap.h"

#include "maps/MapPicture.h"

#include "toolkit/forms/Announcer.h"
#include "toolkit/forms/BackgroundWork.h"
#include "toolkit/forms/Clipboard.h"
#include "toolkit/forms/Modal.h"
#include "toolkit/forms/OpenDialog.h"
#include "toolkit/forms/PixelSurface.h"
#include "toolkit/forms/SaveDialog.h"
#include "toolkit/forms/Settings.h"
#include "toolkit/pictures/IndexedPicture.h"
#include "toolkit/pictures/Messages.h"
#include "toolkit/pictures/PictureFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>

#include <memory>
#include <system_error>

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
    DrawingAreaMenu()->addActions({MapAFile, GoToPoint});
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

// The last drawing, drawn again on a vector canvas and played at the pace it
// was watched; what a window just made shows before any click, drawn on none.
toolkit::TPictureSource THilbert::PictureSource() const
{
    toolkit::TPictureSource Source;
    Source.Pixels = [this] { return toolkit::PictureRows(ClientArea()->ClientPixels()); };
    // A map is its pixels alone: it is kept as a PNG.
    if (Mapped_)
        return Source;
    drawing::AddDrawing(Source, Look(), Drawn_.value_or(TDrawing{ClientWidth(), ClientHeight(), "0", 0}));
    return Source;
}

drawing::TLook THilbert::Look() const
{
    drawing::TLook Look;
    Look.Background = Canvas().BrushColor;
    Look.Pen = Canvas().PenColor;
    QRect Area;
    Look.Captions = ClientArea()->Captions(Area);
    Look.CaptionsOnNothing = ClientArea()->Captions(Area, true);
    Look.CaptionsAt = Area.topLeft();
    return Look;
}

void THilbert::SaveTo(const std::filesystem::path& Path) const { toolkit::SavePicture(PictureSource(), Path); }

// The dialog opens where the last picture was saved, with its type, and
// suggests a name that tells the order.
void THilbert::AskWhereToSave()
{
    toolkit::TSettings Settings;
    const QString Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString Folder = Settings.value(ui::Keys::SaveFolder).toString();
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        Folder = QFileInfo(Pictures).isDir() ? Pictures : QDir::homePath();
    const toolkit::TPictureFormat* Type
        = toolkit::PictureFormatWithSuffix(Settings.value(ui::Keys::SaveType).toString());
    if (!Type)
        Type = &toolkit::PictureFormats().front();

    QStringList Filters;
    for (const toolkit::TPictureFormat& Format : toolkit::PictureFormats())
        Filters << Format.Filter();
    toolkit::TSaveDialog Dialog(this, tr("Save picture"), Filters);
    Dialog.setDirectory(Folder);
    Dialog.selectNameFilter(Type->Filter());
    if (Mapped_) {
        Type = toolkit::PictureFormatWithSuffix(QStringLiteral("png"));
        Dialog.selectNameFilter(Type->Filter());
        Dialog.selectFile(tr("%1-map.png").arg(QFileInfo(Mapped_->Name()).completeBaseName()));
    } else {
        Dialog.selectFile(QStringLiteral("hilbert%1.%2")
                              .arg(Drawn_ ? QStringLiteral("-%1").arg(Order) : QString(), QLatin1String(Type->Suffix)));
    }
    if (toolkit::ExecModal(Dialog) != QDialog::Accepted)
        return;
    const std::filesystem::path Chosen = Dialog.Chosen();
    // Only a folder that took a picture is worth opening again.
    SaveTo(Chosen);
    Settings.setValue(ui::Keys::SaveFolder, QFile::decodeName(Chosen.parent_path().c_str()));
    if (const toolkit::TPictureFormat* Format = toolkit::PictureFormatOf(Chosen))
        Settings.setValue(ui::Keys::SaveType, QLatin1String(Format->Suffix));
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

// The kinds of map, in the order the dialog offers them.
namespace {
const maps::TKind MapKinds[] = {maps::TKind::Bytes, maps::TKind::Entropy, maps::TKind::Ipv4, maps::TKind::Numbers};
}

void THilbert::AskWhatToMap()
{
    toolkit::TSettings Settings;
    QString Folder = Settings.value(ui::Keys::MapFolder).toString();
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        Folder = QDir::homePath();
    const QStringList Kinds{tr("Any file, byte by byte (*)"), tr("Any file, by the entropy of its bytes (*)"),
                            tr("IPv4 addresses and blocks, one a line (*)"), tr("Numbers, one a line (*)")};
    const std::optional<toolkit::TOpened> Opened
        = toolkit::AskForFile(this, tr("Map a file"), Kinds, Folder, Settings.value(ui::Keys::MapKind, 0).toInt());
    if (!Opened)
        return;
    Settings.setValue(ui::Keys::MapFolder, Opened->Folder);
    Settings.setValue(ui::Keys::MapKind, Opened->Filter);
    StartMap(Opened->Path, MapKinds[Opened->Filter]);
}

// The client area less the strips that keep the controls, on either side,
// so that a map centred in it stays clear of them.
QSize THilbert::MapArea() const
{
    return {std::max(0, ClientWidth() - 2 * runtime::ControlStrip),
            std::max(0, ClientHeight() - 2 * runtime::ControlStrip)};
}

maps::TMapLook THilbert::MapLook(const QString& Name) const
{
    maps::TMapLook Look;
    Look.Background = Canvas().BrushColor;
    Look.Text = Canvas().PenColor;
    Look.Font = ClientArea()->font();
    Look.Name = Name;
    return Look;
}

void THilbert::StartMap(const std::filesystem::path& Path, maps::TKind Kind)
{
    StopMap();
    const QString Name = toolkit::DisplayName(Path.filename());
    // The order the command line would choose, or the largest whose square
    // and legend fit the drawing area, the legend as wide as such an input
    // can make it.
    std::error_code Error;
    const uintmax_t Size = std::filesystem::file_size(Path, Error);
    const int32_t Largest = maps::LargestOrderIn(MapArea(), maps::WidestLegend(Kind, Error ? 0 : Size, MapLook(Name)));
    if (Largest < 1)
        throw maps::EMapError(
            tr("The drawing area is too small for a map of %1 and its legend; a larger window holds it")
                .arg(Name)
                .toStdString());
    maps::TMapOptions Options;
    Options.Kind = Kind;
    Options.LargestDefault = std::min(Largest, maps::DefaultLargestOrder);
    Options.KeepValues = true;
    Stop_->setEnabled(true);
    Reading_ = ui::StartMapReading(this, Path, Name, Options,
                                   [this, Name, Path](const std::exception_ptr& Failure, maps::TCells Cells) {
                                       Dispatch([&] {
                                           if (Failure)
                                               std::rethrow_exception(Failure);
                                           ShowMap(std::move(Cells), Name, Path);
                                       });
                                   });
    connect(Reading_, &toolkit::TBackgroundWork::Ended, this, [this] {
        Reading_->deleteLater();
        Reading_ = nullptr;
        Stop_->setEnabled(Playing());
        emit MapEnded();
    });
}

void THilbert::StopMap()
{
    if (Reading_)
        Reading_->Cancel();
}

// The map in place of the drawing, as large as the drawing area allows.
void THilbert::ShowMap(maps::TCells Cells, const QString& Name, const std::filesystem::path& Path)
{
    Begin();
    const QSize Area = MapArea();
    const int32_t CellPixels
        = std::max(1, maps::CellPixelsIn(Area, Cells.Order, maps::LegendWidth(Cells, MapLook(Name))));
    const QString Said = tr("Map of %1: %2").arg(Name, maps::MapSummary(Cells));
    Mapped_.emplace(std::move(Cells), Name, Path, CellPixels, QSize(ClientWidth(), ClientHeight()));
    PaintMap();
    Say(Said);
}

// The map centred in the client area it was made for, on a cleared area.
void THilbert::PaintMap()
{
    const QSize Area = Mapped_->Area();
    Canvas().FillRect(runtime::TRect{runtime::ControlStrip, runtime::ControlStrip, Area.width(), Area.height()});
    const QImage Picture = Mapped_->Picture(MapLook(Mapped_->Name()));
    DrawnAt_ = ClientArea()->SurfacePoint({});
    Canvas().Put({reinterpret_cast<const uint32_t*>(Picture.constBits()), Picture.width(), Picture.height(),
                  Picture.bytesPerLine() / 4},
                 Mapped_->Corner().x(), Mapped_->Corner().y());
}

namespace {

// The mark around a point: a square a few pixels beyond it on each side.
constexpr int32_t MarkReach = 4;

// How far right of the pointer its readout's tooltip is asked for.
constexpr int32_t TipAway = 16;

}  // namespace

void THilbert::PointAt(QPoint Client)
{
    Marks_.PointerAt(Client, PointUnder(Client + Scrolled()));
    ShowReadout(TTip::AtPointer);
}

void THilbert::LeavePoint()
{
    Marks_.PointerLeft();
    ShowReadout(TTip::Hide);
}

// How far the client area has scrolled since the drawing was made: a point
// of the client area is that far from the same point of the drawing.
QPoint THilbert::Scrolled() const { return ClientArea()->SurfacePoint({}) - DrawnAt_; }

int32_t THilbert::MarkOrder() const
{
    if (Mapped_)
        return Mapped_->Cells().Order;
    return Drawn_ && !Drawn_->Filled ? Order : 0;
}

std::optional<uint64_t> THilbert::PointUnder(QPoint At) const
{
    if (Mapped_)
        return Mapped_->CellAt(At);
    if (MarkOrder() < 1)
        return std::nullopt;
    const curve::TGrid Grid = curve::ClickGrid(Drawn_->Width, Drawn_->Height, Order);
    return curve::IndexOf(Grid.NearestCell(At.x(), At.y()), Order);
}

void THilbert::GoTo(uint64_t Index)
{
    if (!Marks_.KeysTo(Index, MarkOrder()))
        return;
    // Where the focus comes to the drawing area (after Go to's dialog, as
    // the window is active again), a screen reader says the area, the
    // readout its name: once. A key that moves the mark moves no focus, and
    // a screen reader hears nothing of a name that changes (Qt 6.4 sends it
    // no text): the readout is announced.
    const bool FocusSays = !isActiveWindow() || !ClientArea()->hasFocus();
    ClientArea()->setFocus(Qt::OtherFocusReason);
    ShowReadout(TTip::AtMark);
    if (!FocusSays)
        Announcer_->Announce(Readout_.join(QStringLiteral(", ")));
}

std::optional<uint64_t> THilbert::Marked() const { return Marks_.Marked(); }

// Asks where to go in what the area shows: a point of the curve; on a map,
// a byte of the file, a value of the list or an address.
void THilbert::AskWhereToGo()
{
    const int32_t Marking = MarkOrder();
    if (Marking < 1)
        throw runtime::Exception(tr("Nothing to go to: draw the curve or map a file first").toStdString());
    const ui::TGoTo Going(Marking, Mapped_ ? &Mapped_->Cells() : nullptr);
    const std::optional<QString> Asked = toolkit::AskForLine(this, tr("Go to"), Going.Question());
    if (!Asked)
        return;
    const std::variant<uint64_t, QString> Where = Going.Where(*Asked);
    if (const auto* Problem = std::get_if<QString>(&Where))
        throw runtime::Exception(Problem->toStdString());
    GoTo(std::get<uint64_t>(Where));
}

// The keys move the mark they placed, or else the point under the pointer;
// one that cannot move says that it is at an end.
bool THilbert::AreaKey(int Key)
{
    const std::optional<uint64_t> To = Marks_.KeyTarget(Key, MarkOrder());
    if (!To)
        return false;
    if (Marks_.KeysAt(*To))
        Announcer_->Announce(*To == 0 ? tr("Start of the curve") : tr("End of the curve"));
    else
        GoTo(*To);
    return true;
}

// After the drawing changed: the keys' mark where the new drawing has its
// point, and the point now under the pointer.
void THilbert::RefreshReadout()
{
    const std::optional<QPoint> Pointer = Marks_.Pointer();
    Marks_.Refresh(MarkOrder(), Pointer ? PointUnder(*Pointer + Scrolled()) : std::nullopt);
    ShowReadout(TTip::Keep);
}

void THilbert::ShowReadout(TTip Tip)
{
    QRect KeysMark, PointerMark;
    const auto Lines = [&](std::optional<uint64_t> Index, QRect& Mark) {
        return !Index ? QStringList() : Mapped_ ? MapReadout(*Index, Mark) : CurveReadout(*Index, Mark);
    };
    const QStringList OfKeys = Lines(Marks_.Keyed(), KeysMark);
    const QStringList OfPointer = Lines(Marks_.Pointed(), PointerMark);
    const bool KeysRead = Marks_.KeysRead();
    const QStringList Read = KeysRead ? OfKeys : OfPointer;
    // The marks where they show now, in the client area as it is scrolled.
    QList<QRect> Marks;
    for (const QRect& Mark : {KeysMark, PointerMark})
        if (!Mark.isEmpty() && !Marks.contains(Mark.translated(-Scrolled())))
            Marks << Mark.translated(-Scrolled());
    ClientArea()->SetMarks(Marks);
    // What a screen reader hears: the pointer's readout is the drawing
    // area's description, for a review of the screen. The keys' readout is
    // its name while the keys read it, said first as the area takes the
    // focus, before what is drawn.
    Readout_ = Read;
    const QString Said = Read.join(QStringLiteral(", "));
    const QString Name = KeysRead && !Read.isEmpty() ? Said : tr("Drawing area");
    const QString Description = KeysRead || Read.isEmpty() ? Described_ : Said;
    // Each change is told to a screen reader: only a real one.
    if (ClientArea()->accessibleName() != Name)
        ClientArea()->setAccessibleName(Name);
    if (ClientArea()->accessibleDescription() != Description)
        ClientArea()->setAccessibleDescription(Description);
    if (Read.isEmpty() || Tip == TTip::Hide) {
        QToolTip::hideText();
        return;
    }
    if (Tip == TTip::Keep && !QToolTip::isVisible())
        return;
    // Beside the pointer, following it, a little away from it so that the
    // pointer does not run onto it; or beside the mark the keys moved.
    const QRect Mark = (KeysRead ? KeysMark : PointerMark).translated(-Scrolled());
    const std::optional<QPoint> Pointer = Marks_.Pointer();
    const QPoint At = !KeysRead && Pointer ? *Pointer + QPoint(TipAway, TipAway / 2) : Mark.bottomRight();
    ShowTip(ClientArea()->mapToGlobal(ClientArea()->SurfacePoint(At)), Read.join(u'\n'));
}

// A tooltip shows in an active window only: one asked for while a dialog of
// the window's own is closing waits for the window to be active again.
void THilbert::ShowTip(QPoint At, const QString& Text)
{
    if (!isActiveWindow() && isVisible()) {
        WaitingTip_ = {At, Text};
        return;
    }
    WaitingTip_.reset();
    // A rectangle of its own, so that it moves as the pointer moves.
    QToolTip::showText(At, Text, ClientArea(), QRect(ClientArea()->mapFromGlobal(At), QSize(1, 1)));
}

// Qt hides any tooltip as a window is activated, after this: the waiting
// one shows once the activation is over.
void THilbert::changeEvent(QEvent* Event)
{
    TForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && WaitingTip_)
        TipAfterActivation_->start();
}

void THilbert::ShowWaitingTip()
{
    if (!WaitingTip_)
        return;
    const auto [At, Text] = *std::exchange(WaitingTip_, std::nullopt);
    if (Text == Readout_.join(u'\n'))
        ShowTip(At, Text);
}

// The curve's point, as drawn, and its mark: a square about it.
QStringList THilbert::CurveReadout(uint64_t Index, QRect& Mark) const
{
    const curve::TGrid Grid = curve::ClickGrid(Drawn_->Width, Drawn_->Height, Order);
    const curve::TCell Cell = curve::CellOf(Index, Order);
    const auto X = static_cast<int>(Grid.XOf(Cell));
    const auto Y = static_cast<int>(Grid.YOf(Cell));
    Mark = QRect(X - MarkReach, Y - MarkReach, 2 * MarkReach + 1, 2 * MarkReach + 1);
    return ui::CurveReadout(Index, Order, Drawn_->Shown);
}

// The map's cell, and its mark: a square about its pixels.
QStringList THilbert::MapReadout(uint64_t Index, QRect& Mark) const
{
    Mark = Mapped_->MarkOf(Index, MarkReach);
    return Mapped_->Readout(Index);
}
