#pragma once

// What the program takes from its session before the application object exists: which of Qt's
// platforms it runs on, whether it has a display to run on, and which session bus it joins.
//
// Every window of the program has its place in its design, and a Wayland compositor places windows
// itself. So in a Wayland session that also offers an X server (XWayland), the program runs on X,
// where the window manager takes the places it is given, unless the user has chosen a platform.

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <chrono>
#include <optional>

namespace tintwell {

// What the session offers and what the user has chosen: the values of QT_QPA_PLATFORM,
// WAYLAND_DISPLAY, DISPLAY and XDG_SESSION_TYPE (empty when unset) and the program's arguments.
struct DesktopSession {
    QByteArray qpaPlatform;
    QByteArray waylandDisplay;
    QByteArray display;
    QByteArrayList arguments;
    QByteArray sessionType;
};

// The platform list to run on in that session, for QT_QPA_PLATFORM: X first and native Wayland if X
// fails, when both are there and the user has chosen neither by QT_QPA_PLATFORM nor by -platform;
// otherwise empty, for Qt's own choice.
QByteArray platformForSession(const DesktopSession& session);

// Sets QT_QPA_PLATFORM for the platform of this process's session, if it calls for one.
void choosePlatformForSession(int argc, const char* const* argv);

// A display that one of Qt's platforms opens: an X display, or a Wayland compositor's socket, by the
// name the session gives it. Qt's other platforms (offscreen, VNC, a framebuffer) open none that the
// program could ask about.
struct SessionDisplay {
    enum class Kind { X, Wayland, Other };
    Kind kind = Kind::Other;
    // The display's name, empty for X when none is named; for another platform, the platform's.
    QByteArray name;
    friend bool operator==(const SessionDisplay&, const SessionDisplay&) = default;
};

// The displays of the platforms that Qt tries in that session, in the order it tries them: those of
// the platforms chosen by -platform or QT_QPA_PLATFORM, otherwise the Wayland compositor's in a
// Wayland session, then the X display (-display, or DISPLAY).
QList<SessionDisplay> displaysToTry(const DesktopSession& session);

// What the program says, after its name, when none of the named displays opens.
QByteArray noDisplayMessage(const QByteArrayList& tried);

// Qt gives up on a session without a display it can open with a message about its plugins and an
// abort. So the displays are tried first: the message for the user when none of them opens, nothing
// when one does or when the session's platform has none to try.
std::optional<QByteArray> noDisplay(int argc, const char* const* argv);

// Without a session bus address, libdbus starts a bus of its own through dbus-launch as soon as
// anything in the program asks for the session bus (the desktop's accessibility bridge does, at
// the first window), and that bus outlives the program. The program joins the user's bus where it
// already runs, in the runtime folder, which is where libdbus would look first; where none runs,
// it goes without.
void joinOnlyARunningSessionBus();

// What a session bus did when it was asked.
enum class BusAnswer {
    Answers,      // it answered
    Silent,       // it took the connection, or left it waiting, but did not answer in time
    Unreachable,  // nothing takes connections there, or the bus hung up on the question
    Unknown,      // it is reached by a way not asked here (not a Unix socket)
};

// Asks the bus at a session bus address, trying its entries in order as the bus library does, for
// its authentication answer; gives up at the deadline.
BusAnswer askSessionBus(const QByteArray& address, std::chrono::milliseconds deadline);

// Qt's accessibility bridge connects to the session bus the first time anything accessible is
// touched, and waits for it without end; a bus that takes connections and never answers would keep
// the first window from ever showing. So the bus is asked first, briefly, and one that is silent is
// left out of this run: the program goes on without it, and says so.
void keepAwayFromASilentSessionBus();

}  // namespace tintwell
