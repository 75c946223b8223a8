#include "model/color_vision.h"

#include "model/color_space.h"

#include <algorithm>

namespace tintwell {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), the matrices of severity 1.0 for linear RGB.
constexpr Matrix kProtanopia{{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Matrix kDeuteranopia{{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix kTritanopia{{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};
// Every channel the relative luminance, as the contrast weighs the channels.
constexpr Matrix kAchromatopsia{{
    {0.2126, 0.7152, 0.0722},
    {0.2126, 0.7152, 0.0722},
    {0.2126, 0.7152, 0.0722},
}};
constexpr Matrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

constexpr Matrix matrixOf(ColorVision vision)
{
    switch (vision) {
    case ColorVision::Typical: break;
    case ColorVision::Protanopia: return kProtanopia;
    case ColorVision::Deuteranopia: return kDeuteranopia;
    case ColorVision::Tritanopia: return kTritanopia;
    case ColorVision::Achromatopsia: return kAchromatopsia;
    }
    return kIdentity;
}

// Linear light of each 8-bit value, and where the nearest 8-bit value steps up: the light of each
// half step, so that encoding rounds to the nearest value in sRGB.
struct Tables {
    std::array<double, 256> linear;
    std::array<double, 255> stepUpAt;
};

const Tables& tables()
{
    static const Tables kTables = [] {
        Tables tables{};
        for (int value = 0; value < 256; ++value)
            tables.linear[std::size_t(value)] = srgbToLinear(value / 255.0);
        for (int value = 0; value < 255; ++value)
            tables.stepUpAt[std::size_t(value)] = srgbToLinear((value + 0.5) / 255.0);
        return tables;
    }();
    return kTables;
}

int encoded(double linear)
{
    const auto& stepUpAt = tables().stepUpAt;
    return int(std::upper_bound(stepUpAt.begin(), stepUpAt.end(), std::clamp(linear, 0.0, 1.0)) - stepUpAt.begin());
}

}  // namespace

std::string_view conditionName(ColorVision vision)
{
    switch (vision) {
    case ColorVision::Typical: break;
    case ColorVision::Protanopia: return "protanopia";
    case ColorVision::Deuteranopia: return "deuteranopia";
    case ColorVision::Tritanopia: return "tritanopia";
    case ColorVision::Achromatopsia: return "achromatopsia";
    }
    return {};
}

VisionSimulation::VisionSimulation(ColorVision vision) : vision_(vision), matrix_(matrixOf(vision)) {}

RoleChannels VisionSimulation::seen(RoleChannels color) const
{
    if (vision_ == ColorVision::Typical)
        return color;
    const auto& linear = tables().linear;
    const std::array<double, 3> in{linear[std::size_t(std::clamp(color.red, 0, 255))],
                                   linear[std::size_t(std::clamp(color.green, 0, 255))],
                                   linear[std::size_t(std::clamp(color.blue, 0, 255))]};
    std::array<int, 3> out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = encoded(matrix_[row][0] * in[0] + matrix_[row][1] * in[1] + matrix_[row][2] * in[2]);
    return {out[0], out[1], out[2]};
}

}  // namespace tintwell
