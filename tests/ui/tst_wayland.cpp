#include "open_windows.h"
#include "platform/qt_desktop_services.h"
#include "ui/fonts.h"
#include "ui/forms.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace tintwell;
using tintwell::testing::openWindowsOf;

namespace {

QWidget* openWindow(Form form) { return openWindowsOf(form).value(0); }

bool exposed(Form form)
{
    QWidget* window = openWindow(form);
    return window && QTest::qWaitForWindowExposed(window);
}

}  // namespace

// The program's windows on Wayland itself, in a private compositor session (with-private-display),
// where the compositor places every window.
class tst_wayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void windowsShowAndTheProgramEndsWithTheLast();
};

void tst_wayland::initTestCase()
{
    installFontSubstitutions();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void tst_wayland::windowsShowAndTheProgramEndsWithTheLast()
{
    QtDesktopServices services;
    RegisterForms(services);

    // The splash says it is one: a compositor centres a splash screen where it centres any.
    services.ShowForm(Form::Splash);
    QVERIFY(exposed(Form::Splash));
    QCOMPARE(openWindow(Form::Splash)->windowType(), Qt::SplashScreen);

    // Its timer opens the main window, which the compositor maximises, and the splash goes.
    QTimerEvent timeout(openWindow(Form::Splash)->findChild<QTimer*>(QStringLiteral("Timer1"))->timerId());
    QCoreApplication::sendEvent(openWindow(Form::Splash)->findChild<QTimer*>(QStringLiteral("Timer1")), &timeout);
    QVERIFY(exposed(Form::frmRudezavi));
    QTRY_VERIFY(openWindow(Form::frmRudezavi)->isMaximized());
    QVERIFY(!openWindow(Form::Splash));

    // About says it is a dialog; Help opens maximised.
    services.ShowForm(Form::frmAbout);
    QVERIFY(exposed(Form::frmAbout));
    QCOMPARE(openWindow(Form::frmAbout)->windowType(), Qt::Dialog);
    services.ShowForm(Form::frmHelp);
    QVERIFY(exposed(Form::frmHelp));
    QTRY_VERIFY(openWindow(Form::frmHelp)->isMaximized());

    // Each window closed in turn; the last to close ends the program.
    QTimer::singleShot(0, [&services] {
        for (const Form form : {Form::frmRudezavi, Form::frmAbout, Form::frmHelp})
            services.CloseForm(form);
    });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(testing::openWindows().size(), 0);
}

QTEST_MAIN(tst_wayland)
#include "tst_wayland.moc"
