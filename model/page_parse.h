#pragma once

// A page's colours read from the code a web author pastes: an HTML body tag (or a whole page) as a
// browser reads it, this program's own tag line, or a style sheet.

#include "model/page_code.h"
#include "model/page_colors.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tintwell {

// What a text gives of a page: each role's colour and the graphic name where it names them,
// nothing where it does not.
struct PageText {
    PageColors page;
    // Which of the colours given lay outside sRGB and were brought into it to be shown.
    std::array<bool, kColorRoles.size()> broughtIntoSrgb{};

    bool givesNothing() const { return page == PageColors{}; }
};

// Of a longer text only this much is read, so that a pasted document costs little however large.
inline constexpr std::size_t kLongestPageText = std::size_t{1} << 20;

// The text, as the first of these that it holds reads:
// - HTML: the attributes of its <body> tags (bgcolor, text, link, vlink by HTML's legacy colour
//   rules, background as the graphic name), over which the rules of its style elements win, as in a
//   browser; this program's tag line (<BG ...>) gives what neither gives;
// - a style sheet: the body rule's background-color, color and background-image (and the colour
//   and url of a background shorthand), the color of the a:link, a:visited and a rules, weighed by
//   !important, then specificity, then order. Each colour in any form the colour parser takes.
// A graphic name is given only when it is not empty.
PageText readPageText(std::string_view text);

// The page with what the text gives in place of what it had; the rest as it was.
PageColors withPageText(PageColors page, const PageText& text);

// "Page colours pasted: Background Color, Text Color, graphic name." with, after a semicolon, the
// colours brought into sRGB: "Text Color and Link Color brought into sRGB."
std::string pastedPageReport(const PageText& text);

}  // namespace tintwell
