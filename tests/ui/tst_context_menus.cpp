/*
 * Drives the context menus of the main window and checks what they open on, offer and do. The
 * expected items, names and controls come from a restated design, so menus are compared with that
 * and not with the program's own tables. Each run starts on a fresh window over a recording fake
 * of the desktop services; a test loads the fake with a screen pick, clipboard text or typed name,
 * chooses an item through a simulated right click, then reads the outcome back from hex boxes,
 * code lines, previews, the status line and the calls the fake recorded. The fake's answers must
 * be set before the item is chosen.
 */
#include "design.h"
#include "menu_steps.h"
#include "platform/twips.h"
#include "recording_desktop_services.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <memory>

using tintwell::frmRudezavi;
using tintwell::ScreenPick;
using tintwell::testing::DesignedControl;
using tintwell::testing::DesignedWindow;
using tintwell::testing::RecordingDesktopServices;
using Call = RecordingDesktopServices::Call;
using tintwell::testing::choose;
using tintwell::testing::itemsOf;
using tintwell::testing::openMenu;

// Lets a ScreenPick travel as a test data column, through addColumn and QFETCH. The macro has to
// stand in the global namespace, ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(tintwell::ScreenPick)

namespace {

// The main window's design, which the tests restate rather than read from the program.
const DesignedWindow& design()
{
    // Built on the first call and kept for the rest of the run, so the helpers below can call
    // design() freely and hold references into it.
    static const DesignedWindow main(u"frmRudezavi");
    return main;
}

// A role, by the name the design gives it and its group's caption, which names the role in its
// menu and on the status line.
struct Role {
    QString name;
    QString caption;
};

// The roles in their order, the Background first.
QList<Role> roles()
{
    QList<Role> roles;
    // The design's "caption" holds the name of a control, not the wording: the control is looked
    // up and its text read, and that text is what menus and status messages are expected to use.
    for (const QJsonValue& role : design()[u"roles"].toArray())
        roles.append({role[u"role"].toString(), design().control(role[u"caption"].toString()).text(u"text", u"look")});
    return roles;
}

// Texts of one list inside a section of the design, in the design's order. The order matters, as
// the tests compare whole lists with what an open menu holds.
QStringList designedItems(QStringView menu, QStringView items = u"items")
{
    QStringList texts;
    for (const QJsonValue& item : design()[menu][items].toArray())
        texts << item.toString();
    return texts;
}

// The items of a role's colour menu: the first ones, the role's readable colours, the last ones.
QStringList colourItemsOf(const Role& role)
{
    // Only the middle part depends on the role; the first and last items are shared by the colour
    // menus. Preview items are not included, so callers add them where showsThePreview holds or
    // where a swatch is clicked.
    QStringList items = designedItems(u"colourMenu");
    for (const QJsonValue& item : design()[u"colourMenu"][u"readableItems"][role.name].toArray())
        items << item.toString();
    return items + designedItems(u"colourMenu", u"lastItems");
}

// Whether the control's colour menu also chooses how the preview is seen: the preview's and the
// swatches'.
bool showsThePreview(const QString& name) { return designedItems(u"colourMenu", u"previewControls").contains(name); }

// The controls on the window itself whose right click opens the menu: for a role, its group's
// captions, mouse area, bars and value boxes and its preview.
QStringList controlsOpening(QStringView menu)
{
    QStringList names;
    // Controls marked "inside" lie within another control, such as the swatches in the import box,
    // and are left out here because they are reached through the image view instead.
    for (const DesignedControl& control : design().controls()) {
        if (control.menu() == menu && !control.has(u"inside"))
            names << control.name();
    }
    return names;
}

// The swatch in the import box that opens the role's menu.
DesignedControl swatchOf(const Role& role)
{
    for (const DesignedControl& control : design().controls()) {
        if (control.menu() == role.name && control.has(u"inside"))
            return control;
    }
    // qFatal ends the whole run, which is why no value is returned after it: a role without a
    // swatch is a mistake in the design, not a failed test.
    qFatal("the design gives %s no swatch", qPrintable(role.name));
}

// The controls of a role that take the focus: its bars and value boxes.
QStringList focusableControlsOf(const Role& role)
{
    QStringList names;
    // Walks the tab order rather than the full list of controls, so captions and previews, which
    // share the role's menu but take no focus, drop out.
    for (const QString& name : design().texts(u"tabOrder")) {
        if (design().control(name).menu() == role.name)
            names << name;
    }
    return names;
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the rows for
// the test of the same name, and init and cleanup run around each row, so one row's colours never
// reach the next.
class tst_context_menus : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first window is made, so that the windows find the font substitutions
    // in place; menusFollowTheWindowsFontAndAreNamed compares the font family with the design's.
    void initTestCase() { tintwell::installFontSubstitutions(); }
    void init();
    void cleanup();

    void colourMenuOpensFromEveryControlOfItsGroup();
    void keyboardOpensTheMenuOfTheFocusedControl();
    void imageViewOpensASwatchsMenuOnlyOverTheSwatch();
    void bareFramesOpenTheirGroupsMenu_data();
    void bareFramesOpenTheirGroupsMenu();
    void menusFollowTheWindowsFontAndAreNamed();
    void controlsWithoutAMenuKeepTheirOwn();
    void pickedColourGoesThroughTheBars_data();
    void pickedColourGoesThroughTheBars();
    void pastedColourIsTakenOrRefused_data();
    void pastedColourIsTakenOrRefused();
    void pastedColourOutsideSrgbIsBroughtIn();
    void pasteWaitsForTheClipboardBesideTheWindow();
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
    QString hexBoxesOf(QStringView role) const;
    // Gives the menu that the click opened, or null when none did. Without a place the click lands
    // on the control's centre, which the position check in
    // colourMenuOpensFromEveryControlOfItsGroup counts on.
    QMenu* rightClick(const QString& name, std::optional<QPoint> at = std::nullopt);
    // Runs an item's effect through the real menu, so a test that uses it also fails if the
    // control opens no menu holding that item.
    void chooseFromMenuOf(const QString& name, const QString& item) { choose(rightClick(name), item); }
    void setChannels(QStringView role, int red, int green, int blue);

    // Declared before the window, so it is destroyed after it: the window works on this very
    // object, which is how answers set in mid-test reach it.
    RecordingDesktopServices services;
    std::unique_ptr<frmRudezavi> window;
};

void tst_context_menus::init()
{
    // Assigned over rather than replaced by a new object, which empties the record and puts the
    // answers back to their defaults before the window is built on it.
    services = RecordingDesktopServices{};
    window = std::make_unique<frmRudezavi>(services);
    // Clears any state the window gave itself, so that the resize below decides its size; the
    // fixed places in the bare frame tests hold only at the design size.
    window->setWindowState(Qt::WindowNoState);
    window->resize(tintwell::twips::size(design().size().width(), design().size().height()));
    window->show();
    // A failure here keeps the test function from running. Exposure is enough for the mouse tests,
    // as the events are sent straight to the widgets.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_context_menus::cleanup()
{
    // A failed check returns from the test at once and skips its own close, so an open menu is
    // closed here before its window goes and before the next test asks for the open menu.
    if (QMenu* menu = openMenu())
        menu->close();
    window.reset();
}

// The role's three hexadecimal boxes joined by single blanks. For #1E90FF this gives "1E 90 FF"; a
// role never set has three empty boxes, so the result is just the two blanks between them, the "
// " that tests compare with.
QString tst_context_menus::hexBoxesOf(QStringView role) const
{
    QStringList texts;
    for (const QString& name : design().channelControls(role, u"hexadecimal"))
        texts << control<QLineEdit>(name)->text();
    return texts.join(QLatin1Char(' '));
}

QMenu* tst_context_menus::rightClick(const QString& name, std::optional<QPoint> at)
{
    // The qualified name is needed: inside the class a plain rightClick would find this member and
    // hide the helper of the same name.
    return tintwell::testing::rightClick(control(name), at);
}

// Sets a role's colour as a user would, through its bars, taken in the order red, green, blue. A
// scroll bar signals only a change of value, so setting 0 on a bar that stands at 0 has no effect;
// a role still unset stays unset when given 0, 0, 0.
void tst_context_menus::setChannels(QStringView role, int red, int green, int blue)
{
    const QStringList bars = design().channelControls(role);
    control<QScrollBar>(bars[0])->setValue(red);
    control<QScrollBar>(bars[1])->setValue(green);
    control<QScrollBar>(bars[2])->setValue(blue);
}

void tst_context_menus::colourMenuOpensFromEveryControlOfItsGroup()
{
    for (const Role& role : roles()) {
        const QStringList expected = colourItemsOf(role);
        for (const QString& name : controlsOpening(role.name)) {
            QMenu* menu = rightClick(name);
            QVERIFY2(menu, qPrintable(name));
            // On the preview, after a separator, the way it is seen.
            QCOMPARE(itemsOf(menu),
                     showsThePreview(name) ? expected + designedItems(u"colourMenu", u"previewItems") : expected);
            QCOMPARE(menu->accessibleName(), role.caption + QStringLiteral(" menu"));
            // Under the pointer, moved in no further than the screen's right edge asks, with no item
            // chosen yet.
            const QPoint pointer = control(name)->mapToGlobal(control(name)->rect().center());
            // QRect::right() is the last column inside the screen, hence the 1 added. On a screen
            // spanning columns 0 to 1919 a menu 200 wide may start at 1720 at most, so a click at
            // 1800 is expected to open it at 1720.
            const int rightmost = menu->screen()->geometry().right() + 1 - menu->width();
            QCOMPARE(menu->pos(), QPoint(std::min(pointer.x(), rightmost), pointer.y()));
            QCOMPARE(menu->activeAction(), nullptr);
            // Closed before the next right click, so that a control that opens nothing is not
            // credited with the menu of the one before.
            menu->close();
        }
    }
    // The controls of the code menu belong to no role, so the loop above does not reach them; here
    // both items and name come from the "codeMenu" section.
    for (const QString& name : controlsOpening(u"code")) {
        QMenu* menu = rightClick(name);
        QVERIFY2(menu, qPrintable(name));
        QCOMPARE(itemsOf(menu), designedItems(u"codeMenu"));
        QCOMPARE(menu->accessibleName(), design()[u"codeMenu"][u"name"].toString());
        menu->close();
    }
}

void tst_context_menus::keyboardOpensTheMenuOfTheFocusedControl()
{
    for (const Role& role : roles()) {
        // The Copy button is added to each role's controls because it takes the focus too, but
        // opens the code menu; hence the choice of name further down.
        for (const QString& name : focusableControlsOf(role) + QStringList{"cmdCopy"}) {
            QWidget* focused = control(name);
            focused->setFocus();
            // The Menu key reaches the focused control as a context menu request from the keyboard.
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            // Both positions in the event are null points, so the menu cannot take its place from
            // them: the check below expects it at the control's bottom left corner.
            QApplication::sendEvent(focused, &menuKey);
            QMenu* menu = openMenu();
            QVERIFY2(menu, qPrintable(name));
            QCOMPARE(menu->accessibleName(), name == "cmdCopy" ? design()[u"codeMenu"][u"name"].toString()
                                                               : role.caption + QStringLiteral(" menu"));
            // At the control, just below it, on its first item.
            QCOMPARE(menu->pos(), focused->mapToGlobal(focused->rect().bottomLeft()));
            QCOMPARE(menu->activeAction(), menu->actions().constFirst());
            menu->close();

            // The same menu by its other key. This time it arrives as a plain key press, not as a
            // context menu request, so it covers a separate path in the program.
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
    for (const Role& role : roles()) {
        // The image view lies at the corner of the box's inside, where the swatches' places start.
        const tintwell::twips::Rect swatch = swatchOf(role).place();
        // The click goes to the image view, not to a swatch, at the middle of the swatch's
        // designed place: for one 300 twips wide starting at 600, that is 750 twips across. A
        // swatch's menu ends with the preview items as well.
        QMenu* menu = rightClick(
            "GraphicBox1", tintwell::twips::point(swatch.left + swatch.width / 2, swatch.top + swatch.height / 2));
        QVERIFY2(menu, qPrintable(role.name));
        QCOMPARE(menu->accessibleName(), role.caption + QStringLiteral(" menu"));
        QCOMPARE(itemsOf(menu), colourItemsOf(role) + designedItems(u"colourMenu", u"previewItems"));
        menu->close();
    }
    // Left of the swatches the image view is only the picture: no menu.
    QVERIFY(!rightClick("GraphicBox1", tintwell::twips::point(300, 300)));
}

// The places are fixed twips, chosen against the design's layout. If a group or frame moves there,
// the rows must move with it, or they will test a different spot under the old name.
void tst_context_menus::bareFramesOpenTheirGroupsMenu_data()
{
    QTest::addColumn<QPoint>("place");  // in the window, in twips
    QTest::addColumn<QString>("menu");  // empty for none
    // Right of the Text group's mouse area, which is narrower than its frame, on the frame's white.
    QTest::newRow("Text frame, right of its mouse area") << QPoint(3405, 2600) << "Text Color menu";
    QTest::newRow("Text frame's right border") << QPoint(3420, 3000) << "Text Color menu";
    // The row frames have no mouse area beneath them.
    QTest::newRow("Background decimal frame") << QPoint(3550, 1100) << "Background Color menu";
    QTest::newRow("Link hexadecimal frame") << QPoint(3550, 4700) << "Link Color menu";
    QTest::newRow("Vlink hexadecimal frame's border") << QPoint(3482, 6300) << "Vlink Color menu";
    // These two rows guard the other side: a window that opened the nearest group's menu for any
    // click on itself would pass the rows above and fail here.
    QTest::newRow("bare window beside the buttons") << QPoint(5500, 200) << "";
    QTest::newRow("bare window between two groups") << QPoint(3550, 1900) << "";
}

void tst_context_menus::bareFramesOpenTheirGroupsMenu()
{
    QFETCH(QPoint, place);
    QFETCH(QString, menu);
    const QPoint point = tintwell::twips::point(place.x(), place.y());
    // Nothing but the window takes the pointer there, so the right click comes to the window: the
    // frames take none.
    QCOMPARE(window->childAt(point), nullptr);
    // Sent to the window itself, as the check above has shown that no child lies at this point;
    // the window has to work out the group from the position alone.
    QMenu* opened = tintwell::testing::rightClick(window.get(), point);
    if (menu.isEmpty()) {
        QVERIFY(!opened);
        return;
    }
    QVERIFY(opened);
    QCOMPARE(opened->accessibleName(), menu);
    QCOMPARE(opened->pos(), window->mapToGlobal(point));
}

void tst_context_menus::menusFollowTheWindowsFontAndAreNamed()
{
    QMenu* menu = rightClick("hsbRed3");
    QVERIFY(menu);
    QCOMPARE(menu->font(), window->font());
    QCOMPARE(menu->font().family(), design().font().family);
    QVERIFY(menu->font().bold());
    // The check after this one retries while events are processed, as a closed menu may be deleted
    // only once the event loop runs again.
    menu->close();
    // Nothing of a menu outlives its closing.
    QTRY_COMPARE(window->findChildren<QMenu*>().size(), 0);
}

void tst_context_menus::controlsWithoutAMenuKeepTheirOwn()
{
    // The graphic name box keeps a text box's own menu; the buttons other than Copy have none.
    QVERIFY(!rightClick("Text1") || itemsOf(openMenu()) != colourItemsOf(roles()[1]));
    // The text box's own menu may be open now. It is closed before the buttons are tried, so it
    // cannot be mistaken for one of theirs.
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
    // Neither of the two failing outcomes carries a colour, and both expect the boxes to stay
    // empty, so only the status message tells them apart.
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
    // Set after init has built the window, which works because the pick is asked for only when the
    // item is chosen.
    services.screenPick = pick;
    chooseFromMenuOf("Label10", "Pick from Screen");
    QCOMPARE(services.callsOf("PickScreenColor").size(), 1);
    QCOMPARE(hexBoxesOf(u"Link"), hexBoxes);
    QCOMPARE(statusText(), status);
    // One pick has to reach the code line, the preview and the bars alike. Green 0x90 is 144 on
    // its bar, which shows that the bars themselves moved and not just the texts.
    if (pick.outcome == ScreenPick::Outcome::Picked) {
        QCOMPARE(control<QLabel>("lblLinkformat")->text(), "LINK=\"#1E90FF\"");
        QCOMPARE(control("lblScreenAlink")->palette().color(QPalette::WindowText), pick.color);
        QCOMPARE(control<QScrollBar>("hsbGreen3")->value(), 0x90);
    }
    // The other roles are left alone.
    for (const QStringView other : {u"Background", u"Text", u"Vlink"})
        QCOMPARE(hexBoxesOf(other), "  ");
}

void tst_context_menus::pastedColourIsTakenOrRefused_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("status");
    // Blanks around the code, a trailing semicolon and lower case letters are all accepted, and
    // the colour is written back in upper case.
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
    // Unicode blanks such as the byte order mark and the ideographic space are stripped at the
    // ends. The next row shows the limit: a no-break space does not count as a separator inside
    // rgb().
    QTest::newRow("unicode blanks around") << "\uFEFF\u00A0#1e90ff\u2028\u3000"
                                           << "VLINK=\"#1E90FF\""
                                           << "Vlink Color set to #1E90FF from the clipboard.";
    QTest::newRow("no-break space inside") << "rgb(30\u00A0144 255)"
                                           << ""
                                           << "The clipboard holds no colour.";
    QTest::newRow("oklab within sRGB") << "oklab(0.627955 0.224863 0.125846)"
                                       << "VLINK=\"#FF0000\""
                                       << "Vlink Color set to #FF0000 from the clipboard.";
    // The longest text read holds no colour, being far too long for one; a byte more is not read.
    const QString longest(tintwell::kLongestClipboardText, u' ');
    QTest::newRow("longest text read") << longest << ""
                                       << "The clipboard holds no colour.";
    // The text ends in a valid colour code, and blanks at the ends are otherwise dropped, so only
    // the length can be the cause of the refusal.
    QTest::newRow("too long to read") << longest + "#000"
                                      << ""
                                      << "The clipboard's text is too long to hold a colour.";
}

void tst_context_menus::pastedColourIsTakenOrRefused()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, fragment);
    QFETCH(QString, status);
    services.clipboardText = clipboard;
    chooseFromMenuOf("Rval4", "Paste Colour");
    // One choice of the item makes one request for the clipboard, also when the text is then
    // refused. An empty fragment below means the role was left unset.
    QCOMPARE(services.callsOf("GetClipboardText").size(), 1);
    QCOMPARE(control<QLabel>("lblVlinkformat")->text(), fragment);
    QCOMPARE(statusText(), status);
}

void tst_context_menus::pastedColourOutsideSrgbIsBroughtIn()
{
    // The full red of Display P3 lies outside sRGB. Cutting each channel to its range would give
    // #FF0000; the expected #FF0B0C has a little green and blue, so the colour is mapped into sRGB
    // rather than clipped.
    services.clipboardText = "color(display-p3 1 0 0)";
    chooseFromMenuOf("Rval2", "Paste Colour");
    QCOMPARE(control<QLabel>("lblTextformat")->text(), "TEXT=\"#FF0B0C\"");
    QCOMPARE(control<QScrollBar>("hsbGreen2")->value(), 0x0B);
    QCOMPARE(control<QScrollBar>("hsbBlue2")->value(), 0x0C);
    QCOMPARE(statusText(), "Text Color set to #FF0B0C from the clipboard, brought into sRGB.");
}

void tst_context_menus::pasteWaitsForTheClipboardBesideTheWindow()
{
    services.clipboardText = "#102030";
    // The fake now holds its answer back until releaseClipboard, so the time between asking and
    // receiving can be examined.
    services.clipboardHeld = true;
    chooseFromMenuOf("Rval4", "Paste Colour");
    // Meanwhile the window goes on: another role's bar moves.
    setChannels(u"Background", 5, 0, 0);
    QCOMPARE(control<QLabel>("lblBgformat")->text(), "BACKGROUND=\"#050000\"");
    // Still empty, since the colour has been asked for but not delivered; it appears only after
    // the release below.
    QCOMPARE(control<QLabel>("lblVlinkformat")->text(), "");
    services.releaseClipboard();
    QCOMPARE(control<QLabel>("lblVlinkformat")->text(), "VLINK=\"#102030\"");
    QCOMPARE(statusText(), "Vlink Color set to #102030 from the clipboard.");

    // An owner that never answers changes nothing, and the line says so.
    services.clipboardOwnerSilent = true;
    services.clipboardText = "#405060";
    chooseFromMenuOf("Rval4", "Paste Colour");
    services.releaseClipboard();
    QCOMPARE(control<QLabel>("lblVlinkformat")->text(), "VLINK=\"#102030\"");
    QCOMPARE(statusText(), "The clipboard's owner did not answer.");
}

void tst_context_menus::blackTakenByARoleNeverUpdatedStillFillsIt()
{
    // The bars stand at 0 already, so no bar moves; the role still takes the colour.
    services.clipboardText = "#000000";
    chooseFromMenuOf("lblBG", "Paste Colour");
    QCOMPARE(control<QLabel>("lblBgformat")->text(), "BACKGROUND=\"#000000\"");
    // Its code line is read with the fragment, as after any change that settles.
    QCOMPARE(control("lblBgformat")->accessibleName(), "Background code: BACKGROUND=\"#000000\"");
    // "00 00 00" is a role set to black, while three empty boxes are a role not set at all: two
    // states that the bars, at 0 in both, cannot tell apart.
    QCOMPARE(hexBoxesOf(u"Background"), "00 00 00");
    QCOMPARE(control("lblScreen")->palette().color(QPalette::Window), QColor(Qt::black));
}

void tst_context_menus::copyColourCopiesWhatThePreviewShows()
{
    // Before any update a role is what a browser gives a page that leaves it out.
    chooseFromMenuOf("lblScreen", "Copy Colour");
    // The whole record is compared, so this fixes the order, clearing before setting, and also
    // shows that building the window and opening the menu asked nothing else of the services.
    QCOMPARE(services.calls, QList<Call>({{"ClearClipboard", {}}, {"SetClipboardText", {"#FFFFFF"}}}));
    QCOMPARE(statusText(), "#FFFFFF copied: a browser's default, as Background Color is not set.");
    services.clear();
    chooseFromMenuOf("lblScreenAlink", "Copy Colour");
    QCOMPARE(services.calls, QList<Call>({{"ClearClipboard", {}}, {"SetClipboardText", {"#0000EE"}}}));
    QCOMPARE(statusText(), "#0000EE copied: a browser's default, as Link Color is not set.");

    setChannels(u"Text", 0x0A, 0xB0, 0xFF);
    // Cleared after the bars have moved, so the record holds only what the copy itself does.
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
    // #777777 on white has a contrast of about 4.48, just under 4.5. Lowering green and blue by
    // one step gives about 4.528, so the expected 4.52 is the ratio cut to two places, not rounded
    // up.
    QTest::newRow("grey on white to AA") << QList<int>{255, 255, 255} << QList<int>{0x77, 0x77, 0x77} << aa
                                         << "TEXT=\"#777676\""
                                         << "Text Color set to #777676: 4.52:1 on the background.";
    QTest::newRow("already there") << QList<int>{255, 255, 255} << QList<int>{0, 0, 0x80} << aaa << "TEXT=\"#000080\""
                                   << "Text Color already reaches 7:1 on the background.";
    // Against #777777 even black reaches only about 4.7 and white about 4.5, so 7 is out of reach
    // and the text keeps its colour. It starts at blue 1, not 0, because a bar has to move for the
    // role to count as set.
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
    setChannels(u"Background", background[0], background[1], background[2]);
    setChannels(u"Text", text[0], text[1], text[2]);
    // Kept for the last check: making the text readable may change only the text, never the
    // background it is measured against.
    const QString backgroundBefore = control<QLabel>("lblBgformat")->text();
    chooseFromMenuOf("Textarea", item);
    QCOMPARE(control<QLabel>("lblTextformat")->text(), fragment);
    QCOMPARE(statusText(), status);
    QCOMPARE(control<QLabel>("lblBgformat")->text(), backgroundBefore);
}

void tst_context_menus::codeMenuCopiesTheTagLineHtmlAndCss()
{
    // Only Background and Link are set. Text and Vlink stay unset and are expected to be missing
    // from the copies below: no text attribute, for instance, and no rule for visited links.
    setChannels(u"Background", 0x1E, 0, 0);
    setChannels(u"Link", 0, 0, 0xFF);
    // The answer given when the click below asks for the graphic name. Its quotes and ampersand
    // show how each form writes the name: as typed in the tag line, as entities in the HTML, and
    // with backslashes before the quotes in the CSS.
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
    // The other two copies show the copied text itself on the status line; the CSS, which runs
    // over several lines, is announced by a sentence.
    QCOMPARE(statusText(), "CSS for the page's colours copied.");
}

void tst_context_menus::cssOfNothingCopiesNothing()
{
    chooseFromMenuOf("Label4", "Copy as CSS");
    // The record is wholly empty, so not even ClearClipboard was called and the user's clipboard
    // keeps what it held.
    QVERIFY(services.calls.isEmpty());
    QCOMPARE(statusText(), "No colour or graphic name is set yet: there is no CSS to copy.");
    // The HTML form differs from the CSS when nothing is set: a body tag without attributes is
    // still a valid tag, so it is copied.
    chooseFromMenuOf("Label4", "Copy as HTML Body Tag");
    QCOMPARE(services.callsOf("SetClipboardText"), QList<Call>({{"SetClipboardText", {"<body>"}}}));
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_context_menus)
#include "tst_context_menus.moc"
