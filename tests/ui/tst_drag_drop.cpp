// Colours dragged out of the main window's swatches and preview, and dropped on its colour groups.

#include "main_window_under_test.h"
#include "platform/twips.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <memory>

using tintwell::frmRudezavi;
using tintwell::testing::MainWindowUnderTest;
using tintwell::testing::RecordingDesktopServices;

namespace {

// The caller owns the data and must keep it alive until the drop is handled: a Qt drag event holds
// a bare pointer to its mime data. As setColorData() keeps the alpha, a see-through colour arrives
// as one.
std::unique_ptr<QMimeData> colorData(const QColor& color)
{
    auto data = std::make_unique<QMimeData>();
    data->setColorData(color);
    return data;
}

std::unique_ptr<QMimeData> textData(const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

}  // namespace

// QtTest calls init() and cleanup() around every data row as well as every test, so each row
// begins with a new window whose roles are unset. The drops are events sent by hand, and the drags
// are read from the calls that main.services records.
class tst_drag_drop : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before init() makes the first window, so the substitutions are in place when the
    // window's fonts are resolved.
    void initTestCase() { tintwell::installFontSubstitutions(); }
    void init();
    void cleanup() { main.window.reset(); }

    void aDroppedColourSetsTheRole_data();
    void aDroppedColourSetsTheRole();
    void aDropThatHoldsNoOpaqueColourChangesNothing_data();
    void aDropThatHoldsNoOpaqueColourChangesNothing();
    void theImportBoxTakesColoursOnItsSwatchesAlone();
    void aDragCarriesTheColourItStartsOn();
    void aShortOrRightButtonMoveStartsNoDrag();
    void pageCodeDroppedOnTheCodePreviewIsPasted();
    void aPictureDroppedOnTheImportBoxFillsIt();
    void aDropWhoseDataDoesNotComeChangesNothing_data();
    void aDropWhoseDataDoesNotComeChangesNothing();

private:
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return main.control<T>(name);
    }
    QString statusText() const { return main.statusText(); }
    // A point of the image view on the swatch.
    QPoint onSwatch(const QString& swatch) const;
    // Drags the data over the control's point and drops it there; whether the drop was taken.
    bool drop(QWidget* target, QPoint at, const QMimeData& data);
    QList<int> barsOf(const QString& suffix) const;

    MainWindowUnderTest main;
};

void tst_drag_drop::init() { main.renew(); }

// The swatch's geometry is given in its parent's coordinates, and mapFromParent() turns that into
// the image view's own. This is right as long as swatch and view have the same parent, which they
// do inside the import box.
QPoint tst_drag_drop::onSwatch(const QString& swatch) const
{
    const QWidget* shown = control(swatch);
    return control("GraphicBox1")->mapFromParent(shown->geometry().center());
}

// The enter must go first, because Qt hands a drop to the widget that accepted the enter before
// it. The result speaks of the drop alone; a test that cares about the enter sends its own.
bool tst_drag_drop::drop(QWidget* target, QPoint at, const QMimeData& data)
{
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// The values come in the order red, green, blue. The suffix picks the role: empty for Background,
// 2 for Text, 3 for Link and 4 for Vlink.
QList<int> tst_drag_drop::barsOf(const QString& suffix) const
{
    QList<int> values;
    for (const QString& channel : {QStringLiteral("hsbRed"), QStringLiteral("hsbGreen"), QStringLiteral("hsbBlue")})
        values << control<QScrollBar>(channel + suffix)->value();
    return values;
}

// Every way of writing a colour ends in six upper-case digits in the status: dodgerblue gives
// #1E90FF, rgb(1 2 3) gives #010203, and in #abc each digit is doubled to give #AABBCC.
void tst_drag_drop::aDroppedColourSetsTheRole_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("swatch");  // for the image view: the swatch the point lies on
    QTest::addColumn<bool>("asText");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("status");
    // The bars then stand where the status's colour puts them.

    QTest::newRow("colour on a bar") << "hsbGreen2"
                                     << "" << false << "#1E90FF"
                                     << "2"
                                     << "Text Color set to #1E90FF by drop.";
    QTest::newRow("text on a value box") << "Rhex4"
                                         << "" << true << "dodgerblue"
                                         << "4"
                                         << "Vlink Color set to #1E90FF by drop.";
    QTest::newRow("colour on the group's caption") << "lblAlink"
                                                   << "" << false << "#102030"
                                                   << "3"
                                                   << "Link Color set to #102030 by drop.";
    QTest::newRow("text on the preview screen") << "lblScreen"
                                                << "" << true << "rgb(1 2 3)"
                                                << ""
                                                << "Background Color set to #010203 by drop.";
    QTest::newRow("colour on a preview text") << "lblScreenVlink"
                                              << "" << false << "#FFFFF0"
                                              << "4"
                                              << "Vlink Color set to #FFFFF0 by drop.";
    QTest::newRow("text on a swatch") << "GraphicBox1"
                                      << "Picture3" << true << "#abc"
                                      << "3"
                                      << "Link Color set to #AABBCC by drop.";
}

void tst_drag_drop::aDroppedColourSetsTheRole()
{
    QFETCH(QString, target);
    QFETCH(QString, swatch);
    QFETCH(bool, asText);
    QFETCH(QString, colour);
    QFETCH(QString, suffix);
    QFETCH(QString, status);

    QWidget* widget = control(target);
    // A swatch row aims at the image view, not at the swatch itself, so the view has to work out
    // from the point which role is meant.
    const QPoint at = swatch.isEmpty() ? widget->rect().center() : onSwatch(swatch);
    const auto data = asText ? textData(colour) : colorData(QColor::fromString(colour));

    QVERIFY(drop(widget, at, *data));
    QCOMPARE(statusText(), status);
    // Field 4, counted from 0, is the colour: "Text Color set to #1E90FF by drop." splits into
    // Text, Color, set, to, #1E90FF. It holds for every row because each role name is a single
    // word.
    const QColor taken = QColor::fromString(status.section(QLatin1Char(' '), 4, 4));
    QCOMPARE(barsOf(suffix), (QList<int>{taken.red(), taken.green(), taken.blue()}));
}

// Qt reads eight digits as alpha first, so #801E90FF is #1E90FF with alpha 0x80, about half. The
// second row says the same in CSS form, and the last is text that names no colour.
void tst_drag_drop::aDropThatHoldsNoOpaqueColourChangesNothing_data()
{
    QTest::addColumn<bool>("asText");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("status");

    QTest::newRow("a see-through colour") << false << "#801E90FF"
                                          << "The dropped colour is transparent; a page colour must be opaque.";
    QTest::newRow("a see-through text") << true << "rgb(30 144 255 / 50%)"
                                        << "The dropped colour is transparent; a page colour must be opaque.";
    QTest::newRow("a text of no colour") << true << "Hello, world"
                                         << "The drop holds no colour.";
}

void tst_drag_drop::aDropThatHoldsNoOpaqueColourChangesNothing()
{
    QFETCH(bool, asText);
    QFETCH(QString, colour);
    QFETCH(QString, status);

    const auto data = asText ? textData(colour) : colorData(QColor::fromString(colour));
    QVERIFY(!drop(control("hsbRed2"), QPoint(5, 5), *data));
    QCOMPARE(statusText(), status);
    QCOMPARE(barsOf(QStringLiteral("2")), (QList<int>{0, 0, 0}));
    // Bars at 0 could also mean that black was set. The empty code label settles it, since a role
    // update would have written a TEXT fragment there.
    QVERIFY(control<QLabel>("lblTextformat")->text().isEmpty());
}

void tst_drag_drop::theImportBoxTakesColoursOnItsSwatchesAlone()
{
    QWidget* view = control("GraphicBox1");
    const auto data = colorData(QColor(0x1E90FF));
    // One swatch width to the right of the centre is half a width past the right edge, so the
    // point is on the image view but off Picture1.
    const QPoint beside = onSwatch(QStringLiteral("Picture1")) + QPoint(control("Picture1")->width(), 0);

    // This enter is sent separately because drop() does not report whether its own enter was
    // accepted.
    QDragEnterEvent enter(beside, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(view, &enter);
    QVERIFY(!enter.isAccepted());
    QVERIFY(!drop(view, beside, *data));
    QCOMPARE(barsOf(QString()), (QList<int>{0, 0, 0}));

    // The same data over the swatch is accepted, so the refusal above came from the place and not
    // from the data.
    QDragEnterEvent over(onSwatch(QStringLiteral("Picture1")), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(view, &over);
    QVERIFY(over.isAccepted());
}

void tst_drag_drop::aDragCarriesTheColourItStartsOn()
{
    // A role never set carries the colour a browser gives a page that leaves it out.
    QWidget* view = control("GraphicBox1");
    // Picture2 is the swatch of the Text role, which is still unset here, hence #000000 in the
    // recorded call.
    const QPoint start = onSwatch(QStringLiteral("Picture2"));
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    // One pixel more than startDragDistance() makes the move long enough to count as a drag.
    QTest::mouseMove(view, start + QPoint(QApplication::startDragDistance() + 1, 0));
    // The whole list is compared, so a second drag started by the same move would fail the test
    // too.
    QCOMPARE(main.services.callsOf(QStringLiteral("DragColor")),
             (QList<RecordingDesktopServices::Call>{{QStringLiteral("DragColor"), {"GraphicBox1", "#000000"}}}));

    // Clearing the record leaves the next comparison with the second drag alone, and the release
    // ends the first press before another control is pressed.
    main.services.clear();
    QTest::mouseRelease(view, Qt::LeftButton, {}, start);
    // With red at 0x12 and the other two bars at 0, the Link role is #120000. Its preview text
    // must carry that colour, this time on a downward move.
    control<QScrollBar>("hsbRed3")->setValue(0x12);
    QWidget* linkText = control("lblScreenAlink");
    QTest::mousePress(linkText, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseMove(linkText, QPoint(4, 4 + QApplication::startDragDistance() + 1));
    QCOMPARE(main.services.callsOf(QStringLiteral("DragColor")),
             (QList<RecordingDesktopServices::Call>{{QStringLiteral("DragColor"), {"lblScreenAlink", "#120000"}}}));
}

void tst_drag_drop::aShortOrRightButtonMoveStartsNoDrag()
{
    QWidget* screen = control("lblScreen");
    QTest::mousePress(screen, Qt::LeftButton, {}, QPoint(10, 10));
    // One pixel short of the drag distance is still a click.
    QTest::mouseMove(screen, QPoint(10, 10 + QApplication::startDragDistance() - 1));
    QTest::mouseRelease(screen, Qt::LeftButton, {}, QPoint(10, 10));
    // The button is up again by now, so this longer move is plain pointer travel and must not pick
    // up the earlier press.
    QTest::mouseMove(screen, QPoint(10, 40));
    QVERIFY(main.services.callsOf(QStringLiteral("DragColor")).isEmpty());

    // Beside the swatches the image view starts no drag.
    QWidget* view = control("GraphicBox1");
    const QPoint beside(view->width() - 3, view->height() - 3);
    QTest::mousePress(view, Qt::LeftButton, {}, beside);
    // Forty pixels are well over the usual drag distance, so it is the place of the press that
    // keeps the drag from starting.
    QTest::mouseMove(view, beside - QPoint(40, 0));
    QVERIFY(main.services.callsOf(QStringLiteral("DragColor")).isEmpty());
}

void tst_drag_drop::pageCodeDroppedOnTheCodePreviewIsPasted()
{
    // The tag sets two roles at once, and the status must name both in the order Background, Text.
    const auto page = textData(QStringLiteral("<body bgcolor=\"#FFFFF0\" text=\"#1E90FF\">"));
    QVERIFY(drop(control("lblCode"), QPoint(5, 5), *page));
    QCOMPARE(statusText(), "Page colours pasted: Background Color, Text Color.");
    QCOMPARE(barsOf(QStringLiteral("2")), (QList<int>{0x1E, 0x90, 0xFF}));
    QCOMPARE(control<QLabel>("lblBgformat")->text(), "BACKGROUND=\"#FFFFF0\"");

    // The Copy button takes page code too. This drop counts as taken although it holds no page
    // colours, so the proof that nothing changed lies in the status and in the Text bars, which
    // keep the values of the first drop.
    QVERIFY(drop(control("cmdCopy"), QPoint(5, 5), *textData(QStringLiteral("no page here"))));
    QCOMPARE(statusText(), "The drop holds no page colours.");
    QCOMPARE(barsOf(QStringLiteral("2")), (QList<int>{0x1E, 0x90, 0xFF}));
}

void tst_drag_drop::aPictureDroppedOnTheImportBoxFillsIt()
{
    // One even colour survives any scaling, so a single pixel is enough to recognise the picture
    // once it has been fitted to the view.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x80, 0x40));
    QMimeData data;
    data.setImageData(picture);
    auto* view = control<QLabel>("GraphicBox1");
    // Beside the swatches of the image view, as on the box's frame.
    const QPoint beside(view->width() - 3, view->height() - 3);
    QVERIFY(drop(view, beside, data));
    // The view is polled, so the picture may arrive after the drop has returned.
    QTRY_VERIFY(!view->pixmap().isNull());
    QCOMPARE(view->pixmap().toImage().pixelColor(3, 3), QColor(0x20, 0x80, 0x40));
    QCOMPARE(main.services.callsOf(QStringLiteral("GetDroppedPicture")).size(), 1);

    // What holds no picture is not taken.
    QVERIFY(!drop(control("Graphicbox"), QPoint(3, 3), *colorData(QColor(0x102030))));
    QCOMPARE(main.services.callsOf(QStringLiteral("GetDroppedPicture")).size(), 1);
}

// The same failure reads differently by target. Text that is too long is reported as such where
// page code is expected, but a colour target says that the drop holds no colour.
void tst_drag_drop::aDropWhoseDataDoesNotComeChangesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<tintwell::DropRead>("read");
    QTest::addColumn<QString>("kind");  // what the target asks the drop for
    QTest::addColumn<QString>("status");
    const QString noAnswer = QStringLiteral("The program the drop came from did not answer.");
    QTest::newRow("colour, no answer") << "hsbGreen2" << tintwell::DropRead::NoAnswer << "Color" << noAnswer;
    QTest::newRow("page code, no answer") << "lblCode" << tintwell::DropRead::NoAnswer << "Text" << noAnswer;
    QTest::newRow("picture, no answer") << "Graphicbox" << tintwell::DropRead::NoAnswer << "Picture" << noAnswer;
    QTest::newRow("page code, too long") << "cmdCopy" << tintwell::DropRead::TextTooLong << "Text"
                                         << "The dropped text is too long to hold page colours.";
    QTest::newRow("colour, too long") << "lblScreentext" << tintwell::DropRead::TextTooLong << "Color"
                                      << "The drop holds no colour.";
}

void tst_drag_drop::aDropWhoseDataDoesNotComeChangesNothing()
{
    QFETCH(QString, target);
    QFETCH(tintwell::DropRead, read);
    QFETCH(QString, kind);
    QFETCH(QString, status);
    // Set before the drop, since the services give this outcome when the target asks for the data.
    main.services.dropRead = read;
    // Data that would change the page, were it read.
    QMimeData data;
    // Text and picture are both present and valid, so each kind of target would find something to
    // use, and the refusal can come from the read outcome alone.
    data.setText(QStringLiteral("<body text=\"#1E90FF\">"));
    data.setImageData(QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(!drop(control(target), QPoint(3, 3), data));
    QCOMPARE(statusText(), status);
    // Exactly one request, of the kind the target needs: a failed read is not tried again as
    // another kind.
    QCOMPARE(main.services.callsOf(QStringLiteral("TakeDrop")),
             (QList<RecordingDesktopServices::Call>{{QStringLiteral("TakeDrop"), {kind}}}));
    QVERIFY(control<QLabel>("lblTextformat")->text().isEmpty());
    QVERIFY(main.services.callsOf(QStringLiteral("GetDroppedPicture")).isEmpty());
}

// The macro supplies main() with a QApplication. The .moc file is included after it because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_drag_drop)
#include "tst_drag_drop.moc"
