// SPDX-License-Identifier: MIT
#include "toolkit/forms/Application.h"

#include "runtime/Identity.h"

#include "toolkit/forms/CloseRequestWatch.h"
#include "toolkit/forms/ErrorBox.h"
#include "toolkit/pictures/Messages.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace toolkit {
namespace {

TApplication* TheApplication = nullptr;
// The name messages start with: the one the program was started by.
QByteArray ProgramName = runtime::ProgramName;

// What the platform said while Qt started: its first word on why it could
// not, and whether the plugin itself was missing.
QString PlatformReason;
bool PluginMissing = false;
// A drawing without a display says what went wrong in one line of its own:
// what Qt says on the way (a plugin it could not map, say) is left out, also
// once it has started.
bool QuietDrawing = false;
// While Qt starts, a fatal message is its platform failing.
bool Starting = false;
QStringList HeldMessages;

// Qt ends the process with a core dump when no platform plugin could start;
// say which of the two things went wrong instead, quoting Qt, and end with
// exit code 1. This is the one place where the program ends below main: Qt
// would not return from its constructor.
const char* const NoPlugin
    = QT_TRANSLATE_NOOP("Application", "cannot start: the platform plugin could not be loaded (%1). Install "
                                       "it (for Wayland, the package qt6-wayland) or choose another with "
                                       "QT_QPA_PLATFORM or -platform.");
const char* const NoDisplay
    = QT_TRANSLATE_NOOP("Application", "cannot start: no display could be opened (%1). Set DISPLAY to a "
                                       "running X server or WAYLAND_DISPLAY to a Wayland compositor, or "
                                       "draw without a window with --output.");

void StartupMessageHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Type == QtFatalMsg && Starting) {
        // Qt is not up, so its translation system is not either: the
        // translations are asked directly.
        QString Reason = PlatformReason.trimmed();
        while (Reason.endsWith(u'.'))
            Reason.chop(1);
        const QString Text
            = TheApplication->Translations().Translate("Application", PluginMissing ? NoPlugin : NoDisplay).arg(Reason);
        std::fprintf(stderr, "%s: %s\n", ProgramName.constData(), Text.toLocal8Bit().constData());
        std::_Exit(1);
    }
    // The plugin's own words say what failed ("Failed to create wl_display");
    // Qt's loader adds only that the plugin it found did not start.
    const QByteArrayView Category = Context.category ? QByteArrayView(Context.category) : QByteArrayView("default");
    if (Category.startsWith("qt.qpa") || Category == "default") {
        if (PlatformReason.isEmpty() && !Message.contains(QLatin1String("even though it was found"))
            && !Message.startsWith(QLatin1String("QStandardPaths: ")))
            PlatformReason = Message;
        PluginMissing = PluginMissing || Message.startsWith(QLatin1String("Could not find the Qt platform plugin"));
    }
    const QString Line = qFormatLogMessage(Type, Context, Message);
    // Until the platform is up, its messages wait: where it cannot start,
    // the one line above quotes them; where it can, they are said then.
    if (Starting && !QuietDrawing) {
        HeldMessages.append(Line);
        return;
    }
    if (!QuietDrawing || Type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(Line));
}

}  // namespace

TApplication::TApplication(int& Argc, char** Argv, const QString& DesktopId, TDisplay Display)
{
    TheApplication = this;
    if (Argc > 0)
        ProgramName = QFileInfo(QString::fromLocal8Bit(Argv[0])).fileName().toLocal8Bit();
    // The form scales its own layout to the screen's resolution: Qt may not
    // make a scale of it too. A window takes the scale the desktop or the
    // user asks for (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, a Wayland
    // output's): at 200% each pixel of its layout and its drawing is a
    // square of 2 x 2 on the screen. A picture made without a display is
    // the same on every desktop.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (Display == TDisplay::None) {
        qunsetenv("QT_SCALE_FACTOR");
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt looks for a sandbox's mark in the user's runtime folder, and warns
        // on stderr where none is set (cron, containers, ssh). A drawing
        // without a display has no use for one: it gets an empty one of its own.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            RuntimeFolder_ = std::make_unique<QTemporaryDir>();
            if (RuntimeFolder_->isValid()) {
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(RuntimeFolder_->path()));
                RuntimeFolderRemoval_.Keep(QFile::encodeName(RuntimeFolder_->path()).toStdString(),
                                           TRemoveOnSignal::TKind::Folder);
            }
        }
    }
    QuietDrawing = Display == TDisplay::None;
    qInstallMessageHandler(StartupMessageHandler);
    Starting = true;
    App_ = std::make_unique<QApplication>(Argc, Argv);
    Starting = false;
    for (const QString& Line : std::exchange(HeldMessages, {}))
        std::fprintf(stderr, "%s\n", qPrintable(Line));
    // A drawing without a display stays quiet to the end: where not even a
    // runtime folder of its own could be made (a full temporary folder),
    // Qt's complaints about it are no business of a drawing that succeeds.
    if (Display == TDisplay::Desktop)
        qInstallMessageHandler(nullptr);
    Translations_.Install();

    // Forms are described in "MS Sans Serif", a Windows font; its successor's
    // metric twins keep captions within the widths they were laid out for.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("Arial")});

    Title_ = ApplicationTitle(QCoreApplication::applicationFilePath());
    QCoreApplication::setApplicationName(Title_);
    QGuiApplication::setDesktopFileName(DesktopId);
    QApplication::setWindowIcon(QIcon::fromTheme(DesktopId, QIcon(QStringLiteral(":/MAINICON"))));
}

TApplication::~TApplication()
{
    Forms_.clear();
    App_.reset();
    TheApplication = nullptr;
}

TApplication* TApplication::Instance() { return TheApplication; }

void TApplication::Adopt(std::unique_ptr<QWidget> Form)
{
    if (!MainForm_) {
        MainForm_ = Form.get();
        MainForm_->setWindowIconText(Title_);
    }
    Forms_.push_back(std::move(Form));
}

int TApplication::Run()
{
    if (MainForm_) {
        MainForm_->show();
        // Without a window manager nothing else gives a new window the focus,
        // and typing would go nowhere until the first click.
        MainForm_->activateWindow();
    }
    return QApplication::exec();
}

void TApplication::HandleException(const std::exception& E)
{
    if (QWidget* Grabber = QWidget::mouseGrabber())
        Grabber->releaseMouse();
    QWidget* Active = QApplication::activeWindow();
    const TCloseRequestWatch CloseRequest(MainForm_);
    ShowErrorBox(Active ? Active : MainForm_, Title_, MessageForDisplay(E));
    if (CloseRequest.Requested() && MainForm_)
        MainForm_->close();
}

void TApplication::ShowStartupFailure(const std::exception& E)
{
    ShowErrorBox(nullptr, QStringLiteral("Application Error"),
                 StartupErrorText(E, QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

QString ApplicationTitle(const QString& ExecutablePath)
{
    QString Name = QFileInfo(ExecutablePath).fileName();
    Name.truncate(Name.indexOf(u'.') < 0 ? Name.size() : Name.indexOf(u'.'));
    return Name.left(1) + Name.mid(1).toLower();
}

}  // namespace toolkit
