#include "act_when_ready.h"
#include "platform/loupe.h"
#include "platform/screen_color_picker.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

using tintwell::Loupe;
using tintwell::PickerOverlay;
using tintwell::ScreenColorPicker;
using tintwell::ScreenPick;
using Outcome = tintwell::ScreenPick::Outcome;

namespace {

const QString kOverlayName = QStringLiteral("Pick a colour from the screen");

// A window whose every device pixel has a colour of its own, so that a picked colour tells which
// pixel was picked: red and green are the pixel's column and row, modulo 256, blue the rest.
class PixelPattern final : public QWidget {
public:
    PixelPattern() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    static QColor colorOf(QPoint devicePixel)
    {
        const int x = devicePixel.x();
        const int y = devicePixel.y();
        return QColor(x % 256, y % 256, 0x40 + 8 * (x / 256) + y / 256);
    }

    // Where a device pixel of this window is on the X screen, in the X server's own pixels. Qt
    // keeps each screen's origin in device pixels and scales from there.
    QPoint serverPixel(QPoint devicePixel) const
    {
        const QPoint origin = screen()->geometry().topLeft();
        const qreal ratio = devicePixelRatio();
        return origin + (QPointF(geometry().topLeft() - origin) * ratio).toPoint() + devicePixel;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatio();
        QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, colorOf({x, y}).rgb());
        }
        picture.setDevicePixelRatio(ratio);
        QPainter(this).drawImage(0, 0, picture);
    }
};

// Whether the X server shows the pattern as it is drawn, in its corners and its middle.
bool serverShows(const PixelPattern& pattern)
{
    const QImage shown = pattern.screen()->grabWindow(pattern.winId()).toImage();
    const QSize device = (QSizeF(pattern.size()) * pattern.devicePixelRatio()).toSize();
    if (shown.size() != device)
        return false;
    const QRect pixels(QPoint(0, 0), device);
    for (const QPoint pixel : {pixels.topLeft(), pixels.center(), pixels.bottomRight()}) {
        if (shown.pixelColor(pixel) != PixelPattern::colorOf(pixel))
            return false;
    }
    return true;
}

QList<PickerOverlay*> overlays()
{
    QList<PickerOverlay*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* overlay = qobject_cast<PickerOverlay*>(widget); overlay && overlay->isVisible())
            found.append(overlay);
    }
    return found;
}

// The overlay whose loupe is showing, or null.
PickerOverlay* overlayWithLoupe()
{
    for (PickerOverlay* overlay : overlays()) {
        if (overlay->loupe().isVisible())
            return overlay;
    }
    return nullptr;
}

bool xdotool(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

bool movePointerTo(QPoint serverPixel)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(serverPixel.x()), QString::number(serverPixel.y())});
}

// Whether the loupe is up and shows this colour, in its text and for a screen reader.
bool loupeShows(QColor color)
{
    const PickerOverlay* overlay = overlayWithLoupe();
    if (!overlay)
        return false;
    const Loupe& loupe = overlay->loupe();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<Loupe*>(&loupe));
    return loupe.color() == color && accessible
           && accessible->text(QAccessible::Description) == Loupe::colorText(color);
}

// Accessibility events about loupes, as a screen reader would be told them.
QList<QAccessible::Event> loupeEvents;
void recordLoupeEvents(QAccessibleEvent* event)
{
    if (qobject_cast<Loupe*>(event->object()))
        loupeEvents.append(event->type());
}

}  // namespace

// Picks colours from a real X server with a window manager, driven by real X input (xdotool).
// Runs on one screen, on two monitors, and on two monitors at twice the scale.
class tst_screen_color_picker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void clickTakesThePixelUnderThePointer_data();
    void clickTakesThePixelUnderThePointer();
    void arrowKeysThenEnterTakeTheNeighbour_data();
    void arrowKeysThenEnterTakeTheNeighbour();
    void cancelling_data();
    void cancelling();
    void loupeStaysInsideTheScreen_data();
    void loupeStaysInsideTheScreen();
    void loupeFollowsTheApplicationFont();
    void namedForScreenReaders();

private:
    // Runs a pick, with drive called once the overlays are up; a pick still running after a long
    // while is cancelled, and the test fails.
    ScreenPick pickWhile(const std::function<void()>& drive);
    QPoint patternPixel(int fromRight, int fromBottom) const;

    std::unique_ptr<PixelPattern> pattern_;
    std::unique_ptr<QWidget> cameFrom_;
    bool timedOut_ = false;
};

void tst_screen_color_picker::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The window the user starts the pick from, active as the pick begins.
    cameFrom_ = std::make_unique<QWidget>();
    cameFrom_->setWindowTitle(QStringLiteral("Where the pick starts"));
    cameFrom_->resize(300, 200);
    cameFrom_->show();
    QVERIFY(QTest::qWaitForWindowActive(cameFrom_.get()));

    // The pattern on the last screen, away from its origin, so that the screen's and the window's
    // places both count.
    pattern_ = std::make_unique<PixelPattern>();
    const QRect last = QGuiApplication::screens().constLast()->geometry();
    pattern_->setGeometry(QRect(last.topLeft() + QPoint(last.width() / 4, last.height() / 4), QSize(200, 150)));
    pattern_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pattern_.get()));
    QCOMPARE(pattern_->screen(), QGuiApplication::screens().constLast());
    // A pick reads what the X server shows: the pattern is drawn there first.
    QTRY_VERIFY(serverShows(*pattern_));
    // The test runs with a desktop's accessibility stack, as a screen reader's user has it.
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(recordLoupeEvents);
}

void tst_screen_color_picker::cleanup()
{
    // Nothing of a pick outlives it: its windows are gone, in Qt and on the X server.
    QVERIFY(overlays().isEmpty());
    QVERIFY2(
        !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), kOverlayName}),
        "an overlay window is still on the screen");
    // The window the user came from has the keyboard again.
    QTRY_VERIFY(cameFrom_->isActiveWindow());
    QVERIFY(!timedOut_);
}

QPoint tst_screen_color_picker::patternPixel(int fromRight, int fromBottom) const
{
    const QSize device = (QSizeF(pattern_->size()) * pattern_->devicePixelRatio()).toSize();
    return {device.width() - 1 - fromRight, device.height() - 1 - fromBottom};
}

ScreenPick tst_screen_color_picker::pickWhile(const std::function<void()>& drive)
{
    ScreenColorPicker picker;
    timedOut_ = false;
    // Driven once the server shows every overlay: input before that would reach other windows.
    QTimer driver;
    tintwell::testing::actWhenReady(
        driver,
        [] {
            const QList<PickerOverlay*> shown = overlays();
            return shown.size() == QGuiApplication::screens().size()
                   && std::all_of(shown.begin(), shown.end(),
                                  [](PickerOverlay* overlay) { return overlay->windowHandle()->isExposed(); });
        },
        [&] {
            drive();
            // A failed step leaves the pick to the test's end.
            if (QTest::currentTestFailed())
                picker.cancel();
        });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut_ = true;
        picker.cancel();
    });
    watchdog.start(30000);
    return picker.pick();
}

void tst_screen_color_picker::clickTakesThePixelUnderThePointer_data()
{
    QTest::addColumn<QPoint>("pixel");  // a device pixel of the pattern
    QTest::newRow("inside") << QPoint(37, 21);
    QTest::newRow("odd column, even row") << QPoint(101, 64);
    QTest::newRow("top left corner") << QPoint(0, 0);
    QTest::newRow("bottom right corner") << QPoint(-1, -1);
}

void tst_screen_color_picker::clickTakesThePixelUnderThePointer()
{
    QFETCH(QPoint, pixel);
    if (pixel.x() < 0)
        pixel = patternPixel(0, 0);
    const QColor expected = PixelPattern::colorOf(pixel);
    const ScreenPick pick = pickWhile([&] {
        QVERIFY(movePointerTo(pattern_->serverPixel(pixel)));
        QVERIFY2(QTest::qWaitFor([&] { return loupeShows(expected); }), qPrintable(Loupe::colorText(expected)));
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    });
    QCOMPARE(pick.outcome, Outcome::Picked);
    QCOMPARE(pick.color.name(), expected.name());
}

void tst_screen_color_picker::arrowKeysThenEnterTakeTheNeighbour_data()
{
    // Each row starts on a pixel of its own. Qt drops a pointer move to where it last saw the
    // pointer, and a pick that ends with the key after an arrow has no time to see the pointer
    // where the arrow put it: a row that started where the one before began would wait in vain.
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QPoint>("step");  // in device pixels, whatever the scale
    QTest::newRow("right, Return") << QPoint(41, 31) << QStringList{QStringLiteral("Right"), QStringLiteral("Return")}
                                   << QPoint(1, 0);
    QTest::newRow("left, up, up, Return")
        << QPoint(60, 30)
        << QStringList{QStringLiteral("Left"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")}
        << QPoint(-1, -2);
    QTest::newRow("down, keypad Enter") << QPoint(80, 30)
                                        << QStringList{QStringLiteral("Down"), QStringLiteral("KP_Enter")}
                                        << QPoint(0, 1);
    QTest::newRow("Return alone") << QPoint(100, 30) << QStringList{QStringLiteral("Return")} << QPoint(0, 0);
}

void tst_screen_color_picker::arrowKeysThenEnterTakeTheNeighbour()
{
    QFETCH(QPoint, start);
    QFETCH(QStringList, keys);
    QFETCH(QPoint, step);
    const QColor expected = PixelPattern::colorOf(start + step);
    const ScreenPick pick = pickWhile([&] {
        QVERIFY(movePointerTo(pattern_->serverPixel(start)));
        QVERIFY(QTest::qWaitFor([&] { return loupeShows(PixelPattern::colorOf(start)); }));
        // All keys at once: each must find the pointer where the one before put it.
        QVERIFY(xdotool(QStringList{QStringLiteral("key")} + keys));
    });
    QCOMPARE(pick.outcome, Outcome::Picked);
    QCOMPARE(pick.color.name(), expected.name());
}

void tst_screen_color_picker::cancelling_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::newRow("Escape") << QStringList{QStringLiteral("key"), QStringLiteral("Escape")};
    QTest::newRow("right click") << QStringList{QStringLiteral("click"), QStringLiteral("3")};
}

void tst_screen_color_picker::cancelling()
{
    QFETCH(QStringList, input);
    const ScreenPick pick = pickWhile([&] {
        QVERIFY(movePointerTo(pattern_->serverPixel({10, 10})));
        QVERIFY(QTest::qWaitFor([&] { return loupeShows(PixelPattern::colorOf({10, 10})); }));
        QVERIFY(xdotool(input));
    });
    QCOMPARE(pick.outcome, Outcome::Cancelled);
}

void tst_screen_color_picker::loupeStaysInsideTheScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QPointF>("where");  // in parts of the screen's width and height
    const int last = int(QGuiApplication::screens().size()) - 1;
    for (int screen : {0, last}) {
        for (const auto& [name, where] :
             {std::pair("top left", QPointF(0, 0)), std::pair("top right", QPointF(1, 0)),
              std::pair("bottom left", QPointF(0, 1)), std::pair("bottom right", QPointF(1, 1)),
              std::pair("middle", QPointF(0.5, 0.5))})
            QTest::addRow("screen %d, %s", screen, name) << screen << where;
        if (last == 0)
            break;
    }
}

void tst_screen_color_picker::loupeStaysInsideTheScreen()
{
    QFETCH(int, screen);
    QFETCH(QPointF, where);
    QScreen* target = QGuiApplication::screens().at(screen);
    // The corner pixels of the screen, in the server's pixels.
    const QRect area = target->geometry();
    const QSize device = (QSizeF(area.size()) * target->devicePixelRatio()).toSize();
    const QPoint pointer =
        area.topLeft() + QPoint(qRound(where.x() * (device.width() - 1)), qRound(where.y() * (device.height() - 1)));
    const QPoint local = ((pointer - area.topLeft()) / target->devicePixelRatio());
    const QPoint before(5, 5);
    const ScreenPick pick = pickWhile([&] {
        // From a pixel of a colour found nowhere else: the loupe changes colour once it has come.
        QVERIFY(movePointerTo(pattern_->serverPixel(before)));
        QVERIFY(QTest::qWaitFor([&] { return loupeShows(PixelPattern::colorOf(before)); }));
        QVERIFY(movePointerTo(pointer));
        PickerOverlay* overlay = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            overlay = overlayWithLoupe();
            return overlay && overlay->screen() == target && overlay->loupe().color() != PixelPattern::colorOf(before);
        }));
        const QRect loupe = overlay->loupe().geometry();
        QVERIFY2(overlay->rect().contains(loupe), qPrintable(QStringLiteral("loupe at %1,%2 %3x%4")
                                                                 .arg(loupe.x())
                                                                 .arg(loupe.y())
                                                                 .arg(loupe.width())
                                                                 .arg(loupe.height())));
        // Beside the pointer, not under it.
        QVERIFY(!loupe.contains(local));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    });
    QCOMPARE(pick.outcome, Outcome::Cancelled);
}

void tst_screen_color_picker::loupeFollowsTheApplicationFont()
{
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSize(30);
    QApplication::setFont(large);
    const ScreenPick pick = pickWhile([&] {
        QVERIFY(movePointerTo(pattern_->serverPixel({3, 4})));
        QVERIFY(QTest::qWaitFor([] { return overlayWithLoupe(); }));
        const Loupe& loupe = overlayWithLoupe()->loupe();
        QCOMPARE(loupe.font().pointSize(), 30);
        // Its text fits, in that font.
        const QFontMetrics metrics(large);
        QVERIFY(loupe.width() >= metrics.horizontalAdvance(Loupe::colorText(loupe.color())));
        QVERIFY(loupe.height() >= Loupe::kPixelsAcross * Loupe::kCellSize + metrics.height());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    });
    QApplication::setFont(before);
    QCOMPARE(pick.outcome, Outcome::Cancelled);
}

void tst_screen_color_picker::namedForScreenReaders()
{
    const QPoint first(60, 50);
    const QPoint second(61, 50);
    const ScreenPick pick = pickWhile([&] {
        PickerOverlay* overlay = overlays().constFirst();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(overlay);
        QVERIFY(window);
        QCOMPARE(window->text(QAccessible::Name), kOverlayName);
        QVERIFY(window->text(QAccessible::Description).contains(QLatin1String("Escape")));

        QVERIFY(movePointerTo(pattern_->serverPixel(first)));
        QVERIFY(QTest::qWaitFor([&] { return loupeShows(PixelPattern::colorOf(first)); }));
        Loupe& loupe = overlayWithLoupe()->loupe();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&loupe);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Colour under the pointer"));
        // The loupe has the keyboard focus, so a screen reader follows it.
        QVERIFY(loupe.hasFocus());

        // One device pixel further, so a new colour on any scale: told once.
        loupeEvents.clear();
        QVERIFY(movePointerTo(pattern_->serverPixel(second)));
        QVERIFY(QTest::qWaitFor([&] { return loupeShows(PixelPattern::colorOf(second)); }));
        QCOMPARE(loupeEvents.count(QAccessible::DescriptionChanged), 1);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    });
    QCOMPARE(pick.outcome, Outcome::Cancelled);
}

QTEST_MAIN(tst_screen_color_picker)
#include "tst_screen_color_picker.moc"
