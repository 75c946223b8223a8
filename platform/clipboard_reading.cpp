/*
 * Turns what a clipboard offers into UTF-8 text or into the still encoded bytes of a picture. Both
 * readers first ask the ClipboardOffer for its format list, then fetch one format at a time and
 * stop at the first outcome that settles the matter. Text is tried in the order of a fixed table,
 * pictures in the order the owner lists them. A picture is only probed for its size here, not
 * decoded. MimeDataOffer puts a QMimeData behind the same interface, so the readers work on it
 * unchanged.
 */
#include "platform/clipboard_reading.h"

#include "platform/logging.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <limits>

namespace tintwell {

namespace {

// The text formats read, most exact first, with how their bytes are written.
struct TextFormat {
    const char* name;
    bool latin1;  // else UTF-8
};
constexpr TextFormat kTextFormats[] = {
    {"UTF8_STRING", false}, {"text/plain;charset=utf-8", false}, {"text/plain", false}, {"STRING", true},
    {"TEXT", false},
};

QByteArray utf8FromLatin1(const QByteArray& latin1)
{
    // Each byte from 0x80 up becomes two bytes in UTF-8, so adding their count reserves the exact
    // length.
    const auto high = std::count_if(latin1.begin(), latin1.end(), [](char byte) { return byte & 0x80; });
    QByteArray utf8;
    utf8.reserve(latin1.size() + high);
    for (const char byte : latin1) {
        // Where char is signed, 0xE9 would be negative and pass the ASCII test below.
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            utf8.append(byte);
        } else {
            // The top two bits go into the lead byte and the low six into the next: 0xE9 becomes
            // 0xC3 0xA9.
            utf8.append(char(0xC0 | code >> 6));
            utf8.append(char(0x80 | (code & 0x3F)));
        }
    }
    return utf8;
}

// The bytes a text takes in UTF-8, counted without writing them.
qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A surrogate pair is two units but four bytes, hence the extra step of the index; an
        // unpaired surrogate counts as three. "é€" gives 2 + 3 = 5.
        const char16_t unit = text[at].unicode();
        if (unit < 0x80)
            size += 1;
        else if (unit < 0x800)
            size += 2;
        else if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode()))
            size += 4, ++at;
        else
            size += 3;
    }
    return size;
}

bool showsSize(const QByteArray& bytes)
{
    // QBuffer needs a non-const array; this copy shares its data with the original, so a large
    // picture is not duplicated.
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size().isValid();
}

}  // namespace

ClipboardText readClipboardText(ClipboardOffer& offer)
{
    const std::optional<QStringList> formats = offer.formats();
    if (!formats)
        return {ClipboardText::Outcome::NoAnswer, {}};
    for (const TextFormat& format : kTextFormats) {
        const QString name = QString::fromLatin1(format.name);
        if (!formats->contains(name))
            continue;
        // The limit applies to the bytes as fetched: Latin-1 text can be up to twice as long once
        // converted.
        ClipboardData data = offer.fetch(name, kLongestClipboardText);
        switch (data.outcome) {
        case ClipboardData::Outcome::Taken:
            return {ClipboardText::Outcome::Read, format.latin1 ? utf8FromLatin1(data.bytes) : std::move(data.bytes)};
        case ClipboardData::Outcome::TooLong: return {ClipboardText::Outcome::TooLong, {}};
        case ClipboardData::Outcome::NoAnswer: return {ClipboardText::Outcome::NoAnswer, {}};
        case ClipboardData::Outcome::Refused: break;
        }
    }
    // Reached when no known format is offered or each one offered was refused; both count as an
    // empty text.
    return {ClipboardText::Outcome::Read, {}};
}

EncodedPicture takeEncodedPicture(ClipboardOffer& offer)
{
    const std::optional<QStringList> formats = offer.formats();
    if (!formats) {
        qCInfo(lcClipboard) << "Import dropped: the clipboard's owner did not list its formats in time";
        // The default outcome is NoAnswer.
        return {};
    }
    bool encodedOffered = false;
    for (const QString& format : *formats) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        encodedOffered = true;
        // With no limit on the length, TooLong needs no case below.
        ClipboardData data = offer.fetch(format, std::numeric_limits<qsizetype>::max());
        if (data.outcome == ClipboardData::Outcome::NoAnswer) {
            qCInfo(lcClipboard) << "Import dropped: the clipboard's owner did not give" << format << "in time";
            return {EncodedPicture::Outcome::NoAnswer, {}, *formats, {}};
        }
        // An owner that gives nothing has gone away or will not give it: asking it for further
        // formats would only wait for it again.
        if (data.bytes.isEmpty()) {
            qCInfo(lcClipboard) << "Import dropped: the clipboard's owner gave nothing for" << format;
            return {EncodedPicture::Outcome::NoPicture, {}, *formats, {}};
        }
        if (showsSize(data.bytes))
            return {EncodedPicture::Outcome::Taken, std::move(data.bytes), *formats, format};
        qCInfo(lcClipboard) << "Import: no picture decodes from" << data.bytes.size() << "bytes of" << format;
    }
    // NotEncoded tells the caller that no image format was listed at all, as opposed to listed
    // ones that failed.
    return {encodedOffered ? EncodedPicture::Outcome::NoPicture : EncodedPicture::Outcome::NotEncoded,
            {},
            *formats,
            {}};
}

void logNoPicture(const QStringList& formats)
{
    qCInfo(lcClipboard).noquote() << "Import dropped: the clipboard holds no picture that decodes; it offers"
                                  << (formats.isEmpty() ? QStringLiteral("nothing") : formats.join(u' '));
}

// Without data the list is empty rather than nullopt, so this offer never reports a missing answer
// here.
std::optional<QStringList> MimeDataOffer::formats() { return offered_ ? offered_->formats() : QStringList(); }

ClipboardData MimeDataOffer::fetch(const QString& format, qsizetype longest)
{
    if (!offered_)
        return {ClipboardData::Outcome::Refused, {}};
    // A text held as text is measured before it is written out as bytes.
    if (format == QLatin1String("text/plain") && offered_->hasText()) {
        const QString text = offered_->text();
        if (utf8Size(text) > longest)
            return {ClipboardData::Outcome::TooLong, {}};
        return {ClipboardData::Outcome::Taken, text.toUtf8()};
    }
    QByteArray bytes = offered_->data(format);
    if (bytes.size() > longest)
        return {ClipboardData::Outcome::TooLong, {}};
    // Braced initialisers are evaluated left to right, so the emptiness test runs before the bytes
    // are moved away.
    return {bytes.isEmpty() ? ClipboardData::Outcome::Refused : ClipboardData::Outcome::Taken, std::move(bytes)};
}

}  // namespace tintwell
