#pragma once

// ASCII letters and digits as the web's formats take them: case folded for ASCII letters alone, so
// that no locale and no letter beyond ASCII ever matches a keyword.

#include <algorithm>
#include <cstddef>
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

// The text without the ASCII blanks around it.
constexpr std::string_view trimmedAsciiWhitespace(std::string_view text)
{
    while (!text.empty() && isAsciiWhitespace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiWhitespace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The letters of a name, of a unit or of a keyword in CSS: ASCII letters, "_" and anything beyond
// ASCII to begin it, digits and "-" besides after that. Escapes are not taken.
constexpr bool isCssNameStart(char c) { return isAsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
constexpr bool isCssNameCharacter(char c) { return isCssNameStart(c) || isAsciiDigit(c) || c == '-'; }

// How long the number is that CSS reads at the start of the text: a sign, digits, a fraction and
// an exponent, each where it stands; 0 where no number starts there.
constexpr std::size_t cssNumberLength(std::string_view text)
{
    const auto at = [text](std::size_t index) { return index < text.size() ? text[index] : '\0'; };
    std::size_t end = at(0) == '+' || at(0) == '-' ? 1 : 0;
    if (!isAsciiDigit(at(end)) && !(at(end) == '.' && isAsciiDigit(at(end + 1))))
        return 0;
    const auto digits = [&] {
        while (isAsciiDigit(at(end)))
            ++end;
    };
    digits();
    if (at(end) == '.' && isAsciiDigit(at(end + 1))) {
        ++end;
        digits();
    }
    if (asciiLower(at(end)) == 'e'
        && (isAsciiDigit(at(end + 1)) || ((at(end + 1) == '+' || at(end + 1) == '-') && isAsciiDigit(at(end + 2))))) {
        end += 2;
        digits();
    }
    return end;
}

constexpr bool equalsIgnoringAsciiCase(std::string_view one, std::string_view other)
{
    return std::ranges::equal(one, other, [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

}  // namespace tintwell
