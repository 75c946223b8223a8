#include "model/contrast.h"
#include "model/picture_contrast.h"
#include "model/readable_color.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace tintwell {
namespace {

constexpr ColorValue ValueOf(RoleChannels c) { return static_cast<ColorValue>(c.red + 256 * c.green + 65536 * c.blue); }
constexpr RoleChannels FromHex(unsigned rgb) { return {int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)}; }

std::string Shown(const std::optional<RoleChannels>& color)
{
    if (!color)
        return "none";
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", color->red, color->green, color->blue);
    return text.data();
}

// ---------------------------------------------------------------------------------------------
// OKLab

// sRGB's primaries, white and black as Ottosson's matrices give them, published to six decimals.
TEST(Oklab, GivesThePublishedValuesOfThePrimaries)
{
    struct Published {
        unsigned rgb;
        Oklab lab;
    };
    for (const auto& [rgb, lab] : {
             Published{0xFFFFFF, {1.0, 0.0, 0.0}},
             Published{0x000000, {0.0, 0.0, 0.0}},
             Published{0xFF0000, {0.627955, 0.224863, 0.125846}},
             Published{0x00FF00, {0.866440, -0.233888, 0.179498}},
             Published{0x0000FF, {0.452014, -0.032457, -0.311528}},
         }) {
        SCOPED_TRACE(Shown(FromHex(rgb)));
        const Oklab found = toOklab(FromHex(rgb));
        EXPECT_NEAR(found.lightness, lab.lightness, 5e-6);
        EXPECT_NEAR(found.a, lab.a, 5e-6);
        EXPECT_NEAR(found.b, lab.b, 5e-6);
    }
}

// For a grey the three cone responses are its linear light, so its lightness is that light's cube
// root: the contrast's luminance of the same grey, by a way of its own.
TEST(Oklab, LightnessOfAGreyIsTheCubeRootOfItsLuminance)
{
    for (int value = 0; value <= 255; ++value) {
        SCOPED_TRACE(testing::Message() << "grey " << value);
        const double lightness = toOklab({value, value, value}).lightness;
        const double luminance = relativeLuminance(ValueOf({value, value, value}));
        // The published matrices' rows add up to 1 within 1e-8.
        EXPECT_NEAR(lightness * lightness * lightness, luminance, 1e-7 * luminance);
    }
}

TEST(Oklab, DistanceIsEuclidean)
{
    EXPECT_DOUBLE_EQ(squaredOklabDistance({0.5, 0.1, -0.2}, {0.2, 0.5, -0.2}), 0.3 * 0.3 + 0.4 * 0.4);
    EXPECT_EQ(squaredOklabDistance(toOklab(FromHex(0x336699)), toOklab(FromHex(0x336699))), 0.0);
}

// ---------------------------------------------------------------------------------------------
// The nearest readable colour, against a search of every colour

struct SearchCase {
    const char* name;
    unsigned background;
    double goal;
};

void PrintTo(const SearchCase& searchCase, std::ostream* out) { *out << searchCase.name; }

// Own colours far from most of the backgrounds and from one another: a grey, a saturated orange, a
// dark blue, a pale one.
constexpr std::array<unsigned, 4> kOwnColors{0x808080, 0xFF8000, 0x000080, 0xC0E0FF};

// Every colour, one by one: of those that reach the goal, the nearest to each own colour, equally
// near ones in order of red, green and blue.
std::vector<std::optional<RoleChannels>> NearestByTryingEveryColour(const std::function<bool(ColorValue)>& reaches)
{
    std::vector<Oklab> own;
    for (const unsigned rgb : kOwnColors)
        own.push_back(toOklab(FromHex(rgb)));
    std::vector<double> best(own.size(), std::numeric_limits<double>::infinity());
    std::vector<std::optional<RoleChannels>> nearest(own.size());
    for (int red = 0; red < 256; ++red) {
        for (int green = 0; green < 256; ++green) {
            for (int blue = 0; blue < 256; ++blue) {
                const RoleChannels candidate{red, green, blue};
                if (!reaches(ValueOf(candidate)))
                    continue;
                const Oklab lab = toOklab(candidate);
                for (std::size_t i = 0; i < own.size(); ++i) {
                    // Trying colours in order of red, green and blue keeps the first of equals.
                    const double distance = squaredOklabDistance(own[i], lab);
                    if (distance < best[i]) {
                        best[i] = distance;
                        nearest[i] = candidate;
                    }
                }
            }
        }
    }
    return nearest;
}

class NearestReadable : public testing::TestWithParam<SearchCase> {};

TEST_P(NearestReadable, IsTheNearestOfAllColoursThatReachTheGoal)
{
    const SearchCase& searchCase = GetParam();
    const ColorValue background = ValueOf(FromHex(searchCase.background));
    const auto expected = NearestByTryingEveryColour(
        [&](ColorValue colour) { return contrastRatio(colour, background) >= searchCase.goal; });
    for (std::size_t i = 0; i < kOwnColors.size(); ++i) {
        const RoleChannels own = FromHex(kOwnColors[i]);
        SCOPED_TRACE("own " + Shown(own));
        const auto found = nearestReadableColor(own, background, searchCase.goal);
        EXPECT_EQ(Shown(found), Shown(expected[i]));
        if (found) {
            EXPECT_GE(contrastRatio(ValueOf(*found), background), searchCase.goal);
        }
    }
}

// White and black, where one side of the luminance scale is wide open; a mid-grey, where only very
// dark colours reach 4.5 and none 7; saturated blue; and #767676, whose luminance leaves only a
// thin shell near black and another near white at 4.5.
INSTANTIATE_TEST_SUITE_P(Backgrounds, NearestReadable,
                         testing::Values(SearchCase{"WhiteAA", 0xFFFFFF, 4.5}, SearchCase{"WhiteAAA", 0xFFFFFF, 7.0},
                                         SearchCase{"BlackAA", 0x000000, 4.5}, SearchCase{"BlackAAA", 0x000000, 7.0},
                                         SearchCase{"MidGreyAA", 0x777777, 4.5},
                                         SearchCase{"MidGreyAAA", 0x777777, 7.0}, SearchCase{"BlueAA", 0x0000FF, 4.5},
                                         SearchCase{"BlueAAA", 0x0000FF, 7.0},
                                         SearchCase{"NearThresholdAA", 0x767676, 4.5},
                                         SearchCase{"NearThresholdAAA", 0x767676, 7.0}),
                         [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Readable and apart from the text, against a search of every colour

struct ApartCase {
    const char* name;
    unsigned background;
    unsigned text;
};

void PrintTo(const ApartCase& apartCase, std::ostream* out) { *out << apartCase.name; }

class NearestApart : public testing::TestWithParam<ApartCase> {};

TEST_P(NearestApart, IsTheNearestOfAllColoursThatReachBothGoals)
{
    const ApartCase& apartCase = GetParam();
    const ColorValue background = ValueOf(FromHex(apartCase.background));
    const ColorValue text = ValueOf(FromHex(apartCase.text));
    const auto expected = NearestByTryingEveryColour([&](ColorValue colour) {
        return contrastRatio(colour, background) >= 4.5 && contrastRatio(colour, text) >= 3.0;
    });
    for (std::size_t i = 0; i < kOwnColors.size(); ++i) {
        const RoleChannels own = FromHex(kOwnColors[i]);
        SCOPED_TRACE("own " + Shown(own));
        EXPECT_EQ(Shown(nearestReadableApartColor(own, background, text, 4.5, 3.0)), Shown(expected[i]));
    }
}

// The README's page, where light blue links must move away from black text; white text on black,
// which leaves a middle band between the two, and light grey text on black, which leaves a sliver
// of it; a grey text that leaves the dark side alone; and a mid-grey background with black text,
// where no colour reaches both.
INSTANTIATE_TEST_SUITE_P(Pages, NearestApart,
                         testing::Values(ApartCase{"Ivory", 0xFFFFF0, 0x000000},
                                         ApartCase{"WhiteOnBlack", 0x000000, 0xFFFFFF},
                                         ApartCase{"Sliver", 0x000000, 0xD2D2D2},
                                         ApartCase{"GreyText", 0xFFFFFF, 0x777777},
                                         ApartCase{"None", 0x777777, 0x000000}),
                         [](const testing::TestParamInfo<ApartCase>& info) { return std::string(info.param.name); });

// The README's page: its blue links reach 4.5:1 on the ivory background but not 3:1 against the
// black text.
TEST(NearestApart, MovesTheReadmesLinkToTheNearestColourThatReachesBoth)
{
    const ColorValue ivory = ValueOf(FromHex(0xFFFFF0));
    const auto found = nearestReadableApartColor(FromHex(0x0000FF), ivory, 0, 4.5, 3.0);
    EXPECT_EQ(Shown(found), "#0837FF");
    // A colour that reaches both already stays; none is found where none can.
    EXPECT_EQ(Shown(nearestReadableApartColor(FromHex(0x0837FF), ivory, 0, 4.5, 3.0)), "#0837FF");
    EXPECT_EQ(Shown(nearestReadableApartColor(FromHex(0x0837FF), ValueOf(FromHex(0x777777)), 0, 4.5, 3.0)), "none");
}

// ---------------------------------------------------------------------------------------------
// Readable over every pixel of a picture, against a search of every colour

struct PictureCase {
    const char* name;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
    unsigned background;
};

void PrintTo(const PictureCase& pictureCase, std::ostream* out) { *out << pictureCase.name; }

// A pixel as the page shows it over the background, each channel blended at 8 bits, rounded.
ColorValue SeenOver(unsigned background, std::uint32_t argb)
{
    const unsigned alpha = argb >> 24;
    const auto blend = [alpha](unsigned over, unsigned under) {
        return (over * alpha + under * (255 - alpha) + 127) / 255;
    };
    const RoleChannels seen{int(blend((argb >> 16) & 0xFF, background >> 16)),
                            int(blend((argb >> 8) & 0xFF, (background >> 8) & 0xFF)),
                            int(blend(argb & 0xFF, background & 0xFF))};
    return ValueOf(seen);
}

class NearestOverPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(NearestOverPicture, IsTheNearestOfAllColoursThatReachTheGoalAgainstEveryPixel)
{
    const PictureCase& pictureCase = GetParam();
    PicturePixels pixels;
    std::vector<ColorValue> seen;
    for (const std::uint32_t argb : pictureCase.pixels) {
        pixels.add(std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24));
        seen.push_back(SeenOver(pictureCase.background, argb));
    }
    const PictureContrast picture(pixels, ValueOf(FromHex(pictureCase.background)));
    const auto expected = NearestByTryingEveryColour([&](ColorValue colour) {
        for (const ColorValue pixel : seen) {
            if (contrastRatio(colour, pixel) < 4.5)
                return false;
        }
        return true;
    });
    for (std::size_t i = 0; i < kOwnColors.size(); ++i) {
        const RoleChannels own = FromHex(kOwnColors[i]);
        SCOPED_TRACE("own " + Shown(own));
        EXPECT_EQ(Shown(nearestReadableOverPicture(own, picture, 4.5)), Shown(expected[i]));
    }
}

// Black and white alone, which leave a narrow band of greys between them; pale pixels, which leave
// the dark end; a transparent pixel and half-transparent red over a dark background; and colours
// from dark to light, which leave none.
INSTANTIATE_TEST_SUITE_P(Pictures, NearestOverPicture,
                         testing::Values(PictureCase{"BlackAndWhite", {0xFF000000, 0xFFFFFFFF}, 0x808080},
                                         PictureCase{
                                             "Pale", {0xFFFFFFFF, 0xFFE0F0FF, 0xFFFFFFC0, 0xFFC8C8C8}, 0x000000},
                                         PictureCase{"SeeThrough", {0x00FFFFFF, 0x80FF0000, 0xFF202020}, 0x101040},
                                         PictureCase{"DarkToLight", {0xFF000000, 0xFF777777, 0xFFFFFFFF}, 0xFFFFFF}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The ends

TEST(NearestReadable, KeepsAColourThatAlreadyReachesTheGoal)
{
    const std::array<std::tuple<unsigned, unsigned, double>, 4> cases{{
        {0x000000, 0xFFFFFF, 7.0},
        {0x767676, 0xFFFFFF, 4.5},  // 4.54, just over
        {0x595959, 0xFFFFFF, 7.0},  // 7.00
        {0x336699, 0x336699, 1.0},  // every colour reaches 1
    }};
    for (const auto& [own, background, goal] : cases) {
        SCOPED_TRACE(Shown(FromHex(own)) + " on " + Shown(FromHex(background)));
        EXPECT_EQ(Shown(nearestReadableColor(FromHex(own), ValueOf(FromHex(background)), goal)), Shown(FromHex(own)));
    }
}

TEST(NearestReadable, GivesNoneWhenNoColourReachesTheGoal)
{
    const ColorValue midGrey = ValueOf(FromHex(0x777777));
    EXPECT_FALSE(nearestReadableColor(FromHex(0x808080), midGrey, 7.0));
    EXPECT_FALSE(nearestReadableColor(FromHex(0x000000), ValueOf(FromHex(0xFFFFFF)), 21.5));
    EXPECT_FALSE(nearestReadableColor(FromHex(0x000000), midGrey, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(nearestReadableColor(FromHex(0x000000), midGrey, std::nan("")));
    // Black on white reaches 21, the most there is.
    EXPECT_EQ(Shown(nearestReadableColor(FromHex(0x808080), ValueOf(FromHex(0xFFFFFF)), 21.0)), "#000000");
}

// #777777 fails 4.5 against white by a little (4.48): the nearest that passes is a step darker.
TEST(NearestReadable, MovesAColourJustShortOfTheGoalByAStep)
{
    const auto found = nearestReadableColor(FromHex(0x777777), ValueOf(FromHex(0xFFFFFF)), 4.5);
    ASSERT_TRUE(found);
    EXPECT_GE(contrastRatio(ValueOf(*found), ValueOf(FromHex(0xFFFFFF))), 4.5);
    EXPECT_LE(std::abs(found->red - 0x77) + std::abs(found->green - 0x77) + std::abs(found->blue - 0x77), 3);
}

// A goal a hair above the colour's own ratio: too little for any test of luminance to tell, yet the
// colour falls short of it, and only the exact ratio says so.
TEST(NearestReadable, DecidesOnTheExactRatio)
{
    const ColorValue white = ValueOf(FromHex(0xFFFFFF));
    for (const unsigned own : {0x777777u, 0x767676u, 0x1E90FFu}) {
        SCOPED_TRACE(Shown(FromHex(own)));
        const double ratio = contrastRatio(ValueOf(FromHex(own)), white);
        EXPECT_EQ(Shown(nearestReadableColor(FromHex(own), white, ratio)), Shown(FromHex(own)));
        const double aHairAbove = std::nextafter(ratio, 100.0);
        const auto found = nearestReadableColor(FromHex(own), white, aHairAbove);
        ASSERT_TRUE(found);
        EXPECT_NE(Shown(found), Shown(FromHex(own)));
        EXPECT_GE(contrastRatio(ValueOf(*found), white), aHairAbove);
    }
}

TEST(NearestReadable, TakesChannelsBeyondTheBarsAsTheirEnds)
{
    const ColorValue grey = ValueOf(FromHex(0x777777));
    EXPECT_EQ(Shown(nearestReadableColor({-5, 300, 128}, grey, 4.5)),
              Shown(nearestReadableColor({0, 255, 128}, grey, 4.5)));
    const Oklab beyond = toOklab({-5, 300, 128});
    const Oklab ends = toOklab({0, 255, 128});
    EXPECT_EQ(squaredOklabDistance(beyond, ends), 0.0);
}

}  // namespace
}  // namespace tintwell
