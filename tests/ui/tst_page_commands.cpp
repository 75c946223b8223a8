/*
 * Drives the main window as a user would, by context menus, keys, mouse and scroll bars, and
 * checks what its code lines, value boxes, bars and status line show afterwards. Each test
 * function and each data row gets a fresh window from init(), so its undo history starts empty,
 * and cleanup() destroys it. The window asks a recording services object for clipboard text and
 * dialog answers: a test must store the answer there before it triggers the command, and can read
 * the recorded calls after it. Most checks go forward with a command and then back with undo(),
 * since a wrong number of history steps shows up as a wrong status or a wrong colour.
 */
#include "main_window_under_test.h"
#include "menu_steps.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <memory>

using tintwell::frmRudezavi;
using tintwell::PageColors;
using tintwell::testing::choose;
using tintwell::testing::itemOf;
using tintwell::testing::MainWindowUnderTest;
using tintwell::testing::RecordingDesktopServices;
using Call = RecordingDesktopServices::Call;

namespace {

// The code preview's five lines, restated from the design: background, text, link, vlink, graphic.
const QStringList kCodeLines{"lblBgformat", "lblTextformat", "lblLinkformat", "lblVlinkformat", "lblgifformat"};

// What the graphic name box shows while no name is given. It is compared exactly, so its two
// blanks count.
const QString kGraphicStartText = QStringLiteral(".gif  files here.");
// The caption ends in the single character U+2026, not in three dots.
const QString kEnterColour = QStringLiteral("Enter Colour\u2026");

// A role's controls that show whether it is set, restated from the design.
struct RoleControls {
    const char* group;  // a control of its group, which opens its colour menu
    // Appended to the names of bars and boxes: "2" turns hsbRed into hsbRed2 and Rval into Rval2.
    // The background's controls have an empty suffix.
    const char* suffix;
    const char* codeLine;
    const char* codeName;  // the code line's name for screen readers, with no fragment
    const char* preview;
    QPalette::ColorRole previewColour;
};

const RoleControls kText{"Label1", "2", "lblTextformat", "Text code", "lblScreentext", QPalette::WindowText};
const RoleControls kLink{"lblAlink", "3", "lblLinkformat", "Link code", "lblScreenAlink", QPalette::WindowText};

}  // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row, with init() and cleanup() around every row.
class tst_page_commands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tintwell::installFontSubstitutions(); }
    void init();
    void cleanup() { main.window.reset(); }

    void pastePageColoursSetsWhatTheTextGives_data();
    void pastePageColoursSetsWhatTheTextGives();
    void copiesComeBackIntoANewWindow_data();
    void copiesComeBackIntoANewWindow();
    void heldKeyIsOneStep();
    void repeatTakenForARealReleaseStaysOneStep();
    void dragAndTrackPressAreOneStepEach();
    void everyControlHearsTheKeys();
    void commandsAreStepsOfTheirOwn();
    void pickAndReadableAreStepsToo();
    void undoPutsBackRolesNeverSet();
    void newChangeDropsWhatCouldBeRedone();
    void codeMenuOffersUndoAndRedoWithTheirKeys();
    void enterColourOffersTheRolesColour_data();
    void enterColourOffersTheRolesColour();
    void enterColourRefusesOrCancels_data();
    void enterColourRefusesOrCancels();
    void clearColourSetsTheRoleBackToNeverSet();

private:
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return main.control<T>(name);
    }
    QString status() const { return main.statusText(); }
    QStringList code() const;
    QString boxesOf(const char* suffix) const;
    // Opens the context menu by a right click on the named control and picks the item by its
    // caption. Whatever the command will ask the services for must be in place before this call,
    // because the command asks while it runs.
    void chooseFromMenuOf(const QString& name, const QString& item)
    {
        choose(tintwell::testing::rightClick(control(name)), item);
    }
    void pasteColour(const RoleControls& role, const QString& colour);
    void answerGraphicName(const QString& name);
    // A key pressed with the focus in the target, the window active as when the user types.
    void press(QWidget* target, QKeyCombination key);
    // Without a target the key goes to the background's red bar, which also takes the focus. Tests
    // that care where the focus is pass their own control.
    void undo(QWidget* target = nullptr) { press(target ? target : control("hsbRed"), Qt::CTRL | Qt::Key_Z); }
    void redo(QWidget* target = nullptr)
    {
        press(target ? target : control("hsbRed"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    }
    // The role shows no colour: no values, no code, and the preview as designed.
    void verifyNeverSet(const RoleControls& role) const;

    MainWindowUnderTest main;
    // The palette of the text preview before any change. verifyNeverSet() measures the link
    // preview against it too, so it relies on both previews having the same designed text colour.
    QPalette designedPreview;
};

void tst_page_commands::init()
{
    QVERIFY(main.renewShown());
    // Must be taken before a test changes anything; later the preview may already carry a page
    // colour.
    designedPreview = control(kText.preview)->palette();
}

// The texts come in the order of kCodeLines, so code()[0] is the background and code()[3] the
// vlink fragment. An empty text stands for a role that is not set.
QStringList tst_page_commands::code() const
{
    QStringList lines;
    for (const QString& name : kCodeLines)
        lines << control<QLabel>(name)->text();
    return lines;
}

// Three decimal boxes, then three hexadecimal ones, joined by blanks: red 10 alone gives "10 0 0 A
// 0 0", with no padding. Six empty boxes give just the five blanks between them, which is how a
// role never set is recognised.
QString tst_page_commands::boxesOf(const char* suffix) const
{
    QStringList texts;
    for (const char* prefix : {"Rval", "Gval", "Bval", "Rhex", "Ghex", "Bhex"})
        texts << control<QLineEdit>(QLatin1String(prefix) + QLatin1String(suffix))->text();
    return texts.join(QLatin1Char(' '));
}

void tst_page_commands::press(QWidget* target, QKeyCombination key)
{
    // The offscreen platform leaves no window active once a menu has closed.
    main.window->activateWindow();
    // On failure this macro returns from press() only: the failure is recorded, but the calling
    // test runs on without the key having been sent.
    QVERIFY(QTest::qWaitForWindowActive(main.window.get()));
    target->setFocus();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

void tst_page_commands::pasteColour(const RoleControls& role, const QString& colour)
{
    main.services.clipboardText = colour;
    chooseFromMenuOf(QLatin1String(role.group), QStringLiteral("Paste Colour"));
}

// Gives the graphic name through the button, as a user does. The answer is stored first because
// the click asks for it at once.
void tst_page_commands::answerGraphicName(const QString& name)
{
    main.services.askTextAnswer = name;
    QTest::mouseClick(control("Nameclick"), Qt::LeftButton, {}, QPoint(5, 5));
}

void tst_page_commands::verifyNeverSet(const RoleControls& role) const
{
    QCOMPARE(boxesOf(role.suffix), "     ");
    QCOMPARE(control<QLabel>(QLatin1String(role.codeLine))->text(), QString());
    QCOMPARE(control(QLatin1String(role.codeLine))->accessibleName(), QLatin1String(role.codeName));
    QCOMPARE(control(QLatin1String(role.preview))->palette().color(role.previewColour),
             designedPreview.color(role.previewColour));
    // Bars at 0 do not prove much alone, since a role set to black has them there too; the empty
    // boxes and code line above tell the two apart.
    for (const char* bar : {"hsbRed", "hsbGreen", "hsbBlue"})
        QCOMPARE(control<QScrollBar>(QLatin1String(bar) + QLatin1String(role.suffix))->value(), 0);
}

// ---------------------------------------------------------------------------------------------
// Paste Page Colours

void tst_page_commands::pastePageColoursSetsWhatTheTextGives_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("code");
    QTest::addColumn<QString>("graphicBox");
    QTest::addColumn<QString>("status");
    // The vlink colour the test sets by hand before pasting: green 150 is hexadecimal 96, hence
    // #009600. Rows whose text gives no vlink expect it unchanged.
    const QString vlink = QStringLiteral("VLINK=\"#009600\"");
    // Mixes the ways a tag may write its values: six digits without a number sign, a colour name,
    // a three-digit colour that doubles to #0000FF, and a file name without quotes. The status
    // names just the roles found, so vlink is missing from it.
    QTest::newRow("body tag") << "<p>Ours:</p><BODY BGCOLOR=\"FFFFF0\" text=black link='#00F' background=sky.gif>"
                              << QStringList{"BACKGROUND=\"#FFFFF0\"", "TEXT=\"#000000\"", "LINK=\"#0000FF\"", vlink,
                                             "BACKGROUND=\"sky.gif\""}
                              << "sky.gif"
                              << "Page colours pasted: Background Color, Text Color, Link Color, graphic name.";
    // The rule for a gives the link and the one for a:visited the vlink, whose 128 is hexadecimal
    // 80. This row does replace the colour set beforehand, and the colourless roles stay empty.
    QTest::newRow("style sheet") << "/* links */ a { color: red } a:visited { color: rgb(0 0 128) }"
                                 << QStringList{"", "", "LINK=\"#FF0000\"", "VLINK=\"#000080\"", ""}
                                 << kGraphicStartText << "Page colours pasted: Link Color, Vlink Color.";
    QTest::newRow("tag line") << "<BG  TEXT=\"#FFFFFF\"   >" << QStringList{"", "TEXT=\"#FFFFFF\"", "", vlink, ""}
                              << kGraphicStartText << "Page colours pasted: Text Color.";
    // A single colour is fine for Paste Colour but belongs to no role, so nothing changes here and
    // the status says why.
    QTest::newRow("no page colours") << "#1E90FF" << QStringList{"", "", "", vlink, ""} << kGraphicStartText
                                     << "The clipboard holds no page colours.";
}

void tst_page_commands::pastePageColoursSetsWhatTheTextGives()
{
    QFETCH(QString, clipboard);
    // The fetched code and status hide the member functions of the same names, which is why the
    // checks below call them through this.
    QFETCH(QStringList, code);
    QFETCH(QString, graphicBox);
    QFETCH(QString, status);
    // A role the text does not give keeps its colour.
    control<QScrollBar>("hsbGreen4")->setValue(150);
    // Drops calls recorded so far, because the check below compares the whole list and expects one
    // clipboard read and nothing else.
    main.services.clear();
    main.services.clipboardText = clipboard;
    chooseFromMenuOf("lblCode", "Paste Page Colours");
    QCOMPARE(main.services.calls, QList<Call>({{"GetClipboardText", {}}}));
    QCOMPARE(this->code(), code);
    QCOMPARE(control<QLineEdit>("Text1")->text(), graphicBox);
    QCOMPARE(this->status(), status);
    // Through the bars, as every change.
    if (code[0] == "BACKGROUND=\"#FFFFF0\"") {
        QCOMPARE(control<QScrollBar>("hsbBlue")->value(), 0xF0);
        QCOMPARE(boxesOf(""), "255 255 240 FF FF F0");
        QCOMPARE(control("lblScreen")->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xF0));
        QCOMPARE(control("lblgifformat")->accessibleName(), "Graphic code: BACKGROUND=\"sky.gif\"");
    }
}

void tst_page_commands::copiesComeBackIntoANewWindow_data()
{
    QTest::addColumn<QString>("copy");
    QTest::newRow("tag line") << "Copy Tag Line";
    QTest::newRow("HTML") << "Copy as HTML Body Tag";
    QTest::newRow("CSS") << "Copy as CSS";
}

void tst_page_commands::copiesComeBackIntoANewWindow()
{
    QFETCH(QString, copy);
    // The three bars give #1E0000 for the background, #0000FF for the text and #000800 for the
    // vlink. The link is left unset on purpose of the comparison: its absence has to survive the
    // round trip as well.
    control<QScrollBar>("hsbRed")->setValue(0x1E);
    control<QScrollBar>("hsbBlue2")->setValue(255);
    control<QScrollBar>("hsbGreen4")->setValue(8);
    // The slash, the blanks and the ampersand must come back unchanged from each of the three
    // formats, though HTML and CSS have their own rules for writing such characters.
    answerGraphicName("images/sky & sea.gif");
    // The state to come back to, read before the copy so that a copy command that altered the page
    // would be noticed too.
    const PageColors page = main.window->pageShown();
    chooseFromMenuOf("lblCode", copy);
    const QList<Call> copied = main.services.callsOf("SetClipboardText");
    QCOMPARE(copied.size(), 1);

    // The new window is built before the assignment destroys the old one, so for a moment both use
    // the same services. Nothing of the old page is left to make the comparison below succeed by
    // itself.
    main.window = std::make_unique<frmRudezavi>(main.services);
    main.services.clipboardText = copied.front().args.front();
    chooseFromMenuOf("lblCode", "Paste Page Colours");
    QCOMPARE(main.window->pageShown(), page);
    QCOMPARE(status(), "Page colours pasted: Background Color, Text Color, Vlink Color, graphic name.");
}

// ---------------------------------------------------------------------------------------------
// Undo and Redo

void tst_page_commands::heldKeyIsOneStep()
{
    auto* bar = control<QScrollBar>("hsbRed2");
    bar->setFocus();
    const auto send = [bar](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(bar, &event);
    };
    // X's auto-repeat sends a release and a press for each repeat.
    send(QEvent::KeyPress, false);
    // One first press and nine repeats move the bar by one each, which gives the 10 checked below.
    // A release marked as a repeat must not end the step, or one undo would take back just a part.
    for (int repeat = 0; repeat < 9; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    QCOMPARE(bar->value(), 10);

    undo(bar);
    QCOMPARE(status(), "Undone: Text Color.");
    verifyNeverSet(kText);
    redo(bar);
    QCOMPARE(status(), "Redone: Text Color.");
    QCOMPARE(bar->value(), 10);
    QCOMPARE(boxesOf("2"), "10 0 0 A 0 0");
    undo(bar);
    QCOMPARE(bar->value(), 0);
    press(bar, Qt::CTRL | Qt::Key_Y);
    QCOMPARE(status(), "Redone: Text Color.");
    QCOMPARE(bar->value(), 10);
    // The history holds this one step however often it was undone and redone, so the second undo
    // finds nothing.
    undo(bar);
    undo(bar);
    QCOMPARE(status(), "Nothing to undo.");
}

void tst_page_commands::repeatTakenForARealReleaseStaysOneStep()
{
    auto* bar = control<QScrollBar>("hsbRed2");
    bar->setFocus();
    // Sets the event's time by hand, since here the time alone tells a repeat from a new press;
    // none of these events is marked as a repeat.
    const auto send = [bar](QEvent::Type type, quint64 time) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(bar, &event);
    };
    // On a busy machine Qt may take a repeat's release, whose press has not come in yet, for a
    // real one; the press that follows at the same time shows what it was.
    send(QEvent::KeyPress, 100);
    // Release and press share the time 200, so the press continues the step begun at 100. The bar
    // reaches 2, and a single undo goes all the way back to never set.
    send(QEvent::KeyRelease, 200);
    send(QEvent::KeyPress, 200);
    send(QEvent::KeyRelease, 300);
    QCOMPARE(bar->value(), 2);
    undo(bar);
    QCOMPARE(status(), "Undone: Text Color.");
    verifyNeverSet(kText);

    // A press at another time is a new one: two steps.
    send(QEvent::KeyPress, 400);
    send(QEvent::KeyRelease, 500);
    send(QEvent::KeyPress, 600);
    send(QEvent::KeyRelease, 700);
    // The bar started again from 0 and went to 1 and then 2. Undo takes back just the second
    // press, which leaves 1.
    undo(bar);
    QCOMPARE(bar->value(), 1);
}

void tst_page_commands::dragAndTrackPressAreOneStepEach()
{
    auto* bar = control<QScrollBar>("hsbGreen3");
    // At 0 the thumb lies just right of the left arrow button, which is as wide as the bar is high.
    const QPoint thumb(bar->height() + 3, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(bar, thumb + QPoint(10 * step, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(50, 0));
    // How far 50 pixels carry the thumb depends on the width of the bar, so the value is measured
    // rather than expected as a fixed number.
    const int dragged = bar->value();
    QVERIFY(dragged > 0);

    // A press in the track steps again and again until the button is let go.
    const QPoint track(bar->width() - bar->height() - 4, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, track);
    // The repeated steps come from a timer, so the wait has to keep the event loop turning while
    // the button is held down.
    QTRY_VERIFY(bar->value() > dragged + 70);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, track);
    const int pressed = bar->value();
    // A click on the left arrow button.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->height() / 2, bar->height() / 2));
    QCOMPARE(bar->value(), pressed - 1);

    // Undo goes back in reverse order: the arrow click, the whole track press, then the whole
    // drag. The last one must restore never set, not merely the value 0.
    undo(bar);
    QCOMPARE(bar->value(), pressed);
    undo(bar);
    QCOMPARE(status(), "Undone: Link Color.");
    QCOMPARE(bar->value(), dragged);
    undo(bar);
    verifyNeverSet(kLink);
    undo(bar);
    QCOMPARE(status(), "Nothing to undo.");
}

void tst_page_commands::everyControlHearsTheKeys()
{
    pasteColour(kText, "#1E90FF");
    // The bars, a locked value box, the graphic name box, a button and the import box.
    for (const char* name : {"hsbBlue4", "Rval2", "Bhex", "Text1", "cmdCopy", "Graphicbox"}) {
        QWidget* focused = control(name);
        undo(focused);
        // The keys must not move the focus. The boxes matter most here, since a line edit knows
        // Ctrl+Z as an editing key of its own, yet the page's step has to be undone.
        QVERIFY2(focused->hasFocus(), name);
        QVERIFY2(status() == "Undone: Text Color.", name);
        QCOMPARE(control<QLabel>("lblTextformat")->text(), QString());
        redo(focused);
        QVERIFY2(status() == "Redone: Text Color.", name);
        QCOMPARE(control<QLabel>("lblTextformat")->text(), "TEXT=\"#1E90FF\"");
    }
    // The last round ended with a redo, so nothing is left to redo.
    redo();
    QCOMPARE(status(), "Nothing to redo.");
}

void tst_page_commands::commandsAreStepsOfTheirOwn()
{
    pasteColour(kText, "#1E90FF");
    pasteColour(kText, "#FF0000");
    answerGraphicName("sky.gif");
    chooseFromMenuOf("Label1", "Clear Colour");
    // Copy, Print, Import, About and Help change no page.
    chooseFromMenuOf("lblCode", "Copy Tag Line");
    QTest::mouseClick(control("cmdPrint"), Qt::LeftButton);
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    QTest::mouseClick(control("About"), Qt::LeftButton);
    QTest::mouseClick(control("cmdHelp"), Qt::LeftButton);

    // Entry i of this list is the status after undo number i, while entry i of the two lists below
    // is the page just before that undo. Before the second undo, for example, the text is #FF0000
    // again and the name still sky.gif. The fifth undo changes nothing and shows that the commands
    // above added no steps.
    const QStringList undone{"Undone: Text Color.", "Undone: graphic name.", "Undone: Text Color.",
                             "Undone: Text Color.", "Nothing to undo."};
    const QStringList textCode{"", "TEXT=\"#FF0000\"", "TEXT=\"#FF0000\"", "TEXT=\"#1E90FF\"", ""};
    const QStringList graphicBox{"sky.gif", "sky.gif", kGraphicStartText, kGraphicStartText, kGraphicStartText};
    for (qsizetype i = 0; i < undone.size(); ++i) {
        QCOMPARE(control<QLabel>("lblTextformat")->text(), textCode[i]);
        QCOMPARE(control<QLineEdit>("Text1")->text(), graphicBox[i]);
        undo();
        QCOMPARE(status(), undone[i]);
    }
    QCOMPARE(code(), QStringList({"", "", "", "", ""}));
    // Walks the same lists backwards: the first redo leads from entry 4 to entry 3, #1E90FF, and
    // the last to entry 0, where the text is cleared again and the name is set.
    for (qsizetype i = textCode.size() - 1; i > 0; --i) {
        redo();
        QCOMPARE(control<QLabel>("lblTextformat")->text(), textCode[i - 1]);
        QCOMPARE(control<QLineEdit>("Text1")->text(), graphicBox[i - 1]);
    }
    QCOMPARE(status(), "Redone: Text Color.");
    QCOMPARE(control<QLabel>("lblgifformat")->text(), "BACKGROUND=\"sky.gif\"");
}

void tst_page_commands::pickAndReadableAreStepsToo()
{
    main.services.screenPick = {tintwell::ScreenPick::Outcome::Picked, QColor(0x11, 0x22, 0x33)};
    chooseFromMenuOf("Label10", "Pick from Screen");
    QCOMPARE(control<QLabel>("lblLinkformat")->text(), "LINK=\"#112233\"");
    pasteColour(kText, "#777777");
    chooseFromMenuOf("Label1", "Readable on Background (AA, 4.5:1)");
    // The background was never set, and against white #777777 has a contrast of about 4.48:1, just
    // short of 4.5:1. One less in green and blue brings it to about 4.53:1, so the colour moves no
    // further.
    QCOMPARE(control<QLabel>("lblTextformat")->text(), "TEXT=\"#777676\"");
    undo();
    QCOMPARE(status(), "Undone: Text Color.");
    QCOMPARE(control<QLabel>("lblTextformat")->text(), "TEXT=\"#777777\"");
    // The first undo took back the readable colour; these two take back the pasted text colour and
    // the picked link colour.
    undo();
    undo();
    QCOMPARE(status(), "Undone: Link Color.");
    verifyNeverSet(kLink);
}

void tst_page_commands::undoPutsBackRolesNeverSet()
{
    main.services.clipboardText = "<body bgcolor=navy text=white link=red vlink=#808080 background=\"sky.gif\">";
    chooseFromMenuOf("lblCode", "Paste Page Colours");
    QCOMPARE(code(), QStringList({"BACKGROUND=\"#000080\"", "TEXT=\"#FFFFFF\"", "LINK=\"#FF0000\"", "VLINK=\"#808080\"",
                                  "BACKGROUND=\"sky.gif\""}));
    // Five values came from one paste, and one undo takes them all back. The status then speaks of
    // page colours instead of naming a role.
    undo();
    QCOMPARE(status(), "Undone: page colours.");
    verifyNeverSet(kText);
    verifyNeverSet(kLink);
    QCOMPARE(code(), QStringList({"", "", "", "", ""}));
    QCOMPARE(boxesOf(""), "     ");
    QCOMPARE(boxesOf("4"), "     ");
    QCOMPARE(control<QLineEdit>("Text1")->text(), kGraphicStartText);
    // Left out of the copies, as at start.
    main.services.clear();
    chooseFromMenuOf("lblCode", "Copy Tag Line");
    // The tag line keeps one blank before each of its four colour fragments, so with all of them
    // empty the four blanks remain.
    QCOMPARE(main.services.callsOf("SetClipboardText"), QList<Call>({{"SetClipboardText", {"<BG    >"}}}));
    redo();
    QCOMPARE(status(), "Redone: page colours.");
    QCOMPARE(code()[3], "VLINK=\"#808080\"");
}

void tst_page_commands::newChangeDropsWhatCouldBeRedone()
{
    pasteColour(kLink, "#1E90FF");
    pasteColour(kLink, "#FF0000");
    undo();
    // After the undo, #FF0000 could still be redone. This change to another role must drop it, so
    // the redo below leaves the link at #1E90FF.
    control<QScrollBar>("hsbRed4")->setValue(9);
    redo();
    QCOMPARE(status(), "Nothing to redo.");
    QCOMPARE(control<QLabel>("lblLinkformat")->text(), "LINK=\"#1E90FF\"");
    undo();
    QCOMPARE(status(), "Undone: Vlink Color.");
    undo();
    QCOMPARE(control<QLabel>("lblLinkformat")->text(), QString());
}

void tst_page_commands::codeMenuOffersUndoAndRedoWithTheirKeys()
{
    // Right-clicks anew for each look, so every check reads the enabled states of a freshly opened
    // menu.
    const auto items = [this] { return tintwell::testing::rightClick(control("Label4")); };
    QMenu* menu = items();
    QVERIFY(menu);
    QAction* undoItem = itemOf(menu, "Undo");
    QAction* redoItem = itemOf(menu, "Redo");
    // Compared as a whole list, so an extra or a reordered key fails as well.
    QCOMPARE(undoItem->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Z)}));
    QCOMPARE(redoItem->shortcuts(),
             QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    QVERIFY(undoItem->isShortcutVisibleInContextMenu());
    QVERIFY(!undoItem->isEnabled());
    QVERIFY(!redoItem->isEnabled());
    menu->close();

    pasteColour(kText, "#1E90FF");
    menu = items();
    QVERIFY(itemOf(menu, "Undo")->isEnabled());
    QVERIFY(!itemOf(menu, "Redo")->isEnabled());
    choose(menu, "Undo");
    QCOMPARE(status(), "Undone: Text Color.");
    menu = items();
    QVERIFY(!itemOf(menu, "Undo")->isEnabled());
    QVERIFY(itemOf(menu, "Redo")->isEnabled());
    choose(menu, "Redo");
    QCOMPARE(status(), "Redone: Text Color.");
    QCOMPARE(control<QLabel>("lblTextformat")->text(), "TEXT=\"#1E90FF\"");
}

// ---------------------------------------------------------------------------------------------
// Enter Colour and Clear Colour

void tst_page_commands::enterColourOffersTheRolesColour_data()
{
    QTest::addColumn<QString>("group");   // a control of the group
    QTest::addColumn<QString>("preset");  // pasted first; empty for a role never set
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("codeLine");
    // A role never set offers what a browser shows for it.
    QTest::newRow("Background never set") << "Backarea"
                                          << ""
                                          << "#FFFFFF"
                                          << "lblBgformat";
    QTest::newRow("Text never set") << "Rval2"
                                    << ""
                                    << "#000000"
                                    << "lblTextformat";
    QTest::newRow("Link never set") << "lblScreenAlink"
                                    << ""
                                    << "#0000EE"
                                    << "lblLinkformat";
    QTest::newRow("Vlink never set") << "hsbBlue4"
                                     << ""
                                     << "#551A8B"
                                     << "lblVlinkformat";
    // 10, 20 and 30 are 0A, 14 and 1E in hexadecimal: the prompt offers the role's own colour in
    // the long form, however it was written when pasted.
    QTest::newRow("Link set") << "Label10"
                              << "rgb(10 20 30)"
                              << "#0A141E"
                              << "lblLinkformat";
}

void tst_page_commands::enterColourOffersTheRolesColour()
{
    QFETCH(QString, group);
    QFETCH(QString, preset);
    QFETCH(QString, offered);
    QFETCH(QString, codeLine);
    if (!preset.isEmpty()) {
        main.services.clipboardText = preset;
        chooseFromMenuOf(group, "Paste Colour");
    }
    // The preset's paste has read the clipboard; without clearing that call, the count of one
    // below would fail.
    main.services.clear();
    // The blanks around the name are part of the test: they must not keep it from being read as
    // #1E90FF.
    main.services.editTextAnswer = "  dodgerblue ";
    chooseFromMenuOf(group, kEnterColour);
    QCOMPARE(main.services.calls.size(), 1);
    const Call asked = main.services.calls.front();
    QCOMPARE(asked.name, "EditText");
    QCOMPARE(asked.args.size(), 3);
    QVERIFY2(asked.args[0].startsWith("Enter ") && asked.args[0].endsWith(" Color as a style sheet writes it:"),
             qPrintable(asked.args[0]));
    QCOMPARE(asked.args[1], "Enter Colour");
    QCOMPARE(asked.args[2], offered);
    // Cuts the role's caption out of the prompt, so one test serves all roles. "Enter " takes 6
    // characters; in "Enter Link Color as a style sheet..." the " as " starts at 16, and 16 - 6 =
    // 10 characters give "Link Color".
    const QString roleCaption = asked.args[0].mid(6, asked.args[0].indexOf(" as ") - 6);
    QCOMPARE(status(), roleCaption + " set to #1E90FF.");
    QVERIFY(control<QLabel>(codeLine)->text().endsWith("=\"#1E90FF\""));
    undo();
    QCOMPARE(status(), "Undone: " + roleCaption + ".");
    // One undo must lead back to where the row began: to no fragment for a role never set,
    // otherwise to the pasted preset.
    if (preset.isEmpty())
        QCOMPARE(control<QLabel>(codeLine)->text(), QString());
    else
        QVERIFY(control<QLabel>(codeLine)->text().endsWith("=\"#0A141E\""));
}

void tst_page_commands::enterColourRefusesOrCancels_data()
{
    // No value means that the prompt was cancelled; an empty string means that it was accepted
    // with nothing in it. The first leaves the status alone, the second is refused with a message.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("status");
    QTest::newRow("cancelled") << std::optional<QString>() << "Link Color set to #1E90FF from the clipboard.";
    QTest::newRow("no colour") << std::optional<QString>("banana") << "The text entered names no colour.";
    QTest::newRow("empty") << std::optional<QString>("") << "The text entered names no colour.";
    // Eight digits carry the opacity in the last two, and 80 is about half. The rest is a valid
    // colour, so this gets a message of its own.
    QTest::newRow("transparent") << std::optional<QString>("#1E90FF80")
                                 << "The colour entered is transparent; a page colour must be opaque.";
}

void tst_page_commands::enterColourRefusesOrCancels()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, status);
    // Puts one known step in the history. Had the refused entry added another, the first undo
    // below would leave the link colour standing.
    pasteColour(kLink, "#1E90FF");
    main.services.editTextAnswer = answer;
    chooseFromMenuOf("Linkarea", kEnterColour);
    QCOMPARE(main.services.callsOf("EditText").size(), 1);
    QCOMPARE(this->status(), status);
    QCOMPARE(control<QLabel>("lblLinkformat")->text(), "LINK=\"#1E90FF\"");
    // No step of its own: Undo takes back the paste.
    undo();
    QCOMPARE(control<QLabel>("lblLinkformat")->text(), QString());
    undo();
    QCOMPARE(this->status(), "Nothing to undo.");
}

void tst_page_commands::clearColourSetsTheRoleBackToNeverSet()
{
    QVERIFY(!itemOf(tintwell::testing::rightClick(control("Rhex3")), "Clear Colour")->isEnabled());
    // Looking up an item leaves the menu open, so it is closed here before the next command opens
    // one.
    tintwell::testing::openMenu()->close();
    pasteColour(kLink, "#1E90FF");
    // Taken from another role's swatch, which pasting a link colour leaves as designed. It serves
    // as the expected look of the link's swatch, Picture3, once that is cleared.
    const QPalette swatchDesign = control("Picture1")->palette();
    QVERIFY(itemOf(tintwell::testing::rightClick(control("Rhex3")), "Clear Colour")->isEnabled());
    // Picks from the menu that the line above has opened, the one just seen to offer the item.
    choose(tintwell::testing::openMenu(), "Clear Colour");
    QCOMPARE(status(), "Link Color cleared.");
    verifyNeverSet(kLink);
    QCOMPARE(control("Picture3")->palette().color(QPalette::Window), swatchDesign.color(QPalette::Window));
    main.services.clear();
    chooseFromMenuOf("lblCode", "Copy as HTML Body Tag");
    // With no role set and no graphic name, the tag has no attributes at all, so the cleared link
    // leaves no trace in the copy.
    QCOMPARE(main.services.callsOf("SetClipboardText"), QList<Call>({{"SetClipboardText", {"<body>"}}}));

    undo();
    QCOMPARE(status(), "Undone: Link Color.");
    QCOMPARE(control<QLabel>("lblLinkformat")->text(), "LINK=\"#1E90FF\"");
    // All three channels return, 30, 144 and 255 being 1E, 90 and FF, so clearing was a single
    // step.
    QCOMPARE(boxesOf("3"), "30 144 255 1E 90 FF");
}

QTEST_MAIN(tst_page_commands)
#include "tst_page_commands.moc"
