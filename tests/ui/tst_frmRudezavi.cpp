#include "design.h"
#include "platform/twips.h"
#include "posted_work.h"
#include "recording_desktop_services.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using tintwell::Form;
using tintwell::frmRudezavi;
using tintwell::testing::Back;
using tintwell::testing::DesignedControl;
using tintwell::testing::Look;
using tintwell::testing::RecordingDesktopServices;
using Call = RecordingDesktopServices::Call;

namespace {

// The main window's design, which the tests restate rather than read from the program.
const tintwell::testing::DesignedWindow& design()
{
    // Built on the first call and then shared by all tests; being const, it cannot carry changes
    // from one test to the next.
    static const tintwell::testing::DesignedWindow main(u"frmRudezavi");
    return main;
}

// The window's client size by its design, in pixels.
QSize designedSize() { return tintwell::twips::size(design().size().width(), design().size().height()); }

QString hintOf(QStringView name) { return design().control(name).hint(); }
QString readerNameOf(QStringView name) { return design().control(name).text(u"name", u"reader"); }

// The designed controls that hold the fact.
QList<DesignedControl> controlsWith(QStringView fact)
{
    // Lets a test walk over just those controls for which the design states something, keeping the
    // design's order.
    QList<DesignedControl> found;
    for (const DesignedControl& control : design().controls()) {
        if (control.has(fact))
            found.append(control);
    }
    return found;
}

// Mismatches of one control against its look, empty when it looks as designed.
QStringList mismatches(const QWidget& widget, const Look& look)
{
    // Differences are gathered instead of stopping at the first, so one failed run shows
    // everything that is off about a control.
    QStringList wrong;
    // At most one of label, box and button is set, but frame is set together with label because
    // QLabel derives from QFrame. For the window itself all of them may be null, and the general
    // palette roles then apply.
    const auto* label = qobject_cast<const QLabel*>(&widget);
    const auto* box = qobject_cast<const QLineEdit*>(&widget);
    const auto* button = qobject_cast<const QPushButton*>(&widget);
    const auto* frame = qobject_cast<const QFrame*>(&widget);

    // A look without a text leaves the text unchecked; an empty text in the look still demands an
    // empty control.
    if (look.text) {
        const QString text = label ? label->text() : box ? box->text() : button ? button->text() : QString();
        if (text != *look.text)
            wrong << QStringLiteral("text \"%1\"").arg(text);
    }

    // Qt paints each kind of control from its own palette roles: a line edit from Text and Base, a
    // button from ButtonText and Button, the rest from WindowText and Window. Comparing the wrong
    // pair would pass or fail on a colour that is not on screen.
    const QPalette::ColorRole textRole = box ? QPalette::Text : button ? QPalette::ButtonText : QPalette::WindowText;
    const QPalette::ColorRole backRole = box ? QPalette::Base : button ? QPalette::Button : QPalette::Window;
    // A disabled control shows the default colours of a disabled one.
    const QPalette::ColorGroup group = widget.isEnabled() ? QPalette::Active : QPalette::Disabled;
    // The application's palette for this class of widget stands in wherever the design names no
    // colour, so a colour set by mistake is reported as well.
    const QPalette defaults = QApplication::palette(&widget);
    const QColor shownText = widget.palette().color(group, textRole);
    const QColor shownBack = widget.palette().color(group, backRole);
    if (shownText != look.textColour.value_or(defaults.color(group, textRole)))
        wrong << QStringLiteral("text colour %1").arg(shownText.name());
    // The three kinds of background differ in more than colour. A transparent control must not
    // fill itself, one on the window's ground must fill itself with the window's default colour,
    // and the rest need white or the default of their own role.
    if (look.back == Back::Transparent) {
        if (widget.autoFillBackground())
            wrong << QStringLiteral("opaque");
    } else if (look.back == Back::WindowGround) {
        if (!widget.autoFillBackground() || shownBack != defaults.color(group, QPalette::Window))
            wrong << QStringLiteral("not on the window's colour: %1").arg(shownBack.name());
    } else {
        if (shownBack != (look.back == Back::White ? QColor(Qt::white) : defaults.color(group, backRole)))
            wrong << QStringLiteral("back colour %1").arg(shownBack.name());
        // A label paints its palette's background only when it fills itself, so the right palette
        // colour alone would still let what lies beneath show through.
        if (label && !label->autoFillBackground())
            wrong << QStringLiteral("transparent");
    }

    // An empty answer means that the font matches; otherwise it is the description of the
    // mismatch.
    if (const QString font = tintwell::testing::fontMismatch(widget.font(), look.font); !font.isEmpty())
        wrong << font;

    if (label || box) {
        // The mask drops the vertical part, so only left, centre or right is compared with the
        // design.
        const Qt::Alignment alignment = (label ? label->alignment() : box->alignment()) & Qt::AlignHorizontal_Mask;
        if (alignment != look.alignment)
            wrong << QStringLiteral("alignment %1").arg(int(alignment));
    }
    // A button always draws its own border.
    if (!button) {
        // A line edit tells of its border through hasFrame(), labels and other frames through
        // their shape. A plain widget is neither and counts as having no border.
        const bool border = box ? box->hasFrame() : frame && frame->frameShape() != QFrame::NoFrame;
        if (border != look.border)
            wrong << (border ? QStringLiteral("a border") : QStringLiteral("no border"));
    }
    return wrong;
}

}  // namespace

// init() and cleanup() run around every test and every data row. Roles are addressed by a suffix
// on the control names: none for Background, 2 for Text, 3 for Link, 4 for Vlink; hsbRed3, Rval3
// and Rhex3 thus belong together.
class tst_frmRudezavi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tintwell::installFontSubstitutions(); }
    void init();
    void cleanup() { window.reset(); }

    void windowAndControlsLookAsDesigned();
    void shapesAndLinesDrawTheirDesignColours();
    void scrollBarsTakeTheirDesignSettings();
    void controlsStandInTheirDesignPlaces();
    void linesRunBetweenTheirEndPoints();
    void statusLineKeepsToTheBottomEdge();
    void statusLineCoversWhatLiesBeneath();
    void previewShowsTheColoursOfItsRoles();
    void windowedControlsLieAboveWindowlessOnes();
    void pointerReachesTheControlBeneathShapesAndSwatches_data();
    void pointerReachesTheControlBeneathShapesAndSwatches();
    void tabCyclesThroughTheDesignOrder();
    void scrollBarsClampAndPage_data();
    void scrollBarsClampAndPage();
    void valueBoxesAreLocked();
    void loadWritesTheOpeningTextAndClosesTheSplash();
    void roleUpdateTouchesOnlyItsRole();
    void dragUpdatesOnEveryStepAndOnRelease();
    void pressingTheThumbWithoutMovingItRunsNoUpdate();
    void everyHintedControlShowsItsHint();
    void noOtherControlShowsAHint();
    void hintsFollowThePointerAndPersist();
    void copyComposesTheTagLine_data();
    void copyComposesTheTagLine();
    void printSendsTwelveLinesAsOneDocument();
    void graphicNameTakesEveryAnswer();
    void importStretchesThePictureOrKeepsIt();
    void importThatTakesLongIsToldAndTheWindowStaysLive();
    void importNoticeLeavesAHintWrittenMeanwhile();
    void importFromAnOwnerThatDoesNotAnswer();
    void importAnsweredAfterTheWindowHasGone();
    void printFailuresAreShownOnTheStatusLine();
    void windowCommandsGoThroughTheServices();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void screenReadersHearTheContrastOfThePreview();
    void screenReadersHearWhatTheCodeAndStatusLinesShow();
    void contrastIsAnnouncedOnceABarSettles();
    void barsDescribeTheContrastOfTheirRole();
    void valueBoxesGiveScreenReadersTheirWholeText();
    void graphicNameBoxAsksOnEnterAndSpace_data();
    void graphicNameBoxAsksOnEnterAndSpace();
    void windowAndStatusLineAreWhatTheyLookLike();
    void unfocusedBoxesKeepTheirTextChangesToThemselves();
    void lookingUpAMissingControlStopsNamingIt();

private:
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        // Name and type must both match. The failure uses qFatal because QVERIFY returns without a
        // value, which a function with a result cannot do; a wrong name therefore ends the whole
        // run.
        auto* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QString statusText() const;
    void setChannels(const QString& suffix, int red, int green, int blue);
    QPoint centreOf(const QString& name) const;
    void clickNameclick();

    // Must stay declared before the window. Members are destroyed in reverse order, so the
    // services outlive the window that works with them.
    RecordingDesktopServices services;
    std::unique_ptr<frmRudezavi> window;
};

void tst_frmRudezavi::init()
{
    // The old window is already gone through cleanup(), so the services can be replaced without a
    // window still using them. Default answers and an empty record result.
    services = RecordingDesktopServices{};
    window = std::make_unique<frmRudezavi>(services);
    // A maximised state would override the size, so it is cleared before the window is given the
    // size of its design.
    window->setWindowState(Qt::WindowNoState);
    window->resize(designedSize());
}

QString tst_frmRudezavi::statusText() const { return control<tintwell::StatusLine>("StatusBar1")->text(); }

void tst_frmRudezavi::setChannels(const QString& suffix, int red, int green, int blue)
{
    // Every bar that changes its value runs a role update of its own. From an unset role, 10, 20,
    // 30 passes through #0A0000 and #0A1400 before it ends at #0A141E. A bar that already has its
    // value runs nothing.
    control<QScrollBar>("hsbRed" + suffix)->setValue(red);
    control<QScrollBar>("hsbGreen" + suffix)->setValue(green);
    control<QScrollBar>("hsbBlue" + suffix)->setValue(blue);
}

QPoint tst_frmRudezavi::centreOf(const QString& name) const
{
    const QWidget* widget = control(name);
    // mapTo() climbs through the parents, so the point is right for controls nested in the import
    // box as well.
    return widget->mapTo(window.get(), widget->rect().center());
}

// The prompt is answered from services.askTextAnswer, which a test has to set before it calls
// this.
void tst_frmRudezavi::clickNameclick() { QTest::mouseClick(control("Nameclick"), Qt::LeftButton, {}, QPoint(5, 5)); }

void tst_frmRudezavi::windowAndControlsLookAsDesigned()
{
    QCOMPARE(window->windowTitle(), design().title());
    // The window's own look is compared first, and its mismatches carry no name in front.
    QStringList wrong = mismatches(*window, design().look());
    for (const DesignedControl& designed : controlsWith(u"look")) {
        for (const QString& mismatch : mismatches(*control(designed.name()), designed.look()))
            wrong << QStringLiteral("%1: %2").arg(designed.name(), mismatch);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // The swatches take neither the focus nor a click; the hidden box is not shown.
    for (const DesignedControl& designed : controlsWith(u"enabled"))
        QVERIFY2(control(designed.name())->isEnabled() == designed[u"enabled"].toBool(), qPrintable(designed.name()));
    // isHidden() tells what was asked of the control itself. The window is not shown here, so
    // isVisible() would be false for every control.
    for (const DesignedControl& designed : controlsWith(u"visible"))
        QVERIFY2(control(designed.name())->isHidden() != designed[u"visible"].toBool(), qPrintable(designed.name()));
}

void tst_frmRudezavi::shapesAndLinesDrawTheirDesignColours()
{
    for (const DesignedControl& designed : controlsWith(u"shape")) {
        const QJsonObject shape = designed[u"shape"].toObject();
        // The width counts pixels. With a width of 2 the left border covers columns 0 and 1, and
        // the right one starts at the drawn width minus 2; those inner edges are probed below.
        const int borderWidth = shape.value(u"width").toInt();
        const QByteArray name = designed.name().toUtf8();
        const QImage drawn = tintwell::testing::drawnBy(*control(designed.name()));
        const QPoint centre = drawn.rect().center();
        for (const QPoint point :
             {QPoint(0, 0), QPoint(borderWidth - 1, centre.y()), QPoint(centre.x(), drawn.height() - 1),
              QPoint(drawn.width() - borderWidth, centre.y())})
            QVERIFY2(drawn.pixel(point) == QColor::fromString(shape.value(u"border").toString()).rgba(), name);
        // A shape without a fill must leave its inside fully transparent, alpha included, so that
        // the controls behind it stay visible.
        const QRgb inside =
            shape.contains(u"fill") ? QColor::fromString(shape.value(u"fill").toString()).rgba() : qRgba(0, 0, 0, 0);
        // The first pixel within the border and the centre: together with the border probes this
        // pins the border's thickness from both sides.
        for (const QPoint point : {QPoint(borderWidth, borderWidth), centre})
            QVERIFY2(drawn.pixel(point) == inside, name);
    }
    for (const DesignedControl& line : controlsWith(u"line")) {
        const QImage drawn = tintwell::testing::drawnBy(*control(line.name()));
        const QRgb colour = QColor::fromString(line[u"colour"].toString()).rgba();
        // A line fills its widget from corner to corner, so its two ends and its middle must have
        // the same colour.
        for (const QPoint point : {QPoint(0, 0), drawn.rect().center(), drawn.rect().bottomRight()})
            QVERIFY2(drawn.pixel(point) == colour, qPrintable(line.name()));
    }
}

void tst_frmRudezavi::scrollBarsTakeTheirDesignSettings()
{
    for (const DesignedControl& designed : controlsWith(u"pageStep")) {
        const auto* bar = control<QScrollBar>(designed.name());
        // The range of 0 to 255 is that of one colour channel. The page step is looked up because
        // it is not the same on all bars.
        QVERIFY2(bar->orientation() == Qt::Horizontal && bar->minimum() == 0 && bar->maximum() == 255
                     && bar->singleStep() == 1 && bar->pageStep() == designed[u"pageStep"].toInt() && bar->value() == 0,
                 qPrintable(designed.name()));
    }
}

void tst_frmRudezavi::controlsStandInTheirDesignPlaces()
{
    for (const DesignedControl& designed : controlsWith(u"place")) {
        const tintwell::twips::Rect place = designed.place();
        const QWidget* widget = control(designed.name());
        const QRect actual = widget->geometry();
        // A width of 0 in the design means that just the position is given. The control then finds
        // its own size, and the test asks no more than that it is not empty.
        if (place.width == 0) {
            QCOMPARE(actual.topLeft(), tintwell::twips::point(place.left, place.top));
            QVERIFY2(actual.width() > 0 && actual.height() > 0, qPrintable(designed.name()));
            continue;
        }
        QVERIFY2(actual == tintwell::twips::rect(place), qPrintable(designed.name()));
    }
    // The import box's inside starts within its border, so the image view is cut off there.
    const QWidget* box = control("Graphicbox");
    const QWidget* view = control("GraphicBox1");
    QVERIFY(view->parentWidget()->geometry().right() < view->geometry().right());
    // The view's parent is an inner widget that fills exactly the frame's contents. It does the
    // clipping, which keeps the picture from painting over the border.
    QCOMPARE(view->parentWidget()->geometry(), static_cast<const QFrame*>(box)->contentsRect());
}

void tst_frmRudezavi::linesRunBetweenTheirEndPoints()
{
    for (const DesignedControl& line : controlsWith(u"line")) {
        const QByteArray name = line.name().toUtf8();
        const QRect box = control(line.name())->geometry();
        const QJsonArray ends = line[u"line"].toArray();
        // QRect built from two points includes both of them, so its edges can be compared directly
        // with the edges of the line's widget.
        const QRect span(tintwell::twips::point(ends[0].toInt(), ends[1].toInt()),
                         tintwell::twips::point(ends[2].toInt(), ends[3].toInt()));
        // Equal heights at both ends make the line horizontal; every other line is taken as
        // vertical.
        const bool horizontal = ends[1] == ends[3];
        QVERIFY2((horizontal ? box.height() : box.width()) == line[u"width"].toInt(), name);
        QVERIFY2(horizontal ? box.left() == span.left() && box.right() == span.right()
                            : box.top() == span.top() && box.bottom() == span.bottom(),
                 name);
        // The thickness may spread to either side of the designed path, but the path itself must
        // be covered.
        QVERIFY2(box.contains(span.center()), name);
    }
}

void tst_frmRudezavi::statusLineKeepsToTheBottomEdge()
{
    window->show();
    const QWidget* status = control("StatusBar1");
    const int height = tintwell::twips::rect(design().control(u"StatusBar1").place()).height();
    // One size is much larger and one much smaller than the others, so both growing and shrinking
    // are covered.
    for (const QSize size : {QSize(644, 463), QSize(1280, 1000), QSize(300, 200)}) {
        window->resize(size);
        QCOMPARE(status->geometry(), QRect(0, size.height() - height, size.width(), height));
        // A bar stands for the other controls here: resizing moves the status line but leaves this
        // one where the design puts it.
        QCOMPARE(control("hsbBlue4")->geometry(), tintwell::twips::rect(design().control(u"hsbBlue4").place()));
    }
}

void tst_frmRudezavi::statusLineCoversWhatLiesBeneath()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto* status = control<QFrame>("StatusBar1");
    const QColor background = status->palette().color(QPalette::Window);
    // At the design size the lower ends of Line4 and Line5 run into the status line; in a lower
    // window the Vlink and Text groups lie beneath it. Its text is still empty: every pixel inside
    // its border is its own background.
    for (const QSize size : {designedSize(), QSize(644, 420), QSize(300, 190)}) {
        window->resize(size);
        // contentsRect() is in the status line's own coordinates; adding its position gives the
        // window's, which grab() below expects.
        const QRect inside = status->contentsRect().translated(status->pos());
        // The window is grabbed rather than the status line, because a grab of the line alone
        // would not include its siblings.
        const QImage drawn = window->grab(inside).toImage();
        const int foreign = int(drawn.width() * drawn.height()) - tintwell::testing::pixelsOfColour(drawn, background);
        QVERIFY2(foreign == 0, qPrintable(QStringLiteral("%1 pixels of other controls show through at %2x%3")
                                              .arg(foreign)
                                              .arg(size.width())
                                              .arg(size.height())));
    }
}

void tst_frmRudezavi::previewShowsTheColoursOfItsRoles()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Counts exact matches in what the window really shows at the control's place, whatever lies
    // above or beneath it included.
    const auto pixelsOfColour = [&](const char* name, QColor colour) {
        return tintwell::testing::pixelsOfColour(window->grab(control(name)->geometry()).toImage(), colour);
    };
    // A patch of the screen below its three texts, inside its border.
    const auto screenPatch = [&] {
        const QRect patch = tintwell::twips::rect(6840, 1905, 45, 45);
        return window->grab(patch).toImage().pixelColor(1, 1);
    };

    // Before any update: a white screen, "Link Color" in black.
    QCOMPARE(screenPatch(), QColor(Qt::white));
    // The edges of the letters may blend into the ground, so the test asks for more than 50 pixels
    // of the pure colour and not for a full count.
    QVERIFY(pixelsOfColour("lblScreenAlink", Qt::black) > 50);

    // Background, Text and Vlink are set and Link is left alone, so its preview text must still be
    // black further down.
    setChannels("", 10, 20, 30);
    setChannels("2", 200, 0, 100);
    setChannels("4", 0, 150, 0);
    QCOMPARE(screenPatch(), QColor(10, 20, 30));
    QVERIFY(pixelsOfColour("lblScreentext", QColor(200, 0, 100)) > 50);
    QVERIFY(pixelsOfColour("lblScreenVlink", QColor(0, 150, 0)) > 50);
    QVERIFY(pixelsOfColour("lblScreenAlink", Qt::black) > 50);
    // Shrunk by 4 pixels on each side to sample the swatch's surface clear of its edge.
    const QRect swatch = control("Picture2")->rect().adjusted(4, 4, -4, -4);
    QCOMPARE(control("Picture2")->grab(swatch).toImage().pixelColor(0, 0), QColor(200, 0, 100));
}

void tst_frmRudezavi::windowedControlsLieAboveWindowlessOnes()
{
    // The list runs from the topmost control down, so positions in the window's stack must fall
    // from one entry to the next.
    const QStringList windowless = design().texts(u"windowlessFromTop");
    // A window's children are stacked in the order of its list of children, the last one on top.
    QStringList stack;
    for (const QObject* child : window->children()) {
        if (child->isWidgetType())
            stack.append(child->objectName());
    }
    const auto depth = [&](const QString& name) { return stack.indexOf(name); };
    // Comparing neighbours is enough: if each lies above the next, the whole order is right.
    for (qsizetype index = 1; index < windowless.size(); ++index)
        QVERIFY2(depth(windowless[index - 1]) > depth(windowless[index]), qPrintable(windowless[index - 1]));

    // The highest position of a windowless control; a windowed one has to lie above that to be
    // above them all.
    qsizetype topWindowless = -1;
    for (const QString& name : windowless)
        topWindowless = std::max(topWindowless, depth(name));
    for (const char* name : {"hsbRed", "Rval", "Bhex4", "cmdCopy", "Text1", "Graphicbox", "StatusBar1"})
        QVERIFY2(depth(name) > topWindowless, qPrintable(name));
    // Inside the import box the swatches lie above the image view.
    const QObjectList inside = control("GraphicBox1")->parentWidget()->children();
    // Among siblings a later child is drawn on top, so a greater index puts the swatch above the
    // image view.
    QVERIFY(inside.indexOf(control("Picture1")) > inside.indexOf(control("GraphicBox1")));
}

// The points are in twips, like the design. Each lies where a shape, a swatch or several controls
// overlap, or on a bare area, and names the control that should receive the pointer.
void tst_frmRudezavi::pointerReachesTheControlBeneathShapesAndSwatches_data()
{
    QTest::addColumn<QPoint>("twipsPoint");
    QTest::addColumn<QString>("reached");
    QTest::newRow("caption inside a group") << QPoint(200, 920) << "lblRed_0";
    QTest::newRow("bare group frame") << QPoint(700, 1700) << "Backarea";
    QTest::newRow("group frame border") << QPoint(1500, 845) << "Backarea";
    QTest::newRow("under the white fill of the Text frame") << QPoint(700, 3200) << "Textarea";
    QTest::newRow("row separator") << QPoint(1000, 1140) << "Backarea";
    QTest::newRow("scroll bar") << QPoint(2000, 1000) << "hsbRed";
    // The sum is the offset of the import box plus a place within it. The answer is the image view
    // and not the swatch, which lets the pointer through.
    QTest::newRow("swatch") << QPoint(6765 + 1500, 3135 + 200) << "GraphicBox1";
    QTest::newRow("fragment label on the code box") << QPoint(7000, 5150) << "lblBgformat";
    QTest::newRow("bare code box") << QPoint(7000, 6550) << "lblCode";
    QTest::newRow("preview text on the screen") << QPoint(7500, 500) << "lblScreentext";
    QTest::newRow("graphic name box over its caption") << QPoint(7000, 2470) << "Text1";
}

void tst_frmRudezavi::pointerReachesTheControlBeneathShapesAndSwatches()
{
    QFETCH(QPoint, twipsPoint);
    QFETCH(QString, reached);
    // childAt() returns the deepest child at the point and passes over children that are
    // transparent for the mouse, so it answers as real pointer events would be routed.
    const QWidget* found = window->childAt(tintwell::twips::point(twipsPoint.x(), twipsPoint.y()));
    QVERIFY(found);
    QCOMPARE(found->objectName(), reached);
}

void tst_frmRudezavi::tabCyclesThroughTheDesignOrder()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The first control of the tab order must have the focus without any key being pressed.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("hsbRed"));
    QStringList visited{QApplication::focusWidget()->objectName()};
    const QStringList tabOrder = design().texts(u"tabOrder");
    // One Tab for each entry brings the focus round to its start, so the list ends up one name
    // longer than the tab order.
    for (qsizetype step = 0; step < tabOrder.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    // The extra hsbRed at the end proves that the cycle closes instead of stopping at the last
    // control.
    QCOMPARE(visited, tabOrder + QStringList{"hsbRed"});
}

void tst_frmRudezavi::scrollBarsClampAndPage_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("left arrow at 0") << "hsbRed" << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("right arrow at 255") << "hsbRed" << 255 << int(Qt::Key_Right) << 255;
    QTest::newRow("right arrow steps by 1") << "hsbBlue2" << 7 << int(Qt::Key_Right) << 8;
    QTest::newRow("left arrow steps by 1") << "hsbBlue2" << 7 << int(Qt::Key_Left) << 6;
    QTest::newRow("page from 0, red") << "hsbRed" << 0 << int(Qt::Key_PageDown) << 30;
    QTest::newRow("page from 0, green") << "hsbGreen" << 0 << int(Qt::Key_PageDown) << 35;
    QTest::newRow("page from 0, Text green") << "hsbGreen2" << 0 << int(Qt::Key_PageDown) << 30;
    QTest::newRow("page from 0, Vlink blue") << "hsbBlue4" << 0 << int(Qt::Key_PageDown) << 30;
    // The green Background bar pages by 35, so 240 + 35 = 275, which must stop at 255.
    QTest::newRow("page from 240 clamps") << "hsbGreen" << 240 << int(Qt::Key_PageDown) << 255;
    QTest::newRow("page back from 10 clamps") << "hsbRed3" << 10 << int(Qt::Key_PageUp) << 0;
}

void tst_frmRudezavi::scrollBarsClampAndPage()
{
    QFETCH(QString, bar);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    auto* scrollBar = control<QScrollBar>(bar);
    // Finds the decimal box of the same channel and role by name: hsbGreen2 loses hsb and becomes
    // Gval2.
    auto* decimalBox = control<QLineEdit>(
        QString(bar).remove("hsb").replace("Red", "Rval").replace("Green", "Gval").replace("Blue", "Bval"));
    scrollBar->setValue(start);
    // Setting the start value may already have run an update and filled the box. Emptied here, it
    // can only be filled again by the key.
    decimalBox->clear();
    QTest::keyClick(scrollBar, Qt::Key(key));
    QCOMPARE(scrollBar->value(), expected);
    // A key that moves the bar runs the role update; one that cannot move it runs nothing.
    QCOMPARE(decimalBox->text(), expected == start ? QString() : QString::number(expected));
}

void tst_frmRudezavi::valueBoxesAreLocked()
{
    setChannels("", 10, 20, 30);
    // The three boxes differ in what they hold: Rval has a number, Bhex3 is empty because its role
    // is unset, and Text1 belongs to the graphic name.
    for (const char* name : {"Rval", "Bhex3", "Text1"}) {
        auto* box = control<QLineEdit>(name);
        const QString before = box->text();
        QTest::keyClicks(box, "99");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), before);
        // Locked against typing is not the same as disabled: the text can still be selected, and
        // the box keeps its place in the tab order.
        box->selectAll();
        QCOMPARE(box->selectedText(), before);
        QVERIFY(box->focusPolicy() & Qt::TabFocus);
    }
}

void tst_frmRudezavi::loadWritesTheOpeningTextAndClosesTheSplash()
{
    QCOMPARE(statusText(), QString());
    window->Load();
    QCOMPARE(statusText(), design().text(u"openingText"));
    // The complete list is compared, so loading must make this one call and no other.
    QCOMPARE(services.calls, QList<Call>({{"CloseForm", {"Splash"}}}));
    // No role update at load: the boxes and the code preview stay empty, the designed colours stay.
    for (const char* name : {"Rval", "Rhex", "Bval4", "lblBgformat", "lblVlinkformat", "lblgifformat"}) {
        // The names mix line edits and labels. A null result from the first lookup means that the
        // name belongs to a label.
        auto* edit = window->findChild<QLineEdit*>(name);
        QCOMPARE(edit ? edit->text() : control<QLabel>(name)->text(), QString());
    }
    QCOMPARE(control("lblScreen")->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(control("lblScreenAlink")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(control<QLineEdit>("Text1")->text(), design().control(u"Text1").text(u"text", u"look"));
}

void tst_frmRudezavi::roleUpdateTouchesOnlyItsRole()
{
    // Remembered before any bar moves, to show later that the Text swatch kept its colour while
    // the Background changed.
    const QColor swatchDefault = control("Picture2")->palette().color(QPalette::Window);
    // Only the green bar moves: the whole role fills, red and blue showing 0.
    control<QScrollBar>("hsbGreen")->setValue(15);
    QCOMPARE(control<QLineEdit>("Rval")->text(), "0");
    QCOMPARE(control<QLineEdit>("Gval")->text(), "15");
    QCOMPARE(control<QLineEdit>("Bval")->text(), "0");
    // The hex boxes of the Background pad to two digits: 0 shows as 00 and 15 as 0F.
    QCOMPARE(control<QLineEdit>("Rhex")->text(), "00");
    QCOMPARE(control<QLineEdit>("Ghex")->text(), "0F");
    QCOMPARE(control<QLabel>("lblBgformat")->text(), "BACKGROUND=\"#000F00\"");
    QCOMPARE(control("lblScreen")->palette().color(QPalette::Window), QColor(0, 15, 0));
    QCOMPARE(control("Picture1")->palette().color(QPalette::Window), QColor(0, 15, 0));
    // The other roles are untouched.
    for (const char* name : {"Rval2", "Ghex3", "Bhex4"})
        QCOMPARE(control<QLineEdit>(name)->text(), QString());
    QCOMPARE(control<QLabel>("lblTextformat")->text(), QString());
    QCOMPARE(control("Picture2")->palette().color(QPalette::Window), swatchDefault);

    setChannels("3", 0, 15, 16);
    // The hex boxes of the Link role do not pad: 0, 15 and 16 show as 0, F and 10. The code
    // fragment still needs two digits per channel, hence #000F10.
    QCOMPARE(control<QLineEdit>("Rhex3")->text(), "0");
    QCOMPARE(control<QLineEdit>("Ghex3")->text(), "F");
    QCOMPARE(control<QLineEdit>("Bhex3")->text(), "10");
    QCOMPARE(control<QLabel>("lblLinkformat")->text(), "LINK=\"#000F10\"");
    QCOMPARE(control("lblScreenAlink")->palette().color(QPalette::WindowText), QColor(0, 15, 16));
    QCOMPARE(control("Picture3")->palette().color(QPalette::Window), QColor(0, 15, 16));
    // Asked again after the Link update, to show that it left the Background's box and fragment
    // alone.
    QCOMPARE(control<QLineEdit>("Ghex")->text(), "0F");
    QCOMPARE(control<QLabel>("lblBgformat")->text(), "BACKGROUND=\"#000F00\"");
}

void tst_frmRudezavi::dragUpdatesOnEveryStepAndOnRelease()
{
    auto* bar = control<QScrollBar>("hsbRed4");
    auto* red = control<QLineEdit>("Rval4");
    // Holding the slider down by code puts the bar in the state of a thumb drag, without depending
    // on where the style draws the thumb.
    bar->setSliderDown(true);
    QStringList seen;
    for (const int position : {1, 64, 200, 255}) {
        // The box is read after each step, so an update that waited for the release would leave
        // empty entries in the list.
        bar->setSliderPosition(position);
        seen.append(red->text());
    }
    QCOMPARE(seen, QStringList({"1", "64", "200", "255"}));
    // Emptied while the thumb is still held, so the 255 found afterwards can only come from the
    // release.
    red->clear();
    bar->setSliderDown(false);
    QCOMPARE(red->text(), "255");
    QCOMPARE(control<QLabel>("lblVlinkformat")->text(), "VLINK=\"#FF0000\"");
    QCOMPARE(control("lblScreenVlink")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void tst_frmRudezavi::pressingTheThumbWithoutMovingItRunsNoUpdate()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* bar = control<QScrollBar>("hsbRed2");
    // At 0 the thumb lies just right of the left arrow button, which is as wide as the bar is high.
    const QPoint thumb(bar->height() + 3, bar->height() / 2);
    // Press and release go to the same point, and isSliderDown() proves that the thumb was hit and
    // not the track or the arrow.
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QVERIFY(bar->isSliderDown());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb);
    QVERIFY(!bar->isSliderDown());
    // An unset role must stay unset: an update at value 0 would have written 0 here and a fragment
    // in the code preview.
    QCOMPARE(control<QLineEdit>("Rval2")->text(), QString());
    QCOMPARE(control<QLabel>("lblTextformat")->text(), QString());

    // A drag that ends where it began did move the thumb: its release runs the update.
    bar->setSliderDown(true);
    bar->setSliderPosition(9);
    bar->setSliderPosition(0);
    // The steps to 9 and back have already filled the box, so it is emptied to leave the release
    // as the one possible writer.
    control<QLineEdit>("Rval2")->clear();
    bar->setSliderDown(false);
    QCOMPARE(control<QLineEdit>("Rval2")->text(), "0");
}

void tst_frmRudezavi::everyHintedControlShowsItsHint()
{
    QStringList wrong;
    for (const DesignedControl& designed : controlsWith(u"hint")) {
        QWidget* hinted = control(designed.name());
        // The event is made by hand and sent to the control itself, so a control that another one
        // covers is tested too.
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), hinted->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(hinted, &move);
        if (statusText() != designed.hint())
            wrong << QStringLiteral("%1: \"%2\"").arg(designed.name(), statusText());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void tst_frmRudezavi::noOtherControlShowsAHint()
{
    QSet<QString> hinted;
    for (const DesignedControl& designed : controlsWith(u"hint"))
        hinted.insert(designed.name());
    // No real hint reads like this, so even a control that wrote an empty text would be noticed.
    const QString untouched = QStringLiteral("(untouched)");
    QStringList wrong;
    // Takes in nested widgets and the inner parts of compound controls, which have no name in the
    // design.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (hinted.contains(control->objectName()))
            continue;
        // Restored before each move, so a control that writes is not blamed on those after it.
        window->findChild<tintwell::StatusLine*>()->setText(untouched);
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), control->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
        if (statusText() != untouched)
            wrong << QStringLiteral("%1: \"%2\"").arg(control->objectName(), statusText());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void tst_frmRudezavi::hintsFollowThePointerAndPersist()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->Load();
    // Unlike the events sent straight to a control, this moves the pointer over the window, so
    // stacking and mouse transparency decide who receives it.
    const auto moveTo = [&](QPoint point) { QTest::mouseMove(window.get(), point); };

    // Nothing but a hinted control writes: a bar, a caption, the fragment labels and the bare
    // surface leave the opening text.
    for (const char* name : {"hsbRed", "lblBG", "lblBgformat", "Nameclick", "Text1", "lblScreentext"}) {
        moveTo(centreOf(name));
        QCOMPARE(statusText(), design().text(u"openingText"));
    }
    moveTo(centreOf("Rval3"));
    QCOMPARE(statusText(), hintOf(u"Rval3"));
    // A bare spot of the window: leaving a hinted control does not take its hint away.
    moveTo(tintwell::twips::point(6000, 6700));
    QCOMPARE(statusText(), hintOf(u"Rval3"));

    // Where the pointer goes, and the control whose hint it reaches there.
    const QList<std::pair<QString, QString>> visits = {
        {"cmdCopy", "cmdCopy"},      {"Ghex", "Ghex"},         {"bare code box", "lblCode"},
        {"Picture3", "GraphicBox1"}, {"Textarea", "Textarea"}, {"Rval", "Rval"},
    };
    // The first of each pair says where to point and the second whose hint to expect. They differ
    // for Picture3, whose hint is the image view's because the swatch lets the pointer through.
    for (const auto& [name, reached] : visits) {
        // A frame is largely covered by the controls within it, so this point is one where the
        // frame itself lies bare.
        if (name == "Textarea")
            moveTo(tintwell::twips::point(700, 3200));
        else if (name == "bare code box")
            moveTo(tintwell::twips::point(7000, 6550));
        else
            moveTo(centreOf(name));
        QCOMPARE(statusText(), hintOf(reached));
    }
}

// The fragments stand in the order Background, Text, Link, graphic name, Vlink.
void tst_frmRudezavi::copyComposesTheTagLine_data()
{
    QTest::addColumn<QString>("graphicName");
    QTest::addColumn<bool>("colours");
    QTest::addColumn<QString>("tag");
    // Unset fragments are empty but the spaces between them stay, which gives the four spaces
    // here. A graphic name brings one more space, after itself.
    QTest::newRow("nothing set") << QString() << false << "<BG    >";
    QTest::newRow("all colours") << QString() << true
                                 << "<BG BACKGROUND=\"#0F0000\" TEXT=\"#00FF00\" LINK=\"#0000FF\" VLINK=\"#808080\">";
    QTest::newRow("graphic name") << "sky.gif" << true
                                  << "<BG BACKGROUND=\"#0F0000\" TEXT=\"#00FF00\" LINK=\"#0000FF\" "
                                     "BACKGROUND=\"sky.gif\" VLINK=\"#808080\">";
    // Quotes inside the name go into the tag as they were typed.
    QTest::newRow("graphic name alone") << "a \"b\".gif" << false << "<BG    BACKGROUND=\"a \"b\".gif\" >";
}

void tst_frmRudezavi::copyComposesTheTagLine()
{
    QFETCH(QString, graphicName);
    QFETCH(bool, colours);
    QFETCH(QString, tag);
    if (!graphicName.isEmpty()) {
        services.askTextAnswer = graphicName;
        clickNameclick();
    }
    if (colours) {
        setChannels("", 15, 0, 0);
        setChannels("2", 0, 255, 0);
        setChannels("3", 0, 0, 255);
        setChannels("4", 128, 128, 128);
    }
    // Answering the prompt has been recorded as well; only the calls made by Copy should be
    // compared.
    services.clear();
    // Two clicks without a change in between: each must clear the clipboard before it sets the
    // text, and the second must give the same tag.
    QTest::mouseClick(control("cmdCopy"), Qt::LeftButton);
    QTest::mouseClick(control("cmdCopy"), Qt::LeftButton);
    const Call clear{"ClearClipboard", {}};
    const Call set{"SetClipboardText", {tag}};
    QCOMPARE(services.calls, QList<Call>({clear, set, clear, set}));
    QCOMPARE(statusText(), tag);
    QCOMPARE(control<QLineEdit>("txtHTML")->text(), tag);
}

void tst_frmRudezavi::printSendsTwelveLinesAsOneDocument()
{
    setChannels("", 255, 255, 255);
    // A first document is printed before the graphic name is known. The one checked below must be
    // complete in itself and start again from its first line.
    QTest::mouseClick(control("cmdPrint"), Qt::LeftButton);
    services.askTextAnswer = "sky.gif";
    clickNameclick();
    services.clear();
    const QString statusBefore = statusText();
    QTest::mouseClick(control("cmdPrint"), Qt::LeftButton);

    // Twelve lines and the call that ends the document; nothing else may be asked of the services.
    QCOMPARE(services.calls.size(), 13);
    QCOMPARE(services.calls.last(), Call({"EndPrintDocument", {}}));
    QCOMPARE(services.callsOf("PrintLine").size(), 12);
    // On paper the tag is broken over the fourth and fifth lines, the graphic name opening the
    // second of them. The spaces at the end are part of the expected line.
    QCOMPARE(services.calls[3], Call({"PrintLine", {"<BG BACKGROUND=\"#FFFFFF\"  "}}));
    QCOMPARE(services.calls[4], Call({"PrintLine", {"BACKGROUND=\"sky.gif\" >"}}));
    // Printing leaves the status line alone, whereas Copy writes the tag there.
    QCOMPARE(statusText(), statusBefore);
}

void tst_frmRudezavi::graphicNameTakesEveryAnswer()
{
    // Spaces before, within and after the name, and the mixed case, must all come through
    // unchanged.
    services.askTextAnswer = "  sky .GIF";
    clickNameclick();
    const DesignedControl nameclick = design().control(u"Nameclick");
    QCOMPARE(services.callsOf("AskText"),
             QList<Call>({{"AskText", {nameclick.text(u"prompt", u"asks"), nameclick.text(u"title", u"asks")}}}));
    QCOMPARE(control<QLineEdit>("Text1")->text(), "  sky .GIF");
    QCOMPARE(control<QLabel>("lblgifformat")->text(), "BACKGROUND=\"  sky .GIF\"");

    // An empty answer removes the name and its fragment; no empty BACKGROUND="" stays behind.
    services.askTextAnswer.clear();
    clickNameclick();
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(control<QLabel>("lblgifformat")->text(), QString());

    // A name too long for the box shows its beginning.
    const QString longName = QStringLiteral("start-") + QString(300, QLatin1Char('x')) + QStringLiteral(".gif");
    services.askTextAnswer = longName;
    clickNameclick();
    QCOMPARE(control<QLineEdit>("Text1")->text(), longName);
    // With the caret at 0 the box shows the start of the 310 characters; at the end it would show
    // the last ones.
    QCOMPARE(control<QLineEdit>("Text1")->cursorPosition(), 0);

    // Markup in a name is shown as typed, not rendered.
    services.askTextAnswer = "<b>x</b>";
    clickNameclick();
    // A label left to guess its format would take this text for rich text and show a bold x.
    QCOMPARE(control<QLabel>("lblgifformat")->textFormat(), Qt::PlainText);
}

void tst_frmRudezavi::importStretchesThePictureOrKeepsIt()
{
    // Much wider than high, so fitting it to the view has to change its proportions.
    QImage picture(400, 50, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    services.clipboardPicture = picture;
    window->Load();
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    auto* view = control<QLabel>("GraphicBox1");
    QCOMPARE(services.callsOf("GetClipboardPicture").size(), 1);
    QVERIFY(view->hasScaledContents());
    // The picture is kept at the size in device pixels that the view shows, so on a screen with
    // scaling the pixmap has more pixels than the view has logical ones.
    QCOMPARE(view->pixmap().size(), view->contentsRect().size() * view->devicePixelRatioF());
    // Kept so that the failed import below can be compared with exactly what was shown before.
    const QImage shown = view->pixmap().toImage();
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::magenta));
    // A picture imported says nothing.
    QCOMPARE(statusText(), design().text(u"openingText"));

    // With no picture on the clipboard the box keeps what it showed, and the status line says why.
    services.clipboardPicture = QImage();
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    QCOMPARE(view->pixmap().toImage(), shown);
    QCOMPARE(statusText(), "The clipboard holds no picture.");
}

void tst_frmRudezavi::importThatTakesLongIsToldAndTheWindowStaysLive()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->Load();
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x80, 0x40));
    services.clipboardPicture = picture;
    // While held, the services record the request but give no answer until releaseClipboard(),
    // which plays a slow owner of the clipboard.
    services.clipboardHeld = true;
    auto* view = control<QLabel>("GraphicBox1");

    QElapsedTimer sinceClick;
    sinceClick.start();
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    // Asked at the size the view shows, the picture is all the window keeps.
    QCOMPARE(services.callsOf("GetClipboardPicture"),
             QList<Call>(
                 {{"GetClipboardPicture",
                   {QStringLiteral("%1x%2").arg(view->contentsRect().width()).arg(view->contentsRect().height())}}}));
    // Polled, because the notice is due some time after the click; a quick import would be over
    // before it and show nothing.
    QTRY_COMPARE(statusText(), QStringLiteral("Importing the picture\u2026"));
    // The clock was started before the click, so the notice must have waited at least half a
    // second.
    QVERIFY2(sinceClick.elapsed() >= 500, qPrintable(QString::number(sinceClick.elapsed())));

    // Meanwhile a bar moves and its role updates as ever.
    control("hsbRed")->setFocus();
    // One step takes red from 0 to 1, hence #010000: the event loop and the role updates still
    // work while the answer is outstanding.
    QTest::keyClick(control("hsbRed"), Qt::Key_Right);
    QCOMPARE(control<QLabel>("lblBgformat")->text(), "BACKGROUND=\"#010000\"");
    QVERIFY(view->pixmap().isNull());

    // The answer arrives within this call, so the picture can be compared right after it without
    // polling.
    services.releaseClipboard();
    QCOMPARE(view->pixmap().toImage().pixelColor(3, 3), QColor(0x20, 0x80, 0x40));
    // The line shows again what it showed before the notice.
    QCOMPARE(statusText(), design().text(u"openingText"));
}

void tst_frmRudezavi::importNoticeLeavesAHintWrittenMeanwhile()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->Load();
    services.clipboardPicture = QImage(8, 8, QImage::Format_RGB32);
    services.clipboardHeld = true;
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    QTRY_COMPARE(statusText(), QStringLiteral("Importing the picture\u2026"));
    // The pointer replaces the notice by a hint while the import is still waiting.
    QTest::mouseMove(window.get(), centreOf("Rval3"));
    QCOMPARE(statusText(), "Red Decimal Value.");
    services.releaseClipboard();
    QVERIFY(!control<QLabel>("GraphicBox1")->pixmap().isNull());
    // The earlier text may come back only while the line still shows the notice; restoring it
    // regardless would wipe out the hint.
    QCOMPARE(statusText(), "Red Decimal Value.");
}

void tst_frmRudezavi::importFromAnOwnerThatDoesNotAnswer()
{
    window->Load();
    services.clipboardPicture = QImage(8, 8, QImage::Format_RGB32);
    // This first import succeeds and gives the view a picture to keep when the second one fails.
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    const QImage shown = control<QLabel>("GraphicBox1")->pixmap().toImage();
    QVERIFY(!shown.isNull());
    // A silent owner has a message of its own, distinct from an empty clipboard, although no
    // picture comes in either case.
    services.clipboardOwnerSilent = true;
    services.clipboardPicture = QImage();
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    QCOMPARE(statusText(), "The clipboard's owner did not answer.");
    QCOMPARE(control<QLabel>("GraphicBox1")->pixmap().toImage(), shown);
}

void tst_frmRudezavi::importAnsweredAfterTheWindowHasGone()
{
    services.clipboardPicture = QImage(8, 8, QImage::Format_RGB32);
    services.clipboardHeld = true;
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    // The window is destroyed with its request still open. cleanup() resets the pointer again
    // later, which does nothing on null.
    window.reset();
    // The late answer must find out that its window is gone. An answer delivered to the destroyed
    // window could crash here, so getting past this line is the main check.
    services.releaseClipboard();
    QCOMPARE(services.callsOf("GetClipboardPicture").size(), 1);
}

void tst_frmRudezavi::printFailuresAreShownOnTheStatusLine()
{
    window->Load();
    QTest::mouseClick(control("cmdPrint"), Qt::LeftButton);
    // A document printed changes nothing in the window.
    QCoreApplication::processEvents();
    QCOMPARE(statusText(), design().text(u"openingText"));

    // The failure is reported after the click has long returned, so the status line is polled.
    // Each cause has a wording of its own.
    services.failPrint(tintwell::PrintFailure::NoPrinter);
    QTRY_COMPARE(statusText(), "Nothing was printed: no printer is set up.");
    services.failPrint(tintwell::PrintFailure::Refused);
    QTRY_COMPARE(statusText(), "Nothing was printed: the printer refused the job.");
    services.failPrint(tintwell::PrintFailure::Interrupted);
    QTRY_COMPARE(statusText(), "Nothing was printed: the printer stopped taking the job.");
}

void tst_frmRudezavi::windowCommandsGoThroughTheServices()
{
    QTest::mouseClick(control("cmdHelp"), Qt::LeftButton);
    QTest::mouseClick(control("About"), Qt::LeftButton);
    QTest::mouseClick(control("cmdClose"), Qt::LeftButton);
    // The window opens and closes nothing by itself; it names the form to the services, even when
    // that form is itself. With recording services it therefore stays alive after Exit.
    QCOMPARE(services.calls,
             QList<Call>({{"ShowForm", {"frmHelp"}}, {"ShowForm", {"frmAbout"}}, {"CloseForm", {"frmRudezavi"}}}));
}

// The call column names a call that one press makes exactly once. Print is recognised by the end
// of its document, since its lines would count twelve times.
void tst_frmRudezavi::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("call");
    QTest::newRow("Return on Copy") << "cmdCopy" << int(Qt::Key_Return) << "SetClipboardText";
    QTest::newRow("keypad Enter on Print") << "cmdPrint" << int(Qt::Key_Enter) << "EndPrintDocument";
    QTest::newRow("Return on Import") << "cmdImport" << int(Qt::Key_Return) << "GetClipboardPicture";
    QTest::newRow("Return on About") << "About" << int(Qt::Key_Return) << "ShowForm";
    QTest::newRow("Return on Help") << "cmdHelp" << int(Qt::Key_Return) << "ShowForm";
    QTest::newRow("Return on Exit") << "cmdClose" << int(Qt::Key_Return) << "CloseForm";
}

void tst_frmRudezavi::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, call);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    control(button)->setFocus();
    // A real keypad Enter carries the keypad modifier. The key is pressed and not let go, as the
    // rest of the test is about holding it.
    QTest::keyPress(control(button), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Polled, since the click may follow the key press after a short delay.
    QTRY_COMPARE(services.callsOf(call).size(), 1);
    // Held down, the key presses the button once, not again with each repeat.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(control(button), &repeat);
    // A press holds the button down until its click: once it is up again and what the repeat
    // posted has run, no further click can follow.
    QTRY_VERIFY(!control<QPushButton>(button)->isDown());
    // Runs what the repeat may have queued; without that, the unchanged count below would prove
    // nothing.
    QVERIFY(tintwell::testing::runPostedWork());
    QCOMPARE(services.callsOf(call).size(), 1);
}

// What a screen reader reads that is not drawn: the end-to-end test reads it over the desktop's
// accessibility bus and hears it change.
void tst_frmRudezavi::screenReadersHearTheContrastOfThePreview()
{
    // The ratios are those of WCAG, (lighter + 0.05) / (darker + 0.05) on relative luminance:
    // black on white is 1.05 / 0.05 = 21. The tooltip holds the verdicts, and the description for
    // screen readers is the control's hint followed by the same text.
    const QWidget* screen = control("lblScreen");
    // Before any update every role counts as what a browser gives a page that leaves it out.
    QCOMPARE(screen->toolTip(),
             "Text (not set: #000000) 21.00:1 AAA; Link (not set: #0000EE) 9.39:1 AAA; Vlink (not set: "
             "#551A8B) 11.01:1 AAA; Link vs Text 2.23:1 needs underline; Vlink vs Text 1.90:1 needs "
             "underline");
    QCOMPARE(screen->accessibleDescription(), hintOf(u"lblScreen") + ' ' + screen->toolTip());

    // #767676 on white gives 4.54, just above the 4.5 that AA asks for.
    setChannels("2", 0x76, 0x76, 0x76);
    // Ratios are cut after two places, not rounded: #959595 on white is about 2.995 and shows as
    // 2.99.
    setChannels("4", 0x95, 0x95, 0x95);
    QCOMPARE(screen->toolTip(), "Text 4.54:1 AA; Link (not set: #0000EE) 9.39:1 AAA; Vlink 2.99:1 fails; Link vs Text "
                                "2.06:1 needs underline; Vlink vs Text 1.51:1 needs underline");
    QCOMPARE(screen->accessibleDescription(), hintOf(u"lblScreen") + ' ' + screen->toolTip());

    // A nearly black ground turns the verdicts round: Vlink rises from 2.99 to 7.00 and the
    // browser's link blue drops from 9.39 to 2.23. The ratios between two texts do not involve the
    // ground and stay as they were.
    setChannels("", 1, 0, 0);
    QCOMPARE(screen->toolTip(), "Text 4.61:1 AA; Link (not set: #0000EE) 2.23:1 fails; Vlink 7.00:1 AAA; Link vs Text "
                                "2.06:1 needs underline; Vlink vs Text 1.51:1 needs underline");
    // The designed texts stay as they are.
    QCOMPARE(statusText(), QString());
    QCOMPARE(control<QLabel>("lblScreentext")->text(), design().control(u"lblScreentext").text(u"text", u"look"));
}

void tst_frmRudezavi::screenReadersHearWhatTheCodeAndStatusLinesShow()
{
    // A code line is read by its name, which says what it holds.
    QWidget* code = control("lblTextformat");
    // While the line is empty its name is the designed one alone; once it holds code, a colon and
    // the code follow.
    QCOMPARE(code->accessibleName(), readerNameOf(u"lblTextformat"));
    control<QScrollBar>("hsbBlue2")->setValue(255);
    QCOMPARE(code->accessibleName(), readerNameOf(u"lblTextformat") + ": TEXT=\"#0000FF\"");
    // The fragment of another role was not touched, so its name has gained nothing.
    QCOMPARE(control("lblBgformat")->accessibleName(), readerNameOf(u"lblBgformat"));

    services.askTextAnswer = "sky.gif";
    clickNameclick();
    QCOMPARE(control("lblgifformat")->accessibleName(), readerNameOf(u"lblgifformat") + ": BACKGROUND=\"sky.gif\"");
    services.askTextAnswer = "";
    clickNameclick();
    // With the fragment gone the name goes back to the designed one, without a trailing colon.
    QCOMPARE(control("lblgifformat")->accessibleName(), readerNameOf(u"lblgifformat"));
}

// A key held on a bar repeats; what follows from the value is told once the key is let go.
void tst_frmRudezavi::contrastIsAnnouncedOnceABarSettles()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* bar = control<QScrollBar>("hsbRed");
    bar->setFocus();
    // Collects what the status line announces to screen readers, which need not be what it shows.
    QSignalSpy told(control<tintwell::StatusLine>("StatusBar1"), &tintwell::StatusLine::announced);
    // A held key can arrive as pairs of release and press, both flagged as repeats. The flag is
    // what separates them from the real release, so it has to be set by hand here.
    const auto send = [bar](QEvent::Type type, Qt::Key key, bool repeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(bar, &event);
    };

    send(QEvent::KeyPress, Qt::Key_Right, false);
    // One real press and 29 repeats take the bar to 30, with a flagged release before each repeat.
    // None of those may count as letting go.
    for (int repeat = 0; repeat < 29; ++repeat) {
        send(QEvent::KeyRelease, Qt::Key_Right, true);
        send(QEvent::KeyPress, Qt::Key_Right, true);
    }
    QCOMPARE(bar->value(), 30);
    QCOMPARE(told.size(), 0);
    send(QEvent::KeyRelease, Qt::Key_Right, false);
    // The browser's texts on #1E0000: all three ratios and verdicts of the Background at once.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.takeFirst().value(0).toString(), "Text, not set, #000000, 1.05 to 1, fails; Link, not set, #0000EE, "
                                                   "2.11 to 1, fails; Vlink, not set, #551A8B, 1.80 to 1, fails");

    // A change that moves no figure is not told; one that does is told at once when nothing is
    // held, with the figures of the role alone for Text, Link and Vlink. The role's first change
    // tells that it is set.
    auto* text = control<QScrollBar>("hsbBlue2");
    text->setValue(1);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.takeFirst().value(0).toString(),
             "Text 1.05 to 1, fails; Link against Text 2.23 to 1, needs underline; "
             "Vlink against Text 1.90 to 1, needs underline");
    // Going from #000001 to #000002 changes none of the ratios as they are spoken, so there is
    // nothing to tell.
    text->setValue(2);
    QCOMPARE(told.size(), 0);
    text->setValue(255);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.takeFirst().value(0).toString(),
             "Text 2.31 to 1, fails; Link against Text 1.09 to 1, needs underline; "
             "Vlink against Text 1.28 to 1, needs underline");

    // A press in the track steps again and again until the button is let go.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() - bar->height() - 4, bar->height() / 2));
    // The bar stands at 30 and pages by 30, so passing 90 takes three steps: the track has to
    // repeat, not just answer the press.
    QTRY_VERIFY(bar->value() > 90);
    QCOMPARE(told.size(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() - bar->height() - 4, bar->height() / 2));
    QCOMPARE(told.size(), 1);
    // Text has been set by now, so its name is followed by a space and the ratio; for an unset
    // role a comma and "not set" would come first.
    QVERIFY(told.takeFirst().value(0).toString().startsWith("Text "));
}

void tst_frmRudezavi::barsDescribeTheContrastOfTheirRole()
{
    // Asks the accessible interface rather than the widget, since that is where a screen reader
    // reads the description.
    const auto description = [this](const char* name) {
        return QAccessible::queryAccessibleInterface(control(name))->text(QAccessible::Description);
    };
    // A Background bar affects all three texts, so its description gives each of them against the
    // ground. The wording is meant for speech: "21.00 to 1" instead of "21.00:1".
    QCOMPARE(description("hsbGreen"),
             "Text, not set, #000000, 21.00 to 1, AAA; Link, not set, #0000EE, 9.39 to 1, AAA; "
             "Vlink, not set, #551A8B, 11.01 to 1, AAA");
    // White on white, grey on white and the browser's default on white.
    setChannels("", 255, 255, 255);
    // Text becomes as white as the ground. Link at #767676 therefore has the same 4.54 against
    // either of them.
    setChannels("2", 255, 255, 255);
    setChannels("3", 0x76, 0x76, 0x76);
    QCOMPARE(description("hsbRed"),
             "Text 1.00 to 1, fails; Link 4.54 to 1, AA; Vlink, not set, #551A8B, 11.01 to 1, AAA");
    // A change of the Text colour also moves the distance of both links from it, so a Text bar
    // describes those two ratios as well.
    QCOMPARE(description("hsbBlue2"),
             "Text 1.00 to 1, fails; Link against Text 4.54 to 1, apart; Vlink against Text 11.01 to 1, apart");
    // Link and Vlink bars speak of their own role only: against the ground, then against Text.
    QCOMPARE(description("hsbGreen3"), "Link 4.54 to 1, AA; Link against Text 4.54 to 1, apart");
    QCOMPARE(description("hsbRed4"), "Vlink, not set, #551A8B, 11.01 to 1, AAA; Vlink against Text 11.01 to 1, apart");
    // A scroll bar still, with its value for a screen reader.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(control("hsbGreen3"));
    QCOMPARE(bar->role(), QAccessible::ScrollBar);
    QCOMPARE(bar->text(QAccessible::Name), readerNameOf(u"hsbGreen3"));
    // The value interface must agree with the bar: 0x76 is 118 of 255.
    QCOMPARE(bar->valueInterface()->currentValue().toInt(), 0x76);
    QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 255);
    // Setting the value through the accessible interface has to move the real bar, so that
    // assistive tools can operate it.
    bar->valueInterface()->setCurrentValue(200);
    QCOMPARE(control<QScrollBar>("hsbGreen3")->value(), 200);
}

void tst_frmRudezavi::valueBoxesGiveScreenReadersTheirWholeText()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    setChannels("", 255, 0, 0);
    QWidget* box = control("Rval");
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = reader->textInterface();
    // Without a text interface a screen reader could not read the box by character, and the checks
    // below would use a null pointer.
    QVERIFY(text);
    QCOMPARE(reader->role(), QAccessible::EditableText);
    QVERIFY(reader->state().readOnly);
    QCOMPARE(text->text(0, text->characterCount()), "255");
    // One run of attributes over the whole text: Orca reads a line up to the end of its last run.
    int start = -1;
    int end = -1;
    // Asked at offset 2, the run must still reach from 0 to 3, the whole of "255".
    text->attributes(2, &start, &end);
    QCOMPARE(QPair(start, end), QPair(0, 3));

    // Tab selects the text, and screen readers are not told of it; what the user selects they are.
    control("Bhex")->setFocus(Qt::TabFocusReason);
    // Five steps back from Bhex pass Ghex, Rhex, Bval and Gval and end on Rval. Arriving by
    // keyboard is the point, since that is what makes the box select its text.
    QTest::keyClick(control("Bhex"), Qt::Key_Backtab);
    QTest::keyClick(control("Ghex"), Qt::Key_Backtab);
    QTest::keyClick(control("Rhex"), Qt::Key_Backtab);
    QTest::keyClick(control("Bval"), Qt::Key_Backtab);
    QTest::keyClick(control("Gval"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(control<QLineEdit>("Rval")->selectedText(), "255");
    // The widget does have a selection, as the line before shows, but the accessible interface
    // reports none for it.
    QCOMPARE(text->selectionCount(), 0);
    // End drops the automatic selection and puts the caret at 3. Shift with Left then selects the
    // last character, offsets 2 to 3, and this selection is the user's own and gets reported.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(2, 3));

    // Each character where it is drawn, measured from the caret.
    box->repaint();
    const QRect first = text->characterRect(0);
    const QRect last = text->characterRect(2);
    // Character rectangles are in screen coordinates, so the box is moved there before the two are
    // compared.
    QVERIFY(box->rect().translated(box->mapToGlobal(QPoint(0, 0))).contains(first));
    QVERIFY(last.left() > first.left());
    QCOMPARE(text->offsetAtPoint(last.center()), 2);
    // The left edge of a character belongs to it as much as its middle does, so the point must not
    // fall to its neighbour.
    QCOMPARE(text->offsetAtPoint(last.topLeft()), 2);
    QCOMPARE(text->offsetAtPoint(first.topLeft()), 0);
}

void tst_frmRudezavi::graphicNameBoxAsksOnEnterAndSpace_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void tst_frmRudezavi::graphicNameBoxAsksOnEnterAndSpace()
{
    QFETCH(int, key);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* box = control<QLineEdit>("Text1");
    QCOMPARE(box->accessibleDescription(), design().control(u"Text1").text(u"description", u"reader"));
    box->setFocus();
    services.askTextAnswer = "sky.gif";
    // Only the press is sent, so the prompt has to open on the press and not on the release.
    QTest::keyPress(box, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // As a click on Nameclick: the prompt, the box and the fragment.
    QCOMPARE(services.callsOf("AskText").size(), 1);
    // The answer is in the box once the key press returns; no polling is needed.
    QCOMPARE(box->text(), "sky.gif");
    QCOMPARE(control<QLabel>("lblgifformat")->text(), "BACKGROUND=\"sky.gif\"");
    QCOMPARE(control("lblgifformat")->accessibleName(), readerNameOf(u"lblgifformat") + ": BACKGROUND=\"sky.gif\"");
    // Held, the key asks once; other keys and the key with Ctrl ask nothing.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(box, &repeat);
    QTest::keyClick(box, Qt::Key_A);
    // With Ctrl the same key must ask nothing; the count below stays at 1.
    QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(services.callsOf("AskText").size(), 1);
    QCOMPARE(box->text(), "sky.gif");
}

void tst_frmRudezavi::windowAndStatusLineAreWhatTheyLookLike()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), design().title());
    QCOMPARE(QAccessible::queryAccessibleInterface(control("Graphicbox"))->role(), QAccessible::Grouping);
    QCOMPARE(control("Graphicbox")->accessibleDescription(),
             design().control(u"Graphicbox").text(u"description", u"reader"));

    window->Load();
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(control("StatusBar1"));
    QCOMPARE(line->role(), QAccessible::StatusBar);
    QCOMPARE(line->text(QAccessible::Name), readerNameOf(u"StatusBar1"));
    // Two children: the text on show, and a second one that is not drawn and carries what is
    // spoken without being shown.
    QCOMPARE(line->childCount(), 2);
    // The text it shows, as a message in it, where it is drawn; and what it announces unseen.
    QAccessibleInterface* shown = line->child(0);
    QCOMPARE(shown->role(), QAccessible::Notification);
    QCOMPARE(shown->text(QAccessible::Name), design().text(u"openingText"));
    QCOMPARE(line->indexOfChild(shown), 0);
    QVERIFY(line->rect().contains(shown->rect()));
    // The lookup by screen position must return the very child that claims the place, or
    // pointer-based reading would miss the message.
    QCOMPARE(line->childAt(shown->rect().center().x(), shown->rect().center().y()), shown);
    QAccessibleInterface* unseen = line->child(1);
    QCOMPARE(unseen->role(), QAccessible::Notification);
    QVERIFY(unseen->state().invisible);
    QCOMPARE(unseen->parent(), line);
    QSignalSpy told(control<tintwell::StatusLine>("StatusBar1"), &tintwell::StatusLine::announced);
    // Copy writes the tag to the status line. That text becomes the visible child's name and is
    // announced once.
    QTest::mouseClick(control("cmdCopy"), Qt::LeftButton);
    QCOMPARE(shown->text(QAccessible::Name), statusText());
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.takeFirst().value(0).toString(), statusText());
    // A new Background changes the contrast, which goes to the unseen child alone; the visible
    // text must still be the tag. Black on pure red gives (0.2126 + 0.05) / 0.05 = 5.25, enough
    // for AA.
    control<QScrollBar>("hsbRed")->setValue(255);
    QCOMPARE(unseen->text(QAccessible::Name),
             "Text, not set, #000000, 5.25 to 1, AA; Link, not set, #0000EE, 2.35 to 1, "
             "fails; Vlink, not set, #551A8B, 2.75 to 1, fails");
    QCOMPARE(shown->text(QAccessible::Name), statusText());
}

void tst_frmRudezavi::unfocusedBoxesKeepTheirTextChangesToThemselves()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    using tintwell::screenReadersHear;
    QWidget* box = control("Rval");
    QWidget* bar = control("hsbRed");
    // The focus is put on the bar so that Rval counts as an unfocused box when it is asked about.
    bar->setFocus();
    // The events are built by hand and only put to the filter, never sent, so each answer depends
    // on the event's kind and the focus alone.
    const QAccessibleTextUpdateEvent changed(box, 0, QString(), QStringLiteral("30"));
    const QAccessibleTextCursorEvent moved(box, 2);
    const QAccessibleValueChangeEvent value(bar, 30);
    const QAccessibleEvent named(control("lblBgformat"), QAccessible::NameChanged);
    QVERIFY(!screenReadersHear(changed));
    QVERIFY(!screenReadersHear(moved));
    // The bar's value and the renamed code label still pass: silencing the boxes must not silence
    // what tells the same change once.
    QVERIFY(screenReadersHear(value));
    QVERIFY(screenReadersHear(named));
    // The box with the focus is heard, and so is any text that is no locked box.
    box->setFocus();
    QVERIFY(screenReadersHear(changed));
    QVERIFY(screenReadersHear(moved));
    // Text1 is a locked box as well, and the focus is on Rval, so its caret move is held back.
    QVERIFY(!screenReadersHear(QAccessibleTextCursorEvent(control("Text1"), 0)));
    // An ordinary line edit without the lock. It lives on the stack and is destroyed before the
    // window, its parent, so it is not deleted twice.
    QLineEdit other(window.get());
    QVERIFY(screenReadersHear(QAccessibleTextCursorEvent(&other, 0)));
}

// A lookup that fails stops the program, which QtTest can watch only from outside: the test runs
// itself once more for each lookup, which the child finds in this variable as the kind and the
// name asked for.
constexpr char kLookUp[] = "TINTWELL_LOOK_UP";

// One function plays both parts. Started normally it launches itself once per lookup and judges
// how each run ended; started as such a child it does the lookup and nothing more.
void tst_frmRudezavi::lookingUpAMissingControlStopsNamingIt()
{
    // "QLabel hsbRed" splits into the kind and the name. In a normal run the variable is unset,
    // and splitting the empty text gives a single part, so the size check leads on to the parent's
    // side.
    if (const QStringList asked = qEnvironmentVariable(kLookUp).split(u' '); asked.size() == 2) {
        const QString& name = asked[1];
        if (asked[0] == "QLabel")
            tintwell::findControl<QLabel>(*window, name);
        else if (asked[0] == "child")
            tintwell::findControl<QWidget>(*window, name, Qt::FindDirectChildrenOnly);
        else
            tintwell::findControl<QWidget>(*window, name);
        // Reached when the control was found: the child's test passes and its exit code is 0,
        // which the parent takes as not stopped.
        return;
    }

    struct Lookup {
        const char* asked;
        const char* failure;  // null: the control is found
    };
    // A control of the right name but the wrong type counts as missing, as with hsbRed asked for
    // as a QLabel. The message must name the type that was wanted.
    const Lookup lookups[] = {
        {"QWidget lblNoSuch", "frmRudezavi has no QWidget named lblNoSuch"},
        {"QLabel hsbRed", "frmRudezavi has no QLabel named hsbRed"},
        // The image view lies inside the import box, not on the window itself.
        {"child GraphicBox1", "frmRudezavi has no QWidget named GraphicBox1"},
        {"QLabel lblScreen", nullptr},
        {"QWidget GraphicBox1", nullptr},
    };
    for (const auto& [asked, failure] : lookups) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kLookUp), QLatin1String(asked));
        // The child is expected to crash, so QtTest is told to leave out the dumps, which would
        // cost time and clutter the output.
        environment.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(environment);
        // The fatal message may come on the error channel, so both channels are read as one.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Given its own name as an argument, the child runs this test alone, with init() making it
        // a window of its own.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("lookingUpAMissingControlStopsNamingIt")});
        QVERIFY2(child.waitForFinished(-1), asked);
        const QString output = QString::fromLocal8Bit(child.readAll());
        // A fatal message may end the process by a crash or with a failure code, depending on
        // platform and settings; either counts as stopped.
        const bool stopped = child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0;
        if (failure) {
            QVERIFY2(stopped, asked);
            // The message is checked too, so a child that died for some other reason does not
            // pass.
            QVERIFY2(output.contains(QLatin1String(failure)),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(asked), output)));
        } else {
            // For a control that exists the child must end normally, which shows that the stops
            // above come from the lookup and not from running as a child.
            QVERIFY2(!stopped, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(asked), output)));
        }
    }
}

// The generated main() sets up a QApplication and takes test names as arguments, on which the
// child runs above rely. The .moc include follows because the Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(tst_frmRudezavi)
#include "tst_frmRudezavi.moc"
