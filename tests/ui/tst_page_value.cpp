// The page read from the main window as one value and put back into it: what the window then
// shows must be what a user's own moves of the bars and answers for the graphic name would show.

#include "design_look.h"
#include "main_window_under_test.h"
#include "platform/twips.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using tintwell::ColorRole;
using tintwell::frmRudezavi;
using tintwell::PageColors;
using tintwell::RoleChannels;
using tintwell::testing::MainWindowUnderTest;
using tintwell::testing::RecordingDesktopServices;

namespace {

PageColors readmePage()
{
    PageColors page;
    page[ColorRole::Background] = RoleChannels{255, 255, 240};
    page[ColorRole::Text] = RoleChannels{0, 0, 0};
    page[ColorRole::Link] = RoleChannels{0, 0, 255};
    page[ColorRole::Vlink] = RoleChannels{128, 0, 128};
    page.graphicName = "sky.gif";
    return page;
}

}  // namespace

class tst_page_value : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tintwell::installFontSubstitutions(); }
    void init();
    void cleanup() { main.window.reset(); }

    void aNewWindowShowsAPageWithNothingSet();
    void aPagePutInShowsAsTheBarsWouldShowIt();
    void aPagePutInComesBackOut();
    void aRolePutBackToNotSetLooksAsAtStart();
    void whatAlreadyShowsThePageIsLeftAlone();

private:
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return main.control<T>(name);
    }

    MainWindowUnderTest main;
    // The desktop of windows built beside the one under test, to compare it with.
    RecordingDesktopServices byHandServices;
};

void tst_page_value::init() { main.renew(); }

void tst_page_value::aNewWindowShowsAPageWithNothingSet() { QCOMPARE(main.window->pageShown(), PageColors{}); }

void tst_page_value::aPagePutInShowsAsTheBarsWouldShowIt()
{
    main.window->showPage(readmePage());

    // The same window with the same colours set by hand, and the name answered at the prompt.
    auto byHand = tintwell::testing::newMainWindow(byHandServices);
    const auto setBars = [&](const QString& suffix, int red, int green, int blue) {
        byHand->findChild<QScrollBar*>("hsbRed" + suffix)->setValue(red);
        byHand->findChild<QScrollBar*>("hsbGreen" + suffix)->setValue(green);
        byHand->findChild<QScrollBar*>("hsbBlue" + suffix)->setValue(blue);
    };
    setBars({}, 255, 255, 240);
    // Text's bars are at black already: a move away and back runs its role update.
    setBars(QStringLiteral("2"), 1, 0, 0);
    setBars(QStringLiteral("2"), 0, 0, 0);
    setBars(QStringLiteral("3"), 0, 0, 255);
    setBars(QStringLiteral("4"), 128, 0, 128);
    byHandServices.askTextAnswer = QStringLiteral("sky.gif");
    QTest::mouseClick(byHand->findChild<QWidget*>("Nameclick"), Qt::LeftButton, {}, QPoint(5, 5));

    for (const char* name : {"lblBgformat", "lblTextformat", "lblLinkformat", "lblVlinkformat", "lblgifformat"})
        QCOMPARE(control<QLabel>(name)->text(), byHand->findChild<QLabel*>(name)->text());
    for (const char* name : {"Rval", "Ghex2", "Bval3", "Rhex4", "Text1"})
        QCOMPARE(control<QLineEdit>(name)->text(), byHand->findChild<QLineEdit*>(name)->text());
    QCOMPARE(control<QLabel>("lblTextformat")->accessibleName(),
             byHand->findChild<QLabel*>("lblTextformat")->accessibleName());
    QCOMPARE(tintwell::testing::drawnBy(*main.window), tintwell::testing::drawnBy(*byHand));
}

void tst_page_value::aPagePutInComesBackOut()
{
    PageColors page = readmePage();
    main.window->showPage(page);
    QCOMPARE(main.window->pageShown(), page);

    // An empty answer is a name entered, as the prompt takes it.
    page.graphicName = std::string();
    page[ColorRole::Link] = RoleChannels{0, 0, 0};
    main.window->showPage(page);
    QCOMPARE(main.window->pageShown(), page);
}

void tst_page_value::aRolePutBackToNotSetLooksAsAtStart()
{
    main.window->showPage(readmePage());
    main.window->showPage(PageColors{});

    QCOMPARE(main.window->pageShown(), PageColors{});
    const auto atStart = tintwell::testing::newMainWindow(byHandServices);
    for (const char* name : {"lblBgformat", "lblTextformat", "lblgifformat"})
        QCOMPARE(control<QLabel>(name)->accessibleName(), atStart->findChild<QLabel*>(name)->accessibleName());
    for (const char* name : {"Rval", "Rhex", "Gval3", "Bhex4", "Text1"})
        QVERIFY2(control<QLineEdit>(name)->text() == atStart->findChild<QLineEdit*>(name)->text(), name);
    QCOMPARE(tintwell::testing::drawnBy(*main.window), tintwell::testing::drawnBy(*atStart));
}

void tst_page_value::whatAlreadyShowsThePageIsLeftAlone()
{
    main.window->showPage(readmePage());
    PageColors page = readmePage();
    page[ColorRole::Vlink] = RoleChannels{1, 2, 3};
    QSignalSpy backgroundMoves(control<QScrollBar>("hsbRed"), &QScrollBar::valueChanged);
    QSignalSpy vlinkMoves(control<QScrollBar>("hsbRed4"), &QScrollBar::valueChanged);
    const QString textFragment = control<QLabel>("lblTextformat")->text();

    main.window->showPage(page);

    QCOMPARE(backgroundMoves.count(), 0);
    QCOMPARE(vlinkMoves.count(), 1);
    QCOMPARE(control<QLabel>("lblTextformat")->text(), textFragment);
    QCOMPARE(main.window->pageShown(), page);
}

QTEST_MAIN(tst_page_value)
#include "tst_page_value.moc"
