#include "model/contrast.h"
#include "recording_desktop_services.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

using namespace tintwell;
using tintwell::testing::RecordingDesktopServices;

using Preparation = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(tintwell::Form)
Q_DECLARE_METATYPE(Preparation)

namespace {

// Dark desktop palettes as a desktop sets them, each from its window, view and button colours.
struct DarkPalette {
    const char* name;
    QColor windowText, window, text, base, buttonText, button;
};

// A desktop's common dark scheme, light grey on dark grey, and one of the highest contrast there is.
const DarkPalette kDarkPalettes[] = {
    {"dark grey", QColor(0xEFF0F1), QColor(0x31363B), QColor(0xEFF0F1), QColor(0x232629), QColor(0xEFF0F1),
     QColor(0x31363B)},
    {"black", Qt::white, Qt::black, Qt::white, Qt::black, Qt::white, Qt::black},
};

QPalette paletteOf(const DarkPalette& dark)
{
    QPalette palette(dark.button, dark.window);
    palette.setColor(QPalette::WindowText, dark.windowText);
    palette.setColor(QPalette::Text, dark.text);
    palette.setColor(QPalette::Base, dark.base);
    palette.setColor(QPalette::ButtonText, dark.buttonText);
    palette.setColor(QPalette::Button, dark.button);
    return palette;
}

ColorValue valueOf(QRgb pixel)
{
    return ColorValue(qRed(pixel)) | ColorValue(qGreen(pixel)) << 8 | ColorValue(qBlue(pixel)) << 16;
}

// The text a control shows, read and written whatever its kind; null for a control without text.
QString textOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        return box->toPlainText();
    if (auto* line = qobject_cast<StatusLine*>(control))
        return line->text();
    return {};
}

void setTextOf(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* box = qobject_cast<QLineEdit*>(control))
        box->setText(text);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        box->setPlainText(text);
    else if (auto* line = qobject_cast<StatusLine*>(control))
        line->setText(text);
}

QImage drawn(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The contrast of a control's text against what lies beneath it, as its window draws them. The
// window is drawn with the text and without it: where the two differ lies the text. Its ground is
// the commonest colour there without the text; its colour, the one of its pixels that stands out most
// from that ground.
double drawnContrast(QWidget& window, QWidget* control)
{
    const QString text = textOf(control);
    const QImage with = drawn(window);
    setTextOf(control, QString());
    const QImage without = drawn(window);
    setTextOf(control, text);

    const QRect area = QRect(control->mapTo(&window, QPoint()), control->size()) & with.rect();
    QHash<QRgb, int> grounds;
    QList<QPoint> textPixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++grounds[without.pixel(x, y)];
                textPixels.append({x, y});
            }
        }
    }
    if (textPixels.isEmpty())
        return 0;
    QRgb ground = grounds.constBegin().key();
    for (auto count = grounds.constBegin(); count != grounds.constEnd(); ++count) {
        if (count.value() > grounds.value(ground))
            ground = count.key();
    }
    double highest = 1;
    for (const QPoint& pixel : std::as_const(textPixels))
        highest = std::max(highest, contrastRatio(valueOf(with.pixel(pixel)), valueOf(ground)));
    return highest;
}

// The contrast of the same text in a bare control of the same kind, size and font, which the desktop
// colours alone: what a text reads at whose colours the design leaves to the desktop.
double desktopsOwn(QWidget* control)
{
    QWidget window;
    window.resize(control->size());
    std::unique_ptr<QWidget> twin;
    if (qobject_cast<QLabel*>(control))
        twin = std::make_unique<QLabel>();
    else if (qobject_cast<QAbstractButton*>(control))
        twin = std::make_unique<QPushButton>();
    else if (qobject_cast<QLineEdit*>(control))
        twin = std::make_unique<QLineEdit>();
    else if (qobject_cast<QPlainTextEdit*>(control))
        twin = std::make_unique<QPlainTextEdit>();
    else
        twin = std::make_unique<StatusLine>(nullptr);
    twin->setParent(&window);
    twin->setFont(control->font());
    twin->resize(control->size());
    setTextOf(twin.get(), textOf(control));
    return drawnContrast(window, twin.get());
}

// What a window looks like on one palette: the contrast of each of its texts, by the control's name.
struct Contrast {
    QString control;
    double drawn;
    double desktops;  // of the desktop's own control of its kind
};
using Contrasts = QList<Contrast>;

// A window in one of its states: built, and then brought there.
struct Scene {
    Form form;
    Preparation prepare;
};

void moveBar(QWidget& window, const char* name, int value)
{
    window.findChild<QScrollBar*>(QLatin1String(name))->setValue(value);
}

}  // namespace

// The windows on dark desktop palettes. Where a design fixes the colour of a text or of its ground,
// the pair reads as designed; where it leaves both to the desktop, they read as the desktop's own.
class tst_palettes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyTextReadsOnADarkPalette_data();
    void everyTextReadsOnADarkPalette();
    void framesOnWhiteKeepTheirDesignColour();

private:
    Contrasts contrastsOn(const QPalette& palette, const Scene& scene);

    QPalette light;
    RecordingDesktopServices services;
};

void tst_palettes::initTestCase()
{
    installFontSubstitutions();
    light = QApplication::palette();
    services.askTextAnswer = QStringLiteral("sky.gif");
}

void tst_palettes::cleanup() { QApplication::setPalette(light); }

Contrasts tst_palettes::contrastsOn(const QPalette& palette, const Scene& scene)
{
    QApplication::setPalette(palette);
    std::unique_ptr<FormWindow> window = FactoryOf(scene.form)(services);
    window->Load();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return {};
    scene.prepare(*window);

    Contrasts contrasts;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->isVisibleTo(window.get()) && !textOf(control).isEmpty())
            contrasts.append({control->objectName(), drawnContrast(*window, control), desktopsOwn(control)});
    }
    return contrasts;
}

void tst_palettes::everyTextReadsOnADarkPalette_data()
{
    QTest::addColumn<Form>("form");
    QTest::addColumn<Preparation>("prepare");
    QTest::addColumn<QPalette>("darkPalette");

    const auto asBuilt = [](QWidget&) {};
    // The preview before any role update, after the Background role's alone, and with all four
    // roles and a graphic name in the code preview.
    const auto background = [](QWidget& window) { moveBar(window, "hsbRed", 255); };
    const auto everyRole = [](QWidget& window) {
        moveBar(window, "hsbRed", 255);
        moveBar(window, "hsbGreen2", 128);
        moveBar(window, "hsbBlue3", 200);
        moveBar(window, "hsbRed4", 90);
        QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("Nameclick")), Qt::LeftButton, {}, QPoint(5, 5));
    };
    const std::pair<const char*, Scene> scenes[] = {
        {"splash", {Form::Splash, asBuilt}},
        {"about", {Form::frmAbout, asBuilt}},
        {"help", {Form::frmHelp, asBuilt}},
        {"main window as opened", {Form::frmRudezavi, asBuilt}},
        {"main window, Background role updated", {Form::frmRudezavi, background}},
        {"main window, every role updated", {Form::frmRudezavi, everyRole}},
    };
    for (const DarkPalette& dark : kDarkPalettes) {
        for (const auto& [name, scene] : scenes)
            QTest::addRow("%s on %s", name, dark.name) << scene.form << scene.prepare << paletteOf(dark);
    }
}

void tst_palettes::everyTextReadsOnADarkPalette()
{
    QFETCH(Form, form);
    QFETCH(Preparation, prepare);
    QFETCH(QPalette, darkPalette);

    const Contrasts onLight = contrastsOn(light, {form, prepare});
    const Contrasts onDark = contrastsOn(darkPalette, {form, prepare});
    QVERIFY(!onLight.isEmpty());
    QCOMPARE(onDark.size(), onLight.size());

    // Each text reads as its pair of colours reads on the light palette, where the design fixes one of
    // them, or as the desktop's own control of its kind, where the design leaves both to the desktop:
    // never in a pair of the one and the other.
    const auto near = [](double ratio, double to) { return std::abs(ratio - to) <= 0.02 * to; };
    QStringList unreadable;
    for (qsizetype index = 0; index < onLight.size(); ++index) {
        const Contrast& designed = onLight[index];
        const Contrast& shown = onDark[index];
        if (!near(shown.drawn, designed.drawn) && !near(shown.drawn, shown.desktops))
            unreadable << QStringLiteral("%1 %2:1 (light %3:1, the desktop's own %4:1)")
                              .arg(designed.control)
                              .arg(shown.drawn, 0, 'f', 2)
                              .arg(designed.drawn, 0, 'f', 2)
                              .arg(shown.desktops, 0, 'f', 2);
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
}

// The frame of the splash and About windows and the one around the help text lie on white: a dark
// desktop's light text colour would all but hide them.
void tst_palettes::framesOnWhiteKeepTheirDesignColour()
{
    const auto framePixels = [this](const QPalette& palette) {
        QApplication::setPalette(palette);
        QList<QRgb> pixels;
        for (const Form form : {Form::Splash, Form::frmAbout, Form::frmHelp}) {
            std::unique_ptr<FormWindow> window = FactoryOf(form)(services);
            const QWidget* frame =
                form == Form::frmHelp ? window->findChild<QWidget*>(QStringLiteral("Shape1")) : window.get();
            pixels.append(drawn(*window).pixel(frame->mapTo(window.get(), QPoint())));
        }
        return pixels;
    };
    const QList<QRgb> designed = framePixels(light);
    for (const DarkPalette& dark : kDarkPalettes)
        QCOMPARE(framePixels(paletteOf(dark)), designed);
}

QTEST_MAIN(tst_palettes)
#include "tst_palettes.moc"
