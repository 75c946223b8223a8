#pragma once

// Colours as people with colour-blindness see them: the simulation of Machado, Oliveira and
// Fernandes, "A Physiologically-based Model for Simulation of Color Vision Deficiency" (IEEE
// Transactions on Visualization and Computer Graphics 15(6), 2009), at severity 1.0 for the three
// dichromacies, and the relative luminance alone for achromatopsia.

#include "model/color_space.h"

#include <array>

namespace tintwell {

enum class ColorVision { Typical, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

inline constexpr std::array<ColorVision, 5> kColorVisions{ColorVision::Typical, ColorVision::Protanopia,
                                                          ColorVision::Deuteranopia, ColorVision::Tritanopia,
                                                          ColorVision::Achromatopsia};

// The colour as seen with the vision: its linear sRGB light through the vision's matrix, clipped
// to 0..1, encoded and rounded to 8 bits. Typical vision sees every colour as it is.
RoleChannels seenWith(ColorVision vision, RoleChannels color);

}  // namespace tintwell
