#pragma once

// Which of Qt's platforms the program runs on, chosen before the application object exists.
//
// Every window of the program has its place in its design, and a Wayland compositor places windows
// itself. So in a Wayland session that also offers an X server (XWayland), the program runs on X,
// where the window manager takes the places it is given, unless the user has chosen a platform.

#include <QByteArray>
#include <QByteArrayList>

namespace tintwell {

// What the session offers and what the user has chosen: the values of QT_QPA_PLATFORM,
// WAYLAND_DISPLAY and DISPLAY (empty when unset) and the program's arguments.
struct DesktopSession {
    QByteArray qpaPlatform;
    QByteArray waylandDisplay;
    QByteArray display;
    QByteArrayList arguments;
};

// The platform list to run on in that session, for QT_QPA_PLATFORM: X first and native Wayland if X
// fails, when both are there and the user has chosen neither by QT_QPA_PLATFORM nor by -platform;
// otherwise empty, for Qt's own choice.
QByteArray platformForSession(const DesktopSession& session);

// Sets QT_QPA_PLATFORM for the platform of this process's session, if it calls for one.
void choosePlatformForSession(int argc, const char* const* argv);

}  // namespace tintwell
