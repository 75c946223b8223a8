/*
 * Checks the colour vision simulation against fixed reference values, against a second calculation
 * of the same model, and at black, white and grey. SeenByFormula is that second calculation: it
 * decodes 8-bit sRGB channels to linear light, multiplies them by a matrix and encodes the result,
 * and one test compares it with VisionSimulation over a grid of colours. The tests share no
 * changing state, so they can run in any order.
 */
#include "model/color_vision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace tintwell {
namespace {

// Red is not masked, so rgb must stay within 0xFFFFFF; a higher bit would land in red. 0x1E90FF
// gives {30, 144, 255}.
constexpr RoleChannels FromHex(unsigned rgb) { return {int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)}; }

struct WorkedValue {
    ColorVision vision;
    unsigned from;
    unsigned seen;
};

// Worked values of the published matrices: each channel within 1.
TEST(ColorVision, GivesThePublishedModelsWorkedValues)
{
    // Red under protanopia leaves 0.152286 of linear light in the red channel, which encodes to
    // 109 or 0x6D; the blue sum is slightly negative and is cut to 0.
    for (const auto& [vision, from, seen] : {WorkedValue{ColorVision::Protanopia, 0xFF0000, 0x6D5F00},
                                             WorkedValue{ColorVision::Deuteranopia, 0xFF0000, 0xA39000},
                                             WorkedValue{ColorVision::Tritanopia, 0x0000FF, 0x006B96}}) {
        SCOPED_TRACE(std::string(conditionName(vision)));
        const RoleChannels found = VisionSimulation(vision).seen(FromHex(from));
        const RoleChannels expected = FromHex(seen);
        EXPECT_LE(std::abs(found.red - expected.red), 1) << found.red;
        EXPECT_LE(std::abs(found.green - expected.green), 1) << found.green;
        EXPECT_LE(std::abs(found.blue - expected.blue), 1) << found.blue;
    }
}

// The sRGB transfer function both ways and the matrix, written out here: the simulation rounds
// to the nearest 8-bit value of the encoded light.
RoleChannels SeenByFormula(const double (&matrix)[3][3], RoleChannels color)
{
    // The switch at 0.04045 falls between 10 (0.0392) and 11 (0.0431), so values up to 10 take the
    // straight line and the rest the power curve.
    const auto decode = [](int value) {
        const double channel = value / 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const auto encode = [](double linear) {
        // The matrices reach outside 0 to 1. Full green under protanopia gives 1.052583 in red,
        // which would encode to 261 without this cut.
        const double clipped = std::fmin(1.0, std::fmax(0.0, linear));
        const double channel = clipped <= 0.0031308 ? clipped * 12.92 : 1.055 * std::pow(clipped, 1 / 2.4) - 0.055;
        return int(std::lround(channel * 255));
    };
    const double in[3] = {decode(color.red), decode(color.green), decode(color.blue)};
    int out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = encode(matrix[row][0] * in[0] + matrix[row][1] * in[1] + matrix[row][2] * in[2]);
    return {out[0], out[1], out[2]};
}

TEST(ColorVision, IsTheModelsMatrixOnLinearLight)
{
    struct Case {
        ColorVision vision;
        double matrix[3][3];
    };
    const Case cases[] = {
        {ColorVision::Protanopia,
         {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
        {ColorVision::Deuteranopia,
         {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
        {ColorVision::Tritanopia,
         {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
        {ColorVision::Achromatopsia, {{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}},
    };
    for (const Case& simulated : cases) {
        SCOPED_TRACE(std::string(conditionName(simulated.vision)));
        const VisionSimulation simulation(simulated.vision);
        // The steps 15, 17 and 51 all divide 255, so every axis includes both 0 and 255: 18 * 16 *
        // 6 = 1728 colours for each vision.
        for (int red = 0; red < 256; red += 15) {
            for (int green = 0; green < 256; green += 17) {
                for (int blue = 0; blue < 256; blue += 51) {
                    const RoleChannels color{red, green, blue};
                    const RoleChannels expected = SeenByFormula(simulated.matrix, color);
                    const RoleChannels found = simulation.seen(color);
                    EXPECT_EQ(found, expected) << red << " " << green << " " << blue;
                }
            }
        }
    }
}

TEST(ColorVision, AchromatopsiaSeesTheLuminanceAsAGrey)
{
    // Red has the luminance 0.2126, which encodes to 127 or 0x7F. The three weights add up to 1,
    // so the grey 0x777777 comes back unchanged.
    const VisionSimulation simulation(ColorVision::Achromatopsia);
    EXPECT_EQ(simulation.seen(FromHex(0xFF0000)), FromHex(0x7F7F7F));
    EXPECT_EQ(simulation.seen(FromHex(0x00FF00)), FromHex(0xDCDCDC));
    EXPECT_EQ(simulation.seen(FromHex(0x777777)), FromHex(0x777777));
}

TEST(ColorVision, TypicalVisionAndTheGreysAtTheEndsStayAsTheyAre)
{
    const VisionSimulation typical(ColorVision::Typical);
    for (const unsigned rgb : {0x000000u, 0xFFFFFFu, 0x1E90FFu, 0x800080u})
        EXPECT_EQ(typical.seen(FromHex(rgb)), FromHex(rgb));
    for (const ColorVision vision : kColorVisions) {
        SCOPED_TRACE(std::string(conditionName(vision)));
        EXPECT_EQ(VisionSimulation(vision).seen(FromHex(0x000000)), FromHex(0x000000));
        // The matrices' rows add up to 1 within a few millionths.
        const RoleChannels white = VisionSimulation(vision).seen(FromHex(0xFFFFFF));
        // A lower bound is enough here, as a row sum a little under 1 may cost one step.
        EXPECT_GE(white.red, 254);
        EXPECT_GE(white.green, 254);
        EXPECT_GE(white.blue, 254);
    }
}

TEST(ColorVision, NamesTheConditionsForASentence)
{
    EXPECT_EQ(conditionName(ColorVision::Typical), "");
    EXPECT_EQ(conditionName(ColorVision::Protanopia), "protanopia");
    EXPECT_EQ(conditionName(ColorVision::Deuteranopia), "deuteranopia");
    EXPECT_EQ(conditionName(ColorVision::Tritanopia), "tritanopia");
    EXPECT_EQ(conditionName(ColorVision::Achromatopsia), "achromatopsia");
}

}  // namespace
}  // namespace tintwell
