#pragma once

#include <QFont>
#include <string_view>

namespace tintwell {

// The windows name the fonts they were designed with; this maps them to the metric-compatible
// faces a Linux desktop has.
void installFontSubstitutions();

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

// A font as a window's design names it: a family, a size in points and a style.
struct FontDesign {
    std::string_view family;
    double points;
    FontStyle style;
};

inline constexpr std::string_view kSansSerif = "MS Sans Serif";
inline constexpr std::string_view kSerif = "Times New Roman";

// The font of every window, and of each control whose design names none.
inline constexpr FontDesign kWindowFont{kSansSerif, 8.25, FontStyle::Bold};

// The design's font, its point size taken at 96 dpi like every other measure of the windows, so
// that text keeps its place among the controls whatever dpi the desktop reports.
QFont designFont(const FontDesign& design);

}  // namespace tintwell
