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

// The colour the text names, or why it names none.
using CssColorParse = std::variant<RoleChannels, CssColorRefusal>;

// Longer texts are refused at once, whatever they hold, so that a pasted document costs nothing.
inline constexpr std::size_t kLongestColorText = 256;

// The forms taken, ASCII letters in any case, with ASCII white space around and one trailing ";"
// ignored:
//   #rgb, #rrggbb, and #rgba, #rrggbbaa with full alpha;
//   rgb()/rgba() and hsl()/hsla(), with commas (all three channels of rgb() numbers or all
//   percentages; saturation and lightness percentages) or with blanks and "/ alpha" (numbers,
//   percentages and `none` mixed at will); hue as a number or in deg, grad, rad or turn, wrapped;
//   channels, saturation, lightness and alpha clamped to their ranges; rounded to 8 bits, halves up;
//   the named colours of CSS Color 4;
//   six hexadecimal digits alone (1E90FF);
//   a fragment of the page code: BACKGROUND=, TEXT=, LINK= or VLINK=, then "#RRGGBB" in quotes.
// A closing parenthesis is required, comments and escapes are not taken, and the alpha of a colour
// taken is 1: a colour with less is Transparent, and so is `transparent`.
CssColorParse parseCssColor(std::string_view text);

}  // namespace tintwell
