#pragma once

// The contrast of a colour over a picture, against each of its pixels as a page shows them: its
// own colour where opaque, blended with the page's background where partly transparent, the
// background itself where transparent.

#include "model/page_code.h"
#include "model/picture_pixels.h"
#include "model/readable_color.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tintwell {

// A pixel of one colour that is partly transparent over the background, as a page shows it:
// each channel blended at 8 bits, rounded.
ColorValue blendOver(ColorValue background, std::uint32_t argb);

class PictureContrast {
public:
    // Measures the picture once: its pixels' luminances in order, so that a colour's figures take a
    // binary search whatever the picture's size. The pixels that let the background through are
    // measured over this one.
    PictureContrast(const PicturePixels& pixels, ColorValue background);

    // Measures the pixels that let the background through over this one; nothing to do when they
    // are measured over it already.
    void showThrough(ColorValue background);
    ColorValue background() const { return background_; }

    std::uint64_t pixelCount() const { return pixelCount_; }

    // The pixel against which the colour's contrast is lowest, as the page shows it, and that
    // contrast. A picture of no pixels has none, and an infinite ratio.
    struct Worst {
        double ratio;
        ColorValue pixel;
    };
    Worst worstAgainst(ColorValue colour) const;

    // How many pixels the colour's contrast against falls short of the goal.
    std::uint64_t pixelsUnder(ColorValue colour, double goal) const;
    // The same as a share of the picture, in whole percent rounded up: 0 only where no pixel is.
    int percentUnder(ColorValue colour, double goal) const;

    // What a colour reaches when its contrast against every pixel reaches the ratio.
    ColorGoal goalOverEveryPixel(double ratio) const;

private:
    // Pixels of one luminance, with one of their colours and the count of them and of every darker
    // pixel.
    struct Level {
        double luminance;
        ColorValue colour;
        std::uint64_t countUpTo;
    };
    struct Shade {
        double luminance;
        ColorValue colour;
        std::uint64_t count;
    };
    using Levels = std::vector<Level>;

    void measureOver(ColorValue background);
    static Levels levelsOf(std::vector<Shade> shades);
    static std::uint64_t pixelsUnder(const Levels& levels, double luminance, double goal);

    Levels opaque_;
    Levels seeThrough_;  // the partly transparent and transparent pixels over background_
    std::vector<std::pair<std::uint32_t, std::uint64_t>> partlyTransparent_;  // 0xAARRGGBB, count
    std::uint64_t transparent_ = 0;
    std::uint64_t pixelCount_ = 0;
    ColorValue background_ = 0;
};

// The nearest colour to own, as nearestColorReaching reckons it, whose contrast reaches the goal
// against every pixel of the picture.
std::optional<RoleChannels> nearestReadableOverPicture(RoleChannels own, const PictureContrast& picture, double goal);

}  // namespace tintwell
