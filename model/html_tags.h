#pragma once

// The tags of an HTML text as a browser's tokenizer finds them: start tags with their attributes,
// past comments, doctypes, end tags, and the raw text of elements such as script and style, in
// which nothing is a tag.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

struct HtmlAttribute {
    std::string name;           // in lower case
    std::string value;          // character references decoded, line breaks as line feeds
    std::string_view rawValue;  // as written, between its quotes if it has them
    std::size_t offset = 0;     // of the name, from the tag's "<"
};

struct HtmlStartTag {
    std::string name;                       // in lower case
    std::vector<HtmlAttribute> attributes;  // in order, a name written twice twice
};

struct HtmlReading {
    std::vector<HtmlStartTag> tags;        // the start tags asked for, in order
    std::vector<std::string_view> styles;  // what each style element holds, in order
};

// The start tags of the names asked for (in lower case) and the style elements' contents. A tag
// that the text ends inside is no tag, as for a browser.
HtmlReading readHtmlTags(std::string_view text, std::initializer_list<std::string_view> names);

// An attribute value with its character references decoded as a browser decodes them in an
// attribute: numeric ones, and the named ones of HTML's Latin-1 set with &apos;.
std::string decodeAttributeValue(std::string_view raw);

}  // namespace tintwell
