#include "model/contrast.h"
#include "model/picture_contrast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

namespace tintwell {
namespace {

constexpr ColorValue FromHex(unsigned rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); }

// A pixel as the page shows it over the background, each channel blended at 8 bits, rounded:
// restated here rather than taken from the program.
ColorValue SeenOver(ColorValue background, std::uint32_t argb)
{
    const unsigned alpha = argb >> 24;
    const auto blend = [alpha](unsigned over, unsigned under) {
        return (over * alpha + under * (255 - alpha) + 127) / 255;
    };
    return blend((argb >> 16) & 0xFF, background & 0xFF) | blend((argb >> 8) & 0xFF, (background >> 8) & 0xFF) << 8
           | blend(argb & 0xFF, (background >> 16) & 0xFF) << 16;
}

struct Pixel {
    std::uint32_t argb;
    std::uint64_t count;
};

PicturePixels PixelsOf(const std::vector<Pixel>& picture)
{
    PicturePixels pixels;
    for (const Pixel& pixel : picture) {
        pixels.add(std::uint8_t(pixel.argb >> 16), std::uint8_t(pixel.argb >> 8), std::uint8_t(pixel.argb),
                   std::uint8_t(pixel.argb >> 24), pixel.count);
    }
    return pixels;
}

TEST(BlendOver, MixesEachChannelAt8BitsRounded)
{
    EXPECT_EQ(blendOver(FromHex(0x000000), 0x80FFFFFF), FromHex(0x808080));
    EXPECT_EQ(blendOver(FromHex(0x0000FF), 0x40FF0000), FromHex(0x4000BF));
    EXPECT_EQ(blendOver(FromHex(0x123456), 0x00FFFFFF), FromHex(0x123456));
    EXPECT_EQ(blendOver(FromHex(0x123456), 0xFFABCDEF), FromHex(0xABCDEF));
    // 1 of 255 of white over black is 1.0 exactly; 2 of 255 of 0x80 is 1.004, and 1 of 255 of 0x80 is 0.502.
    EXPECT_EQ(blendOver(FromHex(0x000000), 0x01FF8080), FromHex(0x010101));
    EXPECT_EQ(blendOver(FromHex(0x000000), 0x02808080), FromHex(0x010101));
    EXPECT_EQ(blendOver(FromHex(0x000000), 0x01404040), FromHex(0x000000));
}

// A picture of pixels in a few hundred colours, opaque, partly transparent and transparent, against
// colours from black to white: the figures are those of trying every pixel.
TEST(PictureContrast, GivesTheFiguresOfTryingEveryPixel)
{
    std::mt19937 random(27);
    std::uniform_int_distribution<std::uint32_t> channel(0, 255);
    std::uniform_int_distribution<std::uint32_t> kind(0, 3);
    std::uniform_int_distribution<std::uint64_t> count(1, 40);
    std::vector<Pixel> picture;
    for (int index = 0; index < 400; ++index) {
        const std::uint32_t alpha = kind(random) == 0 ? channel(random) : 0xFF;
        picture.push_back(
            {alpha << 24 | channel(random) << 16 | channel(random) << 8 | channel(random), count(random)});
    }
    // Colours that repeat, and some of the same luminance.
    picture.push_back({0xFF808080, 5});
    picture.push_back({0xFF808080, 7});
    picture.push_back({0x00123456, 9});
    picture.push_back({0x00FFFFFF, 3});
    const PicturePixels pixels = PixelsOf(picture);

    PictureContrast contrast(pixels, FromHex(0xFFFFFF));
    std::uint64_t total = 0;
    for (const Pixel& pixel : picture)
        total += pixel.count;
    EXPECT_EQ(contrast.pixelCount(), total);

    std::vector<ColorValue> colours{FromHex(0x000000), FromHex(0xFFFFFF), FromHex(0x808080), FromHex(0x767676)};
    for (int index = 0; index < 200; ++index)
        colours.push_back(channel(random) | channel(random) << 8 | channel(random) << 16);
    for (const ColorValue background : {FromHex(0xFFFFFF), FromHex(0x000000), FromHex(0x1E90FF)}) {
        contrast.showThrough(background);
        EXPECT_EQ(contrast.background(), background);
        for (const ColorValue colour : colours) {
            SCOPED_TRACE(testing::Message() << std::hex << "colour " << colour << " over " << background);
            double worst = INFINITY;
            std::uint64_t under = 0;
            for (const Pixel& pixel : picture) {
                const double ratio = contrastRatio(colour, SeenOver(background, pixel.argb));
                worst = std::min(worst, ratio);
                if (ratio < 4.5)
                    under += pixel.count;
            }
            const PictureContrast::Worst found = contrast.worstAgainst(colour);
            EXPECT_EQ(found.ratio, worst);
            EXPECT_EQ(contrastRatio(colour, found.pixel), worst) << "the worst pixel's own ratio";
            EXPECT_EQ(contrast.pixelsUnder(colour, 4.5), under);
            EXPECT_EQ(contrast.percentUnder(colour, 4.5), int((under * 100 + total - 1) / total));
        }
    }
}

// A pixel whose ratio is the goal reaches it, and falls short of a goal a hair above, on either side
// of the colour.
TEST(PictureContrast, CountsOnTheExactRatio)
{
    const PictureContrast contrast(PixelsOf({{0xFFFFFFFF, 1}, {0xFF777777, 1}, {0xFF767676, 1}}), 0);
    for (const auto& [colour, pixel, under] :
         {std::tuple{0xFFFFFFu, 0x777777u, 1u}, std::tuple{0xFFFFFFu, 0x767676u, 2u},
          std::tuple{0x000000u, 0x767676u, 0u}, std::tuple{0x000000u, 0x777777u, 1u}}) {
        SCOPED_TRACE(testing::Message() << std::hex << colour << " against " << pixel);
        const double ratio = contrastRatio(FromHex(colour), FromHex(pixel));
        EXPECT_EQ(contrast.pixelsUnder(FromHex(colour), ratio), under);
        EXPECT_EQ(contrast.pixelsUnder(FromHex(colour), std::nextafter(ratio, 100.0)), under + 1);
    }
}

TEST(PictureContrast, RoundsTheShareUpToAWholePercent)
{
    struct Case {
        std::uint64_t short_;
        std::uint64_t reaching;
        int percent;
    };
    // Black pixels fall short against black text, white ones reach 21:1.
    for (const Case& expected : {Case{1, 2, 34}, Case{2, 1, 67}, Case{0, 5, 0}, Case{5, 0, 100}, Case{1, 999, 1},
                                 Case{999, 1, 100}, Case{1, 1, 50}}) {
        SCOPED_TRACE(testing::Message() << expected.short_ << " of " << expected.short_ + expected.reaching);
        const PictureContrast contrast(PixelsOf({{0xFF000000, expected.short_}, {0xFFFFFFFF, expected.reaching}}), 0);
        EXPECT_EQ(contrast.percentUnder(FromHex(0x000000), 4.5), expected.percent);
    }
}

TEST(PictureContrast, APictureOfNoPixelsHasNoneUnderAndNoWorst)
{
    const PictureContrast contrast(PicturePixels{}, FromHex(0xFFFFFF));
    EXPECT_EQ(contrast.pixelCount(), 0u);
    EXPECT_EQ(contrast.worstAgainst(0).ratio, INFINITY);
    EXPECT_EQ(contrast.pixelsUnder(0, 4.5), 0u);
    EXPECT_EQ(contrast.percentUnder(0, 4.5), 0);
}

// The transparent pixels show the background they are measured over, and no other.
TEST(PictureContrast, TransparentPixelsFollowTheBackground)
{
    PictureContrast contrast(PixelsOf({{0x00000000, 3}, {0xFFFFFFFF, 1}}), FromHex(0xFFFFFF));
    EXPECT_EQ(contrast.pixelsUnder(FromHex(0xFFFFFF), 4.5), 4u);
    contrast.showThrough(FromHex(0x000000));
    EXPECT_EQ(contrast.pixelsUnder(FromHex(0xFFFFFF), 4.5), 1u);
    EXPECT_EQ(contrast.worstAgainst(FromHex(0x000000)).pixel, FromHex(0x000000));
    EXPECT_EQ(contrast.worstAgainst(FromHex(0x000000)).ratio, 1.0);
}

}  // namespace
}  // namespace tintwell
