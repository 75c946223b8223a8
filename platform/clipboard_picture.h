#pragma once

#include <QImage>
#include <QSize>

class QMimeData;

namespace tintwell {

// The largest picture an import keeps, per side: far more than the import box's image view is wide
// or high, so that the view still has a picture pixel for each of its device pixels on screens of
// high density; a larger picture would cost only memory and decoding time.
inline constexpr QSize kLargestClipboardPicture{512, 512};

// The picture the offered data holds, cut down while it decodes so that no side exceeds largest
// (a side that fits is left as it is), or a null image when no offered format decodes within Qt's
// allocation limit for one picture. A viewer that stretches the result to a box no larger than largest
// shows what it would show of the full picture.
QImage readClipboardPicture(const QMimeData& offered, QSize largest);

}  // namespace tintwell
