#include "platform/session_platform.h"

#include "platform/logging.h"

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

namespace tintwell {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A local session bus answers in well under a millisecond, and in tens of milliseconds on a machine
// that is very busy; the program's first window comes about this much later when it does not.
constexpr auto kBusDeadline = 500ms;

// What Qt takes from "-OPTION VALUE" or "--OPTION VALUE" among the arguments, the last one given;
// empty when none is.
QByteArray optionValue(const QByteArrayList& arguments, const QByteArray& option)
{
    QByteArray value;
    for (qsizetype index = 1; index + 1 < arguments.size(); ++index) {
        if (arguments[index] == "-" + option || arguments[index] == "--" + option)
            value = arguments[++index];
    }
    return value;
}

DesktopSession thisSession(int argc, const char* const* argv)
{
    DesktopSession session{qgetenv("QT_QPA_PLATFORM"),
                           qgetenv("WAYLAND_DISPLAY"),
                           qgetenv("DISPLAY"),
                           {},
                           qgetenv("XDG_SESSION_TYPE")};
    for (int index = 0; index < argc; ++index)
        session.arguments.append(QByteArray(argv[index]));
    return session;
}

// A Unix socket's address: a path, or an abstract name, which begins with a zero byte.
struct UnixAddress {
    sockaddr_un address{};
    socklen_t length = 0;  // 0 for a name too long to reach
};

UnixAddress unixAddress(const QByteArray& name)
{
    UnixAddress found;
    found.address.sun_family = AF_UNIX;
    // A path ends with a zero byte.
    const size_t length = size_t(name.size()) + (name.startsWith('\0') ? 0 : 1);
    if (length > sizeof found.address.sun_path)
        return found;
    std::copy(name.cbegin(), name.cend(), found.address.sun_path);
    found.length = socklen_t(offsetof(sockaddr_un, sun_path) + length);
    return found;
}

// Where one entry of a bus address listens; none for an entry of another kind than a Unix socket.
// The entry's values are %-escaped.
std::optional<UnixAddress> busEntryAddress(const QByteArray& entry)
{
    if (!entry.startsWith("unix:"))
        return std::nullopt;
    for (const QByteArray& pair : entry.mid(5).split(',')) {
        const bool abstract = pair.startsWith("abstract=");
        if (abstract || pair.startsWith("path="))
            return unixAddress((abstract ? QByteArray(1, '\0') : QByteArray())
                               + QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1)));
    }
    return std::nullopt;
}

class Socket {
public:
    Socket() : descriptor_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int descriptor() const { return descriptor_; }

    // What the server there did with the connection: a server whose backlog is full keeps it waiting
    // for as long as it takes none.
    enum class Connection { Taken, Waiting, Refused };
    Connection connect(const UnixAddress& server) const
    {
        if (descriptor_ < 0 || server.length == 0)
            return Connection::Refused;
        if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&server.address), server.length) == 0)
            return Connection::Taken;
        return errno == EAGAIN ? Connection::Waiting : Connection::Refused;
    }

private:
    int descriptor_;
};

// Waits until the socket can be written to, or read from; false when the deadline came first.
enum class Readiness { Writable, Readable };
bool readyBefore(const Socket& socket, Readiness readiness, Clock::time_point deadline)
{
    if (socket.descriptor() >= FD_SETSIZE)
        return false;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        fd_set watched;
        FD_ZERO(&watched);
        FD_SET(socket.descriptor(), &watched);
        timeval wait{time_t(left / 1000000), suseconds_t(left % 1000000)};
        const bool writing = readiness == Readiness::Writable;
        const int ready = ::select(socket.descriptor() + 1, writing ? nullptr : &watched, writing ? &watched : nullptr,
                                   nullptr, &wait);
        if (ready != -1 || errno != EINTR)
            return ready > 0;
    }
}

// Whether the bus answers an authentication as this user, the first step of every client. What it
// answers does not matter, only that something comes back, so nothing of it is read: a socket that
// turns readable with nothing to read has been hung up on.
BusAnswer greet(const Socket& socket, Clock::time_point deadline)
{
    QByteArray greeting = QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex() + "\r\n";
    while (!greeting.isEmpty()) {
        if (!readyBefore(socket, Readiness::Writable, deadline))
            return BusAnswer::Silent;
        const ssize_t sent = ::send(socket.descriptor(), greeting.constData(), size_t(greeting.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN && errno != EINTR)
            return BusAnswer::Unreachable;
        greeting.remove(0, std::max<qsizetype>(sent, 0));
    }
    if (!readyBefore(socket, Readiness::Readable, deadline))
        return BusAnswer::Silent;
    int waiting = 0;
    return ::ioctl(socket.descriptor(), FIONREAD, &waiting) == 0 && waiting > 0 ? BusAnswer::Answers
                                                                                : BusAnswer::Unreachable;
}

// Whether the display opens, as the platform's own connection would open it.
bool opens(const SessionDisplay& display)
{
    switch (display.kind) {
    case SessionDisplay::Kind::X: {
        if (display.name.isEmpty())
            return false;
        xcb_connection_t* connection = xcb_connect(display.name.constData(), nullptr);
        const bool opened = !xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        return opened;
    }
    case SessionDisplay::Kind::Wayland: {
        // A compositor that started the program may hand it a connection of its own.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
            return true;
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (!display.name.startsWith('/') && runtime.isEmpty())
            return false;
        const QByteArray path = display.name.startsWith('/') ? display.name : runtime + '/' + display.name;
        return Socket().connect(unixAddress(path)) == Socket::Connection::Taken;
    }
    case SessionDisplay::Kind::Other: return true;
    }
    return true;
}

}  // namespace

QByteArray platformForSession(const DesktopSession& session)
{
    if (!session.qpaPlatform.isEmpty() || !optionValue(session.arguments, "platform").isEmpty())
        return {};
    if (session.waylandDisplay.isEmpty() || session.display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void choosePlatformForSession(int argc, const char* const* argv)
{
    if (const QByteArray platform = platformForSession(thisSession(argc, argv)); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

QList<SessionDisplay> displaysToTry(const DesktopSession& session)
{
    QByteArray chosen = optionValue(session.arguments, "platform");
    if (chosen.isEmpty())
        chosen = session.qpaPlatform;
    QByteArrayList platforms;
    if (!chosen.isEmpty()) {
        platforms = chosen.split(';');
    } else {
        if (!session.waylandDisplay.isEmpty() || session.sessionType == "wayland")
            platforms.append("wayland");
        platforms.append("xcb");
    }
    QByteArray xDisplay = optionValue(session.arguments, "display");
    if (xDisplay.isEmpty())
        xDisplay = session.display;
    // Without a name, a Wayland client looks for the compositor's default socket.
    const QByteArray compositor = session.waylandDisplay.isEmpty() ? "wayland-0" : session.waylandDisplay;

    QList<SessionDisplay> displays;
    for (const QByteArray& platform : std::as_const(platforms)) {
        // A platform may carry options behind a colon.
        const QByteArray name = platform.split(':').constFirst();
        if (name == "xcb")
            displays.append({SessionDisplay::Kind::X, xDisplay});
        else if (name.startsWith("wayland"))
            displays.append({SessionDisplay::Kind::Wayland, compositor});
        else
            displays.append({SessionDisplay::Kind::Other, name});
    }
    return displays;
}

QByteArray noDisplayMessage(const QByteArrayList& tried)
{
    if (tried.isEmpty())
        return "cannot open a display: DISPLAY is not set; run it on a graphical desktop.";
    QByteArrayList quoted;
    for (const QByteArray& name : tried)
        quoted.append('"' + name + '"');
    return "cannot open the display " + quoted.join(" or ") + "; run it on a graphical desktop.";
}

std::optional<QByteArray> noDisplay(int argc, const char* const* argv)
{
    QByteArrayList tried;
    for (const SessionDisplay& display : displaysToTry(thisSession(argc, argv))) {
        if (opens(display))
            return std::nullopt;
        if (!display.name.isEmpty() && !tried.contains(display.name))
            tried.append(display.name);
    }
    return noDisplayMessage(tried);
}

void joinOnlyARunningSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // For user 1000 without a runtime folder set, the address becomes
    // unix:path=/run/user/1000/bus.
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = "/run/user/" + QByteArray::number(getuid());
    // A bus address escapes every byte but letters, digits and -_/.\* as %XX.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (runtime + "/bus").toPercentEncoding("/\\*", "~"));
}

BusAnswer askSessionBus(const QByteArray& address, std::chrono::milliseconds deadline)
{
    const Clock::time_point end = Clock::now() + deadline;
    // The bus library takes the first entry that takes the connection, and stays with it.
    for (const QByteArray& entry : address.split(';')) {
        if (entry.isEmpty())
            continue;
        const std::optional<UnixAddress> listening = busEntryAddress(entry);
        if (!listening)
            return BusAnswer::Unknown;
        const Socket socket;
        switch (socket.connect(*listening)) {
        case Socket::Connection::Taken: return greet(socket, end);
        case Socket::Connection::Waiting: return BusAnswer::Silent;
        case Socket::Connection::Refused: break;
        }
    }
    return BusAnswer::Unreachable;
}

void keepAwayFromASilentSessionBus()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (askSessionBus(address, kBusDeadline) != BusAnswer::Silent)
        return;
    qCWarning(lcSession).noquote() << "The session bus at" << address << "did not answer in" << kBusDeadline.count()
                                   << "ms: the program goes on without it, and without the assistive technology"
                                   << "that is reached through it";
    // An address of no known kind, which the bus library refuses at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace tintwell
