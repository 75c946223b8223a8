#pragma once

#include "platform/desktop_services.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <stop_token>

namespace tintwell {

// The picture the bytes hold, as an import keeps it: stretched to the size shown, and its pixels
// counted. A PNG is decoded row by row, whatever its size, and its pixels are counted at its own
// size; other formats go through Qt's image reader at their own size where Qt's limit for one
// picture allows it, else cut down while they decode where the format can, and are counted at the
// size decoded. A picture cut short shows the part that came. Once stop is requested, the result is
// of no use.
ClipboardPicture decodePicture(const QByteArray& encoded, QSize shown, std::stop_token stop);

// The same of a picture that is already decoded.
ClipboardPicture keepPicture(const QImage& picture, QSize shown, std::stop_token stop = {});

}  // namespace tintwell
