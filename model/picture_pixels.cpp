/*
 * Files each run of pixels under one of three kinds by its alpha, and adds the kinds up for the
 * total.
 */
#include "model/picture_pixels.h"

#include "model/color_space.h"

namespace tintwell {

void PicturePixels::add(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha,
                        std::uint64_t count)
{
    // A run of none would otherwise leave an entry of 0, making two equal pictures compare as
    // different.
    if (count == 0)
        return;
    const std::uint32_t rgb = rgbOf({red, green, blue});
    if (alpha == 0xFF)
        opaque_[rgb] += count;
    else if (alpha == 0)
        transparent_ += count;
    else
        partlyTransparent_[std::uint32_t(alpha) << 24 | rgb] += count;
}

std::uint64_t PicturePixels::total() const
{
    std::uint64_t sum = transparent_;
    for (const Counts* counts : {&opaque_, &partlyTransparent_}) {
        for (const auto& [colour, count] : *counts)
            sum += count;
    }
    return sum;
}

}  // namespace tintwell
