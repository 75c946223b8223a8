#include "act_when_ready.h"
#include "platform/qt_desktop_services.h"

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
    QWidget shown_;
};

void tst_screen_picker_module::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    shown_.setAutoFillBackground(true);
    QPalette palette = shown_.palette();
    palette.setColor(QPalette::Window, kShown);
    shown_.setPalette(palette);
    shown_.resize(300, 200);
    shown_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown_));
    // A pick reads what the X server shows: the colour is drawn there first.
    QTRY_COMPARE(shown_.screen()->grabWindow(shown_.winId()).toImage().pixelColor(shown_.rect().center()), kShown);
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
    const QPoint middle = shown_.mapToGlobal(shown_.rect().center());
    const ScreenPick pick = pickWhile([&] {
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                         QStringLiteral("click"), QStringLiteral("1")}));
    });
    QCOMPARE(pick.outcome, Outcome::Picked);
    QCOMPARE(pick.color, kShown);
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
    // to the closed window, which is still there when the pick returns, and goes afterwards.
    QVERIFY(about);
    QTRY_VERIFY(about.isNull());
}

void tst_screen_picker_module::keysReachThePickerWhenAnotherWindowBecomesActive()
{
    // A default button that Return would press, and an Escape shortcut, in the window that becomes
    // active: neither takes the picker's keys.
    QWidget other;
    auto* button = new QPushButton(QStringLiteral("Default"), &other);
    button->setDefault(true);
    bool stolen = false;
    connect(button, &QPushButton::clicked, this, [&stolen] { stolen = true; });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &other);
    connect(escape, &QShortcut::activated, this, [&stolen] { stolen = true; });
    other.resize(200, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    const QPoint middle = shown_.mapToGlobal(shown_.rect().center());
    const ScreenPick pick = pickWhile([&] {
        // As a window manager may activate another window of the program while it picks.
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
