/*
 * Measures the contrast of two colours and puts the result into words. The colours become relative
 * luminances and these become one ratio. From the ratio, judgeContrast() and verdictText() lead to
 * the level, while ratioFigure() makes the digits shared by the shown and the spoken form.
 */
#include "model/contrast.h"

#include "model/color_space.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tintwell {

namespace {

// The ratio with two decimals, cut: "4.50".
std::string ratioFigure(double ratio)
{
    auto hundredths = static_cast<long>(std::floor(ratio * 100.0));
    // The product may round up to the next hundredth; the figure shown never exceeds the ratio.
    if (static_cast<double>(hundredths) / 100.0 > ratio)
        --hundredths;
    // The remainder loses its leading zero and needs it back: 4.057 gives 405, then 4 and 5, hence
    // "4.05".
    const long cents = hundredths % 100;
    return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

}  // namespace

double relativeLuminance(ColorValue colour)
{
    const RoleChannels channels = channelsOf(colour);
    return kLuminanceWeights[0] * linearOfChannel(channels.red) + kLuminanceWeights[1] * linearOfChannel(channels.green)
           + kLuminanceWeights[2] * linearOfChannel(channels.blue);
}

double contrastRatio(ColorValue first, ColorValue second)
{
    return contrastRatioOfLuminances(relativeLuminance(first), relativeLuminance(second));
}

double contrastRatioOfLuminances(double one, double other)
{
    // The 0.05 also keeps the divisor above zero when the darker colour is black: 1.05 / 0.05 = 21
    // against white.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

ContrastVerdicts judgeContrast(double ratio)
{
    return {.aaNormalText = ratio >= kReadableRatio,
            .aaLargeText = ratio >= kLargeTextRatio,
            .aaaNormalText = ratio >= kEnhancedRatio,
            .aaaLargeText = ratio >= kReadableRatio};
}

std::string shownRatio(double ratio) { return ratioFigure(ratio) + ":1"; }

std::string spokenRatio(double ratio) { return ratioFigure(ratio) + " to 1"; }

std::string_view verdictText(const ContrastVerdicts& verdicts)
{
    // Asked from the strictest level down, since a ratio of 7.5 meets all three and the first hit
    // is returned.
    if (verdicts.aaaNormalText)
        return "AAA";
    if (verdicts.aaNormalText)
        return "AA";
    if (verdicts.aaLargeText)
        return "AA large";
    return "fails";
}

}  // namespace tintwell
