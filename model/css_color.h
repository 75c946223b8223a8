#pragma once

// A colour taken from text the user pastes: whatever a style sheet, a colour picker or this
// program's own page code calls a colour.

#include "model/page_code.h"

#include <cstddef>
#include <string_view>
#include <variant>

namespace tintwell {

enum class CssColorRefusal {
    Transparent,  // names a colour that lets the background through: alpha below 1, or `transparent`
    NotAColor,    // names no colour at all
};

// A colour taken: its channels, and whether it lay outside sRGB and was brought into it.
struct CssColor {
    RoleChannels channels;
    bool broughtIntoSrgb = false;
    friend bool operator==(const CssColor&, const CssColor&) = default;
};

// The colour the text names, or why it names none.
using CssColorReading = std::variant<CssColor, CssColorRefusal>;
using CssColorParse = std::variant<RoleChannels, CssColorRefusal>;

// Longer texts are refused at once, whatever they hold, so that a pasted document costs nothing.
inline constexpr std::size_t kLongestColorText = 256;

// The forms taken, ASCII letters in any case, with ASCII white space around and one trailing ";"
// ignored:
//   #rgb, #rrggbb, and #rgba, #rrggbbaa with full alpha;
//   rgb()/rgba() and hsl()/hsla(), with commas (all three channels of rgb() numbers or all
//   percentages; saturation and lightness percentages) or with blanks and "/ alpha" (numbers,
//   percentages and `none` mixed at will); channels, saturation and lightness clamped to their
//   ranges;
//   hwb(), lab(), lch(), oklab(), oklch(), and color() with srgb, srgb-linear, display-p3,
//   a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d50 or xyz-d65, with blanks and "/ alpha" alone
//   (numbers, percentages and `none` mixed at will): as CSS Color 4 defines each, lightness and
//   chroma clamped as it clamps them, whiteness and blackness to 0..100%; a colour outside sRGB
//   by more than half an 8-bit step is brought into it by CSS's gamut mapping;
//   hues as a number or in deg, grad, rad or turn, wrapped; alpha clamped to 0..1; `none` as zero;
//   rounded to 8 bits, halves up;
//   the named colours of CSS Color 4;
//   six hexadecimal digits alone (1E90FF);
//   a fragment of the page code: BACKGROUND=, TEXT=, LINK= or VLINK=, then "#RRGGBB" in quotes.
// A closing parenthesis is required, comments and escapes are not taken, and the alpha of a colour
// taken is 1: a colour with less is Transparent, and so is `transparent`.
CssColorReading readCssColor(std::string_view text);

// The same, for text pasted whole: every Unicode blank (White_Space: no-break, em and other spaces,
// line and paragraph separators, next line, line ends) and the byte-order mark around the whole
// text are ignored as ASCII blanks are. Inside, the rules of CSS hold.
CssColorReading readPastedColor(std::string_view text);

// readCssColor's colour without whether it was brought into sRGB.
CssColorParse parseCssColor(std::string_view text);

}  // namespace tintwell
