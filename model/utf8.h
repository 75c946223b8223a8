#pragma once

// The UTF-8 that text from the desktop arrives in, read and written one code point at a time, as
// the web's parsers count and decode characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace tintwell {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Whether Unicode allows the code point in a text: neither a surrogate nor beyond U+10FFFF.
constexpr bool isUnicodeScalarValue(char32_t codePoint)
{
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// A code point and the bytes it takes; a byte that begins no well-formed sequence is one U+FFFD.
struct DecodedCharacter {
    char32_t codePoint;
    std::size_t length;
};

constexpr DecodedCharacter decodeUtf8(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {kReplacementCharacter, 1};
    }
    if (text.size() < length)
        return {kReplacementCharacter, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {kReplacementCharacter, 1};
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < smallest || !isUnicodeScalarValue(codePoint))
        return {kReplacementCharacter, 1};
    return {codePoint, length};
}

// Appends the code point; one that Unicode does not allow (a surrogate, or beyond U+10FFFF) as
// U+FFFD.
inline void appendUtf8(std::string& text, char32_t codePoint)
{
    if (!isUnicodeScalarValue(codePoint))
        codePoint = kReplacementCharacter;
    const auto put = [&text](char32_t bits) { text.push_back(static_cast<char>(bits)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace tintwell
