#pragma once

// The readable colour nearest to the one the user chose: of all 16,777,216 colours of the scroll
// bars, the one closest to it as the eye judges colours apart, among those whose contrast against
// the background reaches a goal.

#include "model/color_space.h"
#include "model/page_code.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tintwell {

// A closed range of relative luminance, which runs from 0 (black) to 1 (white).
struct LuminanceRange {
    double least = 0;
    double most = 1;
    friend bool operator==(const LuminanceRange&, const LuminanceRange&) = default;
};

// The luminances of the colours whose contrastRatio against a colour of this luminance reaches the
// ratio: the darker ones and the lighter ones, each range widened by a hair for rounding, and
// empty (least above most) where no colour on that side reaches it.
std::array<LuminanceRange, 2> luminancesReaching(double luminance, double ratio);

// The luminances that lie in a range of each, in ranges that are not empty.
std::vector<LuminanceRange> commonLuminances(std::span<const LuminanceRange> one,
                                             std::span<const LuminanceRange> other);

// What a colour is to reach. Every colour that reaches it has its relative luminance in one of the
// ranges, which may hold colours that do not; reachedBy decides.
struct ColorGoal {
    std::vector<LuminanceRange> luminances;
    std::function<bool(ColorValue)> reachedBy;
};

// The colour nearest to own, by distance in OKLab, that reaches the goal: own itself when it does,
// nothing when no colour does. Of colours equally near, the one with the least red, then the least
// green, then the least blue. Channels of own outside 0..255 count as the nearest end.
std::optional<RoleChannels> nearestColorReaching(RoleChannels own, const ColorGoal& goal);

// The nearest colour whose contrastRatio against the background is at least the goal (none for
// goal 7 on #777777).
std::optional<RoleChannels> nearestReadableColor(RoleChannels own, ColorValue background, double goal);

// The nearest colour that reaches onBackground against the background and againstText against the
// text: a link that the text around it tells apart by its colour alone.
std::optional<RoleChannels> nearestReadableApartColor(RoleChannels own, ColorValue background, ColorValue text,
                                                      double onBackground, double againstText);

}  // namespace tintwell
