#include "platform/qt_desktop_services.h"
#include "platform/session_platform.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/program_icon.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <unistd.h>

namespace {

// Without a session bus address, libdbus starts a bus of its own through dbus-launch as soon as
// anything in the program asks for the session bus (the desktop's accessibility bridge does, at
// the first window), and that bus outlives the program. The program joins the user's bus where it
// already runs, in the runtime folder, which is where libdbus would look first; where none runs,
// it goes without.
void JoinOnlyARunningSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = "/run/user/" + QByteArray::number(getuid());
    // A bus address escapes every byte but letters, digits and -_/.\* as %XX.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (runtime + "/bus").toPercentEncoding("/\\*", "~"));
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace tintwell;

    JoinOnlyARunningSessionBus();
    choosePlatformForSession(argc, argv);
    QApplication app(argc, argv);
    // Named before the first window exists: the window class is the application's name, and the
    // desktop matches the windows to their desktop entry by its file name.
    QApplication::setApplicationName(QStringLiteral(TINTWELL_COMMAND));
    QGuiApplication::setDesktopFileName(QStringLiteral(TINTWELL_APP_ID));
    QApplication::setWindowIcon(programIcon());
    installFontSubstitutions();

    QtDesktopServices services;
    RegisterForms(services);
    services.ShowForm(Form::Splash);
    return QApplication::exec();
}
