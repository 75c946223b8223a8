#pragma once

// A colour as people with a colour vision deficiency see it: the three dichromacies as simulated by
// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE Transactions on Visualization and Computer Graphics 15(6), 2009, at severity
// 1.0; and achromatopsia as the colour's relative luminance, a grey.

#include "model/color_space.h"
#include "model/page_code.h"

#include <array>
#include <string_view>

namespace tintwell {

enum class ColorVision { Typical, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

inline constexpr std::array<ColorVision, 5> kColorVisions{ColorVision::Typical, ColorVision::Protanopia,
                                                          ColorVision::Deuteranopia, ColorVision::Tritanopia,
                                                          ColorVision::Achromatopsia};

// The condition's name in a sentence: "protanopia"; empty for typical colour vision.
std::string_view conditionName(ColorVision vision);

// Each channel of a colour decoded to linear light, taken through the condition's matrix, clipped
// to 0..1 and encoded again to the nearest 8-bit value. Typical vision leaves every colour as it is.
class VisionSimulation {
public:
    explicit VisionSimulation(ColorVision vision);

    ColorVision vision() const { return vision_; }
    RoleChannels seen(RoleChannels color) const;

private:
    ColorVision vision_;
    Matrix3 matrix_;
};

}  // namespace tintwell
