#include "platform/qt_desktop_services.h"
#include "platform/session_platform.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/program_icon.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
    using namespace tintwell;

    choosePlatformForSession(argc, argv);
    if (const std::optional<QByteArray> refusal = noDisplay(argc, argv)) {
        std::fputs((TINTWELL_COMMAND ": " + *refusal + '\n').constData(), stderr);
        return 1;
    }
    joinOnlyARunningSessionBus();
    keepAwayFromASilentSessionBus();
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
