#include "model/color_vision.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tintwell {
namespace {

struct SeenCase {
    ColorVision vision;
    RoleChannels color;
    RoleChannels seen;
};

// Worked values of the published simulation, and what each vision keeps: typical vision every
// colour, every vision black and white.
const SeenCase kSeenCases[] = {
    {ColorVision::Protanopia, {255, 0, 0}, {0x6D, 0x5F, 0x00}},
    {ColorVision::Deuteranopia, {255, 0, 0}, {0xA3, 0x90, 0x00}},
    {ColorVision::Tritanopia, {0, 0, 255}, {0x00, 0x6B, 0x96}},
    {ColorVision::Achromatopsia, {255, 0, 0}, {0x7F, 0x7F, 0x7F}},
    {ColorVision::Achromatopsia, {0, 255, 0}, {0xDC, 0xDC, 0xDC}},
    {ColorVision::Typical, {30, 144, 255}, {30, 144, 255}},
    {ColorVision::Protanopia, {255, 255, 255}, {255, 255, 255}},
    {ColorVision::Deuteranopia, {0, 0, 0}, {0, 0, 0}},
    {ColorVision::Tritanopia, {255, 255, 255}, {255, 255, 255}},
};

TEST(ColorVision, SeesThePublishedColours)
{
    for (const SeenCase& seenCase : kSeenCases) {
        const RoleChannels seen = seenWith(seenCase.vision, seenCase.color);
        SCOPED_TRACE(testing::Message() << "vision " << static_cast<int>(seenCase.vision) << " of "
                                        << seenCase.color.red << "," << seenCase.color.green << ","
                                        << seenCase.color.blue);
        EXPECT_LE(std::abs(seen.red - seenCase.seen.red), 1);
        EXPECT_LE(std::abs(seen.green - seenCase.seen.green), 1);
        EXPECT_LE(std::abs(seen.blue - seenCase.seen.blue), 1);
    }
}

TEST(ColorVision, KeepsEveryGreyAGrey)
{
    // Each vision's rows add up to one: a grey has no hue to lose.
    for (const ColorVision vision : kColorVisions) {
        for (const int level : {17, 128, 230}) {
            const RoleChannels seen = seenWith(vision, {level, level, level});
            EXPECT_LE(std::abs(seen.red - level) + std::abs(seen.green - level) + std::abs(seen.blue - level), 1)
                << static_cast<int>(vision) << " at " << level;
        }
    }
}

}  // namespace
}  // namespace tintwell
