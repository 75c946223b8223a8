/*
 * Compares a widget's font and painted pixels with the design. A font is judged by what it asks
 * for and by the face it resolves to; colours are counted in an image rendered off screen.
 */
#include "design_look.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QWidget>
#include <cmath>

namespace tintwell::testing {

namespace {

QString faceFor(const QString& family)
{
    return family == QLatin1String("MS Sans Serif") ? QStringLiteral("Liberation Sans")
                                                    : QStringLiteral("Liberation Serif");
}

}  // namespace

QString fontMismatch(const QFont& font, const FontLook& look)
{
    const QString& family = look.family;
    // At 96 dpi, 8 points are 10.67 pixels, rounded to 11. The font must be set in pixels:
    // pixelSize() is -1 for one set in points.
    const int pixels = int(std::lround(look.points * 96 / 72));
    const QString drawnIn = QFontInfo(font).family();
    if (font.family() == family && font.pixelSize() == pixels && font.bold() == look.bold
        && font.italic() == look.italic && drawnIn == faceFor(family))
        return {};
    return QStringLiteral("font %1 %2px%3%4 drawn in %5")
        .arg(font.family())
        .arg(font.pixelSize())
        .arg(font.bold() ? QStringLiteral(" bold") : QString())
        .arg(font.italic() ? QStringLiteral(" italic") : QString())
        .arg(drawnIn);
}

QImage drawnBy(QWidget& widget)
{
    QImage drawn(widget.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be cleared before rendering.
    drawn.fill(Qt::transparent);
    widget.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    return drawn;
}

int pixelsOfColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Equality includes alpha, so blended edge pixels of text are not counted.
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

}  // namespace tintwell::testing
