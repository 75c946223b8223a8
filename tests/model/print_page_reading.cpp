// Prints how the page reader's HTML tokenizer and CSS parser read texts given one a line on
// standard input, for check_page_reading.py to compare with html5lib and tinycss2.
//
// In:  each text as the hexadecimal digits of its UTF-8 bytes, one a line
// Out: one JSON object a line, every string in it as the hexadecimal digits of its bytes:
//      {"body": [[NAME, VALUE], ...], "styles": [TEXT, ...],
//       "rules": [{"selectors": [...], "declarations": [{"property": P, "important": B,
//                  "value": [[KIND, NAME], ...]}, ...]}, ...]}
//      "body" holds every attribute of every body tag, in order, as the tokenizer gives them.

#include "hex_bytes.h"
#include "model/css_rules.h"
#include "model/html_tags.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

using namespace tintwell;
using tintwell::testing::bytesToHex;
using tintwell::testing::hexToBytes;

std::string quotedHex(std::string_view bytes) { return "\"" + bytesToHex(bytes) + "\""; }

const char* kindName(CssComponent::Kind kind)
{
    switch (kind) {
    case CssComponent::Kind::Keyword: return "Keyword";
    case CssComponent::Kind::Hash: return "Hash";
    case CssComponent::Kind::Function: return "Function";
    case CssComponent::Kind::Url: return "Url";
    case CssComponent::Kind::Number: return "Number";
    case CssComponent::Kind::Comma: return "Comma";
    case CssComponent::Kind::Other: return "Other";
    }
    return "?";
}

template <typename Items, typename Print>
std::string list(const Items& items, Print print)
{
    std::string joined = "[";
    for (const auto& item : items)
        joined += (joined.size() > 1 ? ", " : "") + print(item);
    return joined + "]";
}

}  // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string text = hexToBytes(line);
        const HtmlReading html = readHtmlTags(text, {"body"});
        std::string body = "[";
        for (const HtmlStartTag& tag : html.tags) {
            for (const HtmlAttribute& attribute : tag.attributes)
                body += (body.size() > 1 ? ", [" : "[") + quotedHex(attribute.name) + ", " + quotedHex(attribute.value)
                        + "]";
        }
        body += "]";
        const std::string styles = list(html.styles, [](std::string_view style) { return quotedHex(style); });
        const std::string rules = list(readStyleSheet(text), [](const CssRule& rule) {
            return "{\"selectors\": " + list(rule.selectors, [](const std::string& s) { return quotedHex(s); })
                   + ", \"declarations\": "
                   + list(rule.declarations,
                          [](const CssDeclaration& declaration) {
                              return "{\"property\": " + quotedHex(declaration.property) + ", \"important\": "
                                     + (declaration.important ? "true" : "false") + ", \"value\": "
                                     + list(declaration.value,
                                            [](const CssComponent& component) {
                                                return "[\"" + std::string(kindName(component.kind)) + "\", "
                                                       + quotedHex(component.name) + "]";
                                            })
                                     + "}";
                          })
                   + "}";
        });
        std::cout << "{\"body\": " << body << ", \"styles\": " << styles << ", \"rules\": " << rules << "}\n";
    }
    return EXIT_SUCCESS;
}
