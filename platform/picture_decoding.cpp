/*
 * Decodes a picture's bytes and reduces it for the size at which it is shown. PNG data goes row by
 * row straight into a PictureReduction; other data is decoded whole by Qt and then passes through
 * keepPicture, which also takes pictures that are already decoded. A stop noticed on the way ends
 * in NoPicture, as does data that does not decode.
 */
#include "platform/picture_decoding.h"

#include "platform/logging.h"
#include "platform/picture_reduction.h"
#include "platform/png_rows.h"

#include <QBuffer>
#include <QImageReader>
#include <optional>

namespace tintwell {

namespace {

// Bytes that stop coming once stop is requested, so that Qt's decoders give up.
class StoppableBuffer final : public QBuffer {
public:
    StoppableBuffer(QByteArray* bytes, std::stop_token stop) : QBuffer(bytes), stop_(std::move(stop)) {}

protected:
    qint64 readData(char* data, qint64 length) override
    {
        return stop_.stop_requested() ? -1 : QBuffer::readData(data, length);
    }

private:
    std::stop_token stop_;
};

ClipboardPicture decodePng(const QByteArray& png, QSize shown, const std::stop_token& stop)
{
    std::optional<PictureReduction> reduction;
    // The full size comes from the reader, so the reduction can only be made in this callback. The
    // row callback dereferences it and must not run earlier.
    const PngRows rows{[&reduction, shown](QSize full) { reduction.emplace(full, shown); },
                       [&reduction](int y, int first, int step, const std::uint8_t* rgba, int count) {
                           reduction->takeRow(y, first, step, rgba, count);
                       }};
    const PngEnd end = readPngRows(png, rows, stop);
    // CutShort passes if a size was reported, so that the rows that came are kept. Testing
    // reduction also guards the dereferences below.
    if (end == PngEnd::NotRead || end == PngEnd::Stopped || !reduction) {
        qCInfo(lcClipboard) << "Import: the PNG of" << png.size() << "bytes does not decode";
        return {ClipboardPicture::Outcome::NoPicture, {}, {}};
    }
    if (end == PngEnd::CutShort)
        qCInfo(lcClipboard) << "Import: the PNG is cut short; the part that came is shown";
    return {ClipboardPicture::Outcome::Read, reduction->shown(), std::move(reduction->pixels())};
}

ClipboardPicture decodeWithQt(QByteArray bytes, QSize shown, const std::stop_token& stop)
{
    StoppableBuffer buffer(&bytes, stop);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // Qt refuses an image above its limit, so a smaller one is asked for. With a limit of 256 MB,
    // 10000 x 10000 pixels need 400,000,000 bytes against 268,435,456. The product is taken in 64
    // bits because it can overflow an int.
    if (full.isValid() && qint64(full.width()) * full.height() * 4 > limit)
        reader.setScaledSize(full.boundedTo(shown).expandedTo({1, 1}));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        qCInfo(lcClipboard) << "Import: no picture decodes from" << bytes.size() << "bytes:" << reader.errorString();
        return {ClipboardPicture::Outcome::NoPicture, {}, {}};
    }
    return keepPicture(picture, shown, stop);
}

}  // namespace

ClipboardPicture decodePicture(const QByteArray& encoded, QSize shown, std::stop_token stop)
{
    return isPng(encoded) ? decodePng(encoded, shown, stop) : decodeWithQt(encoded, shown, stop);
}

ClipboardPicture keepPicture(const QImage& picture, QSize shown, std::stop_token stop)
{
    if (picture.isNull())
        return {ClipboardPicture::Outcome::NoPicture, {}, {}};
    PictureReduction reduction(picture.size(), shown);
    // A band at a time, so that the picture is never held twice over.
    constexpr int kBand = 64;
    // A picture of 150 rows goes in bands of 64, 64 and 22. A stop is looked for before each band,
    // and what was reduced until then is dropped.
    for (int top = 0; top < picture.height(); top += kBand) {
        if (stop.stop_requested())
            return {ClipboardPicture::Outcome::NoPicture, {}, {}};
        const QImage band = picture.copy(0, top, picture.width(), std::min(kBand, picture.height() - top))
                                .convertToFormat(QImage::Format_RGBA8888);
        for (int y = 0; y < band.height(); ++y)
            reduction.takeRow(top + y, 0, 1, band.constScanLine(y), band.width());
    }
    return {ClipboardPicture::Outcome::Read, reduction.shown(), std::move(reduction.pixels())};
}

}  // namespace tintwell
