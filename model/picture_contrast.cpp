/*
 * Reduces a picture to two lists of luminance levels in rising order, one of its opaque pixels,
 * built once, and one of its see-through pixels, rebuilt whenever another background shows
 * through. Each level carries a running count, so a colour's lowest contrast comes from its
 * neighbours in each list, and the number of pixels that fall short from a subtraction. For the
 * colour search the levels of both lists are merged and the gaps between them become the goal's
 * luminance ranges.
 */
#include "model/picture_contrast.h"

#include "model/color_space.h"
#include "model/contrast.h"

#include <algorithm>
#include <limits>

namespace tintwell {

namespace {

constexpr std::uint32_t kOpaque = 0xFF;

}  // namespace

ColorValue blendOver(ColorValue background, std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    const RoleChannels ground = channelsOf(background);
    const RoleChannels pixel = channelsOfRgb(argb);
    const auto blend = [alpha](int over, int under) {
        // The weights add up to 255, so the result stays within a channel, and the added half
        // divisor rounds to nearest: black at alpha 128 over white gives (0 + 255 * 127 + 127) /
        // 255 = 127.
        return int((std::uint32_t(over) * alpha + std::uint32_t(under) * (kOpaque - alpha) + kOpaque / 2) / kOpaque);
    };
    return colorValueOf(
        {blend(pixel.red, ground.red), blend(pixel.green, ground.green), blend(pixel.blue, ground.blue)});
}

PictureContrast::PictureContrast(const PicturePixels& pixels, ColorValue background)
    : partlyTransparent_(pixels.partlyTransparent().begin(), pixels.partlyTransparent().end()),
      transparent_(pixels.transparent()),
      pixelCount_(pixels.total())
{
    std::vector<Shade> shades;
    shades.reserve(pixels.opaque().size());
    for (const auto& [rgb, count] : pixels.opaque()) {
        // 0xRRGGBB, as the picture's counts keep colours, into the desktop's byte order.
        const ColorValue colour = colorValueOf(channelsOfRgb(rgb));
        shades.push_back({relativeLuminance(colour), colour, count});
    }
    opaque_ = levelsOf(std::move(shades));
    // Called directly, since showThrough would skip the measuring for a background equal to the
    // initial 0 of background_.
    measureOver(background);
}

void PictureContrast::showThrough(ColorValue background)
{
    if (background != background_)
        measureOver(background);
}

void PictureContrast::measureOver(ColorValue background)
{
    background_ = background;
    std::vector<Shade> shades;
    shades.reserve(partlyTransparent_.size() + 1);
    for (const auto& [argb, count] : partlyTransparent_) {
        const ColorValue colour = blendOver(background, argb);
        shades.push_back({relativeLuminance(colour), colour, count});
    }
    // Without the check, a picture with no transparent pixel could have the bare background
    // reported as its worst pixel.
    if (transparent_ > 0)
        shades.push_back({relativeLuminance(background), background, transparent_});
    seeThrough_ = levelsOf(std::move(shades));
}

PictureContrast::Levels PictureContrast::levelsOf(std::vector<Shade> shades)
{
    std::ranges::sort(shades, {}, &Shade::luminance);
    Levels levels;
    std::uint64_t countUpTo = 0;
    for (const Shade& shade : shades) {
        countUpTo += shade.count;
        // Merging equal luminances keeps the levels strictly rising, as the binary searches
        // expect: counts 3, 2 and 4 at luminances 0, 0.5 and 0.5 become two levels counting up to
        // 3 and 9.
        if (!levels.empty() && levels.back().luminance == shade.luminance)
            levels.back().countUpTo = countUpTo;
        else
            levels.push_back({shade.luminance, shade.colour, countUpTo});
    }
    return levels;
}

PictureContrast::Worst PictureContrast::worstAgainst(ColorValue colour) const
{
    const double luminance = relativeLuminance(colour);
    // The infinite ratio stays when both lists are empty.
    Worst worst{std::numeric_limits<double>::infinity(), colour};
    // The contrast falls as a pixel's luminance nears the colour's from either side: the lowest is
    // against the nearest pixel on one side or the other.
    const auto against = [&worst, luminance](const Level& level) {
        const double ratio = contrastRatioOfLuminances(luminance, level.luminance);
        if (ratio < worst.ratio)
            worst = {ratio, level.colour};
    };
    for (const Levels* levels : {&opaque_, &seeThrough_}) {
        // The first level at least as bright as the colour; the one before it is the nearest
        // darker. Either is missing when the colour lies beyond that end of the list.
        const auto lighter = std::ranges::lower_bound(*levels, luminance, {}, &Level::luminance);
        if (lighter != levels->end())
            against(*lighter);
        if (lighter != levels->begin())
            against(*(lighter - 1));
    }
    return worst;
}

std::uint64_t PictureContrast::pixelsUnder(const Levels& levels, double luminance, double goal)
{
    // On each side of the colour the contrast grows with the distance of a pixel's luminance, the
    // ratio rounded as contrastRatio rounds it: the darker pixels that fall short are the lightest
    // of them, the lighter ones the darkest.
    const auto lighter = std::ranges::lower_bound(levels, luminance, {}, &Level::luminance);
    const auto reaches = [luminance, goal](const Level& level) {
        return contrastRatioOfLuminances(luminance, level.luminance) >= goal;
    };
    // Darker levels run from reaching to short, lighter ones from short to reaching, hence the
    // negated test below. With running counts 3, 9 and 10 and only the middle level short, the
    // result is 9 - 3 = 6.
    const auto firstShort = std::partition_point(levels.begin(), lighter, reaches);
    const auto firstReaching =
        std::partition_point(lighter, levels.end(), [&reaches](const Level& level) { return !reaches(level); });
    const auto countBefore = [&levels](Levels::const_iterator level) {
        return level == levels.begin() ? std::uint64_t{0} : (level - 1)->countUpTo;
    };
    return countBefore(firstReaching) - countBefore(firstShort);
}

std::uint64_t PictureContrast::pixelsUnder(ColorValue colour, double goal) const
{
    const double luminance = relativeLuminance(colour);
    return pixelsUnder(opaque_, luminance, goal) + pixelsUnder(seeThrough_, luminance, goal);
}

int PictureContrast::percentUnder(ColorValue colour, double goal) const
{
    if (pixelCount_ == 0)
        return 0;
    const std::uint64_t under = pixelsUnder(colour, goal);
    // Adding one less than the divisor rounds up: 1 pixel of 1000 gives 1099 / 1000 = 1, none
    // gives 0.
    return int((under * 100 + pixelCount_ - 1) / pixelCount_);
}

ColorGoal PictureContrast::goalOverEveryPixel(double ratio) const
{
    ColorGoal goal;
    // Holds a pointer to this object and reads its current levels, while the ranges are fixed
    // here: use the goal before the object goes away or showThrough changes the background.
    goal.reachedBy = [this, ratio](ColorValue colour) { return worstAgainst(colour).ratio >= ratio; };
    if (opaque_.empty() && seeThrough_.empty()) {
        // With no pixels the worst ratio is infinite, so the whole range from 0 to 1 is open.
        goal.luminances.push_back({});
        return goal;
    }
    // Darker than the darkest pixel, lighter than the lightest, or between two pixels next in
    // luminance where the gap is wide enough: the pixels of both kinds taken in one order.
    auto opaque = opaque_.begin();
    auto seeThrough = seeThrough_.begin();
    // Takes the darker head of the two lists; one of them must still have a level.
    const auto next = [&]() -> double {
        const bool fromOpaque =
            seeThrough == seeThrough_.end() || (opaque != opaque_.end() && opaque->luminance < seeThrough->luminance);
        return (fromOpaque ? opaque++ : seeThrough++)->luminance;
    };
    double darker = next();
    goal.luminances.push_back(luminancesReaching(darker, ratio)[0]);
    while (opaque != opaque_.end() || seeThrough != seeThrough_.end()) {
        const double lighter = next();
        // Between black and white, ratio 4.5 leaves about 0.175 to 0.183, while ratio 7 gives 0.3
        // to 0.1, which is empty and dropped.
        const LuminanceRange gap{luminancesReaching(darker, ratio)[1].least,
                                 luminancesReaching(lighter, ratio)[0].most};
        if (gap.least <= gap.most)
            goal.luminances.push_back(gap);
        darker = lighter;
    }
    // The two outer ranges go in unchecked, as the search discards a range that no colour meets.
    goal.luminances.push_back(luminancesReaching(darker, ratio)[1]);
    return goal;
}

std::optional<RoleChannels> nearestReadableOverPicture(RoleChannels own, const PictureContrast& picture, double goal)
{
    return nearestColorReaching(own, picture.goalOverEveryPixel(goal));
}

}  // namespace tintwell
