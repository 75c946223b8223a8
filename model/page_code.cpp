#include "model/page_code.h"

#include "model/maker.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <span>
#include <utility>

namespace tintwell {

namespace {

constexpr std::string_view kBackgroundKeyword = "BACKGROUND=";
constexpr std::string_view kQuote = "\"";

// What browsers show for a page that sets no colours: the colours of the HTML standard's own
// style sheet for the canvas, its text, links and visited links.
constexpr RoleChannels kCanvas{255, 255, 255};
constexpr RoleChannels kCanvasText{0, 0, 0};
constexpr RoleChannels kLinkText{0, 0, 0xEE};
constexpr RoleChannels kVisitedText{0x55, 0x1A, 0x8B};

// In ColorRole order. The background group pads its boxes to two digits; the others do not.
constexpr std::array<RoleFacts, kColorRoles.size()> kRoleFacts{{
    {"Background", "Background Color", kBackgroundKeyword, true, &PageCode::background, "bgcolor", "body",
     "background-color", kCanvas},
    {"Text", "Text Color", "TEXT=", false, &PageCode::text, "text", "body", "color", kCanvasText},
    {"Link", "Link Color", "LINK=", false, &PageCode::link, "link", "a:link", "color", kLinkText},
    {"Vlink", "Vlink Color", "VLINK=", false, &PageCode::vlink, "vlink", "a:visited", "color", kVisitedText},
}};

// KEYWORD="value": the shape of every fragment. The value is placed as it stands, quotes and all.
std::string makeFragment(std::string_view keyword, std::string_view value)
{
    return std::string(keyword).append(kQuote).append(value).append(kQuote);
}

// The fragments each form carries, in tag order, and how many of them the printed sheet puts on
// the first of its two tag lines.
using Fragment = std::string PageCode::*;

constexpr std::array<Fragment, 5> kLongFormFragments{&PageCode::background, &PageCode::text, &PageCode::link,
                                                     &PageCode::graphic, &PageCode::vlink};
constexpr std::array<Fragment, 4> kShortFormFragments{&PageCode::background, &PageCode::text, &PageCode::link,
                                                      &PageCode::vlink};

struct FormLayout {
    std::span<const Fragment> fragments;
    std::size_t fragmentsOnFirstLine;
};

constexpr FormLayout layoutOf(TagForm form)
{
    return form == TagForm::Long ? FormLayout{kLongFormFragments, 3} : FormLayout{kShortFormFragments, 2};
}

constexpr std::string_view kTagClosing = ">";
constexpr char kFragmentSeparator = ' ';

// The fragments joined with one blank each, also where a fragment is empty, between opening and
// closing.
std::string joinFragments(const PageCode& code, std::span<const Fragment> fragments, std::string_view opening,
                          std::string_view closing)
{
    std::string joined(opening);
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        if (i > 0)
            joined.push_back(kFragmentSeparator);
        joined.append(code.*fragments[i]);
    }
    joined.append(closing);
    return joined;
}

}  // namespace

std::string HexText(int value)
{
    std::array<char, 2> digits{};
    const auto end = std::to_chars(digits.begin(), digits.end(), value, 16).ptr;
    std::string text(digits.begin(), end);
    std::ranges::transform(text, text.begin(), [](char digit) { return char(std::toupper(digit)); });
    return text;
}

std::string HexPair(int value) { return value < 16 ? "0" + HexText(value) : HexText(value); }

std::string colorCode(RoleChannels channels)
{
    return "#" + HexPair(channels.red) + HexPair(channels.green) + HexPair(channels.blue);
}

const RoleFacts& roleFacts(ColorRole role) { return kRoleFacts[static_cast<std::size_t>(role)]; }

RoleDisplay UpdateRole(ColorRole role, RoleChannels channels)
{
    const RoleFacts& facts = roleFacts(role);
    const std::array<int, 3> values{channels.red, channels.green, channels.blue};
    RoleDisplay display;
    display.colorValue = colorValueOf(channels);
    for (const Channel channel : {kRed, kGreen, kBlue}) {
        display.decimalTexts[channel] = std::to_string(values[channel]);
        display.boxTexts[channel] = facts.padsBoxes ? HexPair(values[channel]) : HexText(values[channel]);
    }
    display.fragment = makeFragment(facts.keyword, colorCode(channels));
    return display;
}

std::string GraphicAttribute(std::string_view name)
{
    return name.empty() ? std::string() : makeFragment(kBackgroundKeyword, name);
}

TagForm chooseTagForm(const PageCode& code) { return code.graphic.empty() ? TagForm::Short : TagForm::Long; }

std::string BodyTag(const PageCode& code, TagForm form)
{
    return joinFragments(code, layoutOf(form).fragments, kTagOpening, kTagClosing);
}

// The sheet splits the tag over lines 4 and 5 where one separating blank would stand, so the two
// lines joined with a blank are the tag line of the same form.
std::array<std::string, kPrintSheetLines> PrintSheet(const PageCode& code, TagForm form)
{
    const FormLayout layout = layoutOf(form);
    const auto firstLine = layout.fragments.first(layout.fragmentsOnFirstLine);
    const auto secondLine = layout.fragments.subspan(layout.fragmentsOnFirstLine);

    return {
        std::string(),
        std::string(),
        std::string("Paste this code between the <BODY> and </BODY> tags in your web document."),
        joinFragments(code, firstLine, kTagOpening, {}),
        joinFragments(code, secondLine, {}, kTagClosing),
        std::string("Please check your HTML syntax. This was written for"),
        std::string("Internet Explorer 3.0"),
        std::string(),
        std::string(),
        std::string("Thanks for using Tintwell 2.2!"),
        std::string("Visit us on the Web at: ").append(maker::kWebAddress),
        std::string("email:").append(maker::kEmail),
    };
}

}  // namespace tintwell
