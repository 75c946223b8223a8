#include "model/contrast.h"

#include "model/color_space.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tintwell {

namespace {

// An sRGB channel, 0..255, as linear light, 0..1.
double linearChannel(ColorValue channel) { return srgbToLinear(static_cast<double>(channel) / 255.0); }

// The ratio with two decimals, cut: "4.50".
std::string ratioFigure(double ratio)
{
    auto hundredths = static_cast<long>(std::floor(ratio * 100.0));
    // The product may round up to the next hundredth; the figure shown never exceeds the ratio.
    if (static_cast<double>(hundredths) / 100.0 > ratio)
        --hundredths;
    const long cents = hundredths % 100;
    return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

}  // namespace

double relativeLuminance(ColorValue colour)
{
    // The guidelines' own weights: sRGB's luminance row, rounded to four places. Each channel's
    // linear light is looked up: a picture's figures measure every colour it holds.
    static const std::array<double, 256> kLinear = [] {
        std::array<double, 256> linear{};
        for (ColorValue channel = 0; channel < linear.size(); ++channel)
            linear[channel] = linearChannel(channel);
        return linear;
    }();
    const RoleChannels channels = channelsOf(colour);
    return 0.2126 * kLinear[std::size_t(channels.red)] + 0.7152 * kLinear[std::size_t(channels.green)]
           + 0.0722 * kLinear[std::size_t(channels.blue)];
}

double contrastRatio(ColorValue first, ColorValue second)
{
    return contrastRatioOfLuminances(relativeLuminance(first), relativeLuminance(second));
}

double contrastRatioOfLuminances(double one, double other)
{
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
    if (verdicts.aaaNormalText)
        return "AAA";
    if (verdicts.aaNormalText)
        return "AA";
    if (verdicts.aaLargeText)
        return "AA large";
    return "fails";
}

}  // namespace tintwell
