#include "model/contrast.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <utility>

namespace tintwell {
namespace {

// A colour value from #RRGGBB, red first as the colour is written, into the value's byte order.
constexpr ColorValue FromHex(unsigned rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); }

constexpr ColorValue kWhite = FromHex(0xFFFFFF);

// Pairs whose contrast ratios are published with the guidelines' own tools and elsewhere; the
// shown ratio cuts the third decimal, so a ratio just below a level never shows as reaching it.
struct PublishedPair {
    const char* name;
    ColorValue foreground;
    ColorValue background;
    double ratio;  // as published, within 0.005
    std::string_view shown;
    ContrastVerdicts verdicts;
};

void PrintTo(const PublishedPair& pair, std::ostream* out) { *out << pair.name; }

class Contrast : public testing::TestWithParam<PublishedPair> {};

TEST_P(Contrast, MatchesThePublishedRatioAndVerdicts)
{
    const PublishedPair& pair = GetParam();
    const double ratio = contrastRatio(pair.foreground, pair.background);
    EXPECT_NEAR(ratio, pair.ratio, 0.005);
    EXPECT_EQ(contrastRatio(pair.background, pair.foreground), ratio) << "the order of the colours counts";
    EXPECT_EQ(shownRatio(ratio), pair.shown);
    EXPECT_EQ(judgeContrast(ratio), pair.verdicts);
}

constexpr ContrastVerdicts kAll{true, true, true, true};
constexpr ContrastVerdicts kAA{.aaNormalText = true, .aaLargeText = true, .aaaNormalText = false, .aaaLargeText = true};
constexpr ContrastVerdicts kAALargeOnly{
    .aaNormalText = false, .aaLargeText = true, .aaaNormalText = false, .aaaLargeText = false};
constexpr ContrastVerdicts kNone{false, false, false, false};

INSTANTIATE_TEST_SUITE_P(
    PublishedPairs, Contrast,
    testing::Values(PublishedPair{"BlackOnWhite", FromHex(0x000000), kWhite, 21.0, "21.00:1", kAll},
                    PublishedPair{"JustPassesAA", FromHex(0x767676), kWhite, 4.54, "4.54:1", kAA},
                    // 4.478: rounded it would show as 4.48, yet it falls short of 4.5.
                    PublishedPair{"JustFailsAA", FromHex(0x777777), kWhite, 4.48, "4.47:1", kAALargeOnly},
                    PublishedPair{"JustPassesAAA", FromHex(0x595959), kWhite, 7.00, "7.00:1", kAll},
                    // 2.995: rounded it would show as 3.00, yet it fails even large text.
                    PublishedPair{"JustFailsLargeText", FromHex(0x959595), kWhite, 2.995, "2.99:1", kNone},
                    PublishedPair{"BlueOnWhite", FromHex(0x0000FF), kWhite, 8.59, "8.59:1", kAll},
                    PublishedPair{"RedOnWhite", FromHex(0xFF0000), kWhite, 4.00, "3.99:1", kAALargeOnly},
                    PublishedPair{"EqualColours", FromHex(0x336699), FromHex(0x336699), 1.0, "1.00:1", kNone}));

TEST(Contrast, LuminanceRunsFromBlackToWhiteByTheEyesWeights)
{
    EXPECT_EQ(relativeLuminance(FromHex(0x000000)), 0.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(kWhite), 1.0);
    // Green counts most, blue least: the weights 0.7152, 0.2126 and 0.0722.
    EXPECT_DOUBLE_EQ(relativeLuminance(FromHex(0x00FF00)), 0.7152);
    EXPECT_DOUBLE_EQ(relativeLuminance(FromHex(0xFF0000)), 0.2126);
    EXPECT_DOUBLE_EQ(relativeLuminance(FromHex(0x0000FF)), 0.0722);
    // Dark channels are linear below the threshold: 10 / 255 / 12.92.
    EXPECT_DOUBLE_EQ(relativeLuminance(FromHex(0x0A0A0A)), 10.0 / 255.0 / 12.92);
}

TEST(Contrast, VerdictsAreDecidedOnTheExactRatio)
{
    EXPECT_EQ(verdictText(judgeContrast(7.0)), "AAA");
    EXPECT_EQ(verdictText(judgeContrast(6.999)), "AA");
    EXPECT_EQ(verdictText(judgeContrast(4.5)), "AA");
    EXPECT_EQ(verdictText(judgeContrast(4.4999)), "AA large");
    EXPECT_EQ(verdictText(judgeContrast(3.0)), "AA large");
    EXPECT_EQ(verdictText(judgeContrast(2.9999)), "fails");
    // Cut, never rounded up: the figure shown is never more than the ratio.
    EXPECT_EQ(shownRatio(4.4999), "4.49:1");
    EXPECT_EQ(shownRatio(4.5), "4.50:1");
    EXPECT_EQ(shownRatio(12.0), "12.00:1");
    EXPECT_EQ(shownRatio(1.05), "1.05:1");
}

// The ratio of the luminances is the ratio of the colours, bit for bit, in either order.
TEST(Contrast, RatioOfLuminancesIsTheRatioOfTheColours)
{
    for (const auto& [one, other] : {std::pair{0x000000u, 0xFFFFFFu}, std::pair{0x767676u, 0xFFFFFFu},
                                     std::pair{0x1E90FFu, 0x800080u}, std::pair{0x336699u, 0x336699u}}) {
        const double ratio =
            contrastRatioOfLuminances(relativeLuminance(FromHex(one)), relativeLuminance(FromHex(other)));
        EXPECT_EQ(ratio, contrastRatio(FromHex(one), FromHex(other)));
        EXPECT_EQ(ratio, contrastRatioOfLuminances(relativeLuminance(FromHex(other)), relativeLuminance(FromHex(one))));
    }
}

}  // namespace
}  // namespace tintwell
