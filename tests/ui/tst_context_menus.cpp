#include "menu_steps.h"
#include "platform/twips.h"
#include "recording_desktop_services.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <memory>

using tintwell::frmRudezavi;
using tintwell::ScreenPick;
using tintwell::testing::choose;
using tintwell::testing::openMenu;
using tintwell::testing::RecordingDesktopServices;
using Call = RecordingDesktopServices::Call;

Q_DECLARE_METATYPE(tintwell::ScreenPick)

namespace {

// The controls of each colour group, restated from the main window's design: a right click on any
// of them opens the role's colour menu.
struct GroupControls {
    const char* role;  // the group's caption, which names the role in the menu and the status line
    const char* suffix;
    QStringList captions;  // group caption, column, row and value-box captions, and the mouse area
    const char* preview;
    QPoint swatchCentre;  // in the image view's coordinates, in twips
};

const GroupControls kGroups[] = {
    {"Background Color",
     "",
     {"lblBG", "Label11", "lblGreen_1", "lblBlue_1", "lblRed_0", "lblGreen_0", "lblBlue_0", "Label5_0", "Label6_0",
      "Backarea"},
     "lblScreen",
     {1200 + 367, 60 + 127}},
    {"Text Color",
     "2",
     {"Label1", "Label9", "lblGreen_5", "lblBlue_5", "lblRed_1", "lblGreen_2", "lblBlue_2", "Label5_1", "Label6_1",
      "Textarea"},
     "lblScreentext",
     {1200 + 367, 420 + 127}},
    {"Link Color",
     "3",
     {"lblAlink", "Label10", "lblGreen_6", "lblBlue_6", "lblRed_2", "lblGreen_3", "lblBlue_3", "Label5_2", "Label6_2",
      "Linkarea"},
     "lblScreenAlink",
     {1200 + 367, 780 + 127}},
    {"Vlink Color",
     "4",
     {"Label2", "Label12", "lblGreen_7", "lblBlue_7", "lblRed_3", "lblGreen_4", "lblBlue_4", "Label5_3", "Label6_3",
      "Vlinkarea"},
     "lblScreenVlink",
     {1200 + 367, 1140 + 127}},
};

// The bars and value boxes of a group: the controls that take the focus.
QStringList focusableControlsOf(const GroupControls& group)
{
    QStringList names;
    for (const char* prefix : {"hsbRed", "hsbGreen", "hsbBlue", "Rval", "Gval", "Bval", "Rhex", "Ghex", "Bhex"})
        names << QLatin1String(prefix) + QLatin1String(group.suffix);
    return names;
}

const QStringList kBackgroundItems{"Pick from Screen", "Paste Colour", "Copy Colour", "Show Readability"};
const QStringList kTextItems{"Pick from Screen",
                             "Paste Colour",
                             "Copy Colour",
                             "Readable on Background (AA, 4.5:1)",
                             "Readable on Background (AAA, 7:1)",
                             "Readable over the Picture (AA, 4.5:1)",
                             "Show Readability"};
const QStringList kLinkItems{"Pick from Screen",
                             "Paste Colour",
                             "Copy Colour",
                             "Readable on Background (AA, 4.5:1)",
                             "Readable on Background (AAA, 7:1)",
                             "Readable and Apart from Text (AA, 4.5:1 and 3:1)",
                             "Readable over the Picture (AA, 4.5:1)",
                             "Show Readability"};
const QStringList kSeenAsItems{"", "See Preview As"};
const QStringList kCodeItems{"Copy Tag Line", "Copy as HTML Body Tag", "Copy as CSS", "Show Readability"};

const QStringList kCodeControls{"lblCode",       "Label4",         "lblBgformat",  "lblTextformat",
                                "lblLinkformat", "lblVlinkformat", "lblgifformat", "cmdCopy"};

QStringList itemsOf(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

}  // namespace

class tst_context_menus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tintwell::installFontSubstitutions(); }
    void init();
    void cleanup();

    void colourMenuOpensFromEveryControlOfItsGroup();
    void keyboardOpensTheMenuOfTheFocusedControl();
    void imageViewOpensASwatchsMenuOnlyOverTheSwatch();
    void menusFollowTheWindowsFontAndAreNamed();
    void controlsWithoutAMenuKeepTheirOwn();
    void pickedColourGoesThroughTheBars_data();
    void pickedColourGoesThroughTheBars();
    void pastedColourIsTakenOrRefused_data();
    void pastedColourIsTakenOrRefused();
    void blackTakenByARoleNeverUpdatedStillFillsIt();
    void copyColourCopiesWhatThePreviewShows();
    void readableColourReachesTheGoal_data();
    void readableColourReachesTheGoal();
    void codeMenuCopiesTheTagLineHtmlAndCss();
    void cssOfNothingCopiesNothing();

private:
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return tintwell::findControl<T>(*window, name);
    }
    QString statusText() const { return control<tintwell::StatusLine>("StatusBar1")->text(); }
    QString hexBoxesOf(const char* suffix) const;
    QMenu* rightClick(const QString& name, std::optional<QPoint> at = std::nullopt)
    {
        return tintwell::testing::rightClick(control(name), at);
    }
    void chooseFromMenuOf(const QString& name, const QString& item) { choose(rightClick(name), item); }
    void setChannels(const char* suffix, int red, int green, int blue)
    {
        tintwell::testing::setBars(*window, QLatin1String(suffix), red, green, blue);
    }

    RecordingDesktopServices services;
    std::unique_ptr<frmRudezavi> window;
};

void tst_context_menus::init()
{
    services = RecordingDesktopServices{};
    window = std::make_unique<frmRudezavi>(services);
    window->setWindowState(Qt::WindowNoState);
    window->resize(tintwell::twips::size(9660, 6945));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_context_menus::cleanup()
{
    if (QMenu* menu = openMenu())
        menu->close();
    window.reset();
}

QString tst_context_menus::hexBoxesOf(const char* suffix) const
{
    QStringList texts;
    for (const char* prefix : {"Rhex", "Ghex", "Bhex"})
        texts << control<QLineEdit>(QLatin1String(prefix) + QLatin1String(suffix))->text();
    return texts.join(QLatin1Char(' '));
}

void tst_context_menus::colourMenuOpensFromEveryControlOfItsGroup()
{
    for (const GroupControls& group : kGroups) {
        const QLatin1String suffix(group.suffix);
        const QStringList expected = suffix.isEmpty() ? kBackgroundItems : suffix == "2" ? kTextItems : kLinkItems;
        for (const QString& name : group.captions + focusableControlsOf(group) + QStringList{group.preview}) {
            QMenu* menu = rightClick(name);
            QVERIFY2(menu, qPrintable(name));
            // On the preview, after a separator, the way it is seen.
            QCOMPARE(itemsOf(menu), name == group.preview ? expected + kSeenAsItems : expected);
            QCOMPARE(menu->accessibleName(), QLatin1String(group.role) + QStringLiteral(" menu"));
            // Under the pointer, moved in no further than the screen's right edge asks, with no item
            // chosen yet.
            const QPoint pointer = control(name)->mapToGlobal(control(name)->rect().center());
            const int rightmost = menu->screen()->geometry().right() + 1 - menu->width();
            QCOMPARE(menu->pos(), QPoint(std::min(pointer.x(), rightmost), pointer.y()));
            QCOMPARE(menu->activeAction(), nullptr);
            menu->close();
        }
    }
    for (const QString& name : kCodeControls) {
        QMenu* menu = rightClick(name);
        QVERIFY2(menu, qPrintable(name));
        QCOMPARE(itemsOf(menu), kCodeItems);
        QCOMPARE(menu->accessibleName(), QStringLiteral("Code menu"));
        menu->close();
    }
}

void tst_context_menus::keyboardOpensTheMenuOfTheFocusedControl()
{
    for (const GroupControls& group : kGroups) {
        for (const QString& name : focusableControlsOf(group) + QStringList{"cmdCopy"}) {
            QWidget* focused = control(name);
            focused->setFocus();
            // The Menu key reaches the focused control as a context menu request from the keyboard.
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QApplication::sendEvent(focused, &menuKey);
            QMenu* menu = openMenu();
            QVERIFY2(menu, qPrintable(name));
            QCOMPARE(menu->accessibleName(), name == "cmdCopy" ? QStringLiteral("Code menu")
                                                               : QLatin1String(group.role) + QStringLiteral(" menu"));
            // At the control, just below it, on its first item.
            QCOMPARE(menu->pos(), focused->mapToGlobal(focused->rect().bottomLeft()));
            QCOMPARE(menu->activeAction(), menu->actions().constFirst());
            menu->close();

            QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
            menu = openMenu();
            QVERIFY2(menu, qPrintable(name + " Shift+F10"));
            QCOMPARE(menu->activeAction(), menu->actions().constFirst());
            menu->close();
            // F10 alone opens nothing.
            QTest::keyClick(focused, Qt::Key_F10);
            QVERIFY(!openMenu());
        }
    }
}

void tst_context_menus::imageViewOpensASwatchsMenuOnlyOverTheSwatch()
{
    for (const GroupControls& group : kGroups) {
        QMenu* menu = rightClick("GraphicBox1", tintwell::twips::point(group.swatchCentre.x(), group.swatchCentre.y()));
        QVERIFY2(menu, group.role);
        QCOMPARE(menu->accessibleName(), QLatin1String(group.role) + QStringLiteral(" menu"));
        QCOMPARE(itemsOf(menu).mid(itemsOf(menu).size() - 2), kSeenAsItems);
        menu->close();
    }
    // Left of the swatches the image view is only the picture: no menu.
    QVERIFY(!rightClick("GraphicBox1", tintwell::twips::point(300, 300)));
}

void tst_context_menus::menusFollowTheWindowsFontAndAreNamed()
{
    QMenu* menu = rightClick("hsbRed3");
    QVERIFY(menu);
    QCOMPARE(menu->font(), window->font());
    QCOMPARE(menu->font().family(), QStringLiteral("MS Sans Serif"));
    QVERIFY(menu->font().bold());
    menu->close();
    // Nothing of a menu outlives its closing.
    QTRY_COMPARE(window->findChildren<QMenu*>().size(), 0);
}

void tst_context_menus::controlsWithoutAMenuKeepTheirOwn()
{
    // The graphic name box keeps a text box's own menu; the buttons other than Copy have none.
    QVERIFY(!rightClick("Text1") || itemsOf(openMenu()) != kTextItems);
    if (QMenu* own = openMenu())
        own->close();
    for (const char* name : {"cmdPrint", "cmdImport", "About", "cmdHelp", "cmdClose", "Nameclick"})
        QVERIFY2(!rightClick(QLatin1String(name)), name);
}

void tst_context_menus::pickedColourGoesThroughTheBars_data()
{
    QTest::addColumn<ScreenPick>("pick");
    QTest::addColumn<QString>("hexBoxes");
    QTest::addColumn<QString>("status");
    QTest::newRow("picked") << ScreenPick{ScreenPick::Outcome::Picked, QColor(0x1E, 0x90, 0xFF)} << "1E 90 FF"
                            << "Link Color set to #1E90FF from the screen.";
    QTest::newRow("cancelled") << ScreenPick{ScreenPick::Outcome::Cancelled, {}} << "  "
                               << "No colour picked.";
    QTest::newRow("unavailable") << ScreenPick{ScreenPick::Outcome::Unavailable, {}} << "  "
                                 << "Picking from the screen is not available on this desktop.";
}

void tst_context_menus::pickedColourGoesThroughTheBars()
{
    QFETCH(ScreenPick, pick);
    QFETCH(QString, hexBoxes);
    QFETCH(QString, status);
    services.screenPick = pick;
    chooseFromMenuOf("Label10", "Pick from Screen");
    QCOMPARE(services.callsOf("PickScreenColor").size(), 1);
    QCOMPARE(hexBoxesOf("3"), hexBoxes);
    QCOMPARE(statusText(), status);
    if (pick.outcome == ScreenPick::Outcome::Picked) {
        QCOMPARE(control<QLabel>("lblLinkformat")->text(), "LINK=\"#1E90FF\"");
        QCOMPARE(control("lblScreenAlink")->palette().color(QPalette::WindowText), pick.color);
        QCOMPARE(control<QScrollBar>("hsbGreen3")->value(), 0x90);
    }
    // The other roles are left alone.
    for (const char* other : {"", "2", "4"})
        QCOMPARE(hexBoxesOf(other), "  ");
}

void tst_context_menus::pastedColourIsTakenOrRefused_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("status");
    QTest::newRow("hex code") << "  #1e90ff;\n"
                              << "VLINK=\"#1E90FF\""
                              << "Vlink Color set to #1E90FF from the clipboard.";
    QTest::newRow("transparent") << "transparent"
                                 << ""
                                 << "The clipboard's colour is transparent; a page colour must be opaque.";
    QTest::newRow("no colour") << "sky.gif"
                               << ""
                               << "The clipboard holds no colour.";
    QTest::newRow("nothing") << ""
                             << ""
                             << "The clipboard holds no colour.";
}

void tst_context_menus::pastedColourIsTakenOrRefused()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, fragment);
    QFETCH(QString, status);
    services.clipboardText = clipboard;
    chooseFromMenuOf("Rval4", "Paste Colour");
    QCOMPARE(services.callsOf("GetClipboardText").size(), 1);
    QCOMPARE(control<QLabel>("lblVlinkformat")->text(), fragment);
    QCOMPARE(statusText(), status);
}

void tst_context_menus::blackTakenByARoleNeverUpdatedStillFillsIt()
{
    // The bars stand at 0 already, so no bar moves; the role still takes the colour.
    services.clipboardText = "#000000";
    chooseFromMenuOf("lblBG", "Paste Colour");
    QCOMPARE(control<QLabel>("lblBgformat")->text(), "BACKGROUND=\"#000000\"");
    QCOMPARE(hexBoxesOf(""), "00 00 00");
    QCOMPARE(control("lblScreen")->palette().color(QPalette::Window), QColor(Qt::black));
}

void tst_context_menus::copyColourCopiesWhatThePreviewShows()
{
    // Before any update a role is what a browser gives a page that leaves it out.
    chooseFromMenuOf("lblScreen", "Copy Colour");
    QCOMPARE(services.calls, QList<Call>({{"ClearClipboard", {}}, {"SetClipboardText", {"#FFFFFF"}}}));
    QCOMPARE(statusText(), "#FFFFFF copied: a browser's default, as Background Color is not set.");
    services.clear();
    chooseFromMenuOf("lblScreenAlink", "Copy Colour");
    QCOMPARE(services.calls, QList<Call>({{"ClearClipboard", {}}, {"SetClipboardText", {"#0000EE"}}}));
    QCOMPARE(statusText(), "#0000EE copied: a browser's default, as Link Color is not set.");

    setChannels("2", 0x0A, 0xB0, 0xFF);
    services.clear();
    chooseFromMenuOf("lblScreentext", "Copy Colour");
    QCOMPARE(services.calls, QList<Call>({{"ClearClipboard", {}}, {"SetClipboardText", {"#0AB0FF"}}}));
    QCOMPARE(statusText(), "#0AB0FF copied.");
}

void tst_context_menus::readableColourReachesTheGoal_data()
{
    QTest::addColumn<QList<int>>("background");
    QTest::addColumn<QList<int>>("text");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("status");
    const QString aa = QStringLiteral("Readable on Background (AA, 4.5:1)");
    const QString aaa = QStringLiteral("Readable on Background (AAA, 7:1)");
    QTest::newRow("grey on white to AA") << QList<int>{255, 255, 255} << QList<int>{0x77, 0x77, 0x77} << aa
                                         << "TEXT=\"#777676\""
                                         << "Text Color set to #777676: 4.52:1 on the background.";
    QTest::newRow("already there") << QList<int>{255, 255, 255} << QList<int>{0, 0, 0x80} << aaa << "TEXT=\"#000080\""
                                   << "Text Color already reaches 7:1 on the background.";
    QTest::newRow("none on mid-grey") << QList<int>{0x77, 0x77, 0x77} << QList<int>{0, 0, 1} << aaa
                                      << "TEXT=\"#000001\""
                                      << "No colour reaches 7:1 on this background.";
}

void tst_context_menus::readableColourReachesTheGoal()
{
    QFETCH(QList<int>, background);
    QFETCH(QList<int>, text);
    QFETCH(QString, item);
    QFETCH(QString, fragment);
    QFETCH(QString, status);
    setChannels("", background[0], background[1], background[2]);
    setChannels("2", text[0], text[1], text[2]);
    const QString backgroundBefore = control<QLabel>("lblBgformat")->text();
    chooseFromMenuOf("Textarea", item);
    QCOMPARE(control<QLabel>("lblTextformat")->text(), fragment);
    QCOMPARE(statusText(), status);
    QCOMPARE(control<QLabel>("lblBgformat")->text(), backgroundBefore);
}

void tst_context_menus::codeMenuCopiesTheTagLineHtmlAndCss()
{
    setChannels("", 0x1E, 0, 0);
    setChannels("3", 0, 0, 0xFF);
    services.askTextAnswer = "a \"b\" & c.gif";
    QTest::mouseClick(control("Nameclick"), Qt::LeftButton, {}, QPoint(5, 5));

    services.clear();
    chooseFromMenuOf("lblCode", "Copy Tag Line");
    const QString tag = "<BG BACKGROUND=\"#1E0000\"  LINK=\"#0000FF\" BACKGROUND=\"a \"b\" & c.gif\" >";
    QCOMPARE(services.calls, QList<Call>({{"ClearClipboard", {}}, {"SetClipboardText", {tag}}}));
    QCOMPARE(statusText(), tag);
    QCOMPARE(control<QLineEdit>("txtHTML")->text(), tag);

    services.clear();
    chooseFromMenuOf("cmdCopy", "Copy as HTML Body Tag");
    const QString body = "<body bgcolor=\"#1E0000\" link=\"#0000FF\" background=\"a &quot;b&quot; &amp; c.gif\">";
    QCOMPARE(services.calls, QList<Call>({{"ClearClipboard", {}}, {"SetClipboardText", {body}}}));
    QCOMPARE(statusText(), body);
    // The hidden box holds the last tag line, not other copies.
    QCOMPARE(control<QLineEdit>("txtHTML")->text(), tag);

    services.clear();
    chooseFromMenuOf("lblVlinkformat", "Copy as CSS");
    const QString css = "body {\n"
                        "  background-color: #1E0000;\n"
                        "  background-image: url(\"a \\\"b\\\" & c.gif\");\n"
                        "}\n"
                        "\n"
                        "a:link {\n"
                        "  color: #0000FF;\n"
                        "}\n";
    QCOMPARE(services.calls, QList<Call>({{"ClearClipboard", {}}, {"SetClipboardText", {css}}}));
    QCOMPARE(statusText(), "CSS for the page's colours copied.");
}

void tst_context_menus::cssOfNothingCopiesNothing()
{
    chooseFromMenuOf("Label4", "Copy as CSS");
    QVERIFY(services.calls.isEmpty());
    QCOMPARE(statusText(), "No colour or graphic name is set yet: there is no CSS to copy.");
    chooseFromMenuOf("Label4", "Copy as HTML Body Tag");
    QCOMPARE(services.callsOf("SetClipboardText"), QList<Call>({{"SetClipboardText", {"<body>"}}}));
}

QTEST_MAIN(tst_context_menus)
#include "tst_context_menus.moc"
