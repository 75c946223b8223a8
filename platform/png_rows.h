#pragma once

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <functional>
#include <stop_token>

namespace tintwell {

// How a PNG's reading ended. CutShort: an error or the end of the data came after some rows.
enum class PngEnd { Whole, CutShort, NotRead, Stopped };

// Where a PNG's pixels go as they are decoded.
struct PngRows {
    // The picture's size, told before any row.
    std::function<void(QSize)> sized;
    // Row y's pixels at the columns first, first + step, ... (the rows of an interlaced picture come
    // pass by pass), as 8-bit red, green, blue and alpha, count of them.
    std::function<void(int y, int first, int step, const std::uint8_t* rgba, int count)> row;
};

// Decodes the PNG row by row, without ever holding more than one row of it; stops before the next
// row once stop is requested.
PngEnd readPngRows(const QByteArray& png, const PngRows& rows, std::stop_token stop);

// Whether the bytes begin as a PNG does.
bool isPng(const QByteArray& bytes);

}  // namespace tintwell
