#pragma once

// The contrast of text against its background, as the Web Content Accessibility Guidelines 2.x
// measure it: relative luminance, contrast ratio and the four verdicts of levels AA and AAA.

#include "model/page_code.h"

#include <array>
#include <string>
#include <string_view>

namespace tintwell {

// How bright the eye sees each of red, green and blue: sRGB's luminance row, rounded to four
// places, as the guidelines give it.
inline constexpr std::array<double, 3> kLuminanceWeights{0.2126, 0.7152, 0.0722};

// 0 for black to 1 for white: the colour's sRGB channels made linear and weighed by how bright
// the eye sees them.
double relativeLuminance(ColorValue colour);

// (the lighter luminance + 0.05) / (the darker + 0.05): 1 for two equal colours, 21 for black on
// white. The order of the two colours makes no difference.
double contrastRatio(ColorValue first, ColorValue second);

// The same ratio from the two colours' relative luminances, bit for bit: for code that measures
// many colours against one and keeps their luminances.
double contrastRatioOfLuminances(double one, double other);

// The contrast that normal text needs at level AA (large text at AAA), and at level AAA.
inline constexpr double kReadableRatio = 4.5;
inline constexpr double kEnhancedRatio = 7.0;
// Large text at level AA.
inline constexpr double kLargeTextRatio = 3.0;

// Each decided on the exact ratio.
struct ContrastVerdicts {
    bool aaNormalText;   // at least 4.5
    bool aaLargeText;    // at least 3
    bool aaaNormalText;  // at least 7
    bool aaaLargeText;   // at least 4.5
    friend bool operator==(const ContrastVerdicts&, const ContrastVerdicts&) = default;
};

ContrastVerdicts judgeContrast(double ratio);

// The ratio with two decimals, cut rather than rounded, as "4.50:1": a ratio is shown as reaching
// a figure only when it does, so that 4.50:1 always passes AA.
std::string shownRatio(double ratio);

// The same figure as a screen reader should say it: "4.50 to 1".
std::string spokenRatio(double ratio);

// The best level the ratio reaches, in a word or two: "AAA", "AA" (normal text at AA, large text at
// AAA), "AA large" (large text at AA alone) or "fails".
std::string_view verdictText(const ContrastVerdicts& verdicts);

}  // namespace tintwell
