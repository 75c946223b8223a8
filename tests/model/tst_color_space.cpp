/*
 * Checks the colour conversions of model/color_space.h against fixed reference values and against
 * their own inverses. Tables pair an input with its expected result, and a trace names the row at
 * hand so that a failure can be placed. Bounds follow the precision of the reference: around 1e-14
 * where it has full doubles, half the last decimal where it is rounded, and zero where the
 * arithmetic must come out exactly. The tests run from packing through transfer curves, RGB
 * spaces, XYZ, Lab, OKLab, HSL and HWB to the fit into 8 bits. They share only constant data and
 * the helpers at the top, so they can run in any order.
 */
#include "model/color_space.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace tintwell {
namespace {

// Seventeen significant digits tell any two different doubles apart, so a miss in the last bit
// still shows in the message.
std::string Shown(const ColorTriple& c)
{
    // One number takes at most 24 characters, as in -1.2345678901234567e-308. Three of them with
    // brackets, commas, blanks and the closing null need 79, which fits.
    std::array<char, 96> text{};
    std::snprintf(text.data(), text.size(), "(%.17g, %.17g, %.17g)", c[0], c[1], c[2]);
    return text.data();
}

// The bound is inclusive, so a tolerance of 0 asks for equal values. A NaN in any component fails,
// since no comparison with it holds.
void ExpectNear(const ColorTriple& found, const ColorTriple& expected, double tolerance)
{
    // Puts both whole triples into the message of whichever component fails, as one component
    // alone seldom shows what went wrong.
    SCOPED_TRACE("found " + Shown(found) + ", expected " + Shown(expected));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(found[i], expected[i], tolerance) << "component " << i;
}

// A matrix applied to these unit triples gives its columns one by one. This works for encoded RGB
// as well, because the transfer curves leave 0 and 1 where they are.
constexpr std::array<ColorTriple, 3> kPrimaries{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// ---------------------------------------------------------------------------------------------
// Packing

TEST(ColorPacking, WritesRedHighInTheCodeAndLowInTheDesktopsValue)
{
    struct Packed {
        RoleChannels channels;
        std::uint32_t rgb;
        ColorValue value;
    };
    // Rows with unequal outer channels catch a swap of red and blue: 12 34 56 packs to 0x123456
    // one way and 0x563412 the other. White and black read the same both ways and cover only the
    // ends of the range.
    for (const auto& [channels, rgb, value] : {
             Packed{{0x12, 0x34, 0x56}, 0x123456, 0x563412},
             Packed{{0xFF, 0x00, 0x00}, 0xFF0000, 0x0000FF},
             Packed{{0x00, 0x00, 0xFF}, 0x0000FF, 0xFF0000},
             Packed{{0x00, 0x80, 0x01}, 0x008001, 0x018000},
             Packed{{0xFF, 0xFF, 0xFF}, 0xFFFFFF, 0xFFFFFF},
             Packed{{0, 0, 0}, 0, 0},
         }) {
        // Hexadecimal, so that the trace shows the code as the table writes it.
        SCOPED_TRACE(testing::Message() << std::hex << rgb);
        // Both packings are checked in both directions, so an error in packing cannot hide behind
        // a matching one in unpacking.
        EXPECT_EQ(rgbOf(channels), rgb);
        EXPECT_EQ(channelsOfRgb(rgb), channels);
        EXPECT_EQ(colorValueOf(channels), value);
        EXPECT_EQ(channelsOf(value), channels);
    }
}

// ---------------------------------------------------------------------------------------------
// sRGB's transfer function

TEST(SrgbTransfer, GivesThePublishedCurveBothWaysMirroredBelowZero)
{
    struct Point {
        double encoded;
        double linear;
    };
    // The rows at -0.5 and 2 hold the curve to values outside 0 to 1: it must neither clamp them
    // nor raise a negative number to a broken power.
    for (const auto& [encoded, linear] : {
             Point{0, 0},
             Point{1, 1},
             // Where the straight part meets the power curve.
             Point{0.04045, 0.04045 / 12.92},
             Point{0.5, 0.21404114048223255},
             Point{0.2, 0.033104766570885055},
             Point{-0.5, -0.21404114048223255},
             Point{2, 4.9538457515920408},
         }) {
        SCOPED_TRACE(testing::Message() << "encoded " << encoded);
        // The bound is absolute up to 1 and relative above it. For the encoded value 2 it is about
        // 5e-15, since a double near 4.95 is spaced more coarsely than one near 1.
        EXPECT_NEAR(srgbToLinear(encoded), linear, 1e-15 * std::max(1.0, std::abs(linear)));
        // Within the small step where the two parts of sRGB's curve meet.
        EXPECT_NEAR(srgbFromLinear(linear), encoded, 5e-8);
    }
    // Runs from -0.5 to 1.5 in steps of 0.005. Counting in whole numbers keeps rounding errors
    // from adding up along the way.
    for (int step = -100; step <= 300; ++step) {
        const double encoded = step / 200.0;
        // Far tighter than the 5e-8 above, which is possible because no step falls on the joint at
        // 0.04045: its neighbours are 0.04 and 0.045.
        EXPECT_NEAR(srgbFromLinear(srgbToLinear(encoded)), encoded, 1e-12) << "encoded " << encoded;
    }
}

// ---------------------------------------------------------------------------------------------
// The RGB spaces and XYZ

// The columns of CSS Color 4's matrices from linear light to XYZ, relative to D65 except for
// ProPhoto, whose white is D50.
TEST(RgbSpaces, PrimariesHaveThePublishedXyz)
{
    struct Published {
        RgbSpace space;
        std::array<ColorTriple, 3> columns;
    };
    // The encoded and the linear sRGB share their columns, since they differ only in the curve. In
    // each space the middle numbers of the three columns add up to 1, the luminance of white.
    for (const auto& [space, columns] : {
             Published{RgbSpace::Srgb,
                       {{{0.41239079926595934, 0.21263900587151027, 0.01933081871559182},
                         {0.357584339383878, 0.715168678767756, 0.11919477979462598},
                         {0.1804807884018343, 0.07219231536073371, 0.9505321522496607}}}},
             Published{RgbSpace::SrgbLinear,
                       {{{0.41239079926595934, 0.21263900587151027, 0.01933081871559182},
                         {0.357584339383878, 0.715168678767756, 0.11919477979462598},
                         {0.1804807884018343, 0.07219231536073371, 0.9505321522496607}}}},
             Published{RgbSpace::DisplayP3,
                       {{{0.4865709486482162, 0.2289745640697488, 0},
                         {0.26566769316909306, 0.6917385218365064, 0.04511338185890264},
                         {0.1982172852343625, 0.079286914093745, 1.043944368900976}}}},
             Published{RgbSpace::A98Rgb,
                       {{{0.5766690429101305, 0.29734497525053605, 0.02703136138641234},
                         {0.1855582379065463, 0.6273635662554661, 0.07068885253582723},
                         {0.1882286462349947, 0.07529145849399788, 0.9913375368376388}}}},
             Published{RgbSpace::Rec2020,
                       {{{0.6369580483012914, 0.2627002120112671, 0},
                         {0.14461690358620832, 0.6779980715188708, 0.028072693049087428},
                         {0.1688809751641721, 0.05930171646986196, 1.060985057710791}}}},
             Published{RgbSpace::ProphotoRgb,
                       {{{0.7977666449006423, 0.2880748288194013, 0},
                         {0.13518129740053308, 0.711835234241873, 0},
                         {0.0313477341283922, 0.00008993693872564, 0.8251046025104602}}}},
         }) {
        SCOPED_TRACE(testing::Message() << "space " << static_cast<int>(space));
        for (std::size_t primary = 0; primary < 3; ++primary) {
            const ColorTriple xyz = xyzD65Of(space, kPrimaries[primary]);
            // The conversion gives XYZ relative to D65 for every space, so ProPhoto's result has
            // to be adapted to D50 before it can be held against its columns.
            ExpectNear(space == RgbSpace::ProphotoRgb ? xyzD50OfD65(xyz) : xyz, columns[primary], 1e-14);
        }
    }
}

TEST(RgbSpaces, EveryWhiteIsD65AndEveryColourComesBack)
{
    // CSS Color 4's D65: x 0.3127, y 0.3290.
    const ColorTriple d65{0.3127 / 0.3290, 1, (1 - 0.3127 - 0.3290) / 0.3290};
    for (const RgbSpace space : {RgbSpace::Srgb, RgbSpace::SrgbLinear, RgbSpace::DisplayP3, RgbSpace::A98Rgb,
                                 RgbSpace::ProphotoRgb, RgbSpace::Rec2020}) {
        SCOPED_TRACE(testing::Message() << "space " << static_cast<int>(space));
        // The white expected here is about (0.9505, 1, 1.0891), worked out from the chromaticities
        // and scaled to a luminance of 1.
        ExpectNear(xyzD65Of(space, {1, 1, 1}), d65, 1e-15);
        ExpectNear(srgbOf(space, {1, 1, 1}), {1, 1, 1}, 1e-14);
        // Channels below 0 and above 1 have to survive the round trip. A clamp anywhere on the way
        // would pass the first triple and fail the second.
        for (const ColorTriple& channels : {ColorTriple{0.25, 0.5, 0.75}, ColorTriple{1.5, -0.25, 0.01},
                                            ColorTriple{0.001, 0.02, 0.9}, ColorTriple{-2, 3, 0.5}})
            ExpectNear(rgbOfXyzD65(space, xyzD65Of(space, channels)), channels, 1e-12);
    }
    // sRGB into sRGB is the very same channels, so that halves stay halves.
    EXPECT_EQ(srgbOf(RgbSpace::Srgb, {0.5, 0.1, 1.5}), (ColorTriple{0.5, 0.1, 1.5}));
}

TEST(RgbSpaces, TransferFunctionsAreTheirSpacesOwn)
{
    // Half of each channel, as linear light times the white's luminance: the Y of (0.5, 0.5, 0.5).
    struct Half {
        RgbSpace space;
        double linear;
    };
    // The first two rows agree because Display P3 uses sRGB's curve. The others would fail if a
    // space were given its neighbour's.
    for (const auto& [space, linear] : {
             Half{RgbSpace::Srgb, 0.21404114048223255},
             Half{RgbSpace::DisplayP3, 0.21404114048223255},
             Half{RgbSpace::SrgbLinear, 0.5},
             Half{RgbSpace::A98Rgb, std::pow(0.5, 563.0 / 256.0)},
             Half{RgbSpace::ProphotoRgb, std::pow(0.5, 1.8)},
             Half{RgbSpace::Rec2020, std::pow((0.5 + 0.09929682680944) / 1.09929682680944, 1 / 0.45)},
         }) {
        SCOPED_TRACE(testing::Message() << "space " << static_cast<int>(space));
        // With three equal channels the luminance weights add up to 1, so Y is the decoded channel
        // itself, whatever the primaries.
        EXPECT_NEAR(xyzD65Of(space, {0.5, 0.5, 0.5})[1], linear, 1e-14);
        // The curves are mirrored at zero: the negative grey must give exactly the opposite light,
        // not zero or NaN.
        EXPECT_NEAR(xyzD65Of(space, {-0.5, -0.5, -0.5})[1], -linear, 1e-14);
    }
    // The straight parts near black.
    EXPECT_NEAR(xyzD65Of(RgbSpace::ProphotoRgb, {0.03, 0.03, 0.03})[1], 0.03 / 16, 1e-15);
    // 0.08 lies just below the joint of this curve, near 0.0812. The power part would differ there
    // by only about a millionth, which the tight bound still tells apart.
    EXPECT_NEAR(xyzD65Of(RgbSpace::Rec2020, {0.08, 0.08, 0.08})[1], 0.08 / 4.5, 1e-15);
}

// CSS Color 4's Bradford matrices between D65 and D50, by columns.
TEST(Xyz, AdaptsBetweenD65AndD50AsPublished)
{
    // Each inner triple is a column, not a row as matrices are usually written out: the input (1,
    // 0, 0) must give the first one.
    const std::array<ColorTriple, 3> d65ToD50{{
        {1.0479297925449969, 0.02962780877005599, -0.009243040646204504},
        {0.022946870601609652, 0.9904344267538799, 0.015055191490298152},
        {-0.05019226628920524, -0.017073799063418826, 0.7518742814281371},
    }};
    const std::array<ColorTriple, 3> d50ToD65{{
        {0.955473421488075, -0.0283697093338637, 0.012314014864481998},
        {-0.02309845494876471, 1.0099953980813041, -0.020507649298898964},
        {0.06325924320057072, 0.021041441191917323, 1.330365926242124},
    }};
    for (std::size_t i = 0; i < 3; ++i) {
        ExpectNear(xyzD50OfD65(kPrimaries[i]), d65ToD50[i], 1e-15);
        ExpectNear(xyzD65OfD50(kPrimaries[i]), d50ToD65[i], 1e-15);
    }
}

// ---------------------------------------------------------------------------------------------
// Lab and LCh

Lab LabOfSrgb(const ColorTriple& srgb) { return labOfXyzD50(xyzD50OfD65(xyzD65Of(RgbSpace::Srgb, srgb))); }

// sRGB's red, green, lime, white and black in CIE Lab, as the web's references publish them.
TEST(Lab, GivesThePublishedValues)
{
    struct Published {
        ColorTriple srgb;
        Lab lab;
    };
    // Green is 128 of 255 and lime the full channel; the pair checks the curve between its ends as
    // well as at them.
    for (const auto& [srgb, lab] : {
             Published{{1, 0, 0}, {54.29, 80.8049, 69.891}},
             Published{{0, 128 / 255.0, 0}, {46.28, -47.5524, 48.5863}},
             Published{{0, 1, 0}, {87.82, -79.2711, 80.9946}},
             Published{{1, 1, 1}, {100, 0, 0}},
             Published{{0, 0, 0}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(Shown(srgb));
        const Lab found = LabOfSrgb(srgb);
        // The references give lightness to two decimals and the axes to four, so each bound is
        // half of the last decimal.
        EXPECT_NEAR(found.lightness, lab.lightness, 5e-3);
        EXPECT_NEAR(found.a, lab.a, 5e-4);
        EXPECT_NEAR(found.b, lab.b, 5e-4);
    }
    // Chroma is the length of (a, b) and hue its angle in degrees: 80.8049 and 69.891 give about
    // 106.84 and 40.86.
    const Lch red = polarOf(LabOfSrgb({1, 0, 0}));
    EXPECT_NEAR(red.chroma, 106.84, 5e-3);
    EXPECT_NEAR(red.hue, 40.86, 5e-3);
}

TEST(Lab, ComesBackBothWaysDarkColoursIncluded)
{
    // The first triple lies on the cube root part, the second wholly on the straight part near
    // black. The third is the D50 white, and black must come back without a division by zero.
    for (const ColorTriple& xyz : {ColorTriple{0.5, 0.4, 0.3}, ColorTriple{0.001, 0.002, 0.0005},
                                   ColorTriple{0.9642956764295677, 1, 0.8251046025104602}, ColorTriple{0, 0, 0}})
        ExpectNear(xyzD50OfLab(labOfXyzD50(xyz)), xyz, 1e-14);
    // Below CIE's threshold lightness is linear in Y.
    EXPECT_NEAR(labOfXyzD50({0, 0.001, 0}).lightness, 0.001 * 24389.0 / 27.0, 1e-12);
    const Lab lab = rectangularOf(Lch{50, 20, 90});
    EXPECT_NEAR(lab.a, 0, 1e-14);
    EXPECT_NEAR(lab.b, 20, 1e-14);
    // A negative b puts the angle at -90 degrees, which must be turned into the range from 0 to
    // 360 as 270.
    const Lch lch = polarOf(Lab{50, 0, -20});
    EXPECT_NEAR(lch.hue, 270, 1e-12);
    EXPECT_NEAR(lch.chroma, 20, 1e-14);
}

// ---------------------------------------------------------------------------------------------
// OKLab and OKLCh

// Ottosson's published values of sRGB's primaries, to six decimals, and white.
TEST(Oklab, GivesThePublishedValuesBothWays)
{
    struct Published {
        ColorTriple srgb;
        Oklab lab;
    };
    // White has to come out with both axes at zero; an error in either matrix would tint it.
    for (const auto& [srgb, lab] : {
             Published{{1, 0, 0}, {0.627955, 0.224863, 0.125846}},
             Published{{0, 1, 0}, {0.866440, -0.233888, 0.179498}},
             Published{{0, 0, 1}, {0.452014, -0.032457, -0.311528}},
             Published{{1, 1, 1}, {1, 0, 0}},
         }) {
        SCOPED_TRACE(Shown(srgb));
        const Oklab found = oklabOfSrgb(srgb);
        // Half of the sixth decimal, the most that rounding can have moved the expected values.
        EXPECT_NEAR(found.lightness, lab.lightness, 5e-7);
        EXPECT_NEAR(found.a, lab.a, 5e-7);
        EXPECT_NEAR(found.b, lab.b, 5e-7);
        // The way through XYZ uses other matrices than the direct one, and both have to land on
        // the same colour.
        const Oklab viaXyz = oklabOfXyzD65(xyzD65Of(RgbSpace::Srgb, srgb));
        EXPECT_NEAR(viaXyz.lightness, lab.lightness, 5e-7);
        EXPECT_NEAR(viaXyz.a, lab.a, 5e-7);
        EXPECT_NEAR(viaXyz.b, lab.b, 5e-7);
        // Starts from the unrounded result, so only the error of the calculation itself remains
        // and the bound can be narrow.
        ExpectNear(srgbOfOklab(found), srgb, 1e-12);
        // The published six decimals are as near as they take the colour.
        ExpectNear(srgbOfOklab(lab), srgb, 5e-5);
        ExpectNear(xyzD65OfOklab(found), xyzD65Of(RgbSpace::Srgb, srgb), 1e-14);
    }
    // Red in OKLCh, as CSS writes it: oklch(62.8% 0.2577 29.23).
    const Oklch red = polarOf(oklabOfSrgb({1, 0, 0}));
    EXPECT_NEAR(red.lightness, 0.628, 5e-4);
    EXPECT_NEAR(red.chroma, 0.2577, 5e-5);
    EXPECT_NEAR(red.hue, 29.23, 5e-3);
    // The polar form was made from the unrounded red, so turning it back must give the a and b of
    // the table again.
    const Oklab back = rectangularOf(red);
    EXPECT_NEAR(back.a, 0.224863, 5e-7);
    EXPECT_NEAR(back.b, 0.125846, 5e-7);
}

TEST(Oklab, TheConeStepsMakeTheSameColour)
{
    // Every entry of the first step is positive, which the readable search relies on.
    for (const ColorTriple& row : kLinearSrgbToLms) {
        for (const double entry : row)
            EXPECT_GT(entry, 0);
    }
    const RoleChannels color{0x33, 0x66, 0x99};
    // The channels are 0.2, 0.4 and 0.6 of full scale, decoded to light here because the cone
    // matrix works on linear values.
    const ColorTriple linear{srgbToLinear(0x33 / 255.0), srgbToLinear(0x66 / 255.0), srgbToLinear(0x99 / 255.0)};
    // These are still linear cone responses. The cube root belongs to the second step, so taking
    // it here as well would apply it twice.
    ColorTriple lms{};
    for (std::size_t row = 0; row < 3; ++row)
        lms[row] = kLinearSrgbToLms[row][0] * linear[0] + kLinearSrgbToLms[row][1] * linear[1]
                   + kLinearSrgbToLms[row][2] * linear[2];
    const Oklab viaCones = oklabOfLms(lms);
    const Oklab direct = toOklab(color);
    // Compares for equal doubles, not near ones. Both ways must therefore do the same operations
    // in the same order; even adding the three products in another order may change the last bit
    // and fail.
    EXPECT_EQ(viaCones.lightness, direct.lightness);
    EXPECT_EQ(viaCones.a, direct.a);
    EXPECT_EQ(viaCones.b, direct.b);
    // The second step's first row makes the lightness of a grey the cube root of its light.
    EXPECT_NEAR(kLmsToOklab[0][0] + kLmsToOklab[0][1] + kLmsToOklab[0][2], 1, 1e-15);
}

// ---------------------------------------------------------------------------------------------
// HSL and HWB

TEST(HslAndHwb, GiveTheSrgbOfTheirDefinitions)
{
    // Hue is in degrees, saturation and lightness are fractions of 1. The zero bounds demand
    // results free of any rounding error.
    ExpectNear(srgbOfHsl(0, 1, 0.5), {1, 0, 0}, 0);
    ExpectNear(srgbOfHsl(120, 1, 0.25), {0, 0.5, 0}, 0);
    // Without saturation the hue has no say, and each channel equals the lightness.
    ExpectNear(srgbOfHsl(240, 0, 0.3), {0.3, 0.3, 0.3}, 0);
    // The channels spread by 0.5 around the lightness 0.5, from 0.25 to 0.75. At 60 degrees red
    // and green are both at the top.
    ExpectNear(srgbOfHsl(60, 0.5, 0.5), {0.75, 0.75, 0.25}, 1e-15);
    // Whole percentages mix exactly: a channel of one half stays one half.
    ExpectNear(srgbOfHwb(120, 30, 50), {0.3, 0.5, 0.3}, 0);
    // Here whiteness and blackness are percentages, unlike the fractions for HSL. The top channel
    // is 1 less the blackness, 0.5, and the lowest is the whiteness, 0.1.
    ExpectNear(srgbOfHwb(0, 10, 50), {0.5, 0.1, 0.1}, 0);
    // Whiteness and blackness of 100 % or more make a grey, in their proportion.
    ExpectNear(srgbOfHwb(0, 20, 100), {1 / 6.0, 1 / 6.0, 1 / 6.0}, 1e-16);
    // 60 and 60 add up to 120, so the grey is 60 / 120, one half, and the hue drops out.
    ExpectNear(srgbOfHwb(200, 60, 60), {0.5, 0.5, 0.5}, 0);
}

// ---------------------------------------------------------------------------------------------
// Into 8-bit sRGB

TEST(SrgbFit, RoundsHalvesUpAndKeepsColoursWithinHalfAStep)
{
    struct Fit {
        ColorTriple srgb;
        RoleChannels channels;
        bool broughtIn;
    };
    // In the first row 0.5 becomes 127.5 and 0.1 becomes 25.5, which go up to 128 and 26. The last
    // rows stand on either side of the limit: 255.49 still rounds to 255, while 255.51 would round
    // to 256 and so counts as outside.
    for (const auto& [srgb, channels, broughtIn] : {
             Fit{{0.5, 0.2, 0.1}, {128, 51, 26}, false},
             Fit{{1, 1, 1}, {255, 255, 255}, false},
             Fit{{0, 0, 0}, {0, 0, 0}, false},
             // Half an 8-bit step beyond either end is still sRGB, at its end.
             Fit{{1 + 0.49 / 255, 0, -0.49 / 255}, {255, 0, 0}, false},
             Fit{{1 + 0.51 / 255, 0, 0}, {255, 0, 0}, true},
             Fit{{0.5, -0.51 / 255, 0.5}, {128, 0, 128}, true},
         }) {
        SCOPED_TRACE(Shown(srgb));
        const SrgbFit fit = fitIntoSrgb(srgb);
        EXPECT_EQ(fit.channels, channels);
        // The flag has to be checked by itself, since a colour just inside and one just outside
        // can end in the same channels.
        EXPECT_EQ(fit.broughtIntoGamut, broughtIn);
    }
    // The input is on the scale from 0 to 255, not 0 to 1. Halves go up, and values beyond either
    // end stop there instead of wrapping round.
    EXPECT_EQ(roundedChannel(127.5), 128);
    EXPECT_EQ(roundedChannel(127.49999), 127);
    EXPECT_EQ(roundedChannel(-3), 0);
    EXPECT_EQ(roundedChannel(300), 255);
}

// The gamut mapping CSS Color 4 gives: the colours of the web platform's own test of it, as the
// reference implementation of CSS's algorithm maps them (to two decimals), and Display P3's red.
TEST(SrgbFit, MapsColoursOutsideSrgbAsCssDoes)
{
    struct Mapped {
        Oklch color;
        RoleChannels channels;
    };
    // The numbers beside the rows are the channels before rounding, so 200.23 and 219.68 stand as
    // 200 and 220. Rows that differ only in chroma, such as 0.35 and 0.3 at lightness 0.9 and hue
    // 0, meet in the same colour at the edge of sRGB.
    for (const auto& [color, channels] : {
             Mapped{{0.9, 0.35, 0}, {255, 200, 220}},    // 255.00, 200.23, 219.68
             Mapped{{0.8, 0.35, 30}, {255, 154, 136}},   // 255.00, 153.55, 135.55
             Mapped{{0.8, 0.35, 0}, {255, 146, 186}},    // 255.00, 145.71, 185.67
             Mapped{{0.8, 0.35, 300}, {204, 167, 255}},  // 204.30, 167.06, 255.00
             Mapped{{0.9, 0.3, 240}, {175, 230, 255}},   // 175.12, 229.75, 255.00
             Mapped{{0.9, 0.3, 0}, {255, 200, 220}},     // 255.00, 200.22, 219.68
             Mapped{{0.4, 0.35, 210}, {0, 84, 98}},      // 0.00, 83.62, 97.90
             Mapped{{0.6, 0.35, 60}, {195, 98, 0}},      // 195.29, 98.41, 0.00
             Mapped{{0.4, 0.35, 90}, {93, 68, 0}},       // 92.60, 67.69, 0.00
             Mapped{{0.5, 0.35, 210}, {0, 114, 132}},    // 0.00, 114.49, 132.39
             Mapped{{0.5, 0.3, 60}, {154, 75, 0}},       // 153.88, 74.54, 0.00
             Mapped{{0.9, 0.3, 300}, {230, 210, 255}},   // 229.95, 210.38, 255.00
             Mapped{{0.9, 0.2, 240}, {175, 230, 255}},   // 175.12, 229.75, 255.00
             // Lightness at either end is white or black, whatever the chroma.
             Mapped{{1, 0.3, 30}, {255, 255, 255}},
             Mapped{{0, 0.3, 30}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << "oklch " << color.lightness << " " << color.chroma << " " << color.hue);
        // The conversion has to hand on channels outside 0 to 1 as they are. If it clamped them,
        // the fit would see a colour already inside and could not map it.
        const SrgbFit fit = fitIntoSrgb(srgbOfOklab(rectangularOf(color)));
        EXPECT_EQ(fit.channels, channels);
        // Holds for the white and black rows too: the flag tells that the colour asked for lay
        // outside, even where the result is an end of the range.
        EXPECT_TRUE(fit.broughtIntoGamut);
    }
    // color(display-p3 1 0 0) is rgb(100% 4.457% 4.5932%) once mapped.
    const SrgbFit red = fitIntoSrgb(srgbOf(RgbSpace::DisplayP3, {1, 0, 0}));
    // 4.457 % of 255 is 11.37 and 4.5932 % is 11.71, which round to 11 and 12. Plain clipping
    // would leave both channels at 0.
    EXPECT_EQ(red.channels, (RoleChannels{255, 11, 12}));
    EXPECT_TRUE(red.broughtIntoGamut);
}

}  // namespace
}  // namespace tintwell
