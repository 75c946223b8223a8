/*
 * Reads from a drag's offer what a kind of target can use, and turns the result into Qt's drop
 * data. takeDrop picks a reader by kind; those for colours and pictures try a second choice when
 * the first does not suit. An owner that does not answer ends the reading with NoAnswer, while
 * Taken with no data means that it answered but had nothing usable. mimeDataOf works from the
 * taken bytes alone.
 */
#include "platform/drop_reading.h"

#include "platform/clipboard_reading.h"

#include <QColor>
#include <QMimeData>
#include <QUrl>
#include <cstring>

namespace tintwell {

namespace {

const QString kColorFormat = QStringLiteral("application/x-color");
const QString kTextFormat = QStringLiteral("text/plain");
const QString kFileListFormat = QStringLiteral("text/uri-list");

// A colour as colour tools exchange it: red, green, blue and alpha, 16 bits each.
constexpr qsizetype kColorBytes = 4 * sizeof(quint16);

TakenDrop takeText(ClipboardOffer& offer)
{
    ClipboardText text = readClipboardText(offer);
    switch (text.outcome) {
    case ClipboardText::Outcome::Read:
        if (text.text.isEmpty())
            return {DropRead::Taken, {}};
        return {DropRead::Taken, {{kTextFormat, std::move(text.text)}}};
    case ClipboardText::Outcome::TooLong: return {DropRead::TextTooLong, {}};
    case ClipboardText::Outcome::NoAnswer: break;
    }
    return {};
}

// The offer's data in the format, if it offers it; nullopt when its owner did not answer.
std::optional<QByteArray> fetchOffered(ClipboardOffer& offer, const QString& format, qsizetype longest)
{
    const std::optional<QStringList> formats = offer.formats();
    if (!formats)
        return std::nullopt;
    // Empty bytes stand both for a format that is not offered and for a fetch that ends in neither
    // Taken nor NoAnswer, so the caller goes on to its next choice.
    if (!formats->contains(format))
        return QByteArray();
    ClipboardData data = offer.fetch(format, longest);
    if (data.outcome == ClipboardData::Outcome::NoAnswer)
        return std::nullopt;
    return data.outcome == ClipboardData::Outcome::Taken ? std::move(data.bytes) : QByteArray();
}

TakenDrop takeColor(ClipboardOffer& offer)
{
    const std::optional<QByteArray> color = fetchOffered(offer, kColorFormat, kColorBytes);
    if (!color)
        return {};
    // Four channels of 2 bytes make 8. Another size, the empty result included, falls back to
    // text. mimeDataOf relies on this check when it copies 8 bytes.
    if (color->size() == kColorBytes)
        return {DropRead::Taken, {{kColorFormat, *color}}};
    return takeText(offer);
}

TakenDrop takePicture(ClipboardOffer& offer)
{
    const std::optional<QByteArray> files = fetchOffered(offer, kFileListFormat, kLongestClipboardText);
    if (!files)
        return {};
    // A file dragged from a file manager; a page's picture dragged from a browser comes with its
    // address, and its bytes are what it shows.
    QMimeData list;
    list.setData(kFileListFormat, *files);
    const QList<QUrl> urls = list.urls();
    // The first address decides, but the whole list is passed on. Without a list there are no
    // addresses, and the picture's bytes are asked for.
    if (!urls.isEmpty() && urls.constFirst().isLocalFile())
        return {DropRead::Taken, {{kFileListFormat, *files}}};
    EncodedPicture picture = takeEncodedPicture(offer);
    switch (picture.outcome) {
    case EncodedPicture::Outcome::Taken: return {DropRead::Taken, {{picture.format, std::move(picture.bytes)}}};
    case EncodedPicture::Outcome::NoAnswer: return {};
    case EncodedPicture::Outcome::NotEncoded:
    case EncodedPicture::Outcome::NoPicture: break;
    }
    return {DropRead::Taken, {}};
}

}  // namespace

TakenDrop takeDrop(ClipboardOffer& offer, DropKind kind)
{
    switch (kind) {
    case DropKind::Color: return takeColor(offer);
    case DropKind::Text: return takeText(offer);
    case DropKind::Picture: return takePicture(offer);
    }
    return {};
}

std::unique_ptr<QMimeData> mimeDataOf(const TakenDrop& taken)
{
    auto data = std::make_unique<QMimeData>();
    for (const auto& [format, bytes] : taken.data) {
        if (format == kColorFormat) {
            // Copied out because a byte array need not be aligned for 16-bit values. The bytes FF
            // FF 00 00 00 00 FF FF give 65535, 0, 0, 65535: an opaque red.
            quint16 channels[4];
            std::memcpy(channels, bytes.constData(), sizeof channels);
            data->setColorData(QColor::fromRgba64(channels[0], channels[1], channels[2], channels[3]));
        } else if (format == kTextFormat) {
            data->setText(QString::fromUtf8(bytes));
        } else {
            data->setData(format, bytes);
        }
    }
    return data;
}

}  // namespace tintwell
