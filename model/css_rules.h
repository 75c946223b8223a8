#pragma once

// The rules of a style sheet as a CSS parser reads them (CSS Syntax Level 3): comments, escapes,
// strings, blocks nested in values, at-rules passed over, and broken input recovered from where
// CSS says. Each rule gives its selectors and its declarations, which a reader then matches and
// weighs.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

// One top-level part of a declaration's value: a keyword, a number, a hash, a function with its
// arguments, a url, a comma or another sign.
struct CssComponent {
    enum class Kind { Keyword, Hash, Function, Url, Number, Comma, Other };
    Kind kind = Kind::Other;
    // A keyword's or function's name, with escapes resolved; a url's address.
    std::string name;
    // As the colour parser takes it: comments as blanks, a function closed where the sheet left it
    // open, escapes kept where they stand in a name the parser would misread.
    std::string text;
};

struct CssDeclaration {
    std::string property;             // in lower case
    std::vector<CssComponent> value;  // blanks and comments between the parts left out
    bool important = false;
    std::size_t order = 0;  // of the declarations in the whole sheet
};

struct CssRule {
    // Each selector of the list: names in lower case, comments left out, a blank for each run of
    // white space inside, none around ("a:link", "body", "html body").
    std::vector<std::string> selectors;
    std::vector<CssDeclaration> declarations;
};

// The style rules of a sheet, at-rules and what they hold left out.
std::vector<CssRule> readStyleSheet(std::string_view sheet);

}  // namespace tintwell
