#include "platform/qt_desktop_services.h"
#include "ui/Splash.h"
#include "ui/fonts.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmRudezavi.h"
#include "ui/program_icon.h"

#include <QApplication>
#include <QIcon>
#include <memory>

namespace {

template <typename Window>
std::unique_ptr<tintwell::FormWindow> build(tintwell::DesktopServices& services)
{
    return std::make_unique<Window>(services);
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace tintwell;

    QApplication app(argc, argv);
    // Named before the first window exists: the desktop takes the window class from the name
    // and matches the window to its desktop entry by the file name.
    QApplication::setApplicationName(QStringLiteral("Tintwell"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Tintwell"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallFontSubstitutions();

    QtDesktopServices services;
    services.RegisterForm(Form::Splash, build<Splash>);
    services.RegisterForm(Form::frmRudezavi, build<frmRudezavi>);
    services.RegisterForm(Form::frmAbout, build<frmAbout>);
    services.RegisterForm(Form::frmHelp, build<frmHelp>);
    services.ShowForm(Form::Splash);
    return QApplication::exec();
}
