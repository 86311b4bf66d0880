#include "toolkit/Application.h"

#include "curve/Exceptions.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <typeinfo>
#include <xcb/xcb.h>

namespace toolkit {

TApplication Application;

namespace {

QByteArray ProgramName = "hilbert";

// Qt ends the process with a core dump when it cannot open a display; say
// why instead, and end with exit code 1.
void StartupMessageHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot start: no display could be opened. Set DISPLAY to a running X server "
                             "(or WAYLAND_DISPLAY), or QT_QPA_PLATFORM=offscreen.\n%s\n",
                     ProgramName.constData(), qPrintable(Message));
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Context, Message)));
}

std::string ClassName(const std::exception& E)
{
    int Status = 0;
    char* Demangled = abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &Status);
    std::string Name = Status == 0 && Demangled ? Demangled : typeid(E).name();
    std::free(Demangled);
    return Name;
}

// A message too large for the screen is scrolled, never cut: the box's label
// moves into a scroll area of half the screen, leaving room for the rest.
void FitToScreen(QMessageBox& Box)
{
    auto* Label = Box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* Grid = qobject_cast<QGridLayout*>(Box.layout());
    const QScreen* Screen = Box.screen();
    if (!Label || !Grid || !Screen)
        return;
    const QSize Limit = Screen->availableGeometry().size() / 2;
    Label->setWordWrap(true);
    const QSize Natural = Label->minimumSizeHint().expandedTo(Label->sizeHint());
    if (Natural.width() <= Limit.width() && Label->heightForWidth(Limit.width()) <= Limit.height())
        return;
    auto* Scroll = new QScrollArea;
    Scroll->setFrameShape(QFrame::NoFrame);
    delete Grid->replaceWidget(Label, Scroll);
    Scroll->setWidget(Label);
    Scroll->setWidgetResizable(true);
    Scroll->setFixedSize(Limit);
}

// While a modal box is open, the toolkit drops a desktop's request to close
// the window the box blocks. On X11 this keeps the request, so that it is
// carried out once the box is answered.
class TCloseRequestWatch final : public QAbstractNativeEventFilter {
public:
    explicit TCloseRequestWatch(QWidget* Window)
    {
        auto* X11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!Window || !X11)
            return;
        Window_ = Window->winId();
        Connection_ = X11->connection();
        Protocols_ = Atom("WM_PROTOCOLS");
        DeleteWindow_ = Atom("WM_DELETE_WINDOW");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TCloseRequestWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    TCloseRequestWatch(const TCloseRequestWatch&) = delete;
    TCloseRequestWatch& operator=(const TCloseRequestWatch&) = delete;

    bool Requested() const { return Requested_; }

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override
    {
        if (Type != "xcb_generic_event_t")
            return false;
        const auto* Event = static_cast<const xcb_generic_event_t*>(Message);
        if ((Event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* Client = static_cast<const xcb_client_message_event_t*>(Message);
        if (Client->format == 32 && Client->window == Window_ && Client->type == Protocols_
            && Client->data.data32[0] == DeleteWindow_)
            Requested_ = true;
        return false;
    }

private:
    xcb_atom_t Atom(const char* Name) const
    {
        const xcb_intern_atom_cookie_t Cookie =
            xcb_intern_atom(Connection_, 0, static_cast<uint16_t>(std::strlen(Name)), Name);
        xcb_intern_atom_reply_t* Reply = xcb_intern_atom_reply(Connection_, Cookie, nullptr);
        const xcb_atom_t Result = Reply ? Reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(Reply);
        return Result;
    }

    xcb_connection_t* Connection_ = nullptr;
    WId Window_ = 0;
    xcb_atom_t Protocols_ = XCB_ATOM_NONE;
    xcb_atom_t DeleteWindow_ = XCB_ATOM_NONE;
    bool Requested_ = false;
};

std::string MessageOf(const std::exception& E)
{
    const auto* Own = dynamic_cast<const curve::Exception*>(&E);
    return Own ? Own->Message() : std::string(E.what());
}

}  // namespace

TApplication::TApplication() = default;

// Reached only when the program ends without finalizing: by then Qt's own
// globals may be gone, so the forms and the toolkit are left to the system.
TApplication::~TApplication()
{
    for (auto& Form : Forms_)
        static_cast<void>(Form.release());
    static_cast<void>(App_.release());
}

void TApplication::Finalize()
{
    Forms_.clear();
    MainForm_ = nullptr;
    App_.reset();
}

void TApplication::Initialize(int& Argc, char** Argv)
{
    if (Argc > 0)
        ProgramName = QFileInfo(QString::fromLocal8Bit(Argv[0])).fileName().toLocal8Bit();
    // Coordinates are device pixels; the form scales its own layout to the screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qInstallMessageHandler(StartupMessageHandler);
    App_ = std::make_unique<QApplication>(Argc, Argv);
    qInstallMessageHandler(nullptr);

    // Forms are described in "MS Sans Serif", a Windows font; its successor's
    // metric twins keep captions within the widths they were laid out for.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("Arial")});

    Title_ = ApplicationTitle(QCoreApplication::applicationFilePath());
    QCoreApplication::setApplicationName(Title_);
    Icon_ = QIcon(QStringLiteral(":/MAINICON"));
    QApplication::setWindowIcon(Icon_);
}

void TApplication::Adopt(QWidget* Form)
{
    Forms_.emplace_back(Form);
    if (!MainForm_) {
        MainForm_ = Form;
        Form->setWindowIconText(Title_);
    }
}

int TApplication::Run()
{
    if (MainForm_)
        MainForm_->show();
    const int ExitCode = QApplication::exec();
    Finalize();
    return ExitCode;
}

void TApplication::HandleException(const std::exception& E)
{
    if (QWidget* Grabber = QWidget::mouseGrabber())
        Grabber->releaseMouse();
    if (dynamic_cast<const EAbort*>(&E))
        return;
    // The window that was active gets the activation back, and with it the
    // control that had the focus; not every desktop does this by itself.
    const QPointer<QWidget> Active = QApplication::activeWindow();
    QMessageBox Box(QMessageBox::Critical, Title_, MessageForDisplay(E), QMessageBox::Ok, Active ? Active.data() : MainForm_);
    FitToScreen(Box);
    const TCloseRequestWatch CloseRequest(MainForm_);
    Box.exec();
    if (CloseRequest.Requested() && MainForm_)
        MainForm_->close();
    else if (Active)
        Active->activateWindow();
}

void TApplication::FailStartup(const std::exception& E)
{
    QMessageBox Box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    StartupErrorText(E, QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
                    QMessageBox::Ok);
    Box.setWindowModality(Qt::ApplicationModal);
    Box.exec();
    Finalize();
    std::exit(1);
}

QString ApplicationTitle(const QString& ExecutablePath)
{
    QString Name = QFileInfo(ExecutablePath).fileName();
    Name.truncate(Name.indexOf(u'.') < 0 ? Name.size() : Name.indexOf(u'.'));
    return Name.left(1) + Name.mid(1).toLower();
}

QString MessageForDisplay(const std::exception& E)
{
    std::string Message = MessageOf(E);
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        Message += '.';
    return QString::fromUtf8(Message.data(), static_cast<qsizetype>(Message.size()));
}

QString StartupErrorText(const std::exception& E, const QString& Module)
{
    std::string Message = MessageOf(E);
    if (!Message.empty() && Message.back() != '.')
        Message += '.';
    return QStringLiteral("Exception %1 in module %2 at %3.\n")
               .arg(QString::fromStdString(ClassName(E)), Module, QStringLiteral("00000000"))
           + QString::fromUtf8(Message.data(), static_cast<qsizetype>(Message.size()));
}

}  // namespace toolkit
