/*
 * Lets the windows keep the font names and point sizes they were designed with.
 */
#include "ui/fonts.h"

#include <QString>
#include <cmath>

namespace tintwell {

void installFontSubstitutions()
{
    QFont::insertSubstitution(QString::fromUtf8(kSansSerif), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QString::fromUtf8(kSerif), QStringLiteral("Liberation Serif"));
}

QFont designFont(const FontDesign& design)
{
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    QFont font(QString::fromUtf8(design.family));
    // Qt takes whole pixels, so the size is rounded: 8.25 points come to 11 pixels, 9.75 to 13 and
    // 14.25 to 19.
    font.setPixelSize(static_cast<int>(std::lround(design.points * kPixelsPerPoint)));
    font.setBold(design.style == FontStyle::Bold || design.style == FontStyle::BoldItalic);
    font.setItalic(design.style == FontStyle::Italic || design.style == FontStyle::BoldItalic);
    return font;
}

}  // namespace tintwell
