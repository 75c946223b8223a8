/*
 * Drives the main window through its bars, menus, keys and import button, and checks what it then
 * tells about contrast and colour vision. init() shows a new window before a test and cleanup()
 * destroys it, so no colour, picture or chosen vision passes from one test to the next.
 * setChannels() and import() change the page, chooseFromMenuOf() and seePreviewAs() run menu
 * items, and the results are read back from tooltips, accessible descriptions, the status line,
 * the figures' table and grabbed pixels. Expected figures are either written out or computed with
 * the same contrast and vision functions of the model, so the byte order of a colour matters
 * wherever one is handed over.
 */
#include "main_window_under_test.h"
#include "menu_steps.h"
#include "model/color_vision.h"
#include "model/contrast.h"
#include "model/readable_color.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using tintwell::testing::choose;
using tintwell::testing::itemsOf;
using tintwell::testing::MainWindowUnderTest;
using tintwell::testing::openMenu;
using tintwell::testing::rightClick;

namespace {

// The name of the first of a table cell's header cells. Qt makes them anew for each question and
// owns them nowhere: they are handed to its cache of interfaces, which lets them go at the end.
QString firstName(const QList<QAccessibleInterface*>& headers)
{
    // All the headers are handed over, though only the first one's name is read: the others would
    // be left without an owner.
    for (QAccessibleInterface* header : headers) {
        if (!QAccessible::uniqueId(header))
            QAccessible::registerAccessibleInterface(header);
    }
    // With no header the name is null, so the caller's comparison fails instead of reading from an
    // empty list.
    return headers.isEmpty() ? QString() : headers.constFirst()->text(QAccessible::Name);
}

// The columns of the Readability window, restated from what it is to show.
const QStringList kColumns{"Colours", "Sample", "Ratio", "Verdict"};
// The values are the table's column indexes, so their order must stay that of kColumns.
enum Column { kColors, kSample, kRatio, kVerdict };

// The order is that of the table's rows, which the tests address by number: 0 is Text on
// Background, 3 is Link vs Text.
const QStringList kPairRows{"Text on Background", "Link on Background", "Vlink on Background", "Link vs Text",
                            "Vlink vs Text"};
// These rows follow the pairs once a picture is held, so they are rows 5, 6 and 7 of the table.
const QStringList kPictureRows{"Text over the picture", "Link over the picture", "Vlink over the picture"};

// The trailing space belongs to it: the report is appended directly behind.
const QString kScreenHint = QStringLiteral("This area displays adjustable colors. ");

// A picture of 100 pixels: 38 black, then 62 white.
QImage blackAndWhitePicture()
{
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    // The black pixels fill rows 0 to 2 and the first eight of row 3. Rows 4 to 9 are white
    // throughout, which readableOverThePicture_data() counts on when it copies them out as an
    // all-white picture.
    for (int pixel = 0; pixel < 38; ++pixel)
        picture.setPixelColor(pixel % 10, pixel / 10, Qt::black);
    return picture;
}

// With a single colour, a share of pixels under a limit can only be 0% or 100%.
QImage pictureOf(QColor color, QSize size = {4, 4})
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    return picture;
}

// The shown contrast of two colours written as 0xRRGGBB. The model's value has red in the lowest
// byte, so red and blue change places first: 0x1E0000 becomes 0x00001E.
QString ratioOf(unsigned one, unsigned other)
{
    const auto value = [](unsigned rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); };
    return QString::fromStdString(tintwell::shownRatio(tintwell::contrastRatio(value(one), value(other))));
}

}  // namespace

class tst_readability : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tintwell::installFontSubstitutions(); }
    void init();
    void cleanup();

    // QTest runs the _data function first and then the test of the same name once for each row,
    // with init() and cleanup() around every such run.
    void linkMovesApartFromTheText_data();
    void linkMovesApartFromTheText();
    void readableOverThePicture_data();
    void readableOverThePicture();
    void readableStartsFromTheBrowsersDefault();
    void figuresTakeInThePicture();
    void transparentPixelsShowTheBackgroundOnceItSettles();
    void readabilityOpensFromEveryMenuAndCtrlR();
    void windowIsAToolWindowAtTheScreensRightEdge();
    void windowShowsEveryPairWithSampleRatioAndVerdict();
    void windowFollowsADragUntold();
    void windowClosesWithEscapeAndComesBackWhereItWas();
    void windowClosesWithTheMainWindow();
    void screenReadersReadTheFiguresAsATable();
    void previewIsSeenAsChosen_data();
    void previewIsSeenAsChosen();
    void previewIsSeenAsChosenFromTheKeyboard();
    void previewSeenAsDrawsOnlyThePreviewAndTheImportBox();

private:
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return main.control<T>(name);
    }
    QString statusText() const { return main.statusText(); }
    QString fragment(const char* label) const { return control<QLabel>(QLatin1String(label))->text(); }
    // What the preview's tooltip says over the picture.
    QString overThePicture() const { return control("lblScreen")->toolTip().section("; over the picture: ", 1); }
    void setChannels(const char* suffix, unsigned rgb);
    void import(const QImage& picture);
    void chooseFromMenuOf(const QString& name, const QString& item) { choose(rightClick(control(name)), item); }
    QString spokenOn(const char* bar) const;
    QWidget* readabilityWindow() const { return control(QStringLiteral("frmReadability")); }
    // The window is dereferenced here, so it must exist by then: the tests open it before they
    // call figures(), cell() or rowNames().
    QTableWidget* figures() const { return tintwell::findControl<QTableWidget>(*readabilityWindow(), "Figures"); }
    QString cell(int row, int column) const { return figures()->item(row, column)->text(); }
    // The row headers from top to bottom, as the table has them at the moment; the list grows when
    // a picture is imported.
    QStringList rowNames() const;
    // Chooses how the preview is seen from the menu of the control, and returns what the menu
    // offered, each choice with its check.
    QStringList seePreviewAs(const QString& control, const QString& choice, std::optional<QPoint> at = std::nullopt);
    QColor drawnAt(const QString& control) const;

    // Holds the window and the recorded desktop services behind it, through which import()
    // supplies a picture and the copied colour is read back.
    MainWindowUnderTest main;
};

// A failure here makes QTest skip the test itself, so no test runs on a window that is not shown.
void tst_readability::init() { QVERIFY(main.renewShown()); }

void tst_readability::cleanup()
{
    // A failed check returns from its test at once and can leave a menu open. It is closed while
    // the window it was opened on still exists, and before it could be taken for the next test's
    // menu.
    if (QMenu* menu = openMenu())
        menu->close();
    main.window.reset();
}

// The suffix picks the role's three bars: "" is the Background, "2" the Text, "3" the Link. Red is
// not masked, so the colour must not exceed 0xFFFFFF; 0x0837FF sets the bars to 8, 55 and 255.
void tst_readability::setChannels(const char* suffix, unsigned rgb)
{
    tintwell::testing::setBars(*main.window, QLatin1String(suffix), int(rgb >> 16), int((rgb >> 8) & 0xFF),
                               int(rgb & 0xFF));
}

// The picture is laid on the recorded clipboard first, since the click on the button is what
// fetches it from there. A second call replaces the picture held.
void tst_readability::import(const QImage& picture)
{
    main.services.clipboardPicture = picture;
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
}

// What a screen reader is told on a bar. The figures are worded for speech there, "4.47 to 1"
// where the tooltip has "4.47:1", so the two are compared with different texts.
QString tst_readability::spokenOn(const char* bar) const
{
    return QAccessible::queryAccessibleInterface(control(QLatin1String(bar)))->text(QAccessible::Description);
}

QStringList tst_readability::rowNames() const
{
    QStringList names;
    for (int row = 0; row < figures()->rowCount(); ++row)
        names << figures()->verticalHeaderItem(row)->text();
    return names;
}

void tst_readability::linkMovesApartFromTheText_data()
{
    QTest::addColumn<unsigned>("background");
    QTest::addColumn<unsigned>("link");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("status");
    // The README's page.
    QTest::newRow("moved") << 0xFFFFF0u << 0x0000FFu << "LINK=\"#0837FF\""
                           << "Link Color set to #0837FF: 6.93:1 on the background, 3.00:1 against the text.";
    // Starts from the colour the row above ends on: a contrast of just 3:1 counts as reached, and
    // the colour stays as it is.
    QTest::newRow("already") << 0xFFFFF0u << 0x0837FFu << "LINK=\"#0837FF\""
                             << "Link Color already reaches 4.5:1 on the background and 3:1 against the text.";
    // On this grey, of relative luminance 0.184, even white gives only 1.05 / 0.234 = 4.48:1. A
    // darker colour would need a luminance of about 0.002 or less, while 3:1 against black text
    // needs at least 0.1, so no colour meets both.
    QTest::newRow("none") << 0x777777u << 0x0837FFu << "LINK=\"#0837FF\""
                          << "No colour reaches 4.5:1 on the background and 3:1 against the text.";
}

void tst_readability::linkMovesApartFromTheText()
{
    QFETCH(unsigned, background);
    QFETCH(unsigned, link);
    QFETCH(QString, fragment);
    QFETCH(QString, status);
    // The text is not set: it is a browser's black.
    setChannels("", background);
    setChannels("3", link);
    // Blue on its own is well readable on the README's background but gives only 2.44:1 against
    // black, so it is the distance from the text that makes it move.
    chooseFromMenuOf("Linkarea", "Readable and Apart from Text (AA, 4.5:1 and 3:1)");
    // QFETCH has made a local variable of the same name, which hides the member function: hence
    // this->.
    QCOMPARE(this->fragment("lblLinkformat"), fragment);
    QCOMPARE(statusText(), status);
    // The unset Text was only reckoned with as black; the command must not set it.
    QCOMPARE(this->fragment("lblTextformat"), QString());
}

void tst_readability::readableOverThePicture_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<unsigned>("text");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("status");
    // Over white pixels alone it is the colour readable on white.
    QTest::newRow("moved") << pictureOf(Qt::white) << 0x777777u << "TEXT=\"#777676\""
                           << "Text Color set to #777676: 4.52:1 over all of the picture.";
    // The copy takes rows 4 to 9, which are all white, so the near-black text has nothing dark
    // beneath it.
    QTest::newRow("already") << blackAndWhitePicture().copy(0, 4, 10, 6) << 0x010101u << "TEXT=\"#010101\""
                             << "Text Color already reaches 4.5:1 over all of the picture.";
    // Black and white alone still leave a narrow band of colours with 4.5:1 on both, those of
    // relative luminance 0.175 to 0.183. The one grey pixel, itself at 0.184, is almost the same
    // as these and rules them out: a single pixel is enough to decide.
    QImage greys = blackAndWhitePicture();
    greys.setPixelColor(9, 9, QColor(0x77, 0x77, 0x77));
    QTest::newRow("none") << greys << 0x010101u << "TEXT=\"#010101\""
                          << "No colour reaches 4.5:1 over all of the picture.";
    // A null image stands for no import at all.
    QTest::newRow("no picture") << QImage() << 0x010101u << "TEXT=\"#010101\""
                                << "The Import Box holds no picture.";
}

void tst_readability::readableOverThePicture()
{
    QFETCH(QImage, picture);
    QFETCH(unsigned, text);
    QFETCH(QString, fragment);
    QFETCH(QString, status);
    // Nothing is imported for a null image, so that the menu item meets an empty Import Box.
    if (!picture.isNull())
        import(picture);
    setChannels("2", text);
    chooseFromMenuOf("Label1", "Readable over the Picture (AA, 4.5:1)");
    QCOMPARE(this->fragment("lblTextformat"), fragment);
    QCOMPARE(statusText(), status);
}

// A role not set starts from the colour a browser gives it: the Link's #0000EE is short of 4.5:1 on
// mid-grey, where the preview's black would have reached it already.
void tst_readability::readableStartsFromTheBrowsersDefault()
{
    setChannels("", 0x777777);
    chooseFromMenuOf("lblScreenAlink", "Readable on Background (AA, 4.5:1)");
    // The grey has three equal bytes and so is the same value in either byte order; another colour
    // would have to be turned round first, as ratioOf() does.
    const auto nearest = tintwell::nearestReadableColor({0, 0, 0xEE}, 0x777777, 4.5);
    QVERIFY(nearest);
    const QString code = QString::fromStdString(tintwell::colorCode(*nearest));
    // Black has 4.68:1 on this grey and would have been kept unchanged, so a result of black would
    // mean the search began at the preview's colour.
    QVERIFY(code != "#000000");
    QCOMPARE(fragment("lblLinkformat"), "LINK=\"" + code + "\"");
    QVERIFY(statusText().startsWith("Link Color set to " + code + ": "));
}

// The README's figures over a picture of 38 black pixels and 62 white ones, on a white page.
void tst_readability::figuresTakeInThePicture()
{
    setChannels("", 0xFFFFFF);
    setChannels("2", 0x777777);
    // Shown ratios are cut to two places, not rounded: #777777 on white is 4.478:1 and shows as
    // 4.47. Keep this in mind when working out new expected figures.
    const QString before = control("lblScreen")->toolTip();
    QCOMPARE(before, "Text 4.47:1 AA large; Link (not set: #0000EE) 9.39:1 AAA; Vlink (not set: #551A8B) 11.01:1 AAA; "
                     "Link vs Text 2.09:1 needs underline; Vlink vs Text 2.45:1 needs underline");
    import(blackAndWhitePicture());
    // The share counts the pixels over which a colour is under 4.5:1. The grey Text is short only
    // over white, 62 pixels of 100, as it has 4.68:1 over black; Link and Vlink are short only
    // over the 38 black ones.
    const QString overPicture = "; over the picture: Text 4.47:1 at worst, 62% under 4.5:1; Link 2.23:1 at worst, 38% "
                                "under 4.5:1; Vlink 1.90:1 at worst, 38% under 4.5:1";
    QCOMPARE(control("lblScreen")->toolTip(), before + overPicture);
    QCOMPARE(control("lblScreen")->accessibleDescription(), kScreenHint + before + overPicture);
    // A bar of the Text tells also of the two links against it, since moving it changes those
    // ratios too; a bar of a link tells only its own pair with the Text.
    QCOMPARE(spokenOn("hsbGreen2"), "Text 4.47 to 1, AA large; Link against Text 2.09 to 1, needs underline; Vlink "
                                    "against Text 2.45 to 1, needs underline; over the picture, 4.47 to 1 at worst, 62 "
                                    "percent under 4.5 to 1");
    QCOMPARE(spokenOn("hsbRed3"), "Link, not set, #0000EE, 9.39 to 1, AAA; Link against Text 2.09 to 1, needs "
                                  "underline; over the picture, 2.23 to 1 at worst, 38 percent under 4.5 to 1");
    QCOMPARE(spokenOn("hsbBlue4"), "Vlink, not set, #551A8B, 11.01 to 1, AAA; Vlink against Text 2.45 to 1, needs "
                                   "underline; over the picture, 1.90 to 1 at worst, 38 percent under 4.5 to 1");
    // The Background's figures are the pairs on it alone.
    QCOMPARE(spokenOn("hsbRed"), "Text 4.47 to 1, AA large; Link, not set, #0000EE, 9.39 to 1, AAA; Vlink, not set, "
                                 "#551A8B, 11.01 to 1, AAA");

    // A change of Text, to #007777, is told with its picture figure; a new import replaces the
    // picture.
    QSignalSpy told(control<tintwell::StatusLine>("StatusBar1"), &tintwell::StatusLine::announced);
    // One change made without a key held is told at once and once. Green and blue at 0x77 give
    // 3.90:1 over black and 5.37:1 over white, so the worst place is now the black part, 38
    // pixels.
    control<QScrollBar>("hsbRed2")->setValue(0);
    QCOMPARE(told.size(), 1);
    QVERIFY(told.takeFirst().value(0).toString().endsWith(
        "; over the picture, 3.90 to 1 at worst, 38 percent under 4.5 to 1"));
    import(pictureOf(Qt::white));
    // overThePicture() returns what follows the tooltip's "over the picture" and is empty without
    // a picture. Only white is left here, so the share is 0% for all three roles.
    QCOMPARE(overThePicture(), "Text 5.37:1 at worst, 0% under 4.5:1; Link 9.39:1 at worst, 0% under 4.5:1; Vlink "
                               "11.01:1 at worst, 0% under 4.5:1");
}

// A picture of one white pixel and one transparent one: over a black page it is black and white.
void tst_readability::transparentPixelsShowTheBackgroundOnceItSettles()
{
    // Two pixels make each share a matter of halves, which tells at once whether the transparent
    // one was counted as white or as black.
    QImage picture = pictureOf(Qt::white, {2, 1});
    picture.setPixelColor(1, 0, QColor(0, 0, 0, 0));
    setChannels("2", 0x777777);
    import(picture);
    // The Background is not set and counts as white, so both pixels are white: the grey Text is
    // short over all of the picture.
    QCOMPARE(overThePicture(), "Text 4.47:1 at worst, 100% under 4.5:1; Link 9.39:1 at worst, 0% under 4.5:1; Vlink "
                               "11.01:1 at worst, 0% under 4.5:1");
    setChannels("", 0x000000);
    // A QScrollBar signals only a change of value, so bars already at 0 would leave the Background
    // unset. The move to 1 and back makes it a black that has been set.
    control<QScrollBar>("hsbGreen")->setValue(1);
    control<QScrollBar>("hsbGreen")->setValue(0);
    QCOMPARE(overThePicture(), "Text 4.47:1 at worst, 50% under 4.5:1; Link 2.23:1 at worst, 50% under 4.5:1; Vlink "
                               "1.90:1 at worst, 50% under 4.5:1");
    chooseFromMenuOf("lblScreen", "Show Readability");
    // Row 5 is the first of the picture's rows, the Text's.
    QCOMPARE(cell(5, kVerdict), "4.47:1 at worst, 50% under 4.5:1");

    // While a key is held on a Background bar, its steps are not held up measuring the picture
    // again: it is measured once the key is let go.
    auto* red = control<QScrollBar>("hsbRed");
    red->setFocus();
    // Sends the bar a key event directly. The repeat flag is what tells a key still held from one
    // let go: a release with the flag does not end the hold.
    const auto send = [red](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(red, &event);
    };
    // One press and 29 repeats move the bar by 30 steps of one, to 0x1E.
    send(QEvent::KeyPress, false);
    for (int repeat = 0; repeat < 29; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    QCOMPARE(red->value(), 30);
    // The pair on the Background follows the bar at every step, while the picture's row below
    // still has the figure from before the key went down.
    QCOMPARE(cell(0, kRatio), ratioOf(0x777777, 0x1E0000));
    QCOMPARE(cell(5, kVerdict), "4.47:1 at worst, 50% under 4.5:1");
    send(QEvent::KeyRelease, false);
    // Over #1E0000 the Text falls to 4.44:1, so the transparent pixel is now short as well as the
    // white one, and the share goes from 50% to 100%.
    QCOMPARE(cell(5, kVerdict), "4.44:1 at worst, 100% under 4.5:1");
    QCOMPARE(overThePicture(), "Text 4.44:1 at worst, 100% under 4.5:1; Link 2.11:1 at worst, 50% under 4.5:1; Vlink "
                               "1.80:1 at worst, 50% under 4.5:1");
}

void tst_readability::readabilityOpensFromEveryMenuAndCtrlR()
{
    const QString item = QStringLiteral("Show Readability");
    for (const char* name : {"lblBG", "hsbRed2", "lblScreenAlink", "Vlinkarea", "lblCode", "cmdCopy"}) {
        chooseFromMenuOf(QLatin1String(name), item);
        QVERIFY2(readabilityWindow() && readabilityWindow()->isVisible(), name);
        // Closed again so that the next menu has to open it anew.
        readabilityWindow()->close();
        QVERIFY(!readabilityWindow()->isVisible());
    }
    // One window, whichever way it is opened. The key is the main window's.
    QCOMPARE(main.window->findChildren<QWidget*>(QStringLiteral("frmReadability")).size(), 1);
    main.window->activateWindow();
    // The closed window may have been the active one. Activation arrives through the event loop,
    // so it is waited for before the key is sent.
    QTRY_COMPARE(QApplication::activeWindow(), main.window.get());
    QTest::keyClick(main.window.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(readabilityWindow()->isVisible());
    QCOMPARE(main.window->findChildren<QWidget*>(QStringLiteral("frmReadability")).size(), 1);
    // The main window itself is as it was: nothing of it moves or shows anew.
    QCOMPARE(statusText(), QString());
    QVERIFY(main.window->isVisible());
}

void tst_readability::windowIsAToolWindowAtTheScreensRightEdge()
{
    QTest::keyClick(main.window.get(), Qt::Key_R, Qt::ControlModifier);
    QWidget* readability = readabilityWindow();
    // The frame's place can be relied on only once the window is on the screen, so the geometry is
    // read after this.
    QVERIFY(QTest::qWaitForWindowExposed(readability));
    QCOMPARE(readability->windowTitle(), "Readability");
    QCOMPARE(readability->windowType(), Qt::Tool);
    QCOMPARE(readability->parentWidget(), main.window.get());
    QCOMPARE(readability->font(), main.window->font());
    QCOMPARE(figures()->font().family(), QStringLiteral("MS Sans Serif"));
    const QRect area = main.window->screen()->availableGeometry();
    QCOMPARE(readability->frameGeometry().right(), area.right());
    QCOMPARE(readability->frameGeometry().top(), area.top());
    // Every row and column in sight, none cut off.
    QVERIFY(figures()->viewport()->rect().contains(figures()->visualItemRect(figures()->item(4, kVerdict))));
    import(blackAndWhitePicture());
    // Row 7 is the last of the three rows the picture adds. The window has to grow for them, which
    // may take a turn of the event loop, hence the repeated check; it must still fit on the screen
    // afterwards.
    QTRY_VERIFY(figures()->viewport()->rect().contains(figures()->visualItemRect(figures()->item(7, kVerdict))));
    QVERIFY(area.contains(readability->frameGeometry()));
}

void tst_readability::windowShowsEveryPairWithSampleRatioAndVerdict()
{
    // Background and Vlink stay unset, so that the texts marked "(not set)" are checked beside
    // those of colours that are set.
    setChannels("2", 0x767676);
    setChannels("3", 0x0000FF);
    chooseFromMenuOf("cmdCopy", "Show Readability");
    QTableWidget* table = figures();
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, kColumns);
    QCOMPARE(rowNames(), kPairRows);
    const QStringList colours{"#767676 on #FFFFFF (not set)", "#0000FF on #FFFFFF (not set)",
                              "#551A8B (not set) on #FFFFFF (not set)", "#0000FF vs #767676",
                              "#551A8B (not set) vs #767676"};
    const QStringList ratios{ratioOf(0x767676, 0xFFFFFF), ratioOf(0x0000FF, 0xFFFFFF), ratioOf(0x551A8B, 0xFFFFFF),
                             ratioOf(0x0000FF, 0x767676), ratioOf(0x551A8B, 0x767676)};
    // The Text's 4.54:1 lies between 4.5 and 7, and the two links on white are above 7. Against
    // the Text they have only about 1.89:1 and 2.42:1, short of the 3:1 that would tell them apart
    // without an underline.
    const QStringList verdicts{"AA", "AAA", "AAA", "needs underline", "needs underline"};
    for (int row = 0; row < kPairRows.size(); ++row) {
        QCOMPARE(cell(row, kColors), colours[row]);
        QCOMPARE(cell(row, kSample), "Sample");
        QCOMPARE(cell(row, kRatio), ratios[row]);
        QCOMPARE(cell(row, kVerdict), verdicts[row]);
    }
    // The word in the one colour on the other.
    QCOMPARE(table->item(0, kSample)->foreground().color(), QColor(0x76, 0x76, 0x76));
    QCOMPARE(table->item(0, kSample)->background().color(), QColor(Qt::white));
    // In a row of two roles the first is the word and the second its ground: the Link's colour on
    // the Text's.
    QCOMPARE(table->item(3, kSample)->foreground().color(), QColor(0, 0, 0xFF));
    QCOMPARE(table->item(3, kSample)->background().color(), QColor(0x76, 0x76, 0x76));

    // With a picture, three rows more; over it, the sample stands on the pixel of the lowest ratio.
    import(blackAndWhitePicture());
    QCOMPARE(rowNames(), kPairRows + kPictureRows);
    QCOMPARE(cell(5, kColors), "#767676 over the picture");
    QCOMPARE(cell(5, kRatio), ratioOf(0x767676, 0xFFFFFF));
    QCOMPARE(cell(5, kVerdict), "4.54:1 at worst, 0% under 4.5:1");
    QCOMPARE(cell(6, kVerdict), "2.44:1 at worst, 38% under 4.5:1");
    QCOMPARE(cell(7, kColors), "#551A8B (not set) over the picture");
    // The blue Link is worst over black, at 2.44:1. The Text has 4.62:1 over black and 4.54:1 over
    // white, so its sample stands on white.
    QCOMPARE(table->item(6, kSample)->background().color(), QColor(Qt::black));
    QCOMPARE(table->item(5, kSample)->background().color(), QColor(Qt::white));
}

void tst_readability::windowFollowsADragUntold()
{
    import(blackAndWhitePicture());
    QTest::keyClick(main.window.get(), Qt::Key_R, Qt::ControlModifier);
    QSignalSpy told(control<tintwell::StatusLine>("StatusBar1"), &tintwell::StatusLine::announced);
    auto* bar = control<QScrollBar>("hsbGreen3");
    bar->setFocus();
    // A page step held down: the Link's green from 0x23 by 0x23 to 0xD2.
    for (int step = 1; step <= 6; ++step) {
        // The first press is the user's; the later ones are flagged as repeats, so the bar takes
        // the six steps as one hold.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), step > 1);
        QApplication::sendEvent(bar, &press);
        const unsigned green = 0x23u * unsigned(step);
        QCOMPARE(unsigned(bar->value()), green);
        const unsigned link = green << 8;
        const QString code = QString::fromStdString(tintwell::colorCode({0, int(green), 0}));
        QCOMPARE(cell(1, kColors), code + " on #FFFFFF (not set)");
        QCOMPARE(cell(1, kRatio), ratioOf(link, 0xFFFFFF));
        QCOMPARE(cell(3, kRatio), ratioOf(link, 0x000000));
        // Green is the middle byte in either byte order, so this value needs no turning round.
        const double againstBlack = tintwell::contrastRatio(green << 8, 0);
        const double againstWhite = tintwell::contrastRatio(green << 8, 0xFFFFFF);
        // The picture has only black and white pixels, so the lower of the two ratios is the worst
        // one.
        QCOMPARE(cell(6, kRatio), QString::fromStdString(tintwell::shownRatio(std::min(againstBlack, againstWhite))));
        // The last step sends no repeated release: the true release below ends the hold.
        if (step < 6) {
            QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(bar, &repeat);
        }
    }
    // The bars tell screen readers once the key is let go, as without the window; the window's
    // rows tell them nothing.
    QCOMPARE(told.size(), 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, QString(), false);
    QApplication::sendEvent(bar, &release);
    QCOMPARE(told.size(), 1);
    QTableWidget* table = figures();
    // The table changes at each step of a drag, and a screen reader told of every change would
    // talk without end. Changes of data and name are therefore held back, while the focus event
    // passes, so that the table can still be found.
    QAccessibleTableModelChangeEvent changed(table, QAccessibleTableModelChangeEvent::DataChanged);
    QVERIFY(!tintwell::screenReadersHear(changed));
    QAccessibleEvent renamed(table, QAccessible::NameChanged);
    QVERIFY(!tintwell::screenReadersHear(renamed));
    QAccessibleEvent focus(table, QAccessible::Focus);
    QVERIFY(tintwell::screenReadersHear(focus));
}

void tst_readability::windowClosesWithEscapeAndComesBackWhereItWas()
{
    QTest::keyClick(main.window.get(), Qt::Key_R, Qt::ControlModifier);
    QWidget* readability = readabilityWindow();
    QTRY_COMPARE(QApplication::activeWindow(), readability);
    readability->move(120, 90);
    // The key goes to the table, which has the focus in practice, and must close the window from
    // there.
    QTest::keyClick(figures(), Qt::Key_Escape);
    QVERIFY(!readability->isVisible());
    // While it is closed it does not follow the page; opened again it does, where it was.
    setChannels("2", 0x767676);
    chooseFromMenuOf("Textarea", "Show Readability");
    // Closing only hides the window: the same object comes back, which is how it keeps its place.
    QCOMPARE(readabilityWindow(), readability);
    QVERIFY(readability->isVisible());
    QCOMPARE(readability->pos(), QPoint(120, 90));
    QCOMPARE(cell(0, kColors), "#767676 on #FFFFFF (not set)");
}

void tst_readability::windowClosesWithTheMainWindow()
{
    QTest::keyClick(main.window.get(), Qt::Key_R, Qt::ControlModifier);
    // The pointer becomes null when the window is destroyed, so it can still be asked once the
    // main window is gone.
    const QPointer<QWidget> readability = readabilityWindow();
    QVERIFY(readability->isVisible());
    main.window.reset();
    QVERIFY(readability.isNull());
}

void tst_readability::screenReadersReadTheFiguresAsATable()
{
    QTest::keyClick(main.window.get(), Qt::Key_R, Qt::ControlModifier);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(readabilityWindow());
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), "Readability");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(figures());
    QCOMPARE(frame->indexOfChild(table), 0);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), "Readability figures");
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), kPairRows.size());
    QCOMPARE(cells->columnCount(), kColumns.size());
    // Row 3 is Link vs Text, so both header names and the verdict below are known.
    QAccessibleTableCellInterface* verdict = cells->cellAt(3, kVerdict)->tableCellInterface();
    QCOMPARE(firstName(verdict->rowHeaderCells()), "Link vs Text");
    QCOMPARE(firstName(verdict->columnHeaderCells()), "Verdict");
    QCOMPARE(cells->cellAt(3, kVerdict)->text(QAccessible::Name), "needs underline");
    // Reached by the keyboard: the focus goes to the table, and the arrows through its cells.
    QTRY_COMPARE(QApplication::activeWindow(), readabilityWindow());
    QCOMPARE(QApplication::focusWidget(), figures());
    // From the first cell, one step down and one to the right lead to row 1 and column 1.
    QTest::keyClick(figures(), Qt::Key_Down);
    QTest::keyClick(figures(), Qt::Key_Right);
    QCOMPARE(figures()->currentRow(), 1);
    QCOMPARE(figures()->currentColumn(), 1);
}

// The choices are the submenu of the menu's last item. Without a menu or submenu the list comes
// back empty, so a caller that compares it fails and nothing is chosen.
QStringList tst_readability::seePreviewAs(const QString& name, const QString& choice, std::optional<QPoint> at)
{
    QMenu* menu = rightClick(control(name), at);
    const QList<QAction*> actions = menu ? menu->actions() : QList<QAction*>();
    if (actions.isEmpty() || !actions.constLast()->menu())
        return {};
    QMenu* submenu = actions.constLast()->menu();
    QStringList offered;
    // Read before the choice is made, so the check is on the vision in force until then, not on
    // the one being chosen.
    for (const QAction* action : submenu->actions())
        offered << (action->isChecked() ? "(checked) " : "") + action->text();
    // The submenu is opened from its parent with the Right key, as a user would open it, and the
    // choice is then made in it.
    menu->setActiveAction(actions.constLast());
    QTest::keyClick(menu, Qt::Key_Right);
    choose(submenu, choice);
    return offered;
}

QColor tst_readability::drawnAt(const QString& name) const
{
    // Drawn as the window draws it, at the control's centre.
    QWidget* target = control(name);
    const QImage drawn = main.window->grab().toImage();
    // The grabbed image is in device pixels, so a place in the window is scaled first: at a ratio
    // of 2, (10, 10) is read at (20, 20).
    return drawn.pixelColor(target->mapTo(main.window.get(), target->rect().center()) * drawn.devicePixelRatio());
}

void tst_readability::previewIsSeenAsChosen_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("seenAs");
    QTest::newRow("protanopia") << "Protanopia"
                                << "The preview shows the page as seen with protanopia."
                                << "Seen as with protanopia. ";
    QTest::newRow("deuteranopia") << "Deuteranopia"
                                  << "The preview shows the page as seen with deuteranopia."
                                  << "Seen as with deuteranopia. ";
    QTest::newRow("tritanopia") << "Tritanopia"
                                << "The preview shows the page as seen with tritanopia."
                                << "Seen as with tritanopia. ";
    QTest::newRow("achromatopsia") << "Achromatopsia"
                                   << "The preview shows the page as seen with achromatopsia."
                                   << "Seen as with achromatopsia. ";
}

void tst_readability::previewIsSeenAsChosen()
{
    QFETCH(QString, choice);
    QFETCH(QString, status);
    QFETCH(QString, seenAs);
    // Taken before the choice, so that the comparisons below show the words put in front and the
    // figures left as they were.
    const QString report = control("lblScreen")->toolTip();
    QCOMPARE(seePreviewAs("lblScreenVlink", choice), QStringList({"(checked) Typical Colour Vision", "Protanopia",
                                                                  "Deuteranopia", "Tritanopia", "Achromatopsia"}));
    QCOMPARE(statusText(), status);
    QCOMPARE(control("lblScreen")->toolTip(), seenAs + report);
    QCOMPARE(control("lblScreen")->accessibleDescription(), kScreenHint + seenAs + report);
    // The figures follow the page as before, behind the words.
    setChannels("2", 0x777777);
    QVERIFY(control("lblScreen")->toolTip().startsWith(seenAs + "Text 4.47:1 AA large; "));

    // The choice is checked in every menu on the preview and the swatches, and typical vision
    // takes the words away again.
    QWidget* swatch = control("Picture3");
    const QStringList offered =
        seePreviewAs("GraphicBox1", "Typical Colour Vision",
                     swatch->mapTo(control("GraphicBox1")->parentWidget(), swatch->rect().center()));
    // Exactly one choice may carry the check, the one made from the other menu before.
    QCOMPARE(offered.filter("(checked) "), QStringList{"(checked) " + choice});
    QCOMPARE(statusText(), "The preview shows the page in typical colour vision.");
    QVERIFY(control("lblScreen")->toolTip().startsWith("Text 4.47:1 AA large; "));
}

void tst_readability::previewIsSeenAsChosenFromTheKeyboard()
{
    // The preview takes no focus; the figures' table does, and its menu keys open the choices.
    QTest::keyClick(main.window.get(), Qt::Key_R, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::focusWidget(), figures());
    QTest::keyClick(figures(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->accessibleName(), "Readability menu");
    QCOMPARE(itemsOf(menu), QStringList({"", "See Preview As"}));
    QMenu* submenu = menu->actions().constLast()->menu();
    QVERIFY(submenu);
    menu->setActiveAction(menu->actions().constLast());
    QTest::keyClick(menu, Qt::Key_Right);
    // The choices stand as Typical, Protanopia, Deuteranopia, Tritanopia. From the first,
    // highlighted when the submenu opens by key, three steps down reach Tritanopia.
    QTest::keyClick(submenu, Qt::Key_Down);
    QTest::keyClick(submenu, Qt::Key_Down);
    QTest::keyClick(submenu, Qt::Key_Down);
    QTest::keyClick(submenu, Qt::Key_Return);
    QTRY_COMPARE(statusText(), "The preview shows the page as seen with tritanopia.");
    QVERIFY(control("lblScreen")->toolTip().startsWith("Seen as with tritanopia. "));
    // The menu keys opened the same choices as the preview's menu does, checked where they hold.
    QCOMPARE(seePreviewAs("lblScreen", "Typical Colour Vision").filter("(checked) "),
             QStringList{"(checked) Tritanopia"});
}

void tst_readability::previewSeenAsDrawsOnlyThePreviewAndTheImportBox()
{
    setChannels("", 0xFF0000);
    setChannels("2", 0x0000FF);
    // The window in typical colour vision, against which the later images are compared pixel by
    // pixel; it must be taken before any choice is made.
    const QImage typical = main.window->grab().toImage();
    // Left of the preview and the import box, and the code preview, above the status line.
    const QRect screenPlace = control("lblScreen")->geometry();
    const QRect groups(0, 0, screenPlace.left() - 2, control("StatusBar1")->y());
    const QRect code = control("lblCode")->geometry();
    seePreviewAs("lblScreen", "Protanopia");
    // The expected colour comes from the model's own simulation, so this checks where it is
    // applied, not whether its figures are right.
    const auto seen = [](unsigned rgb) {
        const tintwell::RoleChannels channels = tintwell::VisionSimulation(tintwell::ColorVision::Protanopia)
                                                    .seen({int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)});
        return QColor(channels.red, channels.green, channels.blue);
    };
    // The screen's red, bare of text at its bottom left, and the Background's swatch.
    QWidget* screen = control("lblScreen");
    const QImage drawn = main.window->grab().toImage();
    const QPoint bottomLeft = screen->mapTo(main.window.get(), QPoint(6, screen->height() - 6));
    QCOMPARE(drawn.pixelColor(bottomLeft * drawn.devicePixelRatio()), seen(0xFF0000));
    QCOMPARE(drawnAt("Picture1"), seen(0xFF0000));
    QCOMPARE(drawnAt("Picture2"), seen(0x0000FF));
    // The bars, their boxes and frames, and the code keep the true colours.
    const auto part = [](const QImage& image, const QRect& place) {
        // Cuts a part out of a grabbed image, with place and size scaled to device pixels as in
        // drawnAt().
        return image.copy(QRect(place.topLeft() * image.devicePixelRatio(), place.size() * image.devicePixelRatio()));
    };
    QCOMPARE(part(drawn, groups), part(typical, groups));
    QCOMPARE(part(drawn, code), part(typical, code));
    QCOMPARE(fragment("lblBgformat"), "BACKGROUND=\"#FF0000\"");
    // Drops the calls recorded so far, so that the first one found is that of the menu item below.
    main.services.clear();
    chooseFromMenuOf("lblScreen", "Copy Colour");
    // The true colour is copied, not the one the preview is drawn in.
    QCOMPARE(main.services.callsOf("SetClipboardText").value(0).args, QStringList{"#FF0000"});
    // A colour changed while it is on is seen so too.
    setChannels("", 0x00FF00);
    QCOMPARE(drawnAt("Picture1"), seen(0x00FF00));

    // Typical colour vision draws every pixel as before, the status line's new text aside.
    seePreviewAs("lblScreen", "Typical Colour Vision");
    // Back to the red of the first image: the Background was made green in between, and the images
    // could not match otherwise.
    setChannels("", 0xFF0000);
    const QRect aboveStatusLine(0, 0, main.window->width(), control("StatusBar1")->y());
    QCOMPARE(part(main.window->grab().toImage(), aboveStatusLine), part(typical, aboveStatusLine));
    // The drawing effect is taken off altogether, not left on without a result.
    QCOMPARE(control("GraphicBox1")->graphicsEffect(), nullptr);
    QCOMPARE(control("lblScreen")->palette().color(QPalette::Window), QColor(Qt::red));

    // The picture in the Import Box is seen so too.
    import(pictureOf(QColor(0xFF, 0x80, 0x00)));
    seePreviewAs("lblScreenAlink", "Protanopia");
    QWidget* view = control("GraphicBox1");
    const QImage withPicture = main.window->grab().toImage();
    // A quarter of the way across and half way down, to land on the picture and not on a swatch.
    const QPoint leftOfTheSwatches = view->mapTo(main.window.get(), QPoint(view->width() / 4, view->height() / 2));
    QCOMPARE(withPicture.pixelColor(leftOfTheSwatches * withPicture.devicePixelRatio()), seen(0xFF8000));
}

QTEST_MAIN(tst_readability)
#include "tst_readability.moc"
