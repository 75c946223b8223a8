#include "model/maker.h"
#include "platform/qt_desktop_services.h"
#include "recording_desktop_services.h"
#include "ui/Splash.h"
#include "ui/center_on_screen.h"
#include "ui/fonts.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmRudezavi.h"
#include "ui/help_picture.h"

#include <QApplication>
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
using tintwell::testing::RecordingDesktopServices;
using Call = RecordingDesktopServices::Call;

Q_DECLARE_METATYPE(tintwell::Form)
Q_DECLARE_METATYPE(tintwell::TwipSize)
Q_DECLARE_METATYPE(tintwell::help::Row)

namespace tintwell::help {

// Failure messages show a row in its markup.
char* toString(const Row& row)
{
    QString text = QStringLiteral("@%1 ").arg(row.indent);
    for (const Span& span : row.spans) {
        static const std::array<QString, 4> tags{QString(), QStringLiteral("bold"), QStringLiteral("red"),
                                                 QStringLiteral("blue")};
        const QString& tag = tags[std::size_t(span.emphasis)];
        text += tag.isEmpty() ? span.text : QStringLiteral("[%1]%2[/]").arg(tag, span.text);
    }
    return qstrdup(text.toUtf8().constData());
}

}  // namespace tintwell::help

namespace {

template <typename Window>
std::unique_ptr<FormWindow> build(DesktopServices& services)
{
    return std::make_unique<Window>(services);
}

FormFactory factoryOf(Form form)
{
    switch (form) {
    case Form::Splash: return build<Splash>;
    case Form::frmRudezavi: return build<frmRudezavi>;
    case Form::frmAbout: return build<frmAbout>;
    case Form::frmHelp: return build<frmHelp>;
    }
    return {};
}

// The visible top-level windows of the program, of one kind or all.
template <typename Window = FormWindow>
QList<Window*> openWindows()
{
    QList<Window*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            open.append(window);
    }
    return open;
}

QList<FormWindow*> openWindowsOf(Form form)
{
    QList<FormWindow*> open;
    for (FormWindow* window : openWindows()) {
        if (window->objectName() == RecordingDesktopServices::formName(form))
            open.append(window);
    }
    return open;
}

// One event of the timer, as when its interval runs out, without waiting for it.
void fire(QTimer& timer)
{
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
}

// The program's start: the real services with the splash shown, counting the main windows built.
struct StartUp {
    StartUp()
    {
        services.RegisterForm(Form::Splash, build<Splash>);
        services.RegisterForm(Form::frmRudezavi, [this](DesktopServices& desktop) {
            ++mainWindowsBuilt;
            return build<frmRudezavi>(desktop);
        });
        services.ShowForm(Form::Splash);
    }

    QtDesktopServices services;
    int mainWindowsBuilt = 0;
};

// The windows that CloseForm has given up are destroyed once control returns to the event loop.
void returnToEventLoop() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The disclaimer as the text box holds it, with the line breaks of the design.
QString disclaimerIn(const QWidget& about)
{
    return about.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText().replace(
        QLatin1Char('\n'), QStringLiteral("\r\n"));
}

const QString kDesignDisclaimer = QStringLiteral(
                                      " \r\n"
                                      "warranty. Quillmark...accepts no responsibility for the use or \r\n"
                                      "misuse of this program. If you have any comments, etc. please \r\n"
                                      "email us at:\r\n"
                                      "                      ")
                                  + QString::fromUtf8(maker::kEmail) + QStringLiteral("\r\n");

help::Span plain(const char* text) { return {QString::fromUtf8(text), help::Emphasis::None}; }
help::Span bold(const QString& text) { return {text, help::Emphasis::Bold}; }
help::Span red(const char* text) { return {QString::fromUtf8(text), help::Emphasis::Red}; }
help::Span blue(const QString& text) { return {text, help::Emphasis::Blue}; }

}  // namespace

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

    void helpRows_data();
    void helpRows();
    void helpPictureKeepsToItsRowsAndColours();
};

void tst_shell::initTestCase() { InstallFontSubstitutions(); }

void tst_shell::cleanup()
{
    returnToEventLoop();
    QVERIFY(openWindows().isEmpty());
}

void tst_shell::centredOffset_data()
{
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
    QCOMPARE(CenteredOffset(difference), offset);
}

void tst_shell::loadCentresTheWindow_data()
{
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
    services.screenSize = screen;
    services.formSizes[form] = window;
    const std::unique_ptr<FormWindow> built = factoryOf(form)(services);

    built->Load();

    const QString name = RecordingDesktopServices::formName(form);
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
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(timer->isActive());

    fire(*timer);

    QCOMPARE(services.calls, QList<Call>({{"ShowForm", {"frmRudezavi"}}}));
    QVERIFY(timer->isActive());
}

void tst_shell::splashIgnoresMouseAndKeys()
{
    RecordingDesktopServices services;
    Splash splash(services);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    auto* timer = splash.findChild<QTimer*>(QStringLiteral("Timer1"));
    const int timerId = timer->timerId();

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
    const int& mainWindowsBuilt = startUp.mainWindowsBuilt;
    const QList<Splash*> splashes = openWindows<Splash>();
    QCOMPARE(splashes.size(), 1);
    QPointer<Splash> splash = splashes.front();
    QPointer<QTimer> timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));

    fire(*timer);

    // The main window's Load closed the splash inside the timer's event, before the window showed.
    QCOMPARE(mainWindowsBuilt, 1);
    QCOMPARE(openWindows(), QList<FormWindow*>({openWindows<frmRudezavi>().value(0)}));
    QVERIFY(splash->isHidden());
    returnToEventLoop();
    QVERIFY(splash.isNull());
    QVERIFY(timer.isNull());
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

    splash->close();
    returnToEventLoop();

    QVERIFY(splash.isNull());
    QVERIFY(timer.isNull());
    QCOMPARE(mainWindowsBuilt, 0);
}

void tst_shell::buttonClosesItsWindow_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeyCombination>("key");  // none: a click
    QTest::newRow("Okay clicked") << Form::frmAbout << "Command1" << QKeyCombination();
    QTest::newRow("Alt+O") << Form::frmAbout << "Command1" << QKeyCombination(Qt::AltModifier, Qt::Key_O);
    QTest::newRow("Space on Okay") << Form::frmAbout << "Command1" << QKeyCombination(Qt::Key_Space);
    QTest::newRow("Exit clicked") << Form::frmHelp << "cmdExit" << QKeyCombination();
    QTest::newRow("Space on Exit") << Form::frmHelp << "cmdExit" << QKeyCombination(Qt::Key_Space);
}

void tst_shell::buttonClosesItsWindow()
{
    QFETCH(Form, form);
    QFETCH(QString, button);
    QFETCH(QKeyCombination, key);
    RecordingDesktopServices services;
    const std::unique_ptr<FormWindow> window = factoryOf(form)(services);
    window->show();
    window->activateWindow();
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
    QCOMPARE(disclaimerIn(about), kDesignDisclaimer);
    QVERIFY(!about.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->isReadOnly());
}

void tst_shell::aboutReopenedIsBuiltAfresh()
{
    QtDesktopServices services;
    services.RegisterForm(Form::frmAbout, build<frmAbout>);
    services.ShowForm(Form::frmAbout);
    QPointer<FormWindow> first = openWindowsOf(Form::frmAbout).value(0);
    QVERIFY(first);
    const QPoint centred = first->pos();
    first->move(centred + QPoint(40, 30));
    first->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("edited"));

    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    returnToEventLoop();
    QVERIFY(first.isNull());
    QVERIFY(openWindows().isEmpty());

    services.ShowForm(Form::frmAbout);
    const QList<FormWindow*> reopened = openWindowsOf(Form::frmAbout);
    QCOMPARE(reopened.size(), 1);
    QCOMPARE(reopened.front()->pos(), centred);
    QCOMPARE(disclaimerIn(*reopened.front()), kDesignDisclaimer);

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
    services.RegisterForm(form, [&](DesktopServices& desktop) {
        ++built;
        return factoryOf(form)(desktop);
    });
    services.ShowForm(form);
    FormWindow* window = openWindowsOf(form).value(0);
    QVERIFY(window);
    const QPoint moved = window->pos() + QPoint(40, 30);
    window->move(moved);
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    if (text)
        text->setPlainText(QStringLiteral("edited"));

    services.ShowForm(form);

    QCOMPARE(built, 1);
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
    QCOMPARE(help.windowTitle(), QStringLiteral("Tintwell 2.2 Help"));
    const Qt::WindowFlags flags = help.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    auto* exit = help.findChild<QPushButton*>(QStringLiteral("cmdExit"));
    QVERIFY(exit->isVisible());
    QVERIFY(help.rect().contains(QRect(exit->mapTo(&help, QPoint(0, 0)), exit->size())));
}

void tst_shell::helpRows_data()
{
    const QString email = QString::fromUtf8(maker::kEmail);
    const QString rights = QString::fromUtf8(maker::kRightsNotice);
    QTest::addColumn<int>("number");
    QTest::addColumn<help::Row>("row");
    const auto addRow = [](int number, const help::Row& row) { QTest::addRow("%d", number) << number << row; };
    addRow(1, help::Row{172, {red("Welcome to Tintwell 2.2.")}});
    addRow(2, help::Row{
        0, {plain("This is the new improved version over 1.2. This version allows control of all four")}});
    addRow(3, help::Row{
        0, {plain("colors on a web page. Fine tuning the colors with a none "), bold(QStringLiteral("WYSIWYG HTML"))}});
    addRow(4, help::Row{0,
                                    {plain("editor can be very tedious. "), red("Tintwell 2.2"),
                                     plain(" makes it easy,  just slide the Scroll Bars")}});
    addRow(5, help::Row{
        0, {plain("to adjust each color. As you make adjustments, the Preview Box lets you see what")}});
    addRow(6, help::Row{
        0, {plain("the code for that color looks like for each type: Background, Text, Link and VLink.")}});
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
    addRow(16, help::Row{});
    addRow(17, help::Row{0, {bold(rights)}});
    addRow(18, help::Row{
        0, {bold(QStringLiteral("Internet Explorer is a registered trademark of Microsoft Corporation."))}});
}

void tst_shell::helpRows()
{
    QFETCH(int, number);
    QFETCH(help::Row, row);
    const QList<help::Row> rows = help::ProgramHelp();
    QCOMPARE(rows.size(), 18);
    QCOMPARE(rows.value(number - 1), row);
}

void tst_shell::helpPictureKeepsToItsRowsAndColours()
{
    const QImage picture = help::DrawPicture(help::ProgramHelp());
    QCOMPARE(picture.size(), QSize(614, 344));

    constexpr QRgb white = 0xFFFFFFFF, black = 0xFF000000, red = 0xFFFF0000, blue = 0xFF0000FF;
    struct RowInk {
        QSet<QRgb> colours;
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
            if (colour != black && colour != red && colour != blue)
                strayColours.insert(colour);
            const int fromTop = y - help::kFirstRowTop;
            const int row = fromTop / help::kRowPitch;
            const bool inLine = fromTop >= 0 && fromTop % help::kRowPitch < help::kLineHeight;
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
    const std::array<QSet<QRgb>, 18> expected{
        {{red}, plainRow, plainRow, withRed, plainRow, plainRow, withBlue, plainRow, plainRow, plainRow, plainRow,
         withBlue, withRed, plainRow, {blue}, {}, plainRow, plainRow}};
    for (std::size_t row = 0; row < rows.size(); ++row)
        QVERIFY2(rows[row].colours == expected[row], qPrintable(QStringLiteral("row %1").arg(row + 1)));

    // Set in from the left: the title by 172 pixels, the e-mail address by 29; the rest start at the edge.
    QVERIFY(rows[0].firstColumn >= 172 && rows[0].firstColumn < 180);
    QVERIFY(rows[14].firstColumn >= 29 && rows[14].firstColumn < 35);
    QVERIFY(rows[1].firstColumn < 3);
}

QTEST_MAIN(tst_shell)
#include "tst_shell.moc"
