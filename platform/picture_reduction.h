#pragma once

#include "model/picture_pixels.h"

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace tintwell {

// What an import keeps of a picture whose pixels come row by row, in any order: the picture cut
// down to no more than the size shown, each of its pixels the mean of the picture's pixels it
// covers, and the picture's pixels counted by colour. Its size depends on the size shown, not on
// the picture's.
class PictureReduction {
public:
    PictureReduction(QSize full, QSize shown);

    // The pixels of row y at the columns first, first + step, ..., as 8-bit red, green, blue and
    // alpha, count of them.
    void takeRow(int y, int first, int step, const std::uint8_t* rgba, int count);

    // The picture stretched to the size shown; where no pixel came, transparent.
    QImage shown() const;
    PicturePixels& pixels() { return pixels_; }

private:
    // Sums of the pixels a cell covers, the colours weighted by their alpha.
    struct Cell {
        std::uint64_t red = 0;
        std::uint64_t green = 0;
        std::uint64_t blue = 0;
        std::uint64_t alpha = 0;
        std::uint64_t count = 0;
    };
    void addRun(Cell* cells, int first, int step, int from, int to, const std::uint8_t* rgba);

    QSize full_;
    QSize reduced_;
    QSize shown_;
    std::vector<Cell> cells_;
    PicturePixels pixels_;
};

}  // namespace tintwell
