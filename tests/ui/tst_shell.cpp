/*
 * Checks the start-up, About and help windows against a design that is restated separately from
 * the program. Most tests build a window straight from its factory with recording services, act on
 * it with mouse, keys or a hand-made timer event, and compare the calls the window made. Tests of
 * opening, closing and reopening use the real services, which put live windows on the screen and
 * delete them later from the event loop. Appearance tests collect mismatches as strings, so one
 * failure lists several faults. The last tests hold the help text row by row, first as data and
 * then as drawn pixels. After a test or data row, the cleanup demands that no window is left open.
 */
#include "design.h"
#include "model/maker.h"
#include "open_windows.h"
#include "platform/qt_desktop_services.h"
#include "platform/twips.h"
#include "recording_desktop_services.h"
#include "ui/Splash.h"
#include "ui/center_on_screen.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmRudezavi.h"
#include "ui/help_picture.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <array>
#include <climits>
#include <memory>

using namespace tintwell;
using tintwell::testing::openWindows;
using tintwell::testing::openWindowsOf;
using tintwell::testing::RecordingDesktopServices;
using tintwell::testing::returnToEventLoop;
using Call = RecordingDesktopServices::Call;

// Test data columns store their values by meta type, so the types used in addColumn and QFETCH are
// declared here. The macro specialises a Qt template and has to stand outside the program's
// namespaces, hence the full names.
Q_DECLARE_METATYPE(tintwell::Form)
Q_DECLARE_METATYPE(tintwell::TwipSize)
Q_DECLARE_METATYPE(tintwell::help::Row)

namespace tintwell::help {

// Failure messages show a row in its markup.
char* toString(const Row& row)
{
    // Qt Test finds this overload by the namespace of Row, so it has to live in tintwell::help.
    // The row "Place code between <BODY>..." comes out as "@0 Place code between
    // <[bold]BODY[/]>...", with the indent after the @.
    QString text = QStringLiteral("@%1 ").arg(row.indent);
    for (const Span& span : row.spans) {
        // The emphasis value is the index, so the order of the tags has to follow the order of the
        // enumeration, and a new emphasis needs a tag here. The first entry is empty and marks
        // text shown without markup.
        static const std::array<QString, 4> tags{QString(), QStringLiteral("bold"), QStringLiteral("red"),
                                                 QStringLiteral("blue")};
        const QString& tag = tags[std::size_t(span.emphasis)];
        // The two-argument form of arg substitutes both values in one pass, so a percent sign
        // followed by a digit in the span's text is left as it is.
        text += tag.isEmpty() ? span.text : QStringLiteral("[%1]%2[/]").arg(tag, span.text);
    }
    // Qt Test releases the returned string with delete[], which is what qstrdup allocates for.
    return qstrdup(text.toUtf8().constData());
}

}  // namespace tintwell::help

namespace {

// One event of the timer, as when its interval runs out, without waiting for it.
void fire(QTimer& timer)
{
    // QTimer answers an event that carries its own id, so the id is read from the timer, which has
    // to be running. sendEvent delivers at once: when this function returns, the slots connected
    // to the timeout have already run.
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
}

// The program's start: the real services with the splash shown, counting the main windows built.
struct StartUp {
    // The forms are registered before the splash is shown, because showing it needs its factory.
    // The second factory captures this, so a StartUp has to stay where it was built and must not
    // be copied or moved.
    StartUp()
    {
        services.registerForm(Form::Splash, FactoryOf(Form::Splash));
        services.registerForm(Form::frmRudezavi, [this](DesktopServices& desktop) {
            // Counts before delegating to the real factory, so the count tells how often the
            // services asked for a main window, while the window itself is the real one.
            ++mainWindowsBuilt;
            return FactoryOf(Form::frmRudezavi)(desktop);
        });
        services.ShowForm(Form::Splash);
    }

    QtDesktopServices services;
    int mainWindowsBuilt = 0;
};

// The disclaimer as the text box holds it, with the line breaks of the design.
QString disclaimerIn(const QWidget& about)
{
    // QPlainTextEdit hands its lines back separated by a bare newline, while the design holds a
    // carriage return and a newline, so the breaks are widened before comparing. The window must
    // own a Text1, since the result of findChild is used unchecked.
    return about.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
        ->toPlainText()
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The shell windows' design, which the tests restate rather than read from the program.
const testing::DesignedWindow& splashDesign()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the tests share one copy. The two functions below work the same way.
    static const testing::DesignedWindow splash(u"Splash");
    return splash;
}

const testing::DesignedWindow& aboutDesign()
{
    static const testing::DesignedWindow about(u"frmAbout");
    return about;
}

const testing::DesignedWindow& helpDesign()
{
    static const testing::DesignedWindow help(u"frmHelp");
    return help;
}

// Keeps the carriage returns of the design, which is why its counterpart disclaimerIn puts them
// back into the text it reads.
QString designDisclaimer() { return aboutDesign().control(u"Text1").text(u"contents"); }

QSize outerSizeOf(const testing::DesignedWindow& design)
{
    // The design gives sizes in twips and the widgets are measured in pixels, so the conversion
    // happens here, once, for the frame checks.
    return twips::size(design.size().width(), design.size().height());
}

// The texts drawn twice, in colour and as a grey shadow behind.
QStringList shadowedTexts(const testing::DesignedWindow& design)
{
    // Gives one entry for a control that has a shadow, although the window draws that text with
    // two labels. The screen reader test relies on this when it expects two labels and one spoken
    // name.
    QStringList texts;
    for (const testing::DesignedControl& control : design.controls()) {
        if (control.has(u"shadow"))
            texts << control.text(u"text", u"look");
    }
    return texts;
}

// Mismatches of a window's controls against their design, empty when they all look as designed:
// place, text, colour, font and alignment of each with a look, and their order from back to front.
QStringList mismatches(const QWidget& window, const testing::DesignedWindow& design)
{
    QStringList wrong;
    // Two lists of names are built side by side: the design's order and, after the loop, the order
    // found in the window. Comparing them at the end checks the stacking.
    QStringList order;
    QStringList designOrder;
    const QWidget* client = nullptr;
    for (const testing::DesignedControl& expected : design.controls()) {
        // Controls without a place, such as a timer, have no geometry to compare and stay out of
        // the stacking order too.
        if (!expected.has(u"place"))
            continue;
        designOrder << expected.name();
        const auto* widget = window.findChild<QWidget*>(expected.name());
        if (!widget) {
            // The loop goes on so that the other controls are still checked. The missing name is
            // already in the design's order, so the stacking comparison at the end will report a
            // fault as well.
            wrong << QStringLiteral("%1 missing").arg(expected.name());
            continue;
        }
        // The controls may sit in an inner widget rather than directly in the window, so the
        // parent is taken from a control that was found. The last one found decides, which
        // presumes that the placed controls are siblings.
        client = widget->parentWidget();
        const auto fault = [&](const QString& what) { wrong << expected.name() + QStringLiteral(": ") + what; };
        const QRect place = twips::rect(expected.place());
        // A designed width of 0 means that the control takes the size of its text. Then the top
        // left corner is compared with the design and the size with the widget's own size hint,
        // because the text's extent depends on the font.
        const bool fitsText = expected.place().width == 0;
        if (fitsText ? widget->pos() != place.topLeft() || widget->size() != widget->sizeHint()
                     : widget->geometry() != place)
            fault(QStringLiteral("at %1,%2 %3x%4")
                      .arg(widget->x())
                      .arg(widget->y())
                      .arg(widget->width())
                      .arg(widget->height()));
        if (!expected.has(u"look"))
            continue;
        const testing::Look look = expected.look();
        // The helper describes the difference in words and returns an empty string when the fonts
        // agree, so its result doubles as the condition and the message.
        if (const QString font = testing::fontMismatch(widget->font(), look.font); !font.isEmpty())
            fault(font);
        if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            // A button is compared by font and caption alone. The caption includes the ampersand
            // that marks its access key. The label checks below do not apply to it, so the loop
            // moves on.
            if (button->text() != look.text)
                fault(QStringLiteral("caption \"%1\"").arg(button->text()));
            continue;
        }
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (!label) {
            fault(QStringLiteral("not a label"));
            continue;
        }
        if (label->text() != look.text)
            fault(QStringLiteral("text \"%1\"").arg(label->text()));
        if (label->palette().color(QPalette::WindowText) != look.textColour)
            fault(QStringLiteral("colour %1").arg(label->palette().color(QPalette::WindowText).name()));
        // A label that fills its background would cover whatever is stacked behind it, such as a
        // shadow text or a picture.
        if (label->autoFillBackground())
            fault(QStringLiteral("opaque"));
        // The design states horizontal alignment, so the vertical bits are masked out before
        // comparing.
        if ((label->alignment() & Qt::AlignHorizontal_Mask) != look.alignment)
            fault(QStringLiteral("alignment %1").arg(int(label->alignment())));
    }
    // Siblings are stacked in the order of their parent's children, the last one on top.
    if (client) {
        // The client is null when no placed control was found, and then the order stays empty.
        // Children the design does not name are skipped, so helper widgets do not count as a
        // stacking fault.
        for (const QObject* child : client->children()) {
            if (child->isWidgetType() && designOrder.contains(child->objectName()))
                order << child->objectName();
        }
    }
    // With both lists complete this compares pure order. It also catches a control that was found
    // under another parent, because its name is then absent from the list read from the client.
    if (order != designOrder)
        wrong << QStringLiteral("stacked back to front as %1").arg(order.join(QLatin1Char(' ')));
    return wrong;
}

// A frameless window of a fixed outer size with a white ground inside a black line one pixel wide.
QStringList frameMismatches(QWidget& window, QSize outer)
{
    QStringList wrong;
    // Equal minimum and maximum sizes are what keep a window from being resized, so the present
    // size alone would not prove it fixed.
    if (window.size() != outer || window.minimumSize() != outer || window.maximumSize() != outer)
        wrong << QStringLiteral("size %1x%2").arg(window.width()).arg(window.height());
    if (!window.windowFlags().testFlag(Qt::FramelessWindowHint))
        wrong << QStringLiteral("a title bar");
    const QImage drawn = testing::drawnBy(window);
    const QRgb black = 0xFF000000, white = 0xFFFFFFFF;
    // The last pixel of an image lies at width - 1 and height - 1. Two opposite corners are enough
    // to touch the four sides of the frame, since a corner pixel belongs to two of them.
    for (const QPoint corner : {QPoint(0, 0), QPoint(outer.width() - 1, outer.height() - 1)}) {
        if (drawn.pixel(corner) != black)
            wrong << QStringLiteral("no black frame at %1,%2").arg(corner.x()).arg(corner.y());
    }
    // One step in from a corner is the first pixel past a line one pixel wide. If the line were
    // two pixels thick, these points would be black and fail.
    if (drawn.pixel(1, 1) != white || drawn.pixel(outer.width() - 2, outer.height() - 2) != white)
        wrong << QStringLiteral("no white ground inside the frame");
    return wrong;
}

// These four helpers keep the expected rows short. Two take literals as UTF-8 and two take a
// QString, matching what the rows pass: the e-mail address and the rights notice arrive as
// QString.
help::Span plain(const char* text) { return {QString::fromUtf8(text), help::Emphasis::None}; }
help::Span bold(const QString& text) { return {text, help::Emphasis::Bold}; }
help::Span red(const char* text) { return {QString::fromUtf8(text), help::Emphasis::Red}; }
help::Span blue(const QString& text) { return {text, help::Emphasis::Blue}; }

}  // namespace

// Qt Test calls the private slots in the order of their declaration. It runs initTestCase once
// before the tests, cleanup after a test function or data row, and a slot ending in _data to fill
// the table of the test with the same name.
class tst_shell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void centredOffset_data();
    void centredOffset();
    void loadCentresTheWindow_data();
    void loadCentresTheWindow();

    void splashTimerOnlyShowsTheMainWindow();
    void splashStaysItsFullTimeAfterLoad();
    void splashIgnoresMouseAndKeys();
    void startUpOpensTheMainWindowOnceAndClosesTheSplash();
    void splashClosedByTheDesktopNeverOpensTheMainWindow();

    void buttonClosesItsWindow_data();
    void buttonClosesItsWindow();
    void aboutShowsTheDisclaimer();
    void aboutReopenedIsBuiltAfresh();
    void showingAnOpenWindowOnlyRaisesIt_data();
    void showingAnOpenWindowOnlyRaisesIt();
    void helpOpensMaximisedWithExitInView();
    void splashLooksAsDesigned();
    void aboutLooksAsDesigned();
    void aboutTabsFromOkayToTheDisclaimer();
    void helpLooksAsDesigned();
    void shellWindowsAreReadableByScreenReaders();
    void escapeClosesFromAnyControl_data();
    void escapeClosesFromAnyControl();
    void helpTextIsReadWithItsOwnCaret();
    void shadowsAreHiddenFromScreenReaders();

    void helpRows_data();
    void helpRows();
    void helpPictureKeepsToItsRowsAndColours();
};

// Has to come before the first window is built, so that the fonts the windows ask for are resolved
// with the substitutions in place when the appearance tests compare them.
void tst_shell::initTestCase() { installFontSubstitutions(); }

void tst_shell::cleanup()
{
    // A closed window is hidden at first and deleted when control returns to the event loop, so
    // the loop gets its turn before the windows are counted. A test that opens a window through
    // the real services must close it, or it fails here.
    returnToEventLoop();
    QVERIFY(openWindows().isEmpty());
}

void tst_shell::centredOffset_data()
{
    // The rows fix the order of two steps: the difference is first rounded to a whole number,
    // halves going to the even neighbour, and then halved with truncation toward zero. So 11.5
    // becomes 12 and gives 6, while 15 gives 7 and -75 gives -37. The row 13.4 tells the order
    // apart: rounded first it is 13 and gives 6, but halved first it would be 6.7 and round to 7.
    QTest::addColumn<float>("difference");
    QTest::addColumn<int>("offset");
    QTest::newRow("even") << 10.0f << 5;
    QTest::newRow("odd is truncated, not rounded up") << 15.0f << 7;
    QTest::newRow("window wider than the screen") << -75.0f << -37;
    QTest::newRow("half rounds down to even") << 10.5f << 5;
    QTest::newRow("half rounds up to even") << 11.5f << 6;
    QTest::newRow("negative half to even") << -10.5f << -5;
    QTest::newRow("negative half up to even") << -11.5f << -6;
    QTest::newRow("below half") << 13.4f << 6;
    QTest::newRow("half to zero") << 0.5f << 0;
    QTest::newRow("none") << 0.0f << 0;
}

void tst_shell::centredOffset()
{
    QFETCH(float, difference);
    QFETCH(int, offset);
    QCOMPARE(centeredOffset(difference), offset);
}

void tst_shell::loadCentresTheWindow_data()
{
    // Sizes and expected positions are in twips. The splash leaves 19200 - 4260 = 14940 across and
    // 15360 - 4275 = 11085 down, which gives 7470 and, with the half dropped, 5542. The last row
    // is 75 twips too large both ways and lands at -37, partly off the screen rather than clamped
    // to 0.
    QTest::addColumn<Form>("form");
    QTest::addColumn<TwipSize>("screen");
    QTest::addColumn<TwipSize>("window");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("Splash") << Form::Splash << TwipSize{19200, 15360} << TwipSize{4260, 4275} << 7470 << 5542;
    QTest::newRow("frmAbout") << Form::frmAbout << TwipSize{19200, 15360} << TwipSize{5850, 6180} << 6675 << 4590;
    QTest::newRow("frmAbout larger than the screen")
        << Form::frmAbout << TwipSize{5775, 6105} << TwipSize{5850, 6180} << -37 << -37;
}

void tst_shell::loadCentresTheWindow()
{
    QFETCH(Form, form);
    QFETCH(TwipSize, screen);
    QFETCH(TwipSize, window);
    QFETCH(int, left);
    QFETCH(int, top);
    RecordingDesktopServices services;
    // The recording services answer from these values, so the result does not depend on the screen
    // the test runs on. They are set before Load, which asks for them.
    services.screenSize = screen;
    services.formSizes[form] = window;
    const std::unique_ptr<FormWindow> built = FactoryOf(form)(services);

    built->Load();

    const QString name = RecordingDesktopServices::formName(form);
    // The whole list is compared, so an extra call, a missing one or another order fails. The
    // numbers appear as text because the recorder keeps the arguments as strings.
    QCOMPARE(services.calls, QList<Call>({{"ScreenSize", {}},
                                          {"FormSize", {name}},
                                          {"MoveForm", {name, QString::number(left), QString::number(top)}}}));
}

void tst_shell::splashTimerOnlyShowsTheMainWindow()
{
    RecordingDesktopServices services;
    Splash splash(services);
    auto* timer = splash.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), splashDesign().control(u"Timer1")[u"interval"].toInt());
    // It runs from the moment the window is loaded, not from its building.
    QVERIFY(!timer->isActive());
    splash.Load();
    QVERIFY(timer->isActive());
    // Load has already recorded the calls that centre the window. Clearing them leaves the list to
    // the timer alone.
    services.clear();

    fire(*timer);

    // The splash asks for the main window and does not close itself. Its timer runs on, because
    // closing the splash is left to the main window's Load.
    QCOMPARE(services.calls, QList<Call>({{"ShowForm", {"frmRudezavi"}}}));
    QVERIFY(timer->isActive());
}

void tst_shell::splashStaysItsFullTimeAfterLoad()
{
    RecordingDesktopServices services;
    Splash splash(services);
    // Started before the load, so that it never reads less than the timer has run.
    QElapsedTimer sinceLoad;
    sinceLoad.start();
    splash.Load();
    // A negative value means that the main window has not been asked for yet, and the guard in the
    // slot keeps the first time from being overwritten by later timeouts.
    qint64 shownAfter = -1;
    // The slot looks for the recorded ShowForm call instead of trusting the timeout alone, so what
    // is timed is the request for the main window. The connection ends with the splash, which owns
    // the timer.
    connect(splash.findChild<QTimer*>(QStringLiteral("Timer1")), &QTimer::timeout, this, [&] {
        if (shownAfter < 0 && !services.callsOf(QStringLiteral("ShowForm")).isEmpty())
            shownAfter = sinceLoad.elapsed();
    });

    // Runs the event loop until the real timer has fired. The limit only bounds a failing run,
    // while the check after it compares with the interval of the design.
    QTRY_VERIFY_WITH_TIMEOUT(shownAfter >= 0, 5000);
    QVERIFY2(shownAfter >= splashDesign().control(u"Timer1")[u"interval"].toInt(),
             qPrintable(QStringLiteral("the main window was shown after %1 ms").arg(shownAfter)));
}

void tst_shell::splashIgnoresMouseAndKeys()
{
    RecordingDesktopServices services;
    Splash splash(services);
    splash.Load();
    // Drops the calls made by Load, so that the empty list expected at the end speaks for the
    // mouse and key input alone.
    services.clear();
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    auto* timer = splash.findChild<QTimer*>(QStringLiteral("Timer1"));
    // A running timer has a positive id, and a stopped one gives it up. Finding the same id after
    // the input shows that the clicks and keys did not stop the countdown.
    const int timerId = timer->timerId();
    QVERIFY(timerId > 0);

    // The clicks go to the controls, because a click anywhere on them would reach them before the
    // window. The keys go to the window itself.
    for (QWidget* control : splash.findChildren<QWidget*>()) {
        QTest::mouseClick(control, Qt::LeftButton);
        QTest::mouseDClick(control, Qt::LeftButton);
    }
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab})
        QTest::keyClick(&splash, key);

    QVERIFY(services.calls.isEmpty());
    QVERIFY(splash.isVisible());
    QCOMPARE(timer->timerId(), timerId);
}

void tst_shell::startUpOpensTheMainWindowOnceAndClosesTheSplash()
{
    StartUp startUp;
    // A reference and not a copy, so the checks below read the count as it stands after the timer
    // has fired.
    const int& mainWindowsBuilt = startUp.mainWindowsBuilt;
    const QList<Splash*> splashes = openWindows<Splash>();
    // Checked before front() is called, which needs a list that is not empty.
    QCOMPARE(splashes.size(), 1);
    // Guarded pointers turn null when their object is deleted, which lets the test tell a window
    // that is merely hidden from one that is gone.
    QPointer<Splash> splash = splashes.front();
    QPointer<QTimer> timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));

    fire(*timer);

    // The main window's Load closed the splash inside the timer's event, before the window showed.
    QCOMPARE(mainWindowsBuilt, 1);
    // If no main window is open, value(0) yields a null pointer and the comparison fails with a
    // message instead of reading past an empty list.
    QCOMPARE(openWindows(), QList<FormWindow*>({openWindows<frmRudezavi>().value(0)}));
    // Still hidden rather than deleted, because the timer that is a child of the splash was
    // delivering its event when the splash was closed. Deleting both at that point would pull the
    // objects out from under the running call.
    QVERIFY(splash->isHidden());
    returnToEventLoop();
    QVERIFY(splash.isNull());
    QVERIFY(timer.isNull());
    // Counted again after the event loop has run, to show that no further timeout opened a second
    // main window.
    QCOMPARE(mainWindowsBuilt, 1);

    startUp.services.CloseForm(Form::frmRudezavi);
}

void tst_shell::splashClosedByTheDesktopNeverOpensTheMainWindow()
{
    StartUp startUp;
    const int& mainWindowsBuilt = startUp.mainWindowsBuilt;
    QPointer<Splash> splash = openWindows<Splash>().value(0);
    QVERIFY(splash);
    QPointer<QTimer> timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));

    // Closes the window directly, as the desktop would, instead of going through CloseForm. The
    // timer has to go with the window, since a timeout after this would still open the main
    // window.
    splash->close();
    returnToEventLoop();

    QVERIFY(splash.isNull());
    QVERIFY(timer.isNull());
    QCOMPARE(mainWindowsBuilt, 0);
}

void tst_shell::buttonClosesItsWindow_data()
{
    // A default QKeyCombination carries Key_unknown, which the test takes as the sign for a mouse
    // click. Keypad Enter has a row of its own because Qt reports it as a different key from
    // Return, with the keypad modifier set.
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeyCombination>("key");  // none: a click
    QTest::newRow("Okay clicked") << Form::frmAbout << "Command1" << QKeyCombination();
    QTest::newRow("Alt+O") << Form::frmAbout << "Command1" << QKeyCombination(Qt::AltModifier, Qt::Key_O);
    QTest::newRow("Space on Okay") << Form::frmAbout << "Command1" << QKeyCombination(Qt::Key_Space);
    QTest::newRow("Return on Okay") << Form::frmAbout << "Command1" << QKeyCombination(Qt::Key_Return);
    QTest::newRow("Exit clicked") << Form::frmHelp << "cmdExit" << QKeyCombination();
    QTest::newRow("Space on Exit") << Form::frmHelp << "cmdExit" << QKeyCombination(Qt::Key_Space);
    QTest::newRow("keypad Enter on Exit")
        << Form::frmHelp << "cmdExit" << QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter);
    // Escape does what the one button does, as in every dialog.
    QTest::newRow("Escape in About") << Form::frmAbout << "Command1" << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Escape in Help") << Form::frmHelp << "cmdExit" << QKeyCombination(Qt::Key_Escape);
}

void tst_shell::buttonClosesItsWindow()
{
    QFETCH(Form, form);
    QFETCH(QString, button);
    QFETCH(QKeyCombination, key);
    RecordingDesktopServices services;
    // The recorder notes the CloseForm call, and the window itself is released by this pointer. It
    // is declared after the services, so it is destroyed first and the services outlive the window
    // that refers to them.
    const std::unique_ptr<FormWindow> window = FactoryOf(form)(services);
    window->show();
    window->activateWindow();
    // Keyboard focus belongs to an active window, so without this wait focusWidget() below could
    // still be null or belong to another window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* target = window->findChild<QPushButton*>(button);
    // The window's only button has the focus from the start.
    QCOMPARE(QApplication::focusWidget(), target);

    if (key.key() == Qt::Key_unknown)
        QTest::mouseClick(target, Qt::LeftButton);
    else
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());

    // A button's access key clicks it a moment later, as a pressed and released button would.
    QTRY_COMPARE(services.calls, QList<Call>({{"CloseForm", {RecordingDesktopServices::formName(form)}}}));
}

void tst_shell::aboutShowsTheDisclaimer()
{
    RecordingDesktopServices services;
    const frmAbout about(services);
    QCOMPARE(disclaimerIn(about), designDisclaimer());
    // The text box stays editable, which is why a reopened About has to start from the original
    // text again.
    QVERIFY(!about.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->isReadOnly());
}

void tst_shell::aboutReopenedIsBuiltAfresh()
{
    QtDesktopServices services;
    services.registerForm(Form::frmAbout, FactoryOf(Form::frmAbout));
    services.ShowForm(Form::frmAbout);
    QPointer<FormWindow> first = openWindowsOf(Form::frmAbout).value(0);
    QVERIFY(first);
    // The position given on opening is remembered so that the reopened window can be compared with
    // it. Both the move and the edit below have to be lost with the first window.
    const QPoint centred = first->pos();
    first->move(centred + QPoint(40, 30));
    first->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("edited"));

    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // The click asks for the window to be closed, but the object lives until the event loop has
    // run. Without this step the guarded pointer would not be null yet.
    returnToEventLoop();
    QVERIFY(first.isNull());
    QVERIFY(openWindows().isEmpty());

    services.ShowForm(Form::frmAbout);
    const QList<FormWindow*> reopened = openWindowsOf(Form::frmAbout);
    QCOMPARE(reopened.size(), 1);
    // The old position plus 40 and 30 pixels would show up here if anything of the first window
    // had been kept.
    QCOMPARE(reopened.front()->pos(), centred);
    QCOMPARE(disclaimerIn(*reopened.front()), designDisclaimer());

    services.CloseForm(Form::frmAbout);
}

void tst_shell::showingAnOpenWindowOnlyRaisesIt_data()
{
    QTest::addColumn<Form>("form");
    QTest::newRow("frmAbout") << Form::frmAbout;
    QTest::newRow("frmHelp") << Form::frmHelp;
}

void tst_shell::showingAnOpenWindowOnlyRaisesIt()
{
    QFETCH(Form, form);
    QtDesktopServices services;
    int built = 0;
    // The factory captures locals by reference, so it is valid within this test only. Counting in
    // it shows whether the second ShowForm built a window or found the open one.
    services.registerForm(form, [&](DesktopServices& desktop) {
        ++built;
        return FactoryOf(form)(desktop);
    });
    services.ShowForm(form);
    FormWindow* window = openWindowsOf(form).value(0);
    QVERIFY(window);
    const QPoint moved = window->pos() + QPoint(40, 30);
    window->move(moved);
    // Only About has a Text1. For the help window the pointer is null and the text checks are
    // skipped, leaving the count, the identity and the position.
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    if (text)
        text->setPlainText(QStringLiteral("edited"));

    services.ShowForm(form);

    QCOMPARE(built, 1);
    // Comparing with the same pointer shows that the open window was kept, not replaced by a new
    // one in the same place.
    QCOMPARE(openWindowsOf(form), QList<FormWindow*>({window}));
    QCOMPARE(window->pos(), moved);
    if (text)
        QCOMPARE(text->toPlainText(), QStringLiteral("edited"));

    services.CloseForm(form);
}

void tst_shell::helpOpensMaximisedWithExitInView()
{
    RecordingDesktopServices services;
    frmHelp help(services);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));

    QVERIFY(help.isMaximized());
    QCOMPARE(help.windowTitle(), helpDesign().title());
    const Qt::WindowFlags flags = help.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // The mask joins the flags, so the result is zero only if none of them is set: the window has
    // a title bar but no buttons or menu in it. That leaves the window's own Exit button as the
    // way to close it, so it has to be in view.
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    auto* exit = help.findChild<QPushButton*>(QStringLiteral("cmdExit"));
    QVERIFY(exit->isVisible());
    // The button may be nested in an inner widget, so its corner is mapped into the window's
    // coordinates before testing that its whole rectangle lies inside.
    QVERIFY(help.rect().contains(QRect(exit->mapTo(&help, QPoint(0, 0)), exit->size())));
}

void tst_shell::splashLooksAsDesigned()
{
    RecordingDesktopServices services;
    Splash splash(services);
    // Both lists are gathered before the check, so a single failure message names faults in the
    // controls and in the frame together.
    const QStringList wrong = mismatches(splash, splashDesign()) + frameMismatches(splash, outerSizeOf(splashDesign()));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    QVERIFY(!splash.isMaximized());
}

void tst_shell::aboutLooksAsDesigned()
{
    RecordingDesktopServices services;
    frmAbout about(services);
    const QStringList wrong = mismatches(about, aboutDesign()) + frameMismatches(about, outerSizeOf(aboutDesign()));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

    // The disclaimer: black on white, no border and no scroll bars, editable.
    const auto* text = about.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    // Compared with an empty string rather than tested with QVERIFY, so that a failure prints the
    // description of the mismatch.
    QCOMPARE(
        testing::fontMismatch(text->font(), testing::designedFont(aboutDesign().control(u"Text1")[u"font"].toString())),
        QString());
    QCOMPARE(text->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(text->frameShape(), QFrame::NoFrame);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!text->isReadOnly());
    // The button's face is dark red, as designed, not lightened by the widget style.
    auto* okay = about.findChild<QPushButton*>(QStringLiteral("Command1"));
    // Read from the drawn button and not from its palette, because the widget style has the last
    // word on what is painted.
    QCOMPARE(testing::drawnBy(*okay).pixelColor(6, 6), QColor(0xC0, 0x00, 0x00));
}

void tst_shell::aboutTabsFromOkayToTheDisclaimer()
{
    RecordingDesktopServices services;
    frmAbout about(services);
    about.show();
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    // The list starts with the control that has the focus on opening, before a Tab is sent.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    const QStringList tabOrder = aboutDesign().texts(u"tabOrder");
    // Three stops are expected: the two controls of the design and then the first one again. If
    // the text box took Tab as a character instead of passing the focus on, its name would appear
    // twice in a row.
    QCOMPARE(visited, tabOrder + tabOrder.mid(0, 1));
}

void tst_shell::helpLooksAsDesigned()
{
    RecordingDesktopServices services;
    frmHelp help(services);
    const QStringList wrong = mismatches(help, helpDesign());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    QCOMPARE(help.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(help.autoFillBackground());
    QCOMPARE(testing::fontMismatch(help.font(), helpDesign().font()), QString());

    // The help picture at its natural size, one picture pixel to a screen pixel, from the corner.
    auto* picture = help.findChild<help::HelpPicture*>(QStringLiteral("Image1"));
    const QImage drawn = testing::drawnBy(*picture);
    const QImage designed = help::drawPicture(help::programHelp());
    // The widget may be larger than its picture, so the drawing is cut to the picture's size. The
    // format is converted because QImage counts images of different formats as unequal.
    QCOMPARE(drawn.copy(QRect(QPoint(0, 0), designed.size())).convertToFormat(designed.format()), designed);
    // The frame: an outline, transparent inside.
    const QJsonObject shape = helpDesign().control(u"Shape1")[u"shape"].toObject();
    const QColor border = QColor::fromString(shape.value(u"border").toString());
    const int width = shape.value(u"width").toInt();
    const QImage frame = testing::drawnBy(*help.findChild<QWidget*>(QStringLiteral("Shape1")));
    QCOMPARE(frame.pixelColor(0, 0), border);
    // A line of this width fills the columns from frame.width() - width to the right edge, so this
    // is its innermost column. With a width of 2 in a frame 100 pixels wide, that is column 98 of
    // 98 and 99.
    QCOMPARE(frame.pixelColor(frame.width() - width, frame.height() / 2), border);
    // The first pixel inside the line on both axes. Zero alpha means that what lies behind the
    // frame shows through.
    QCOMPARE(frame.pixelColor(width, width).alpha(), 0);
}

// Every name the window's accessible tree holds below the window, each as often as a screen reader
// meets it.
QStringList namesInTree(QAccessibleInterface* node)
{
    // A child's name comes before the names of its own descendants, and the name of the starting
    // node is left out. Repeats and empty names are kept, because the shadow test counts how often
    // a text occurs.
    QStringList names;
    for (int index = 0; index < node->childCount(); ++index) {
        names += node->child(index)->text(QAccessible::Name);
        names += namesInTree(node->child(index));
    }
    return names;
}

// The help's rows as a screen reader reads them: the text from the start of the caret's line to
// the end of it.
QString lineAtCaret(QAccessibleTextInterface* text)
{
    int start = 0;
    int end = 0;
    // The interface requires start and end, though the caret position alone is needed here. The
    // returned line may carry its line break, which is removed so that it can be compared with a
    // row.
    return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
        .remove(QLatin1Char('\n'));
}

void tst_shell::shellWindowsAreReadableByScreenReaders()
{
    RecordingDesktopServices services;
    Splash splash(services);
    frmAbout about(services);
    frmHelp help(services);
    // Windows as windows, named by their captions; neither the splash nor About has a title bar to name it.
    struct Expected {
        QWidget* window;
        QAccessible::Role role;
        QString name;
    };
    for (const auto& [window, role, name] : {Expected{&splash, QAccessible::Window, splashDesign().title()},
                                             Expected{&about, QAccessible::Dialog, aboutDesign().title()},
                                             Expected{&help, QAccessible::Window, helpDesign().title()}}) {
        // The interface belongs to Qt's accessibility cache, so it is used here and not deleted.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(reader->role(), role);
        QCOMPARE(reader->text(QAccessible::Name), name);
    }
    QCOMPARE(about.findChild<QWidget*>(QStringLiteral("Text1"))->accessibleName(),
             aboutDesign().control(u"Text1").text(u"name", u"reader"));
    QCOMPARE(splash.findChild<QWidget*>(QStringLiteral("Image1"))->accessibleName(),
             splashDesign().control(u"Image1").text(u"name", u"reader"));
    QCOMPARE(about.findChild<QWidget*>(QStringLiteral("Image1"))->accessibleName(),
             aboutDesign().control(u"Image1").text(u"name", u"reader"));

    // The help is a picture of text; a screen reader reads its text, row for row.
    auto* picture = help.findChild<QWidget*>(QStringLiteral("Image1"));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(picture);
    QCOMPARE(reader->text(QAccessible::Name), helpDesign().control(u"Image1").text(u"name", u"reader"));
    QAccessibleTextInterface* text = reader->textInterface();
    QVERIFY(text);
    // The rows are joined by newlines, so an empty row still yields an entry. The indexes below
    // count from 0: index 14 is the fifteenth row, the address, and index 15 is the empty row
    // after it.
    const QStringList rows = text->text(0, text->characterCount()).split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), 18);
    QCOMPARE(rows.value(0), QStringLiteral("Welcome to Tintwell 2.2."));
    QCOMPARE(rows.value(9), QStringLiteral("Place code between <BODY> and </BODY> tags."));
    QCOMPARE(rows.value(14), QString::fromUtf8(maker::kEmail));
    QCOMPARE(rows.value(15), QString());
    // One run of attributes over the whole text, not an empty one at each character.
    int start = -1;
    int end = -1;
    text->attributes(5, &start, &end);
    QCOMPARE(QPair(start, end), QPair(0, text->characterCount()));

    // Where each character stands: the title set 172 pixels in, each row 19 pixels below the last.
    const QPoint corner = picture->mapToGlobal(QPoint(0, 0));
    // Character rectangles are in screen coordinates, hence the picture's corner mapped to the
    // screen. The left edge gets a few pixels of leeway, while the tops are compared exactly.
    const QRect first = text->characterRect(0);
    QVERIFY2(first.left() >= corner.x() + 172 && first.left() < corner.x() + 180,
             qPrintable(QString::number(first.left())));
    QCOMPARE(first.top(), corner.y() + 4);
    // Offsets count the newline as a character. The title has 24 characters, so the second row
    // starts at offset 25.
    const int secondRow = int(rows.value(0).size()) + 1;
    QCOMPARE(text->characterRect(secondRow).top(), corner.y() + 4 + 19);
    QVERIFY(text->characterRect(secondRow).left() < corner.x() + 3);
    // The way back: the centre of the fourth character in the second row, offset 28, has to lead
    // to that same offset again.
    QCOMPARE(text->offsetAtPoint(text->characterRect(secondRow + 3).center()), secondRow + 3);
}

void tst_shell::escapeClosesFromAnyControl_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("control");
    QTest::newRow("the disclaimer") << Form::frmAbout << "Text1";
    QTest::newRow("the help text") << Form::frmHelp << "Image1";
}

void tst_shell::escapeClosesFromAnyControl()
{
    QFETCH(Form, form);
    QFETCH(QString, control);
    RecordingDesktopServices services;
    const std::unique_ptr<FormWindow> window = FactoryOf(form)(services);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* target = window->findChild<QWidget*>(control);
    // The focus is set directly because Tab does not reach the help text. The key then goes to a
    // control that handles keys of its own, and Escape still has to close the window.
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_Escape);
    QTRY_COMPARE(services.calls, QList<Call>({{"CloseForm", {RecordingDesktopServices::formName(form)}}}));
}

void tst_shell::helpTextIsReadWithItsOwnCaret()
{
    RecordingDesktopServices services;
    frmHelp help(services);
    help.show();
    help.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&help));
    auto* exitButton = help.findChild<QPushButton*>(QStringLiteral("cmdExit"));
    auto* picture = help.findChild<help::HelpPicture*>(QStringLiteral("Image1"));
    // Tab keeps to the one button of the design.
    QTest::keyClick(exitButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), exitButton);
    QCOMPARE(exitButton->accessibleDescription(), helpDesign().control(u"cmdExit").text(u"description", u"reader"));

    // Down on the button is the way into the text, since Tab leaves the focus where it is.
    QTest::keyClick(exitButton, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), picture);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(picture);
    QVERIFY(reader->state().focused && reader->state().focusable && reader->state().readOnly);
    QAccessibleTextInterface* text = reader->textInterface();
    const QStringList rows = picture->text().split(QLatin1Char('\n'));

    // A step gives the key to press and the caret expected afterwards, with row and column counted
    // from 0. An empty key presses nothing and checks the position as it stands.
    struct Step {
        const char* what;
        QKeyCombination key;
        int row;
        int column;
    };
    const int second = int(rows[1].size());
    const int third = int(rows[2].size());
    // The step onto a shorter row tests something only if the third row is shorter than the
    // second. They have 82 and 69 characters, so a caret at column 82 has to stop at 69.
    QVERIFY(third < second);
    // The steps run in sequence and a step starts where the one before it left the caret.
    // Inserting, removing or moving one changes what the following steps should expect.
    const Step steps[] = {
        {"Down from the button: the first row", {}, 0, 0},
        {"Down", Qt::Key_Down, 1, 0},
        {"End", Qt::Key_End, 1, second},
        {"Down to a shorter row: its end", Qt::Key_Down, 2, third},
        {"Up keeps the column", Qt::Key_Up, 1, third},
        {"Home", Qt::Key_Home, 1, 0},
        {"Right", Qt::Key_Right, 1, 1},
        {"Left", Qt::Key_Left, 1, 0},
        {"Left at a row's start: the end of the row above", Qt::Key_Left, 0, int(rows[0].size())},
        {"Ctrl+End: the end of the last row", QKeyCombination(Qt::ControlModifier, Qt::Key_End), 17,
         int(rows[17].size())},
        {"Down on the last row stays", Qt::Key_Down, 17, int(rows[17].size())},
        {"Up onto the empty row 16", QKeyCombination(Qt::Key_Up), 16, int(std::min(rows[16].size(), rows[17].size()))},
        {"Ctrl+Home: the start", QKeyCombination(Qt::ControlModifier, Qt::Key_Home), 0, 0},
        {"Up on the first row stays", Qt::Key_Up, 0, 0},
    };
    for (const Step& step : steps) {
        if (step.key.key() != Qt::Key_unknown)
            QTest::keyClick(picture, step.key.key(), step.key.keyboardModifiers());
        // The caret is a single offset into the whole text, so the lengths of the rows above are
        // added up, with one more for the newline of a row. Row 2, column 69 becomes 25 + 83 + 69
        // = 177, where 25 and 83 are the first two rows with their newlines.
        int offset = 0;
        for (int row = 0; row < step.row; ++row)
            offset += int(rows[row].size()) + 1;
        QVERIFY2(text->cursorPosition() == offset + step.column, qPrintable(QStringLiteral("%1: caret at %2, not %3")
                                                                                .arg(step.what)
                                                                                .arg(text->cursorPosition())
                                                                                .arg(offset + step.column)));
        // Reading the line at the caret covers the case where the offset is right but the line
        // boundaries reported to a screen reader are not.
        QCOMPARE(lineAtCaret(text), rows[step.row]);
    }
    // Tab leaves the text for the button; nothing of the caret is drawn.
    QTest::keyClick(picture, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), exitButton);
}

void tst_shell::shadowsAreHiddenFromScreenReaders()
{
    RecordingDesktopServices services;
    Splash splash(services);
    frmAbout about(services);
    struct Window {
        QWidget* window;
        QStringList texts;
    };
    for (const auto& [window, texts] :
         {Window{&about, shadowedTexts(aboutDesign())}, Window{&splash, shadowedTexts(splashDesign())}}) {
        const QStringList names = namesInTree(QAccessible::queryAccessibleInterface(window));
        for (const QString& text : texts) {
            // Drawn twice, the coloured text and its shadow; read once.
            int drawn = 0;
            // The comparison yields 0 or 1, so this counts the labels bearing the text. Finding
            // two shows that the shadow is there, and the single name in the accessible tree shows
            // that it is kept from the reader.
            for (const QLabel* label : window->findChildren<QLabel*>())
                drawn += label->text() == text;
            QCOMPARE(drawn, 2);
            QVERIFY2(names.count(text) == 1,
                     qPrintable(QStringLiteral("%1 read %2 times").arg(text).arg(names.count(text))));
        }
    }
    // What is not decoration stays: the disclaimer, the button, the rights notice.
    const QStringList names = namesInTree(QAccessible::queryAccessibleInterface(&about));
    QVERIFY(names.contains(aboutDesign().control(u"Text1").text(u"name", u"reader")));
    // The ampersand marks the access key in the caption and is not part of the name a screen
    // reader gets.
    QVERIFY(names.contains(aboutDesign().control(u"Command1").text(u"text", u"look").remove(u'&')));
    QVERIFY(names.contains(aboutDesign().control(u"Label5").text(u"text", u"look")));
}

void tst_shell::helpRows_data()
{
    const QString email = QString::fromUtf8(maker::kEmail);
    const QString rights = QString::fromUtf8(maker::kRightsNotice);
    QTest::addColumn<int>("number");
    QTest::addColumn<help::Row>("row");
    // Names the data row by its number and passes the same number on, so a failure points at the
    // row of the help. The numbers count from 1.
    const auto addRow = [](int number, const help::Row& row) { QTest::addRow("%d", number) << number << row; };
    addRow(1, help::Row{172, {red("Welcome to Tintwell 2.2.")}});
    addRow(2,
           help::Row{0, {plain("This is the new improved version over 1.2. This version allows control of all four")}});
    addRow(3, help::Row{0,
                        {plain("colors on a web page. Fine tuning the colors with a none "),
                         bold(QStringLiteral("WYSIWYG HTML"))}});
    addRow(4, help::Row{0,
                        {plain("editor can be very tedious. "), red("Tintwell 2.2"),
                         plain(" makes it easy,  just slide the Scroll Bars")}});
    addRow(5,
           help::Row{0, {plain("to adjust each color. As you make adjustments, the Preview Box lets you see what")}});
    addRow(
        6,
        help::Row{0, {plain("the code for that color looks like for each type: Background, Text, Link and VLink.")}});
    addRow(7, help::Row{0,
                        {plain("Click on the "), blue(QStringLiteral("Copy")),
                         plain(" button to copy the proper code along  with the appropriate")}});
    addRow(8, help::Row{0, {plain("tags to the Clipboard.")}});
    addRow(9, help::Row{0, {plain("Then you just paste in the code into your HTML Editor.")}});
    addRow(10, help::Row{0,
                         {plain("Place code between <"), bold(QStringLiteral("BODY")), plain("> and </"),
                          bold(QStringLiteral("BODY")), plain("> tags.")}});
    addRow(11, help::Row{0, {plain("Check the documentation in your HTML editor for the proper syntax.")}});
    addRow(12, help::Row{0,
                         {plain("You may also use the "), blue(QStringLiteral("Print")),
                          plain(" button to send the code to the printer.")}});
    addRow(13, help::Row{0, {red("Tintwell 2.2"), plain(" was optimized for Internet Explorer.")}});
    addRow(14, help::Row{0, {plain("Any questions or comments? email us at:")}});
    addRow(15, help::Row{29, {blue(email)}});
    // The address is set in by 29 pixels, and the picture test looks for its first ink near that
    // column.
    addRow(16, help::Row{});
    // An empty row is a row too: it takes its place in the count and in the height of the picture,
    // and separates the address from the notices.
    addRow(17, help::Row{0, {bold(rights)}});
    addRow(
        18,
        help::Row{0, {bold(QStringLiteral("Internet Explorer is a registered trademark of Microsoft Corporation."))}});
}

void tst_shell::helpRows()
{
    QFETCH(int, number);
    QFETCH(help::Row, row);
    const QList<help::Row> rows = help::programHelp();
    QCOMPARE(rows.size(), 18);
    // The number counts from 1 and the list from 0. Comparing whole rows covers the indent, the
    // text and where a span ends, so the same words split differently would fail.
    QCOMPARE(rows.value(number - 1), row);
}

void tst_shell::helpPictureKeepsToItsRowsAndColours()
{
    const QImage picture = help::drawPicture(help::programHelp());
    QCOMPARE(picture.size(), QSize(614, 344));

    // These local colours hide the span helpers red and blue within this function.
    constexpr QRgb white = 0xFFFFFFFF, black = 0xFF000000, red = 0xFFFF0000, blue = 0xFF0000FF;
    struct RowInk {
        QSet<QRgb> colours;
        // Starts at the largest int so that the first inked pixel replaces it. A row without ink
        // keeps this value, so it would fail an upper limit on its first column.
        int firstColumn = INT_MAX;
    };
    std::array<RowInk, 18> rows;
    QSet<QRgb> strayColours;
    QList<QPoint> strayInk;  // outside the text area or between rows
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            if (colour == white)
                continue;
            // Smoothed glyph edges would show up here as mixed shades, so this also holds the text
            // to being drawn without antialiasing. The pixel is still counted in its row below.
            if (colour != black && colour != red && colour != blue)
                strayColours.insert(colour);
            const int fromTop = y - help::kFirstRowTop;
            const int row = fromTop / help::kRowPitch;
            // The sign is tested first, because division truncates toward zero: a pixel just above
            // the first row would otherwise be given to row 0. The remainder then tells a line of
            // text from the gap beneath it.
            const bool inLine = fromTop >= 0 && fromTop % help::kRowPitch < help::kLineHeight;
            // Ink from column 500 on, between lines or below the last row is stray. This check
            // also keeps the index used below within the array.
            if (x >= 500 || !inLine || row >= int(rows.size())) {
                strayInk.append({x, y});
                continue;
            }
            rows[row].colours.insert(colour);
            rows[row].firstColumn = std::min(rows[row].firstColumn, x);
        }
    }
    QVERIFY(strayColours.isEmpty());
    QCOMPARE(strayInk, QList<QPoint>());

    const QSet<QRgb> plainRow{black};
    const QSet<QRgb> withRed{black, red};
    const QSet<QRgb> withBlue{black, blue};
    // The sets have to be equal, so a row fails for a colour it lacks as well as for one too many.
    // The empty set stands for the blank sixteenth row, which must hold no ink at all.
    const std::array<QSet<QRgb>, 18> expected{{{red},
                                               plainRow,
                                               plainRow,
                                               withRed,
                                               plainRow,
                                               plainRow,
                                               withBlue,
                                               plainRow,
                                               plainRow,
                                               plainRow,
                                               plainRow,
                                               withBlue,
                                               withRed,
                                               plainRow,
                                               {blue},
                                               {},
                                               plainRow,
                                               plainRow}};
    for (std::size_t row = 0; row < rows.size(); ++row)
        QVERIFY2(rows[row].colours == expected[row], qPrintable(QStringLiteral("row %1").arg(row + 1)));

    // Set in from the left: the title by 172 pixels, the e-mail address by 29; the rest start at the edge.
    QVERIFY(rows[0].firstColumn >= 172 && rows[0].firstColumn < 180);
    // The lower limit is the indent itself and the upper one leaves a few pixels, because the
    // first glyph need not touch the left edge of its cell.
    QVERIFY(rows[14].firstColumn >= 29 && rows[14].firstColumn < 35);
    QVERIFY(rows[1].firstColumn < 3);
}

// Generates the main function, which creates the application object before running the tests. The
// generated moc file is included after it because the class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_MAIN(tst_shell)
#include "tst_shell.moc"
