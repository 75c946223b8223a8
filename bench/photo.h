#pragma once

// A photograph of 4000 x 4000 pixels as far as the readability figures go: smooth gradients with a
// fine texture in 675,060 opaque colours, and edges feathered into transparency over 16 pixels,
// 238,980 pixels partly transparent in 70,944 colours and 15,996 transparent.

#include <algorithm>
#include <cstdint>

namespace tintwell::bench {

inline constexpr int kPhotoSide = 4000;

struct PhotoPixel {
    std::uint8_t red, green, blue, alpha;
};

constexpr PhotoPixel photoPixel(int x, int y)
{
    constexpr int kFeather = 16;
    const int edge = std::min({x, y, kPhotoSide - 1 - x, kPhotoSide - 1 - y});
    return {std::uint8_t(x * 255 / (kPhotoSide - 1)), std::uint8_t(y * 255 / (kPhotoSide - 1)),
            std::uint8_t(96 + (((x / 4) ^ (y / 4)) & 0x3F)),
            std::uint8_t(edge >= kFeather ? 0xFF : edge * 0xFF / kFeather)};
}

}  // namespace tintwell::bench
