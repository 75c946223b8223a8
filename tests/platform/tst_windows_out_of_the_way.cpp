#include "platform/windows_out_of_the_way.h"
#include "x_desktop.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <memory>
#include <optional>

using tintwell::WindowsOutOfTheWay;
using tintwell::testing::ColourPatch;
using tintwell::testing::XDesktop;

namespace {

const QRgb kMainGrey = qRgb(0x80, 0x80, 0x80);
const QRgb kSideGreen = qRgb(0x30, 0x90, 0x30);
const QRgb kDialogBlue = qRgb(0x20, 0x40, 0xA0);
const QRgb kPatchUpper = qRgb(0xFF, 0x88, 0x00);
const QRgb kPatchLower = qRgb(0x00, 0xCC, 0x66);
// As a busy program draws what it is told to draw anew, late.
constexpr int kPatchDrawsLateMs = 300;

QColor onScreenAt(QPoint point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

std::unique_ptr<QWidget> filledWindow(const QString& title, QRgb colour)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    return window;
}

const auto kNeverClosed = [](const QWidget&) { return false; };

}  // namespace

// The program's windows out of the way of a look at the screen, on a private X server with a
// window manager, above a window of another program that draws itself late.
class tst_windows_out_of_the_way : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theScreenShowsWhatLayBeneath();
    void framesAreOffTheScreenWithNothingBeneath();
    void windowsComeBackAsTheyWere_data();
    void windowsComeBackAsTheyWere();
    void minimisedWindowIsLeftAsItIs();
    void windowClosedMeanwhileStaysHidden();

private:
    QList<const QWidget*> windows() const { return {main_.get(), side_.get(), dialog_.get()}; }

    XDesktop desktop_;
    ColourPatch patch_;
    // From the bottom up: the main window maximised over the patch, a window beside it and a dialog
    // kept above the others, active.
    std::unique_ptr<QWidget> main_;
    std::unique_ptr<QWidget> side_;
    std::unique_ptr<QWidget> dialog_;
};

void tst_windows_out_of_the_way::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(desktop_.connected());
    QVERIFY(patch_.start({100, 150, 200, 120}, kPatchUpper, kPatchLower, kPatchDrawsLateMs));
}

void tst_windows_out_of_the_way::init()
{
    main_ = filledWindow(QStringLiteral("Main"), kMainGrey);
    main_->setWindowState(Qt::WindowMaximized);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    QTRY_VERIFY(desktop_.maximised(*main_));
    side_ = filledWindow(QStringLiteral("Beside"), kSideGreen);
    side_->setGeometry(500, 200, 300, 200);
    dialog_ = filledWindow(QStringLiteral("Dialog"), kDialogBlue);
    dialog_->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog_->setGeometry(600, 300, 240, 160);
    for (QWidget* window : {side_.get(), dialog_.get()}) {
        window->show();
        QTRY_VERIFY(desktop_.active(*window));
    }
    QTRY_COMPARE(onScreenAt(patch_.place().center()), QColor(kMainGrey));
}

void tst_windows_out_of_the_way::cleanup()
{
    dialog_.reset();
    side_.reset();
    main_.reset();
}

void tst_windows_out_of_the_way::theScreenShowsWhatLayBeneath()
{
    const WindowsOutOfTheWay outOfTheWay(kNeverClosed);
    // At once, with no wait: the windows are off the screen, and the patch has drawn itself anew.
    for (const QWidget* window : windows())
        QVERIFY(!desktop_.onScreen(*window));
    const QRect patch = patch_.place();
    QCOMPARE(onScreenAt(patch.topLeft() + QPoint(2, 2)), QColor(kPatchUpper));
    QCOMPARE(onScreenAt(patch.bottomRight() - QPoint(2, 2)), QColor(kPatchLower));
}

void tst_windows_out_of_the_way::framesAreOffTheScreenWithNothingBeneath()
{
    // The dialog alone, away from the patch: nothing beneath it to wait for.
    main_->hide();
    side_->hide();
    QTRY_VERIFY(!desktop_.onScreen(*main_));
    QVERIFY(!desktop_.frameArea(*dialog_).intersects(patch_.place()));
    const std::uint32_t frame = desktop_.frameOf(*dialog_);
    QVERIFY(frame != dialog_->winId());
    const WindowsOutOfTheWay outOfTheWay(kNeverClosed);
    QVERIFY(!desktop_.viewable(frame));
}

void tst_windows_out_of_the_way::windowsComeBackAsTheyWere_data()
{
    QTest::addColumn<int>("active");
    QTest::newRow("the dialog active") << 2;
    // The window manager raises the window it activates, but not above a window kept above.
    QTest::newRow("the main window active") << 0;
}

void tst_windows_out_of_the_way::windowsComeBackAsTheyWere()
{
    QFETCH(int, active);
    QWidget& activeWindow = const_cast<QWidget&>(*windows()[active]);
    activeWindow.activateWindow();
    // The program gives the focus back to the window Qt holds active, which Qt learns from the
    // server after the window manager has made it so.
    QTRY_VERIFY(desktop_.active(activeWindow) && activeWindow.isActiveWindow());
    const QList<const QWidget*> stacking = desktop_.stacking(windows());
    QCOMPARE(stacking.size(), windows().size());
    QCOMPARE(stacking.last(), dialog_.get());
    QList<QRect> areas;
    for (const QWidget* window : windows())
        areas.append(desktop_.frameArea(*window));

    std::optional<WindowsOutOfTheWay> outOfTheWay(std::in_place, kNeverClosed);
    QVERIFY(!desktop_.onScreen(*main_));
    outOfTheWay.reset();

    for (qsizetype index = 0; index < windows().size(); ++index) {
        QTRY_VERIFY(desktop_.onScreen(*windows()[index]));
        QTRY_COMPARE(desktop_.frameArea(*windows()[index]), areas[index]);
    }
    QTRY_VERIFY(desktop_.active(activeWindow));
    QTRY_VERIFY(activeWindow.isActiveWindow());
    QTRY_VERIFY(desktop_.maximised(*main_));
    QVERIFY(main_->isMaximized());
    QCOMPARE(desktop_.stacking(windows()), stacking);
    QTRY_COMPARE(onScreenAt(patch_.place().center()), QColor(kMainGrey));
}

void tst_windows_out_of_the_way::minimisedWindowIsLeftAsItIs()
{
    dialog_->showMinimized();
    QTRY_VERIFY(!desktop_.onScreen(*dialog_));
    {
        const WindowsOutOfTheWay outOfTheWay(kNeverClosed);
        QVERIFY(!desktop_.onScreen(*main_));
        QVERIFY(dialog_->isVisible());
    }
    QTRY_VERIFY(desktop_.onScreen(*main_));
    QVERIFY(dialog_->isMinimized());
    QVERIFY(!desktop_.onScreen(*dialog_));
}

void tst_windows_out_of_the_way::windowClosedMeanwhileStaysHidden()
{
    {
        const WindowsOutOfTheWay outOfTheWay([this](const QWidget& window) { return &window == dialog_.get(); });
    }
    QTRY_VERIFY(desktop_.onScreen(*main_));
    QVERIFY(!dialog_->isVisible());
    QVERIFY(!desktop_.onScreen(*dialog_));
}

QTEST_MAIN(tst_windows_out_of_the_way)
#include "tst_windows_out_of_the_way.moc"
