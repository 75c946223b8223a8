#include "model/contrast.h"

#include "model/color_space.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tintwell {

namespace {

// An sRGB channel, 0..255, as linear light, 0..1.
double linearChannel(int channel) { return srgbToLinear(channel / 255.0); }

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

// The contrast of each of Text, Link and Vlink that the role takes part in (all three for the
// Background), against the background, each as "Name RATIO SEPARATOR VERDICT", joined by "; ".
std::string contrastOfRoles(const RoleColors& colors, ColorRole role, std::string (*ratioText)(double),
                            std::string_view beforeVerdict)
{
    std::string joined;
    for (const ColorRole foreground : {ColorRole::Text, ColorRole::Link, ColorRole::Vlink}) {
        if (role != ColorRole::Background && role != foreground)
            continue;
        const double ratio = contrastRatio(colors[static_cast<std::size_t>(ColorRole::Background)],
                                           colors[static_cast<std::size_t>(foreground)]);
        if (!joined.empty())
            joined += "; ";
        joined.append(roleName(foreground)).append(" ").append(ratioText(ratio)).append(beforeVerdict);
        joined.append(verdictText(judgeContrast(ratio)));
    }
    return joined;
}

}  // namespace

double relativeLuminance(ColorValue colour)
{
    // The guidelines' own weights: sRGB's luminance row, rounded to four places.
    const RoleChannels channels = channelsOf(colour);
    return 0.2126 * linearChannel(channels.red) + 0.7152 * linearChannel(channels.green)
           + 0.0722 * linearChannel(channels.blue);
}

double contrastRatio(ColorValue first, ColorValue second)
{
    const double one = relativeLuminance(first);
    const double other = relativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

ContrastVerdicts judgeContrast(double ratio)
{
    return {.aaNormalText = ratio >= 4.5,
            .aaLargeText = ratio >= 3.0,
            .aaaNormalText = ratio >= 7.0,
            .aaaLargeText = ratio >= 4.5};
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

std::string contrastReport(const RoleColors& colors)
{
    return contrastOfRoles(colors, ColorRole::Background, shownRatio, " ");
}

std::string spokenContrast(ColorRole role, const RoleColors& colors)
{
    return contrastOfRoles(colors, role, spokenRatio, ", ");
}

}  // namespace tintwell
