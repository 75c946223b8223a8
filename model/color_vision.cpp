#include "model/color_vision.h"

#include <algorithm>

namespace tintwell {

namespace {

// Linear sRGB as seen with each dichromacy: Machado, Oliveira and Fernandes (2009), table of
// severity 1.0.
constexpr Matrix3 kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix3 kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix3 kTritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
// Achromatopsia sees the relative luminance alone, in every channel.
constexpr ColorTriple kLuminance{0.2126, 0.7152, 0.0722};
constexpr Matrix3 kAchromatopsia{{kLuminance, kLuminance, kLuminance}};

const Matrix3& matrixOf(ColorVision vision)
{
    switch (vision) {
    case ColorVision::Protanopia: return kProtanopia;
    case ColorVision::Deuteranopia: return kDeuteranopia;
    case ColorVision::Tritanopia: return kTritanopia;
    case ColorVision::Achromatopsia:
    case ColorVision::Typical: break;
    }
    return kAchromatopsia;
}

}  // namespace

RoleChannels seenWith(ColorVision vision, RoleChannels color)
{
    if (vision == ColorVision::Typical)
        return color;
    const ColorTriple linear{srgbToLinear(color.red / 255.0), srgbToLinear(color.green / 255.0),
                             srgbToLinear(color.blue / 255.0)};
    const Matrix3& matrix = matrixOf(vision);
    std::array<int, 3> seen{};
    for (std::size_t row = 0; row < 3; ++row) {
        double light = 0;
        for (std::size_t column = 0; column < 3; ++column)
            light += matrix[row][column] * linear[column];
        seen[row] = roundedChannel(255 * srgbFromLinear(std::clamp(light, 0.0, 1.0)));
    }
    return {seen[0], seen[1], seen[2]};
}

}  // namespace tintwell
