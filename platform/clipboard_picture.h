#pragma once

#include <QImage>
#include <QSize>

class QMimeData;

namespace tintwell {

// The largest picture an import keeps, per side. The import box stretches the picture into
// 133 x 105 pixels; 512 pixels leave room for screens of up to four device pixels per pixel.
inline constexpr QSize kLargestClipboardPicture{512, 512};

// The picture the offered data holds, cut down while it decodes so that no side exceeds largest
// (a side that fits is left as it is), or a null image when no offered format decodes within Qt's
// allocation limit for one picture. A viewer that stretches the result to a box no larger than largest
// shows what it would show of the full picture.
QImage readClipboardPicture(const QMimeData& offered, QSize largest);

}  // namespace tintwell
