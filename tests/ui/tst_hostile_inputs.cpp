#include "open_windows.h"
#include "platform/qt_desktop_services.h"
#include "ui/Splash.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmRudezavi.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

using namespace tintwell;
using tintwell::testing::returnToEventLoop;

namespace {

// The program's desktop services with its four windows, as main() sets them up.
std::unique_ptr<QtDesktopServices> programServices()
{
    auto services = std::make_unique<QtDesktopServices>();
    RegisterForms(*services);
    return services;
}

template <typename Window>
Window* openWindow()
{
    return testing::openWindows<Window>().value(0);
}

template <typename Control = QWidget>
Control* control(const QWidget& window, const char* name)
{
    return window.findChild<Control*>(QString::fromLatin1(name));
}

// Live widgets and, below the windows, every object they own.
struct Census {
    qsizetype widgets = 0;
    qsizetype objects = 0;
    friend bool operator==(const Census&, const Census&) = default;
};

Census census()
{
    returnToEventLoop();
    Census counted{QApplication::allWidgets().size(), 0};
    for (const QWidget* window : QApplication::topLevelWidgets())
        counted.objects += 1 + window->findChildren<QObject*>().size();
    return counted;
}

char* toString(const Census& counted)  // for QCOMPARE
{
    return qstrdup(qPrintable(QStringLiteral("%1 widgets, %2 objects").arg(counted.widgets).arg(counted.objects)));
}

// Runs the program's event loop until the program ends, or until a guard time has passed:
// true if the program ended by itself.
bool runUntilTheProgramEnds()
{
    bool ended = true;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&ended] {
        ended = false;
        QCoreApplication::quit();
    });
    guard.start(20000);
    QCoreApplication::exec();
    return ended;
}

// When the next prompt opens, does what the user does there; polled, since the prompt opens in an
// event loop of its own.
void whenPromptOpens(std::function<void(QInputDialog&)> action)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action = std::move(action)] {
        auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!prompt || !prompt->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        action(*prompt);
    });
    poll->start(10);
}

// Pastes the answer into the prompt's entry field and presses Enter.
void pasteAndAccept(QInputDialog& prompt, const QString& answer)
{
    auto* entry = prompt.findChild<QLineEdit*>();
    QGuiApplication::clipboard()->setText(answer);
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_Return);
}

struct RoleControls {
    const char* suffix;
    const char* fragmentLabel;
    const char* keyword;
};

constexpr RoleControls kRoles[] = {
    {"", "lblBgformat", "BACKGROUND="},
    {"2", "lblTextformat", "TEXT="},
    {"3", "lblLinkformat", "LINK="},
    {"4", "lblVlinkformat", "VLINK="},
};
constexpr const char* kBarNames[] = {"hsbRed", "hsbGreen", "hsbBlue"};
constexpr const char* kDecimalBoxNames[] = {"Rval", "Gval", "Bval"};

QScrollBar* bar(const QWidget& window, const RoleControls& role, int channel)
{
    return control<QScrollBar>(window, (QByteArray(kBarNames[channel]) + role.suffix).constData());
}

// The fragment of a role whose bars stand at these values: its keyword and the colour in quotes.
QString fragmentOf(const RoleControls& role, const QWidget& window)
{
    return QString::asprintf("%s\"#%02X%02X%02X\"", role.keyword, bar(window, role, 0)->value(),
                             bar(window, role, 1)->value(), bar(window, role, 2)->value());
}

}  // namespace

class tst_hostile_inputs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void graphicName_data();
    void graphicName();

    void scrollEventBurst();
    void rapidCommandClicks();
    void aboutAndHelpInQuickAlternation();
    void splashHandOverLeavesNothingBehind();
    void mainWindowClosedWhileThePromptIsOpen();
    void splashClosedBeforeItsTimerEndsTheProgram();

private:
    QTemporaryDir scratch_;
};

void tst_hostile_inputs::initTestCase()
{
    installFontSubstitutions();
    // Print goes to a scheduler that does not exist: never to the machine's own printers.
    QVERIFY(scratch_.isValid());
    qputenv("CUPS_SERVER", scratch_.filePath(QStringLiteral("no-cups.sock")).toLocal8Bit());
    qputenv("CUPS_SERVERROOT", scratch_.filePath(QStringLiteral("no-cups")).toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void tst_hostile_inputs::init()
{
    // A test that closed the last window has asked the program to end; an event loop run to its
    // end takes that request, so that the next prompt's own loop is not ended by it at once.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

void tst_hostile_inputs::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    returnToEventLoop();
}

// ----- Graphic name: whatever the user pastes into the prompt, the fragment holds exactly that -----

void tst_hostile_inputs::graphicName_data()
{
    QTest::addColumn<QString>("answer");

    QString mebibyte;
    mebibyte.reserve(1 << 20);
    while (mebibyte.size() < (1 << 20))
        mebibyte += QStringLiteral("backdrop-%1.gif ").arg(mebibyte.size());
    mebibyte.truncate(1 << 20);

    QTest::newRow("1 MiB of text") << mebibyte;
    QTest::newRow("double quotes") << QStringLiteral("\"sky\" \"\"blue\"\".gif\"");
    QTest::newRow("blanks only") << QStringLiteral("     ");
    QTest::newRow("right-to-left") << QStringLiteral(u"\u05E9\u05DE\u05D9\u05DD.gif \u0633\u0645\u0627\u0621");
    QTest::newRow("emoji") << QStringLiteral(u"\U0001F308\U0001F469\u200D\U0001F4BB\U0001F1E9\U0001F1EA.gif");
    QTest::newRow("combining marks") << QStringLiteral(u"e\u0301\u0302\u0303a\u0308\u20DD\u0489.jpeg");
    QTest::newRow("direction overrides") << QStringLiteral(u"\u202Efig.jpeg\u202C\u2067x\u2069");
}

void tst_hostile_inputs::graphicName()
{
    QFETCH(QString, answer);
    const auto services = programServices();
    services->ShowForm(Form::frmRudezavi);
    QPointer<frmRudezavi> main = openWindow<frmRudezavi>();
    QVERIFY(main);

    whenPromptOpens([&answer](QInputDialog& prompt) { pasteAndAccept(prompt, answer); });
    QTest::mouseClick(control(*main, "Nameclick"), Qt::LeftButton);

    QVERIFY(main);
    QCOMPARE(control<QLineEdit>(*main, "Text1")->text(), answer);
    const QString fragment = QStringLiteral("BACKGROUND=\"") + answer + QLatin1Char('"');
    QCOMPARE(control<QLabel>(*main, "lblgifformat")->text(), fragment);
    QTest::mouseClick(control(*main, "cmdCopy"), Qt::LeftButton);
    // With a graphic name, the long form; no colour fragment yet.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<BG    ") + fragment + QStringLiteral(" >"));
}

// ----- Events -----

void tst_hostile_inputs::scrollEventBurst()
{
    const auto services = programServices();
    services->ShowForm(Form::frmRudezavi);
    frmRudezavi* main = openWindow<frmRudezavi>();
    QVERIFY(main);

    constexpr int kEvents = 100'000;
    QRandomGenerator random(20260101);
    for (int event = 0; event < kEvents; ++event) {
        QScrollBar* target = bar(*main, kRoles[random.bounded(4)], random.bounded(3));
        const QPointF inside(target->width() / 2.0, target->height() / 2.0);
        const int notches = random.bounded(2) == 0 ? -120 : 120;
        QCoreApplication::postEvent(target, new QWheelEvent(inside, target->mapToGlobal(inside), {}, {0, notches},
                                                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    }
    QCoreApplication::sendPostedEvents();

    // Every role shows its bars' final values, and Copy gives the tag line of those values.
    for (const RoleControls& role : kRoles) {
        for (int channel = 0; channel < 3; ++channel) {
            const QByteArray box = QByteArray(kDecimalBoxNames[channel]) + role.suffix;
            QCOMPARE(control<QLineEdit>(*main, box.constData())->text(),
                     QString::number(bar(*main, role, channel)->value()));
        }
        QCOMPARE(control<QLabel>(*main, role.fragmentLabel)->text(), fragmentOf(role, *main));
    }
    QTest::mouseClick(control(*main, "cmdCopy"), Qt::LeftButton);
    // No graphic name: the short form, one blank between the link and the vlink fragment.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("<BG %1 %2 %3 %4>")
                 .arg(fragmentOf(kRoles[0], *main), fragmentOf(kRoles[1], *main), fragmentOf(kRoles[2], *main),
                      fragmentOf(kRoles[3], *main)));
}

void tst_hostile_inputs::rapidCommandClicks()
{
    const auto services = programServices();
    services->ShowForm(Form::frmRudezavi);
    frmRudezavi* main = openWindow<frmRudezavi>();
    QVERIFY(main);
    QImage large(2400, 1800, QImage::Format_RGB32);
    large.fill(QColor(30, 140, 90));
    bar(*main, kRoles[1], 0)->setValue(200);

    for (int round = 0; round < 200; ++round) {
        // Another program puts a picture on the clipboard; Copy replaces it with the tag line.
        auto* offered = new QMimeData;
        offered->setImageData(large);
        QGuiApplication::clipboard()->setMimeData(offered);
        QTest::mouseClick(control(*main, "cmdImport"), Qt::LeftButton);
        QTest::mouseClick(control(*main, "cmdCopy"), Qt::LeftButton);
        QTest::mouseClick(control(*main, "cmdPrint"), Qt::LeftButton);
    }
    // Each import cancels the one before; the last one's picture comes.
    QTRY_VERIFY(!control<QLabel>(*main, "GraphicBox1")->pixmap().isNull());
    QTest::mouseClick(control(*main, "cmdImport"), Qt::LeftButton);  // the clipboard holds text only now
    QTRY_COMPARE(control<StatusLine>(*main, "StatusBar1")->text(), QStringLiteral("The clipboard holds no picture."));
    QVERIFY(!control<QLabel>(*main, "GraphicBox1")->pixmap().isNull());
    QTest::mouseClick(control(*main, "cmdCopy"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<BG  TEXT=\"#C80000\"  >"));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
}

void tst_hostile_inputs::aboutAndHelpInQuickAlternation()
{
    const auto services = programServices();
    services->ShowForm(Form::frmRudezavi);
    const auto cycle = [&services](bool settle) {
        services->ShowForm(Form::frmAbout);
        services->ShowForm(Form::frmHelp);
        QTest::mouseClick(control(*openWindow<frmAbout>(), "Command1"), Qt::LeftButton);
        services->ShowForm(Form::frmAbout);  // built anew while the closed one awaits its end
        QTest::mouseClick(control(*openWindow<frmHelp>(), "cmdExit"), Qt::LeftButton);
        QTest::mouseClick(control(*openWindow<frmAbout>(), "Command1"), Qt::LeftButton);
        if (settle)
            returnToEventLoop();
    };
    cycle(true);  // what Qt sets up once, on first use, is not growth
    const Census before = census();

    for (int round = 0; round < 1000; ++round)
        cycle(round % 10 == 9);
    QCOMPARE(census(), before);
    QVERIFY(!openWindow<frmAbout>());
    QVERIFY(!openWindow<frmHelp>());
}

void tst_hostile_inputs::splashHandOverLeavesNothingBehind()
{
    const Census before = census();
    {
        const auto services = programServices();
        services->ShowForm(Form::Splash);
        QPointer<Splash> splash = openWindow<Splash>();
        QVERIFY(splash);
        auto* timer = control<QTimer>(*splash, "Timer1");
        QTimerEvent elapsed(timer->timerId());
        QCoreApplication::sendEvent(timer, &elapsed);
        returnToEventLoop();
        QVERIFY(!splash);
        QVERIFY(openWindow<frmRudezavi>());
        services->CloseForm(Form::frmRudezavi);
    }
    QCOMPARE(census(), before);
}

void tst_hostile_inputs::mainWindowClosedWhileThePromptIsOpen()
{
    const Census before = census();
    const auto services = programServices();
    services->ShowForm(Form::frmRudezavi);
    QPointer<frmRudezavi> main = openWindow<frmRudezavi>();
    QVERIFY(main);

    // The window may go from the screen at once, but it must outlive the handler that asked.
    bool handlerReturned = false;
    bool destroyedAfterHandler = false;
    connect(main, &QObject::destroyed, this, [&] { destroyedAfterHandler = handlerReturned; });
    whenPromptOpens([&](QInputDialog&) {
        // As when the window manager's close reaches the window: the registry closes it at once.
        main->close();
        QVERIFY(main && main->isHidden());
        // The user goes on typing for a while, if the prompt is still there: its event loop turns.
        QTimer::singleShot(50, [] {
            if (auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
                pasteAndAccept(*prompt, QStringLiteral("late.gif"));
        });
    });
    QTimer::singleShot(0, main, [&] {
        QTest::mouseClick(control(*main, "Nameclick"), Qt::LeftButton);
        handlerReturned = true;
    });

    QVERIFY(runUntilTheProgramEnds());
    QVERIFY(destroyedAfterHandler);
    QVERIFY(!main);
    QCOMPARE(census(), before);
}

void tst_hostile_inputs::splashClosedBeforeItsTimerEndsTheProgram()
{
    const Census before = census();
    const auto services = programServices();
    services->ShowForm(Form::Splash);
    QPointer<Splash> splash = openWindow<Splash>();
    QVERIFY(splash);
    QTimer::singleShot(0, splash, [&splash] { splash->close(); });

    QVERIFY(runUntilTheProgramEnds());
    QVERIFY(!splash);
    QVERIFY(!openWindow<frmRudezavi>());
    QCOMPARE(census(), before);
}

QTEST_MAIN(tst_hostile_inputs)
#include "tst_hostile_inputs.moc"
