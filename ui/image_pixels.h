#pragma once

#include "model/picture_pixels.h"

class QImage;

namespace tintwell {

// The image's own pixels counted by colour, at 8 bits a channel with their alpha unpremultiplied.
PicturePixels picturePixelsOf(const QImage& image);

}  // namespace tintwell
