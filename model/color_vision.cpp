/*
 * Simulates how a colour looks under a colour vision condition. The constructor of
 * VisionSimulation picks one matrix for the condition; seen() decodes the channels to linear
 * light, multiplies them by that matrix and encodes the result by a search in a table of
 * thresholds. The table is built at the first encoding and shared by all simulations, so later
 * encodings need no sRGB curve.
 */
#include "model/color_vision.h"

#include "model/color_space.h"
#include "model/contrast.h"

#include <algorithm>

namespace tintwell {

namespace {

// Machado, Oliveira and Fernandes (2009), the matrices of severity 1.0 for linear RGB.
constexpr Matrix3 kProtanopia{{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Matrix3 kDeuteranopia{{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix3 kTritanopia{{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};
// Every channel the relative luminance, as the contrast weighs the channels.
constexpr Matrix3 kAchromatopsia{kLuminanceWeights, kLuminanceWeights, kLuminanceWeights};
constexpr Matrix3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

constexpr Matrix3 matrixOf(ColorVision vision)
{
    switch (vision) {
    case ColorVision::Typical: break;
    case ColorVision::Protanopia: return kProtanopia;
    case ColorVision::Deuteranopia: return kDeuteranopia;
    case ColorVision::Tritanopia: return kTritanopia;
    case ColorVision::Achromatopsia: return kAchromatopsia;
    }
    // Reached by Typical, whose break leaves the switch, and by a value outside the enumeration.
    return kIdentity;
}

// Where the nearest 8-bit value steps up: the light of each half step, so that encoding rounds to
// the nearest value in sRGB.
const std::array<double, 255>& stepsUp()
{
    // A local static is initialised once, even when several threads arrive together. The entries
    // must rise, as encoded() searches them by halving.
    static const std::array<double, 255> kStepUpAt = [] {
        std::array<double, 255> stepUpAt{};
        for (int value = 0; value < 255; ++value)
            stepUpAt[std::size_t(value)] = srgbToLinear((value + 0.5) / 255.0);
        return stepUpAt;
    }();
    return kStepUpAt;
}

int encoded(double linear)
{
    const auto& stepUpAt = stepsUp();
    // The number of thresholds at or below the light is the 8-bit value itself: light 0 has passed
    // none and gives 0, light 1 has passed all 255 and gives 255.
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
    // Returned ahead of the clamping below, so here even channels outside 0..255 come back
    // unchanged.
    if (vision_ == ColorVision::Typical)
        return color;
    const ColorTriple seenLight =
        matrix_
        * ColorTriple{linearOfChannel(std::clamp(color.red, 0, 255)), linearOfChannel(std::clamp(color.green, 0, 255)),
                      linearOfChannel(std::clamp(color.blue, 0, 255))};
    return {encoded(seenLight[0]), encoded(seenLight[1]), encoded(seenLight[2])};
}

}  // namespace tintwell
