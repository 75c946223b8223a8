#include "platform/png_rows.h"

#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>

namespace tintwell {

namespace {

struct Source {
    const QByteArray& bytes;
    std::size_t at = 0;
};

void readSource(png_structp png, png_bytep out, std::size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (std::size_t(source->bytes.size()) - source->at < length)
        png_error(png, "the data ends early");
    std::memcpy(out, source->bytes.constData() + source->at, length);
    source->at += length;
}

// The reading's end tells what went wrong; libpng's own words would only go to the terminal.
[[noreturn]] void leaveOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// One pass of an interlaced picture (all of it when not interlaced): its rows and columns.
struct Pass {
    int firstRow, rowStep, rows;
    int firstColumn, columnStep, columns;
};

Pass passOf(int pass, bool interlaced, png_uint_32 width, png_uint_32 height)
{
    if (!interlaced)
        return {0, 1, int(height), 0, 1, int(width)};
    return {int(PNG_PASS_START_ROW(pass)), 1 << PNG_PASS_ROW_SHIFT(pass), int(PNG_PASS_ROWS(height, pass)),
            int(PNG_PASS_START_COL(pass)), 1 << PNG_PASS_COL_SHIFT(pass), int(PNG_PASS_COLS(width, pass))};
}

// The decoding proper. libpng leaves by longjmp on an error, back to the setjmp here: nothing
// between holds anything to destroy, and what must survive it lives in the caller's frame.
PngEnd decode(png_structp png, png_infop info, Source& source, std::vector<std::uint8_t>& line, bool& anyRow,
              const PngRows& rows, const std::stop_token& stop)
{
    if (setjmp(png_jmpbuf(png)))
        return anyRow ? PngEnd::CutShort : PngEnd::NotRead;
    png_set_read_fn(png, &source, readSource);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    // Every kind of PNG as 8-bit red, green, blue and alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Without libpng's own interlace handling an interlaced picture comes as its seven passes, each
    // a smaller picture, so that no pass needs the rows before it.
    png_read_update_info(png, info);
    line.resize(png_get_rowbytes(png, info));
    rows.sized(QSize(int(width), int(height)));
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const Pass shape = passOf(pass, interlaced, width, height);
        if (shape.rows == 0 || shape.columns == 0)
            continue;
        for (int row = 0; row < shape.rows; ++row) {
            if (stop.stop_requested())
                return PngEnd::Stopped;
            png_read_row(png, line.data(), nullptr);
            anyRow = true;
            rows.row(shape.firstRow + row * shape.rowStep, shape.firstColumn, shape.columnStep, line.data(),
                     shape.columns);
        }
    }
    return PngEnd::Whole;
}

}  // namespace

bool isPng(const QByteArray& bytes)
{
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) == 0;
}

PngEnd readPngRows(const QByteArray& png, const PngRows& rows, std::stop_token stop)
{
    if (!isPng(png))
        return PngEnd::NotRead;
    png_structp reading = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leaveOnError, ignoreWarning);
    if (!reading)
        return PngEnd::NotRead;
    png_infop info = png_create_info_struct(reading);
    Source source{png};
    std::vector<std::uint8_t> line;
    bool anyRow = false;
    const PngEnd end = info ? decode(reading, info, source, line, anyRow, rows, stop) : PngEnd::NotRead;
    png_destroy_read_struct(&reading, info ? &info : nullptr, nullptr);
    return end;
}

}  // namespace tintwell
