#include "platform/qt_desktop_services.h"
#include "platform/session_platform.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/program_icon.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    using namespace tintwell;

    ChoosePlatformForSession(argc, argv);
    QApplication app(argc, argv);
    // Named before the first window exists: the desktop takes the window class from the name
    // and matches the window to its desktop entry by the file name.
    QApplication::setApplicationName(QStringLiteral("Tintwell"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Tintwell"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallFontSubstitutions();

    QtDesktopServices services;
    RegisterForms(services);
    services.ShowForm(Form::Splash);
    return QApplication::exec();
}
