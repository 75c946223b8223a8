#include "platform/clipboard_picture.h"

#include "platform/logging.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>

namespace tintwell {

namespace {

QSize boundedSize(QSize size, QSize largest) { return size.boundedTo(largest).expandedTo({1, 1}); }

QImage decodeBounded(QByteArray bytes, QSize largest)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (!full.isValid())
        return {};
    const QSize wanted = boundedSize(full, largest);
    if (wanted != full)
        reader.setScaledSize(wanted);
    // Pictures whose format can be scaled while it decodes (PNG, JPEG, SVG) take only their cut-down
    // size; the others need their full size once, within Qt's allocation limit for one picture.
    return reader.read();
}

QImage boundedCopy(const QImage& picture, QSize largest)
{
    const QSize wanted = boundedSize(picture.size(), largest);
    return wanted == picture.size() ? picture : picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage readClipboardPicture(const QMimeData& offered, QSize largest)
{
    // The formats are read once: each look at another program's clipboard is a transfer of its own.
    const QStringList formats = offered.formats();
    bool encodedOffered = false;
    for (const QString& format : formats) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        encodedOffered = true;
        const QByteArray bytes = offered.data(format);
        // An owner that has gone away gives nothing: asking it for further formats would only
        // wait for it again. One that went away during the transfer leaves some bytes, which
        // decode to part of the picture or to nothing.
        if (bytes.isEmpty()) {
            qCInfo(lcClipboard) << "Import dropped: the clipboard's owner gave nothing for" << format;
            return {};
        }
        const QImage picture = decodeBounded(bytes, largest);
        if (!picture.isNull())
            return picture;
        qCInfo(lcClipboard) << "Import: no picture decodes from" << bytes.size() << "bytes of" << format;
    }
    // A picture that lives in this program's memory comes as an image, not as encoded bytes. Where
    // encoded formats were offered and none decoded, asking again would only decode them again.
    if (encodedOffered || !offered.hasImage()) {
        qCInfo(lcClipboard).noquote() << "Import dropped: the clipboard holds no picture that decodes; it offers"
                                      << (formats.isEmpty() ? QStringLiteral("nothing") : formats.join(u' '));
        return {};
    }
    return boundedCopy(qvariant_cast<QImage>(offered.imageData()), largest);
}

}  // namespace tintwell
