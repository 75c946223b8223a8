#include "model/page_parse.h"

#include "model/ascii.h"
#include "model/css_color.h"
#include "model/css_rules.h"
#include "model/html_tags.h"
#include "model/legacy_color.h"
#include "model/page_markup.h"

#include <algorithm>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace tintwell {

namespace {

// The four colours, then the graphic name: what a text may give.
constexpr std::size_t kGraphicTarget = kColorRoles.size();
constexpr std::size_t kTargets = kColorRoles.size() + 1;

constexpr std::size_t targetOf(ColorRole role) { return static_cast<std::size_t>(role); }

// What one attribute or declaration gives one target.
struct Given {
    std::optional<CssColor> color;
    std::optional<std::string> name;
};

Given givenColor(std::optional<RoleChannels> channels)
{
    Given given;
    if (channels)
        given.color = CssColor{*channels};
    return given;
}

Given givenName(std::string name)
{
    Given given;
    given.name = std::move(name);
    return given;
}

void put(PageText& text, std::size_t target, const Given& given)
{
    if (target == kGraphicTarget) {
        if (given.name && !given.name->empty())
            text.page.graphicName = given.name;
    } else if (given.color) {
        text.page.colors[target] = given.color->channels;
        text.broughtIntoSrgb[target] = given.color->broughtIntoSrgb;
    }
}

// A colour in any form the colour parser reads, and whether it had to be brought into sRGB.
std::optional<Given> cssColor(std::string_view text)
{
    const CssColorReading read = readCssColor(text);
    if (const auto* color = std::get_if<CssColor>(&read)) {
        Given given;
        given.color = *color;
        return given;
    }
    if (std::get<CssColorRefusal>(read) == CssColorRefusal::Transparent)
        return Given{};
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Style sheets

// A declaration that takes part in the cascade: what it gives, and its weight.
struct Candidate {
    Given given;
    bool important = false;
    int specificity = 0;
    std::size_t sheet = 0;
    std::size_t order = 0;

    auto weight() const { return std::tie(important, specificity, sheet, order); }
};

enum Elements : unsigned { kBody = 1, kLink = 2, kVisited = 4 };

struct SelectorMatch {
    std::string_view selector;
    int specificity;  // ids, classes and pseudo-classes, types, one decimal digit each
    unsigned elements;
};

constexpr SelectorMatch kSelectors[] = {
    {"body", 1, kBody},
    {"a", 1, kLink | kVisited},
    {"a:link", 11, kLink},
    {":link", 10, kLink},
    {"a:visited", 11, kVisited},
    {":visited", 10, kVisited},
    {"a:any-link", 11, kLink | kVisited},
    {":any-link", 10, kLink | kVisited},
};

bool isCssWideKeyword(const CssComponent& component)
{
    static constexpr std::string_view kKeywords[] = {"inherit", "initial", "unset", "revert", "revert-layer"};
    return component.kind == CssComponent::Kind::Keyword && std::ranges::any_of(kKeywords, [&](std::string_view k) {
               return equalsIgnoringAsciiCase(component.name, k);
           });
}

// A value with var() in it is taken by the sheet and known only when the page is shown.
bool holdsVariable(std::span<const CssComponent> value)
{
    return std::ranges::any_of(value, [](const CssComponent& component) {
        return component.kind == CssComponent::Kind::Function
               && (equalsIgnoringAsciiCase(component.name, "var") || component.text.find("var(") != std::string::npos);
    });
}

// A colour as a style sheet writes it: a keyword, a hash or a function. Nothing for a value the
// sheet does not take; an empty Given for one it takes that gives no colour of the page's own.
std::optional<Given> colorOf(const CssComponent& component)
{
    switch (component.kind) {
    case CssComponent::Kind::Keyword:
        if (isCssWideKeyword(component) || equalsIgnoringAsciiCase(component.name, "currentcolor"))
            return Given{};
        // The colour parser also reads six bare hexadecimal digits, which CSS does not; no named
        // colour is made of them alone.
        if (component.name.size() == 6 && std::ranges::all_of(component.name, isHexDigit))
            return std::nullopt;
        return cssColor(component.text);
    case CssComponent::Kind::Hash:
    case CssComponent::Kind::Function: return cssColor(component.text);
    default: return std::nullopt;
    }
}

std::optional<Given> colorValue(std::span<const CssComponent> value)
{
    if (holdsVariable(value))
        return Given{};
    if (value.size() != 1)
        return std::nullopt;
    return colorOf(value.front());
}

// A layer's image: a url gives its address; none, a gradient or another image, nothing.
std::optional<Given> imageOf(const CssComponent& component)
{
    static constexpr std::string_view kImageFunctions[] = {"linear-gradient",
                                                           "radial-gradient",
                                                           "conic-gradient",
                                                           "repeating-linear-gradient",
                                                           "repeating-radial-gradient",
                                                           "repeating-conic-gradient",
                                                           "image-set",
                                                           "cross-fade",
                                                           "element",
                                                           "image"};
    if (component.kind == CssComponent::Kind::Url)
        return givenName(component.name);
    if (component.kind == CssComponent::Kind::Keyword && equalsIgnoringAsciiCase(component.name, "none"))
        return Given{};
    if (component.kind == CssComponent::Kind::Function && std::ranges::any_of(kImageFunctions, [&](std::string_view f) {
            return equalsIgnoringAsciiCase(component.name, f);
        }))
        return Given{};
    return std::nullopt;
}

std::optional<Given> imageValue(std::span<const CssComponent> value)
{
    if (holdsVariable(value) || (value.size() == 1 && isCssWideKeyword(value.front())))
        return Given{};
    if (value.size() == 1)
        return imageOf(value.front());
    // Several layers: the page's picture is not one file.
    const bool layers = std::ranges::all_of(value, [](const CssComponent& component) {
        return component.kind == CssComponent::Kind::Comma || imageOf(component).has_value();
    });
    return layers ? std::optional<Given>(Given{}) : std::nullopt;
}

bool isBackgroundKeyword(const CssComponent& component)
{
    static constexpr std::string_view kKeywords[] = {
        "repeat",     "repeat-x",    "repeat-y",    "no-repeat", "space", "round",  "scroll",
        "fixed",      "local",       "left",        "right",     "top",   "bottom", "center",
        "border-box", "padding-box", "content-box", "text",      "auto",  "cover",  "contain"};
    return component.kind == CssComponent::Kind::Keyword && std::ranges::any_of(kKeywords, [&](std::string_view k) {
               return equalsIgnoringAsciiCase(component.name, k);
           });
}

struct Shorthand {
    Given color;
    Given image;
};

// The background shorthand sets both: what it leaves out goes back to no colour and no picture.
// Its colour stands in the last layer; the picture shown is a single layer's.
std::optional<Shorthand> backgroundValue(std::span<const CssComponent> value)
{
    if (holdsVariable(value) || (value.size() == 1 && isCssWideKeyword(value.front())))
        return Shorthand{};
    Shorthand shorthand;
    std::size_t layer = 0;
    const auto layers = 1 + std::ranges::count(value, CssComponent::Kind::Comma, &CssComponent::kind);
    bool layerHasImage = false;
    bool hasColor = false;
    for (const CssComponent& component : value) {
        if (component.kind == CssComponent::Kind::Comma) {
            ++layer;
            layerHasImage = false;
            continue;
        }
        if (component.kind == CssComponent::Kind::Number || isBackgroundKeyword(component) || component.text == "/")
            continue;
        if (const auto image = imageOf(component)) {
            if (std::exchange(layerHasImage, true))
                return std::nullopt;
            if (layers == 1)
                shorthand.image = *image;
            continue;
        }
        const auto color = colorOf(component);
        if (!color || hasColor || layer + 1 != static_cast<std::size_t>(layers))
            return std::nullopt;
        hasColor = true;
        shorthand.color = *color;
    }
    return shorthand;
}

class Cascade {
public:
    // The declarations of a sheet, after those of the sheets before it.
    void add(std::string_view sheet)
    {
        for (const CssRule& rule : readStyleSheet(sheet)) {
            for (const std::string& selector : rule.selectors) {
                const auto match = std::ranges::find(kSelectors, selector, &SelectorMatch::selector);
                if (match == std::end(kSelectors))
                    continue;
                for (const CssDeclaration& declaration : rule.declarations)
                    take(*match, declaration);
            }
        }
        ++sheet_;
    }

    void putWinners(PageText& text) const
    {
        for (std::size_t target = 0; target < kTargets; ++target) {
            if (winners_[target])
                put(text, target, winners_[target]->given);
        }
    }

private:
    void take(const SelectorMatch& match, const CssDeclaration& declaration)
    {
        const auto offer = [&](std::size_t target, const Given& given) {
            const Candidate candidate{given, declaration.important, match.specificity, sheet_, declaration.order};
            std::optional<Candidate>& winner = winners_[target];
            if (!winner || candidate.weight() > winner->weight())
                winner = candidate;
        };
        const std::string& property = declaration.property;
        if (match.elements & kBody) {
            if (property == "background-color" || property == "color") {
                if (const auto given = colorValue(declaration.value))
                    offer(targetOf(property == "color" ? ColorRole::Text : ColorRole::Background), *given);
            } else if (property == kGraphicProperty) {
                if (const auto given = imageValue(declaration.value))
                    offer(kGraphicTarget, *given);
            } else if (property == "background") {
                if (const auto given = backgroundValue(declaration.value)) {
                    offer(targetOf(ColorRole::Background), given->color);
                    offer(kGraphicTarget, given->image);
                }
            }
        }
        if (property == "color" && (match.elements & (kLink | kVisited))) {
            if (const auto given = colorValue(declaration.value)) {
                if (match.elements & kLink)
                    offer(targetOf(ColorRole::Link), *given);
                if (match.elements & kVisited)
                    offer(targetOf(ColorRole::Vlink), *given);
            }
        }
    }

    std::array<std::optional<Candidate>, kTargets> winners_{};
    std::size_t sheet_ = 0;
};

// ---------------------------------------------------------------------------------------------
// HTML

// Where an attribute's value goes: bgcolor, text, link, vlink and background.
std::optional<std::size_t> bodyTarget(std::string_view attribute)
{
    for (const ColorRole role : kColorRoles) {
        if (attribute == roleFacts(role).htmlAttribute)
            return targetOf(role);
    }
    if (attribute == kGraphicAttribute)
        return kGraphicTarget;
    return std::nullopt;
}

// The body element takes each attribute from the first tag that gives it, as a browser adds a
// later body tag's attributes to the body it has.
void readBodyTags(PageText& text, std::span<const HtmlStartTag> tags)
{
    std::vector<std::string_view> seen;
    for (const HtmlStartTag& tag : tags) {
        if (tag.name != "body")
            continue;
        for (const HtmlAttribute& attribute : tag.attributes) {
            if (std::ranges::find(seen, attribute.name) != seen.end())
                continue;
            seen.push_back(attribute.name);
            const auto target = bodyTarget(attribute.name);
            if (!target)
                continue;
            if (*target == kGraphicTarget)
                put(text, *target, givenName(attribute.value));
            else
                put(text, *target, givenColor(parseLegacyColor(attribute.value)));
        }
    }
}

// The tag line as Copy writes it: "<BG ", then each fragment KEYWORD="value", its value as typed.
void readTagLine(PageText& text, std::span<const HtmlStartTag> tags)
{
    const auto tag = std::ranges::find(tags, "bg", &HtmlStartTag::name);
    if (tag == tags.end())
        return;
    constexpr std::size_t kBackgroundColorOffset = kTagOpening.size();
    std::array<bool, kTargets> given{};
    for (const HtmlAttribute& attribute : tag->attributes) {
        const auto keyword = std::ranges::find_if(kColorRoles, [&attribute](ColorRole role) {
            const std::string_view written = fragmentKeyword(role);
            return equalsIgnoringAsciiCase(written.substr(0, written.size() - 1), attribute.name);
        });
        if (keyword == kColorRoles.end())
            continue;
        std::optional<Given> color = cssColor(attribute.rawValue);
        std::size_t target = targetOf(*keyword);
        // The Background colour's BACKGROUND= stands right after "<BG "; any other is the graphic
        // name's, which keeps whatever it holds.
        if (*keyword == ColorRole::Background
            && (attribute.offset != kBackgroundColorOffset || !color || !color->color)) {
            target = kGraphicTarget;
            color = givenName(std::string(attribute.rawValue));
        }
        if (color && !std::exchange(given[target], true))
            put(text, target, *color);
    }
}

// What the second text gives in place of what the first gave.
void overlay(PageText& text, const PageText& over)
{
    text.page = withPageText(text.page, over);
    for (const ColorRole role : kColorRoles) {
        if (over.page[role])
            text.broughtIntoSrgb[targetOf(role)] = over.broughtIntoSrgb[targetOf(role)];
    }
}

std::string joinedAsList(std::span<const std::string_view> items, std::string_view last)
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            joined += i + 1 == items.size() ? last : ", ";
        joined += items[i];
    }
    return joined;
}

}  // namespace

PageText readPageText(std::string_view text)
{
    text = text.substr(0, std::min(text.size(), kLongestPageText));
    const HtmlReading html = readHtmlTags(text, {"body", "bg"});
    PageText page;
    Cascade cascade;
    if (html.tags.empty() && html.styles.empty()) {
        cascade.add(text);
        cascade.putWinners(page);
        return page;
    }
    readTagLine(page, html.tags);
    PageText body;
    readBodyTags(body, html.tags);
    overlay(page, body);
    for (const std::string_view sheet : html.styles)
        cascade.add(sheet);
    PageText styled;
    cascade.putWinners(styled);
    overlay(page, styled);
    return page;
}

PageColors withPageText(PageColors page, const PageText& text)
{
    for (const ColorRole role : kColorRoles) {
        if (text.page[role])
            page[role] = text.page[role];
    }
    if (text.page.graphicName)
        page.graphicName = text.page.graphicName;
    return page;
}

std::string pastedPageReport(const PageText& text)
{
    std::vector<std::string_view> taken;
    std::vector<std::string_view> brought;
    for (const ColorRole role : kColorRoles) {
        if (!text.page[role])
            continue;
        taken.push_back(roleFacts(role).caption);
        if (text.broughtIntoSrgb[targetOf(role)])
            brought.push_back(roleFacts(role).caption);
    }
    if (text.page.graphicName)
        taken.push_back(kGraphicNameCaption);
    std::string report = "Page colours pasted: " + joinedAsList(taken, ", ");
    if (!brought.empty())
        report += "; " + joinedAsList(brought, " and ") + " brought into sRGB";
    return report + ".";
}

}  // namespace tintwell
