#include "model/page_code.h"

#include "model/maker.h"

#include <span>

namespace tintwell {

namespace {

constexpr std::string_view kBackgroundKeyword = "BACKGROUND=";
constexpr std::string_view kQuote = "\"";

// Every text a channel value shows, built at compile time: a role update only copies them.
struct ChannelTexts {
    ShortText decimal;
    ShortText hexText;
    ShortText hexPair;
};

constexpr int kChannelValues = 256;

// Digits without leading zeros, upper case.
constexpr ShortText Digits(int value, int base)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::array<char, 3> digits{};
    std::size_t first = digits.size();
    do {
        digits[--first] = kDigits[static_cast<std::size_t>(value % base)];
        value /= base;
    } while (value > 0);
    ShortText text;
    text.append({digits.data() + first, digits.size() - first});
    return text;
}

constexpr std::array<ChannelTexts, kChannelValues> kChannelTexts = [] {
    std::array<ChannelTexts, kChannelValues> table{};
    for (int value = 0; value < kChannelValues; ++value) {
        ChannelTexts& texts = table[static_cast<std::size_t>(value)];
        texts.decimal = Digits(value, 10);
        texts.hexText = Digits(value, 16);
        if (value < 16)
            texts.hexPair.append("0");
        texts.hexPair.append(texts.hexText);
    }
    return table;
}();

constexpr const ChannelTexts& ChannelTextsOf(int value) { return kChannelTexts[static_cast<std::size_t>(value)]; }

// What sets one role's texts apart from the others'.
struct RoleTexts {
    std::string_view name;
    std::string_view keyword;
    ShortText ChannelTexts::*boxText;
};

// In ColorRole order. The background group pads its boxes to two digits; the others do not.
constexpr std::array<RoleTexts, kColorRoles.size()> kRoleTexts{{
    {"Background", kBackgroundKeyword, &ChannelTexts::hexPair},
    {"Text", "TEXT=", &ChannelTexts::hexText},
    {"Link", "LINK=", &ChannelTexts::hexText},
    {"Vlink", "VLINK=", &ChannelTexts::hexText},
}};

constexpr const RoleTexts& RoleTextsOf(ColorRole role) { return kRoleTexts[static_cast<std::size_t>(role)]; }

// KEYWORD="value": the shape of every fragment. The value is placed as it stands, quotes and all.
template <typename Text, typename... ValueParts>
void AppendAttribute(Text& out, std::string_view keyword, const ValueParts&... valueParts)
{
    out.append(keyword);
    out.append(kQuote);
    (out.append(valueParts), ...);
    out.append(kQuote);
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

constexpr FormLayout LayoutOf(TagForm form)
{
    return form == TagForm::Long ? FormLayout{kLongFormFragments, 3} : FormLayout{kShortFormFragments, 2};
}

constexpr std::string_view kTagOpening = "<BG ";
constexpr std::string_view kTagClosing = ">";
constexpr char kFragmentSeparator = ' ';

// The fragments joined with one blank each, also where a fragment is empty, between opening and
// closing. Sized before it is filled, so that the text is allocated once.
std::string JoinFragments(const PageCode& code, std::span<const Fragment> fragments, std::string_view opening,
                          std::string_view closing)
{
    std::size_t size = opening.size() + closing.size() + fragments.size() - 1;
    for (const Fragment fragment : fragments)
        size += (code.*fragment).size();

    std::string joined;
    joined.reserve(size);
    joined.append(opening);
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        if (i > 0)
            joined.push_back(kFragmentSeparator);
        joined.append(code.*fragments[i]);
    }
    joined.append(closing);
    return joined;
}

}  // namespace

ShortText HexText(int value) { return ChannelTextsOf(value).hexText; }

ShortText HexPair(int value) { return ChannelTextsOf(value).hexPair; }

std::string_view Keyword(ColorRole role) { return RoleTextsOf(role).keyword; }

std::string_view RoleName(ColorRole role) { return RoleTextsOf(role).name; }

RoleDisplay UpdateRole(ColorRole role, RoleChannels channels)
{
    const RoleTexts& roleTexts = RoleTextsOf(role);
    const ChannelTexts& red = ChannelTextsOf(channels.red);
    const ChannelTexts& green = ChannelTextsOf(channels.green);
    const ChannelTexts& blue = ChannelTextsOf(channels.blue);

    RoleDisplay display{
        static_cast<ColorValue>(channels.red + 256 * channels.green + 65536 * channels.blue),
        {red.decimal, green.decimal, blue.decimal},
        {red.*roleTexts.boxText, green.*roleTexts.boxText, blue.*roleTexts.boxText},
        {},
    };
    AppendAttribute(display.fragment, roleTexts.keyword, std::string_view("#"), red.hexPair, green.hexPair,
                    blue.hexPair);
    return display;
}

std::string GraphicAttribute(std::string_view name)
{
    std::string fragment;
    if (name.empty())
        return fragment;
    fragment.reserve(kBackgroundKeyword.size() + name.size() + 2 * kQuote.size());
    AppendAttribute(fragment, kBackgroundKeyword, name);
    return fragment;
}

TagForm ChooseTagForm(const PageCode& code) { return code.graphic.empty() ? TagForm::Short : TagForm::Long; }

std::string BodyTag(const PageCode& code, TagForm form)
{
    return JoinFragments(code, LayoutOf(form).fragments, kTagOpening, kTagClosing);
}

// The sheet splits the tag over lines 4 and 5 where one separating blank would stand, so the two
// lines joined with a blank are the tag line of the same form.
std::array<std::string, kPrintSheetLines> PrintSheet(const PageCode& code, TagForm form)
{
    const FormLayout layout = LayoutOf(form);
    const auto firstLine = layout.fragments.first(layout.fragmentsOnFirstLine);
    const auto secondLine = layout.fragments.subspan(layout.fragmentsOnFirstLine);

    return {
        std::string(),
        std::string(),
        std::string("Paste this code between the <BODY> and </BODY> tags in your web document."),
        JoinFragments(code, firstLine, kTagOpening, {}),
        JoinFragments(code, secondLine, {}, kTagClosing),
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
