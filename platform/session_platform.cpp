/*
 * Settles the platform and the session bus by changing this process's own environment, which Qt
 * and libdbus read when they start. Both setters must therefore run before the application object
 * exists and before anything asks for the session bus. The choice of platform reads only the
 * session it is given, so it can be made without touching the environment.
 */
#include "platform/session_platform.h"

#include <QtGlobal>
#include <unistd.h>

namespace tintwell {

namespace {

// Qt takes the platform from "-platform NAME" or "--platform NAME" among the arguments.
bool choosesPlatform(const QByteArrayList& arguments)
{
    // Skips the program's name and stops one short of the end, so a last "-platform" with no name
    // after it is no choice.
    for (qsizetype index = 1; index + 1 < arguments.size(); ++index) {
        if (arguments[index] == "-platform" || arguments[index] == "--platform")
            return true;
    }
    return false;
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
    // For user 1000 without a runtime folder set, the address becomes
    // unix:path=/run/user/1000/bus.
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = "/run/user/" + QByteArray::number(getuid());
    // A bus address escapes every byte but letters, digits and -_/.\* as %XX.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (runtime + "/bus").toPercentEncoding("/\\*", "~"));
}

}  // namespace tintwell
