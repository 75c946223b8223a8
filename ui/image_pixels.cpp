/*
 * Counts pixels by colour, handing each run of equal neighbours in a row to PicturePixels with its
 * length.
 */
#include "ui/image_pixels.h"

#include <QImage>

namespace tintwell {

PicturePixels picturePixelsOf(const QImage& image)
{
    // ARGB32 stores each pixel as one QRgb, which the cast below relies on.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    PicturePixels counts;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // Neighbouring pixels are often alike: each run of one colour is counted at once.
        int runStart = 0;
        // Going one step past the last column closes the row's final run: five alike pixels are
        // added once, at x = 5.
        for (int x = 1; x <= pixels.width(); ++x) {
            if (x < pixels.width() && line[x] == line[runStart])
                continue;
            const QRgb pixel = line[runStart];
            counts.add(std::uint8_t(qRed(pixel)), std::uint8_t(qGreen(pixel)), std::uint8_t(qBlue(pixel)),
                       std::uint8_t(qAlpha(pixel)), std::uint64_t(x - runStart));
            runStart = x;
        }
    }
    return counts;
}

}  // namespace tintwell
