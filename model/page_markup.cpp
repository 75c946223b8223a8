/*
 * Writes a page value as an HTML body tag or a style sheet, and reads the quoted value back out of
 * a page code fragment. Both writers take each role's names from roleFacts, leave out what the
 * page has not set, and escape the graphic name for their own syntax. The fragment readers return
 * views into the text they are given, which must outlive the result.
 */
#include "model/page_markup.h"

#include "model/ascii.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <vector>

namespace tintwell {

namespace {

constexpr char kQuote = '"';

// A graphic name gives the copies a background picture once it holds anything.
std::optional<std::string_view> graphicName(const PageColors& page)
{
    if (!page.graphicName || page.graphicName->empty())
        return std::nullopt;
    return *page.graphicName;
}

std::string htmlAttributeValue(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the input, so the ampersand that an escape brings in is not escaped again.
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        case '<': escaped += "&lt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A hexadecimal escape ends at its blank, so that a hexadecimal digit after it stays a letter of the
// name. Bytes beyond ASCII are letters of a UTF-8 name and stay as they are.
std::string cssString(std::string_view text)
{
    std::string quoted(1, kQuote);
    for (const char c : text) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for
        // control characters below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == kQuote || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F || c == '<') {
            // Two digits hold every byte that gets here, 0x7F at the most. A line feed becomes a
            // backslash, "a" and a blank.
            std::array<char, 2> digits{};
            const auto end = std::to_chars(digits.begin(), digits.end(), byte, 16).ptr;
            quoted.append("\\").append(digits.begin(), end).append(" ");
        } else {
            quoted += c;
        }
    }
    quoted += kQuote;
    return quoted;
}

struct CssDeclaration {
    std::string_view selector;
    std::string text;
};

}  // namespace

std::optional<std::string_view> fragmentValue(std::string_view fragment, std::string_view keyword)
{
    const std::size_t prefix = keyword.size() + 1;
    // The size check comes first, as it keeps the index in range and stops one quote from serving
    // as both ends: TEXT="" has 7 characters and gives an empty value, TEXT=" has 6 and gives
    // nothing.
    if (fragment.size() < prefix + 1 || fragment[keyword.size()] != kQuote || fragment.back() != kQuote
        || !equalsIgnoringAsciiCase(fragment.substr(0, keyword.size()), keyword))
        return std::nullopt;
    return fragment.substr(prefix, fragment.size() - prefix - 1);
}

std::optional<std::string_view> colorFragmentValue(std::string_view fragment, ColorRole role)
{
    const auto value = fragmentValue(fragment, fragmentKeyword(role));
    // The size, "#" and six digits, is tested before front(), which an empty value does not allow.
    if (!value || value->size() != 7 || value->front() != '#'
        || !std::all_of(value->begin() + 1, value->end(), isHexDigit))
        return std::nullopt;
    return value;
}

std::string htmlBodyTag(const PageColors& page)
{
    std::string tag = "<body";
    const auto attribute = [&tag](std::string_view name, std::string_view value) {
        tag.append(" ").append(name).append("=\"").append(htmlAttributeValue(value)).append("\"");
    };
    for (const ColorRole role : kColorRoles) {
        if (const auto& channels = page[role])
            attribute(roleFacts(role).htmlAttribute, colorCode(*channels));
    }
    if (const auto name = graphicName(page))
        attribute(kGraphicAttribute, *name);
    return tag + ">";
}

std::string pageCss(const PageColors& page)
{
    // In the order of the sheet; the rules follow from the runs of one selector.
    std::vector<CssDeclaration> declarations;
    const auto declare = [&declarations](std::string_view selector, std::string_view property, std::string value) {
        declarations.push_back({selector, std::string(property).append(": ").append(value).append(";")});
    };
    const auto declareColor = [&](ColorRole role) {
        if (const auto& channels = page[role])
            declare(roleFacts(role).cssSelector, roleFacts(role).cssProperty, colorCode(*channels));
    };
    // Background, text and graphic share the selector "body", so they must stay next to each other
    // to end up in one rule.
    declareColor(ColorRole::Background);
    declareColor(ColorRole::Text);
    if (const auto name = graphicName(page))
        declare(roleFacts(ColorRole::Background).cssSelector, kGraphicProperty, "url(" + cssString(*name) + ")");
    declareColor(ColorRole::Link);
    declareColor(ColorRole::Vlink);

    std::string sheet;
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        const std::string_view selector = declarations[i].selector;
        // A rule opens where the selector differs from the one before, with a blank line between
        // rules, and closes below where the next one differs. A page with nothing set gives an
        // empty sheet.
        if (i == 0 || declarations[i - 1].selector != selector)
            sheet.append(i == 0 ? "" : "\n").append(selector).append(" {\n");
        sheet.append("  ").append(declarations[i].text).append("\n");
        if (i + 1 == declarations.size() || declarations[i + 1].selector != selector)
            sheet.append("}\n");
    }
    return sheet;
}

}  // namespace tintwell
