#pragma once

// The page as today's pages take it: its colours and graphic written as the attributes of an HTML
// body tag or as a style sheet; and what a fragment of the page code holds, read back from it.

#include "model/page_code.h"
#include "model/page_colors.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

// Where today's pages give their graphic: the body tag's attribute and the style sheet's property.
inline constexpr std::string_view kGraphicAttribute = "background";
inline constexpr std::string_view kGraphicProperty = "background-image";

// What a fragment KEYWORD="value" holds between the quote after the keyword and its last quote,
// the keyword matched in any case of its ASCII letters; nothing for a fragment of another shape or
// keyword. A graphic name keeps whatever it holds, quotes included.
std::optional<std::string_view> fragmentValue(std::string_view fragment, std::string_view keyword);

// The colour of a role's fragment as the role update writes it, "#" and six hexadecimal digits;
// nothing for any other text.
std::optional<std::string_view> colorFragmentValue(std::string_view fragment, ColorRole role);

// <body bgcolor="#RRGGBB" text="#RRGGBB" link="#RRGGBB" vlink="#RRGGBB" background="NAME">, with an
// attribute for each colour role that is set and for a graphic name, in that order, and
// the name escaped for a double-quoted attribute value (&, " and <); "<body>" with nothing set.
std::string htmlBodyTag(const PageColors& page);

// The same as a style sheet: a body rule with background-color, color and background-image, then
// a:link and a:visited rules with color; a declaration for each colour or graphic set, a rule for
// each rule left with a declaration, and an empty text with nothing set. One declaration a line,
// indented by two blanks; one blank line between rules; a line feed at the end. The graphic name
// is a CSS string: quote and backslash escaped by a backslash, control characters and "<" by a
// hexadecimal escape and a blank, so that the sheet can also stand inside a <style> element.
std::string pageCss(const PageColors& page);

}  // namespace tintwell
