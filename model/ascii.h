#pragma once

// ASCII letters and digits as the web's formats take them: case folded for ASCII letters alone, so
// that no locale and no letter beyond ASCII ever matches a keyword.

#include <algorithm>
#include <string_view>

namespace tintwell {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool isAsciiLetter(char c) { return asciiLower(c) >= 'a' && asciiLower(c) <= 'z'; }

// 0..15, or -1 for a character that is no hexadecimal digit.
constexpr int hexDigitValue(char c)
{
    if (isAsciiDigit(c))
        return c - '0';
    const char lower = asciiLower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

constexpr bool isHexDigit(char c) { return hexDigitValue(c) >= 0; }

// The blanks that HTML and CSS both take between their parts: space, tab, line feed, form feed and
// carriage return.
constexpr bool isAsciiWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// The letters of a name, of a unit or of a keyword in CSS: ASCII letters, "_" and anything beyond
// ASCII to begin it, digits and "-" besides after that. Escapes are not taken.
constexpr bool isCssNameStart(char c) { return isAsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
constexpr bool isCssNameCharacter(char c) { return isCssNameStart(c) || isAsciiDigit(c) || c == '-'; }

constexpr bool equalsIgnoringAsciiCase(std::string_view one, std::string_view other)
{
    return std::ranges::equal(one, other, [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

}  // namespace tintwell
