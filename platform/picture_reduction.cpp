/*
 * Averages a picture's pixels into a grid of cells. Each row is split into runs of one colour, and
 * each run into the parts that fall in one cell, so sums grow by multiplication instead of pixel
 * by pixel. Dividing waits until the image is asked for, which is why rows and passes may come in
 * any order.
 */
#include "platform/picture_reduction.h"

#include <cstring>

namespace tintwell {

namespace {

std::uint32_t pixelAt(const std::uint8_t* rgba, int index)
{
    // Copied because the bytes need not be aligned for a 32-bit read; the value serves only for
    // comparing, so byte order does not matter.
    std::uint32_t pixel;
    std::memcpy(&pixel, rgba + 4 * std::size_t(index), sizeof pixel);
    return pixel;
}

}  // namespace

// Neither side of the grid exceeds the full picture's, unless that side is below 1. The full size
// must be positive, since rows and columns are divided by it.
PictureReduction::PictureReduction(QSize full, QSize shown)
    : full_(full),
      reduced_(full.boundedTo(shown).expandedTo({1, 1})),
      shown_(shown.expandedTo({1, 1})),
      cells_(std::size_t(reduced_.width()) * std::size_t(reduced_.height()))
{
}

void PictureReduction::takeRow(int y, int first, int step, const std::uint8_t* rgba, int count)
{
    Cell* cells = cells_.data() + std::size_t(std::int64_t(y) * reduced_.height() / full_.height()) * reduced_.width();
    // Pictures hold long runs of one colour: each run is counted once.
    for (int from = 0; from < count;) {
        const std::uint32_t pixel = pixelAt(rgba, from);
        int to = from + 1;
        while (to < count && pixelAt(rgba, to) == pixel)
            ++to;
        addRun(cells, first, step, from, to, rgba + 4 * std::size_t(from));
        from = to;
    }
}

void PictureReduction::addRun(Cell* cells, int first, int step, int from, int to, const std::uint8_t* rgba)
{
    const std::uint64_t red = rgba[0], green = rgba[1], blue = rgba[2], alpha = rgba[3];
    pixels_.add(rgba[0], rgba[1], rgba[2], rgba[3], std::uint64_t(to - from));
    const std::int64_t fullWidth = full_.width();
    const std::int64_t reducedWidth = reduced_.width();
    // The run's pixels lie at first + index * step; a cell covers the columns from its own to the
    // next one's first.
    for (std::int64_t index = from; index < to;) {
        const std::int64_t column = first + index * step;
        const std::int64_t cell = column * reducedWidth / fullWidth;
        // Both divisions round up. With 10 columns cut to 4, column 3 is in cell 1 and the next
        // cell starts at column 5; with first 1 and step 2, the part ends before index 2.
        const std::int64_t nextColumn = ((cell + 1) * fullWidth + reducedWidth - 1) / reducedWidth;
        const std::int64_t end = std::min<std::int64_t>(to, (nextColumn - first + step - 1) / step);
        const auto pixels = std::uint64_t(end - index);
        Cell& sums = cells[cell];
        sums.red += red * alpha * pixels;
        sums.green += green * alpha * pixels;
        sums.blue += blue * alpha * pixels;
        sums.alpha += alpha * pixels;
        sums.count += pixels;
        index = end;
    }
}

QImage PictureReduction::shown() const
{
    QImage reduced(reduced_, QImage::Format_ARGB32);
    for (int y = 0; y < reduced_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(reduced.scanLine(y));
        for (int x = 0; x < reduced_.width(); ++x) {
            const Cell& sums = cells_[std::size_t(y) * reduced_.width() + x];
            // Also keeps the divisions below from dividing by zero.
            if (sums.alpha == 0) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // Dividing by alpha keeps transparent pixels from tinting the mean: opaque red beside
            // a clear pixel stays red 255, with alpha 128.
            const auto mean = [&sums](std::uint64_t sum) { return int((sum + sums.alpha / 2) / sums.alpha); };
            line[x] = qRgba(mean(sums.red), mean(sums.green), mean(sums.blue),
                            int((sums.alpha + sums.count / 2) / sums.count));
        }
    }
    return reduced_ == shown_ ? reduced : reduced.scaled(shown_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace tintwell
