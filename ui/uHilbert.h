// SPDX-License-Identifier: MIT
#pragma once

// The program's window: the order box, the draw button and the drawing area.
// It joins the two sides: the form and its controls (from uHilbert.ui) and
// the drawing logic, which draws on the form's canvas. It keeps what the form
// is (its wiring, the button's handler, the curve's procedures, the drawing
// area's pictures; its saving, its maps and its readout are in files of their
// own, WindowSaving.cpp, WindowMaps.cpp and WindowReadout.cpp); each
// capability beside is a class it holds: the play (ui/Play.h), the shown map
// (ui/ShownMap.h) and its reading (ui/MapReading.h), the readout's marks
// (ui/Marks.h) and words (ui/Readout.h), Go to (ui/GoTo.h), the settings'
// keys (ui/SettingsKeys.h). A drawing can be kept: copied, or saved as a PNG
// picture, an SVG curve or an animated GIF of its play. A file can be mapped
// along the curve in the drawing area, and the point under the pointer or the
// keys' mark is read out.

#include "curve/Cells.h"
#include "curve/HilbertCurve.h"
#include "drawing/Drawing.h"
#include "maps/MapPicture.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/pictures/PictureFile.h"
#include "ui/Marks.h"
#include "ui/ShownMap.h"
#include "ui/ui_uHilbert.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QTimer;

namespace ui {
class TPlay;
class TMapLayouts;
class TMapRegions;
}  // namespace ui

namespace toolkit {
class TAnnouncer;
class TBackgroundWork;
}  // namespace toolkit

class THilbert : public toolkit::TForm, public Ui::THilbert, public curve::THilbertCurve<toolkit::TCanvas> {
    Q_OBJECT

public:
    explicit THilbert(QWidget* Parent = nullptr);

    // The drawing's procedures, declared here too so that the meta-object
    // finds them by name: the window's six methods are found by name at run
    // time like its three controls, the button's handler by the description
    // and these five by whatever asks for them.
    Q_INVOKABLE void PLOT() { Curve::PLOT(); }
    Q_INVOKABLE void A(int I) { Curve::A(I); }
    Q_INVOKABLE void B(int I) { Curve::B(I); }
    Q_INVOKABLE void C(int I) { Curve::C(I); }
    Q_INVOKABLE void D(int I) { Curve::D(I); }

    // The button's handler, bound by the name the description gives it.
    Q_INVOKABLE void RajzolClick(QObject* Sender);

    // The drawing area's menu: the client area's picture to the clipboard,
    // and the same, or the last curve, to a file; what the program is; and
    // the end of it. Each has its usual keys: Ctrl+C (where the edit box
    // does not copy text), Ctrl+S, Ctrl+Q.
    // Play (F5) draws the curve segment by segment, as the order box asks;
    // Esc stops it where it is, the button draws the rest at once, and F5
    // starts it again.
    QAction* Play = nullptr;
    // Whether a drawing colours each segment by its place along the curve;
    // a setting kept between runs, off at first.
    QAction* ColourAlong = nullptr;
    // Map a file (Ctrl+O; or drop it on the drawing area): its bytes, or
    // what the dialog's type says it holds, laid along the curve as large as
    // the drawing area allows. The button draws the curve over it again.
    QAction* MapAFile = nullptr;
    QAction* CopyPicture = nullptr;
    QAction* SavePicture = nullptr;
    QAction* About = nullptr;
    QAction* Quit = nullptr;

    // Writes to Path, by its extension: ".png" the client area's picture as
    // the window shows it (without the controls), ".svg" the last curve drawn.
    // ".gif" the last curve's play.
    void SaveTo(const std::filesystem::path& Path) const;

    // Whether a play is drawing, and how many segments the drawing shows.
    bool Playing() const;
    int64_t SegmentsShown() const { return Drawn_ ? Drawn_->Shown : 0; }
    // Draws what the play shows by now, as its timer does at the display's
    // rate; its clock, the time since the play began, a test may set.
    void PlayFrame();
    std::function<std::chrono::milliseconds()>& PlayClock();
    // How soon the play's next frame is drawn.
    std::chrono::milliseconds NextFrameIn() const;

    // Reads Path as Kind on a thread of its own, the window answering and a
    // dialog showing how far it is; the map then replaces the drawing.
    // Esc, the dialog's Cancel, the button or a play stop it, and leave the
    // picture as it was.
    void StartMap(const std::filesystem::path& Path, maps::TKind Kind);
    bool Mapping() const { return Reading_ != nullptr; }
    toolkit::TBackgroundWork* MapReading() const { return Reading_; }

    // The readout under the pointer at Client (client coordinates): the
    // point of the curve, or the cell of the map, nearest it is marked over
    // the picture and told in a tooltip and as the drawing area's
    // description; away from any, nothing is.
    void PointAt(QPoint Client);
    // What the readout says, one line a fact; empty where nothing is marked.
    QStringList Readout() const { return Readout_; }
    // Marks point Index of the curve or cell Index of the map, as Go to
    // does, and gives the drawing area the keys: the arrows then move the
    // mark a point, Page Up and Page Down a quarter of the curve, Home and
    // End to its ends, and a screen reader hears each readout. The mark
    // stays until the keys leave the drawing area or a drawing has no such
    // point; the pointer's own mark comes and goes beside it.
    void GoTo(uint64_t Index);
    // The point read out: the one the keys or the pointer moved to last.
    std::optional<uint64_t> Marked() const;
    // Go to (Ctrl+G): asks for a point, or on a map for a byte, a value or
    // an address, and marks it.
    QAction* GoToPoint = nullptr;

signals:
    // A map's reading is over: shown, refused or cancelled.
    void MapEnded();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    using Curve = curve::THilbertCurve<toolkit::TCanvas>;
    using TDrawing = drawing::TDrawing;

    toolkit::TPictureSource PictureSource() const;
    // The drawing area's colours and captions, as a drawing's pictures take them.
    drawing::TLook Look() const;
    void AskWhereToSave();
    void StartPlay();
    void StopPlay();
    void EndPlay();
    void Finished();
    void Draw(int64_t From, int64_t To);
    void ColourAlongChanged();
    void Begin();
    TDrawing NewDrawing();
    void Attempt(const std::function<void()>& Step);
    void ShowAbout();
    // What a screen reader says of the drawing area; each drawing is also
    // said at once, through the announcer.
    void Describe(const QString& Drawing);
    void Say(const QString& Said);

    // The readout.
    void LeavePoint();
    // The order of what can be marked: the map's, the click's; 0 for none.
    int32_t MarkOrder() const;
    // The point of the drawing nearest At, in the drawing's coordinates.
    std::optional<uint64_t> PointUnder(QPoint At) const;
    QPoint Scrolled() const;
    bool AreaKey(int Key);
    void AskWhereToGo();
    // The readout of the marked points again, after the drawing changed.
    void RefreshReadout();
    // Where the readout's tooltip goes: nowhere, where it is if it shows,
    // beside the pointer, or beside the keys' mark.
    enum class TTip { Hide, Keep, AtPointer, AtMark };
    void ShowReadout(TTip Tip);
    void ShowTip(QPoint At, const QString& Text);
    void ShowWaitingTip();
    QTimer* TipAfterActivation_ = nullptr;
    QStringList CurveReadout(uint64_t Index, QRect& Mark) const;
    QStringList MapReadout(uint64_t Index, QRect& Mark) const;
    QStringList Readout_;
    ui::TMarks Marks_;
    // Where the client area's top left was on the surface when the drawing
    // was made: a scroll moves the drawing with the surface.
    QPoint DrawnAt_;
    std::optional<std::pair<QPoint, QString>> WaitingTip_;  // until the window is active
    QString Described_;                                     // what the drawing area is said to show

    // Maps.
    void AskWhatToMap();
    void StopMap();
    void ShowMap(maps::TCells Cells, const QString& Name, const std::filesystem::path& Path);
    void PaintMap();
    maps::TMapLook MapLook(const QString& Name) const;
    QSize MapArea() const;
    // What the drawing area shows when it shows a map, drawn again on a
    // change of colour scheme where it was.
    std::optional<ui::TShownMap> Mapped_;
    // How maps are laid, the drawing area's menu's choice; a shown map is
    // laid again as it changes.
    ui::TMapLayouts* MapLayouts_ = nullptr;
    void LayoutChanged();
    // The labels and shades laid over maps, the menu's choice; a shown map
    // takes them at once.
    ui::TMapRegions* MapRegions_ = nullptr;
    void RegionsChanged();
    // Says what the shown map is now.
    void SayMap();
    toolkit::TBackgroundWork* Reading_ = nullptr;
    toolkit::TAnnouncer* Announcer_ = nullptr;
    QAction* Stop_ = nullptr;
    ui::TPlay* Player_ = nullptr;

    // What the last click or play drew, if it drew: drawn again, it gives
    // the same points, so a vector copy needs no list of them.
    std::optional<TDrawing> Drawn_;
    // The colour map on the background it was made for: made once, not for
    // every frame of a play.
    const std::vector<uint32_t>& MapOn(uint32_t Background);
    std::vector<uint32_t> Map_;
    uint32_t MapBackground_ = 0;
};

// The one window, while the application that owns it lives.
extern THilbert* Hilbert;
