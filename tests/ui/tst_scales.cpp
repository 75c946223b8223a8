#include "model/contrast.h"
#include "recording_desktop_services.h"
#include "ui/Splash.h"
#include "ui/fonts.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmRudezavi.h"
#include "ui/help_picture.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace tintwell;
using tintwell::testing::RecordingDesktopServices;

namespace {

// What a widget draws, in device pixels.
QImage drawnInDevicePixels(QWidget& widget)
{
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

double luminance(QRgb pixel)
{
    return relativeLuminance(ColorValue(qRed(pixel)) | ColorValue(qGreen(pixel)) << 8 | ColorValue(qBlue(pixel)) << 16);
}

// How sharp dark text on a light ground is drawn: of the pixels that carry the text, the share
// drawn in full ink; the rest are the half tones along its edges. 1 for text without smoothing.
double fullInkShare(const QImage& image)
{
    double ground = 0;
    double ink = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ground = std::max(ground, luminance(image.pixel(x, y)));
            ink = std::min(ink, luminance(image.pixel(x, y)));
        }
    }
    const double margin = (ground - ink) / 10;
    int full = 0;
    int halfTone = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double value = luminance(image.pixel(x, y));
            full += value <= ink + margin;
            halfTone += value > ink + margin && value < ground - margin;
        }
    }
    return full + halfTone == 0 ? 0 : double(full) / (full + halfTone);
}

// The share of the text's pixels in which two drawings of the same dark text on a light ground differ.
double differingInkShare(const QImage& drawn, const QImage& other)
{
    const QRgb ground = drawn.pixel(0, 0);
    int ink = 0;
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const bool inked = drawn.pixel(x, y) != ground || other.pixel(x, y) != ground;
            ink += inked;
            differing += inked && drawn.pixel(x, y) != other.pixel(x, y);
        }
    }
    return ink == 0 ? 0 : double(differing) / ink;
}

}  // namespace

// The windows at the scale the test runs at (QT_SCALE_FACTOR): text, frames and swatches on the
// device's own pixels.
class tst_scales : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void helpTextIsAsSharpAsALabel();
    void framesLieOnTheOutermostDevicePixels();
    void swatchesKeepInsideTheirFrames();
};

void tst_scales::initTestCase()
{
    installFontSubstitutions();
    qInfo("device pixel ratio %g", qApp->devicePixelRatio());
}

void tst_scales::helpTextIsAsSharpAsALabel()
{
    RecordingDesktopServices services;
    frmHelp help(services);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    const qreal ratio = help.devicePixelRatioF();
    const QImage picture = drawnInDevicePixels(*help.findChild<QWidget*>(QStringLiteral("Image1")));
    // Its second row: black text on white.
    const QRect secondRow(QPoint(0, help::kFirstRowTop + help::kRowPitch) * ratio,
                          QSize(500, help::kLineHeight) * ratio);
    const QImage row = picture.copy(secondRow);

    // The same text in a label of the same type and size, as the desktop draws every label's text.
    const QList<help::Row> rows = help::programHelp();
    QLabel label(help::plainText(rows).section(QLatin1Char('\n'), 1, 1));
    label.setFont(designFont({kSerif, 9, FontStyle::Regular}));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    const double labels = fullInkShare(drawnInDevicePixels(label));
    const double helps = fullInkShare(row);
    QVERIFY2(helps >= labels, qPrintable(QStringLiteral("help %1, label %2").arg(helps).arg(labels)));

    // Drawn at the device's pixels, not at one per picture pixel and enlarged.
    if (ratio > 1) {
        const QImage enlarged = help::drawPicture(rows)
                                    .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .copy(secondRow)
                                    .convertToFormat(QImage::Format_RGB32);
        QVERIFY2(differingInkShare(row, enlarged) > 0.25,
                 qPrintable(QStringLiteral("%1 of the ink as enlarged").arg(1 - differingInkShare(row, enlarged))));
    }
}

void tst_scales::framesLieOnTheOutermostDevicePixels()
{
    RecordingDesktopServices services;
    Splash splash(services);
    frmAbout about(services);
    for (QWidget* window : std::initializer_list<QWidget*>{&splash, &about}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage drawn = drawnInDevicePixels(*window);
        const QRgb frame = drawn.pixel(0, 0);
        QVERIFY(frame != qRgb(255, 255, 255));
        // Each edge's outermost line of device pixels is frame all along.
        const QPoint last(drawn.width() - 1, drawn.height() - 1);
        for (int x = 0; x <= last.x(); ++x) {
            QCOMPARE(drawn.pixel(x, 0), frame);
            QCOMPARE(drawn.pixel(x, last.y()), frame);
        }
        for (int y = 0; y <= last.y(); ++y) {
            QCOMPARE(drawn.pixel(0, y), frame);
            QCOMPARE(drawn.pixel(last.x(), y), frame);
        }
        // And the frame is as wide on every edge: how far in it reaches at each edge's middle.
        const QPoint middle = last / 2;
        const auto reach = [&](QPoint from, QPoint step) {
            int width = 0;
            for (QPoint at = from; drawn.pixel(at) == frame; at += step)
                ++width;
            return width;
        };
        const int left = reach({0, middle.y()}, {1, 0});
        QCOMPARE(reach({last.x(), middle.y()}, {-1, 0}), left);
        QCOMPARE(reach({middle.x(), 0}, {0, 1}), left);
        QCOMPARE(reach({middle.x(), last.y()}, {0, -1}), left);
    }
}

void tst_scales::swatchesKeepInsideTheirFrames()
{
    RecordingDesktopServices services;
    frmRudezavi main(services);
    // At its design size, which holds the import box whatever the size of the test's screen.
    main.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Each role in a colour of its own that nothing else near the swatches shows.
    const std::pair<const char*, std::array<const char*, 2>> roles[] = {
        {"Picture1", {"hsbRed", nullptr}},
        {"Picture2", {"hsbGreen2", nullptr}},
        {"Picture3", {"hsbBlue3", nullptr}},
        {"Picture4", {"hsbRed4", "hsbBlue4"}},
    };
    for (const auto& [swatch, bars] : roles) {
        for (const char* bar : bars) {
            if (bar)
                main.findChild<QScrollBar*>(QLatin1String(bar))->setValue(255);
        }
    }
    const qreal ratio = main.devicePixelRatioF();
    const QImage drawn = drawnInDevicePixels(main);
    for (const auto& [name, bars] : roles) {
        const QWidget* swatch = main.findChild<QWidget*>(QLatin1String(name));
        const QRgb colour = swatch->palette().color(QPalette::Window).rgb();
        const QRectF outer(QPointF(swatch->mapTo(&main, QPoint())) * ratio, QSizeF(swatch->size()) * ratio);
        // Not on the outermost device pixels of the swatch, and nowhere around it.
        const QRectF within = outer.adjusted(1, 1, -1, -1);
        const QRect around = outer.toAlignedRect().adjusted(-3, -3, 3, 3);
        QList<QPoint> leaks;
        int inside = 0;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                if (drawn.pixel(x, y) != colour)
                    continue;
                if (within.contains(QPointF(x + 0.5, y + 0.5)))
                    ++inside;
                else
                    leaks.append({x, y});
            }
        }
        QVERIFY2(inside > 0, name);
        QVERIFY2(leaks.isEmpty(), qPrintable(QStringLiteral("%1: %2 pixels past the frame, the first at %3,%4")
                                                 .arg(QLatin1String(name))
                                                 .arg(leaks.size())
                                                 .arg(leaks.value(0).x())
                                                 .arg(leaks.value(0).y())));
    }
}

QTEST_MAIN(tst_scales)
#include "tst_scales.moc"
