#include "act_when_ready.h"
#include "platform/qt_desktop_services.h"
#include "x_desktop.h"

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <functional>

using tintwell::Form;
using tintwell::QtDesktopServices;
using tintwell::ScreenPick;
using Outcome = tintwell::ScreenPick::Outcome;

namespace {

const QColor kShown(0x33, 0x66, 0xCC);
const QColor kProgramsGrey(0x80, 0x80, 0x80);

// The picker's windows, which belong to its module: known here by their accessible name.
QList<QWidget*> overlays()
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->accessibleName() == QLatin1String("Pick a colour from the screen"))
            found.append(widget);
    }
    return found;
}

QColor onScreenAt(QPoint point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

bool xdotool(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

// Whether the picker shows the colour as the one under the pointer: its loupe tells it to a screen
// reader.
bool loupeTells(const QColor& color)
{
    for (const QWidget* overlay : overlays()) {
        for (const QWidget* part : overlay->findChildren<QWidget*>()) {
            if (part->isVisible() && part->accessibleDescription() == color.name(QColor::HexRgb).toUpper())
                return true;
        }
    }
    return false;
}

}  // namespace

// The program's own desktop services pick from the screen through the picker's module, which they
// load from beside the program: this test is built into the program's folder for that. On a
// private X server with a window manager.
class tst_screen_picker_module : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void clickPicksTheShownColour();
    void escapeCancels();
    void windowClosedDuringThePickOutlivesIt();
    void keysReachThePickerWhenAnotherWindowBecomesActive();

private:
    ScreenPick pickWhile(const std::function<void()>& drive);

    QtDesktopServices services_;
    // Another program's window, which shows the colour, beneath a window of the program.
    tintwell::testing::ColourPatch shown_;
    QWidget programs_;
};

void tst_screen_picker_module::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(shown_.start({200, 200, 300, 200}, kShown.rgb(), kShown.rgb()));
    programs_.setAutoFillBackground(true);
    QPalette palette = programs_.palette();
    palette.setColor(QPalette::Window, kProgramsGrey);
    programs_.setPalette(palette);
    programs_.setGeometry(shown_.place().adjusted(-50, -50, 50, 50));
    programs_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&programs_));
    QTRY_COMPARE(onScreenAt(shown_.place().center()), kProgramsGrey);
}

ScreenPick tst_screen_picker_module::pickWhile(const std::function<void()>& drive)
{
    QTimer driver;
    tintwell::testing::actWhenReady(
        driver, [] { return !overlays().isEmpty() && overlays().constFirst()->windowHandle()->isExposed(); },
        [&] {
            drive();
            // A failed step ends the pick, so that the test goes on.
            if (QTest::currentTestFailed())
                xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        });
    // A pick that the keys can no longer end would hang the test: it ends it instead.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [] { qFatal("the pick did not end"); });
    watchdog.start(30000);
    const ScreenPick pick = services_.PickScreenColor();
    if (!overlays().isEmpty())
        QTest::qFail("the picker's windows outlived the pick", __FILE__, __LINE__);
    return pick;
}

void tst_screen_picker_module::clickPicksTheShownColour()
{
    // The program's own window is out of the way while the user picks.
    const QPoint middle = shown_.place().center();
    QCOMPARE(onScreenAt(middle), kProgramsGrey);
    const ScreenPick pick = pickWhile([&] {
        QVERIFY(!programs_.isVisible());
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                         QStringLiteral("click"), QStringLiteral("1")}));
    });
    QCOMPARE(pick.outcome, Outcome::Picked);
    QCOMPARE(pick.color, kShown);
    QVERIFY(programs_.isVisible());
}

void tst_screen_picker_module::escapeCancels()
{
    const ScreenPick pick = pickWhile([] { QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")})); });
    QCOMPARE(pick.outcome, Outcome::Cancelled);
}

void tst_screen_picker_module::windowClosedDuringThePickOutlivesIt()
{
    services_.registerForm(Form::frmAbout, [](tintwell::DesktopServices&) {
        auto window = std::make_unique<tintwell::FormWindow>();
        window->resize(200, 100);
        return window;
    });
    services_.ShowForm(Form::frmAbout);
    QPointer<QWidget> about;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<tintwell::FormWindow*>(widget))
            about = widget;
    }
    QVERIFY(about && about->isVisible());
    const ScreenPick pick = pickWhile([&] {
        services_.CloseForm(Form::frmAbout);
        QVERIFY(!about->isVisible());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    });
    QCOMPARE(pick.outcome, Outcome::Cancelled);
    // The pick's event loop ran on after the close; the handler that started the pick may belong
    // to the closed window, which is still there when the pick returns, hidden, and goes afterwards.
    QVERIFY(about);
    QVERIFY(!about->isVisible());
    QTRY_VERIFY(about.isNull());
}

void tst_screen_picker_module::keysReachThePickerWhenAnotherWindowBecomesActive()
{
    // A default button that Return would press, and an Escape shortcut, in a window that shows and
    // becomes active while the user picks, away from the colour: neither takes the picker's keys.
    QWidget other;
    auto* button = new QPushButton(QStringLiteral("Default"), &other);
    button->setDefault(true);
    bool stolen = false;
    connect(button, &QPushButton::clicked, this, [&stolen] { stolen = true; });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &other);
    connect(escape, &QShortcut::activated, this, [&stolen] { stolen = true; });
    other.setGeometry(700, 600, 200, 100);

    const QPoint middle = shown_.place().center();
    const ScreenPick pick = pickWhile([&] {
        // As a window manager may activate another window of the program while it picks.
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return other.isActiveWindow(); }));
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y())}));
        // The picker has taken the pointer's move once it shows the colour there.
        QVERIFY(QTest::qWaitFor([] { return loupeTells(kShown); }));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    });
    QCOMPARE(pick.outcome, Outcome::Picked);
    QCOMPARE(pick.color, kShown);
    QVERIFY(!stolen);
}

QTEST_MAIN(tst_screen_picker_module)
#include "tst_screen_picker_module.moc"
