#include "platform/session_platform.h"

#include "platform/logging.h"

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tintwell {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A local session bus answers in well under a millisecond, and in tens of milliseconds on a machine
// that is very busy; the program's first window comes about this much later when it does not.
constexpr auto kBusDeadline = 500ms;

// Qt takes the platform from "-platform NAME" or "--platform NAME" among the arguments.
bool choosesPlatform(const QByteArrayList& arguments)
{
    for (qsizetype index = 1; index + 1 < arguments.size(); ++index) {
        if (arguments[index] == "-platform" || arguments[index] == "--platform")
            return true;
    }
    return false;
}

// Where one entry of a bus address listens, as a Unix socket address; none for an entry of another
// kind. The entry's values are %-escaped.
struct UnixAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

std::optional<UnixAddress> unixAddress(const QByteArray& entry)
{
    if (!entry.startsWith("unix:"))
        return std::nullopt;
    for (const QByteArray& pair : entry.mid(5).split(',')) {
        const bool abstract = pair.startsWith("abstract=");
        if (!abstract && !pair.startsWith("path="))
            continue;
        // An abstract name begins with a zero byte; a path ends with one.
        const QByteArray name = (abstract ? QByteArray(1, '\0') : QByteArray())
                                + QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1));
        UnixAddress found;
        found.address.sun_family = AF_UNIX;
        if (size_t(name.size()) + (abstract ? 0 : 1) > sizeof found.address.sun_path)
            return UnixAddress{};  // too long to reach: no connection
        std::memcpy(found.address.sun_path, name.constData(), size_t(name.size()));
        found.length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()) + (abstract ? 0 : 1));
        return found;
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

private:
    int descriptor_;
};

// Waits until the socket is ready for events; false when the deadline came first.
bool readyBefore(const Socket& socket, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched{socket.descriptor(), events, 0};
        const int ready = ::poll(&watched, 1, int(left));
        if (ready != -1 || errno != EINTR)
            return ready > 0;
    }
}

// The bus's answer to an authentication as this user, the first step of every client. What it
// answers does not matter: that it answers does.
BusAnswer greet(const Socket& socket, Clock::time_point deadline)
{
    QByteArray greeting = QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex() + "\r\n";
    while (!greeting.isEmpty()) {
        if (!readyBefore(socket, POLLOUT, deadline))
            return BusAnswer::Silent;
        const ssize_t sent = ::send(socket.descriptor(), greeting.constData(), size_t(greeting.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN && errno != EINTR)
            return BusAnswer::Unreachable;
        greeting.remove(0, std::max<qsizetype>(sent, 0));
    }
    QByteArray answer;
    while (!answer.contains("\r\n")) {
        if (!readyBefore(socket, POLLIN, deadline))
            return BusAnswer::Silent;
        char piece[256];
        const ssize_t got = ::recv(socket.descriptor(), piece, sizeof piece, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
            return BusAnswer::Unreachable;
        answer.append(piece, std::max<qsizetype>(got, 0));
    }
    return BusAnswer::Answers;
}

}  // namespace

QByteArray platformForSession(const DesktopSession& session)
{
    if (!session.qpaPlatform.isEmpty() || choosesPlatform(session.arguments))
        return {};
    if (session.waylandDisplay.isEmpty() || session.display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void choosePlatformForSession(int argc, const char* const* argv)
{
    DesktopSession session{qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), {}};
    for (int index = 0; index < argc; ++index)
        session.arguments.append(QByteArray(argv[index]));
    if (const QByteArray platform = platformForSession(session); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

void joinOnlyARunningSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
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
        const std::optional<UnixAddress> listening = unixAddress(entry);
        if (!listening)
            return BusAnswer::Unknown;
        const Socket socket;
        if (listening->length == 0 || socket.descriptor() < 0)
            continue;
        if (::connect(socket.descriptor(), reinterpret_cast<const sockaddr*>(&listening->address), listening->length)
            == 0)
            return greet(socket, end);
        // A bus whose backlog is full keeps a client waiting as long as it does not take connections.
        if (errno == EAGAIN)
            return BusAnswer::Silent;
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
