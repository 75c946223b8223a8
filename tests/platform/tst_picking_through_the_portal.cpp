#include "act_when_ready.h"
#include "platform/qt_desktop_services.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <sys/prctl.h>

using tintwell::Form;
using tintwell::FormWindow;
using tintwell::QtDesktopServices;
using tintwell::ScreenPick;
using Outcome = tintwell::ScreenPick::Outcome;

namespace {

// A child of the test that ends with it, even when the test itself is killed.
void endWithParent() { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }

bool onScreen(const QWidget& window) { return window.isVisible() && window.windowHandle()->isExposed(); }

}  // namespace

// The program's desktop services picking through the desktop portal on Wayland, in a private
// compositor session with a session bus of its own, where a fake portal (fake_portal) picks: the
// program's windows are out of the way while the portal picks, and come back afterwards. Built into
// the program's folder, where the services look for the picker's module.
class tst_picking_through_the_portal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowsAreOutOfTheWayWhileThePortalPicks_data();
    void windowsAreOutOfTheWayWhileThePortalPicks();

private:
    QList<QWidget*> windows() const { return {main_.data(), about_.data()}; }

    QtDesktopServices services_;
    QPointer<QWidget> main_;
    QPointer<QWidget> about_;
    QProcess portal_;
};

void tst_picking_through_the_portal::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    // The main window opens maximised, the About window beside it.
    services_.registerForm(Form::frmRudezavi, [this](tintwell::DesktopServices&) {
        auto window = std::make_unique<FormWindow>();
        window->setWindowState(Qt::WindowMaximized);
        main_ = window.get();
        return window;
    });
    services_.registerForm(Form::frmAbout, [this](tintwell::DesktopServices&) {
        auto window = std::make_unique<FormWindow>();
        window->resize(300, 200);
        about_ = window.get();
        return window;
    });
    services_.ShowForm(Form::frmRudezavi);
    services_.ShowForm(Form::frmAbout);
    QVERIFY(main_ && about_);
    for (QWidget* window : windows())
        QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(windows().constFirst()->isMaximized());
}

void tst_picking_through_the_portal::cleanup()
{
    portal_.kill();
    portal_.waitForFinished();
}

void tst_picking_through_the_portal::windowsAreOutOfTheWayWhileThePortalPicks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QColor>("color");
    QTest::newRow("picked") << QStringLiteral("picked") << Outcome::Picked << QColor(0xFF, 0x80, 0x00);
    QTest::newRow("cancelled") << QStringLiteral("cancelled") << Outcome::Cancelled << QColor();
}

void tst_picking_through_the_portal::windowsAreOutOfTheWayWhileThePortalPicks()
{
    QFETCH(QString, answer);
    QFETCH(Outcome, outcome);
    QFETCH(QColor, color);
    const QList<QWidget*> shown = windows();
    QList<QSize> sizes;
    for (const QWidget* window : shown)
        sizes.append(window->size());

    portal_.setChildProcessModifier(endWithParent);
    portal_.start(QStringLiteral(FAKE_PORTAL),
                  {qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("when-told:") + answer,
                   QStringLiteral("1.0"), QStringLiteral("0.5"), QStringLiteral("0.0")});
    QVERIFY(portal_.waitForStarted());
    QTRY_VERIFY(portal_.canReadLine());
    QCOMPARE(portal_.readLine().trimmed(), "ready");

    // When the portal is asked, the windows are already out of the way; it answers once they have
    // been looked at, whatever was found.
    QList<bool> onScreenWhenAsked;
    QTimer driver;
    tintwell::testing::actWhenReady(
        driver, [this] { return portal_.canReadLine(); },
        [&] {
            if (portal_.readLine().trimmed() == "asked") {
                for (const QWidget* window : shown)
                    onScreenWhenAsked.append(onScreen(*window));
            }
            portal_.write("answer\n");
        });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [this] { portal_.kill(); });
    watchdog.start(20000);
    const ScreenPick pick = services_.PickScreenColor();

    QCOMPARE(pick.outcome, outcome);
    QCOMPARE(pick.color, color);
    QCOMPARE(onScreenWhenAsked, QList<bool>(shown.size(), false));
    for (qsizetype index = 0; index < shown.size(); ++index) {
        QTRY_VERIFY(onScreen(*shown[index]));
        QTRY_COMPARE(shown[index]->size(), sizes[index]);
    }
    QTRY_VERIFY(shown.constFirst()->isMaximized());
}

QTEST_MAIN(tst_picking_through_the_portal)
#include "tst_picking_through_the_portal.moc"
