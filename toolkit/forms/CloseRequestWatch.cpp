// SPDX-License-Identifier: MIT
// The program's one tie to X11: built when XCB is found, used when the
// running platform is xcb.
#include "toolkit/forms/CloseRequestWatch.h"

#include <QGuiApplication>
#include <QWidget>

#if HILBERT_WITH_XCB
#include <QAbstractNativeEventFilter>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace toolkit {

#if HILBERT_WITH_XCB

// Sees the window manager's WM_DELETE_WINDOW message for the window before Qt
// handles (and, for a blocked window, drops) it.
class TCloseRequestWatch::TFilter final : public QAbstractNativeEventFilter {
public:
    TFilter(xcb_connection_t* Connection, xcb_window_t Window)
        : Connection_(Connection), Window_(Window), Protocols_(Atom("WM_PROTOCOLS")),
          DeleteWindow_(Atom("WM_DELETE_WINDOW"))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TFilter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    TFilter(const TFilter&) = delete;
    TFilter& operator=(const TFilter&) = delete;

    bool Requested() const { return Requested_; }

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr* /*Result*/) override
    {
        // Message points to an XCB event only under this type name, so the cast below depends on
        // this test.
        if (Type != "xcb_generic_event_t")
            return false;
        const auto* Event = static_cast<const xcb_generic_event_t*>(Message);
        // The top bit marks an event sent by another client, as a window manager's request is: 33,
        // a client message, then arrives as 161, and the mask gives 33 again.
        if ((Event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* Client = static_cast<const xcb_client_message_event_t*>(Message);
        // WM_PROTOCOLS messages carry other protocols too; the first data word tells which one
        // this is.
        if (Client->format == 32 && Client->window == Window_ && Client->type == Protocols_
            && Client->data.data32[0] == DeleteWindow_)
            Requested_ = true;
        // Never consumes the event: Qt still handles it as it would without the watch.
        return false;
    }

private:
    // Waits for the X server's answer, and creates the atom if the server has none of that name.
    // XCB_ATOM_NONE when no reply comes.
    xcb_atom_t Atom(const char* Name) const
    {
        const xcb_intern_atom_cookie_t Cookie
            = xcb_intern_atom(Connection_, 0, static_cast<uint16_t>(std::strlen(Name)), Name);
        xcb_intern_atom_reply_t* Reply = xcb_intern_atom_reply(Connection_, Cookie, nullptr);
        const xcb_atom_t Result = Reply ? Reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(Reply);
        return Result;
    }

    // Must stay declared before the two atoms: members are initialised in this order, and Atom()
    // reads the connection.
    xcb_connection_t* Connection_;
    xcb_window_t Window_;
    xcb_atom_t Protocols_;
    xcb_atom_t DeleteWindow_;
    bool Requested_ = false;
};

TCloseRequestWatch::TCloseRequestWatch(QWidget* Window)
{
    if (!Window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // winId() makes the window native if it is not yet, so there is an id to compare with. Without
    // a filter, Requested() stays false.
    if (auto* X11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        Filter_ = std::make_unique<TFilter>(X11->connection(), static_cast<xcb_window_t>(Window->winId()));
}

bool TCloseRequestWatch::Requested() const { return Filter_ && Filter_->Requested(); }

#else

class TCloseRequestWatch::TFilter {};

TCloseRequestWatch::TCloseRequestWatch(QWidget* /*Window*/) {}

bool TCloseRequestWatch::Requested() const { return false; }

#endif

// Defined here, where TFilter is complete in either build, since unique_ptr must be able to delete
// it.
TCloseRequestWatch::~TCloseRequestWatch() = default;

}  // namespace toolkit
