#pragma once

// The readable colour nearest to the one the user chose: of all 16,777,216 colours of the scroll
// bars, the one closest to it as the eye judges colours apart, among those whose contrast against
// the background reaches a goal.

#include "model/color_space.h"
#include "model/page_code.h"

#include <optional>

namespace tintwell {

// The colour nearest to own, by distance in OKLab, whose contrastRatio against the background is at
// least the goal: own itself when it reaches the goal, nothing when no colour does (goal 7 on
// #777777). Of colours equally near, the one with the least red, then the least green, then the
// least blue. Channels of own outside 0..255 count as the nearest end.
std::optional<RoleChannels> nearestReadableColor(RoleChannels own, ColorValue background, double goal);

}  // namespace tintwell
