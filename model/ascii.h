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

constexpr bool equalsIgnoringAsciiCase(std::string_view one, std::string_view other)
{
    return std::ranges::equal(one, other, [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

}  // namespace tintwell
