#include "model/legacy_color.h"

#include "model/ascii.h"
#include "model/css_color.h"
#include "model/utf8.h"

#include <algorithm>
#include <array>
#include <string>

namespace tintwell {

namespace {

// The longest of CSS's named colours, "lightgoldenrodyellow".
constexpr std::size_t kLongestColorName = 20;

// The named colours are CSS's. The colour parser is asked with the letters alone: of the forms it
// reads, only names and six bare hexadecimal digits are made of letters only, and such digits mean
// to it what the steps below make of them.
std::optional<RoleChannels> namedColor(std::string_view value)
{
    if (value.empty() || value.size() > kLongestColorName || !std::ranges::all_of(value, isAsciiLetter))
        return std::nullopt;
    const CssColorParse parsed = parseCssColor(value);
    if (const auto* channels = std::get_if<RoleChannels>(&parsed))
        return *channels;
    return std::nullopt;
}

// At most this many characters of a value count.
constexpr std::size_t kCountedCharacters = 128;

}  // namespace

std::optional<RoleChannels> parseLegacyColor(std::string_view value)
{
    if (value.empty())
        return std::nullopt;
    value = trimmedAsciiWhitespace(value);
    if (equalsIgnoringAsciiCase(value, "transparent"))
        return std::nullopt;
    if (const auto named = namedColor(value))
        return named;
    if (value.size() == 4 && value.front() == '#' && std::all_of(value.begin() + 1, value.end(), isHexDigit))
        return RoleChannels{hexDigitValue(value[1]) * 17, hexDigitValue(value[2]) * 17, hexDigitValue(value[3]) * 17};

    // One character a code point, a code point beyond the Basic Multilingual Plane counting as "00",
    // up to the first 128; every character but a hexadecimal digit and a leading "#" becomes "0".
    std::string digits;
    while (!value.empty() && digits.size() < kCountedCharacters) {
        const DecodedCharacter character = decodeUtf8(value);
        value.remove_prefix(character.length);
        if (character.codePoint > 0xFFFF) {
            digits += '0';
            if (digits.size() < kCountedCharacters)
                digits += '0';
        } else {
            const char c = character.codePoint < 0x80 ? static_cast<char>(character.codePoint) : '\0';
            digits += isHexDigit(c) || (c == '#' && digits.empty()) ? c : '0';
        }
    }
    if (!digits.empty() && digits.front() == '#')
        digits.erase(0, 1);
    while (digits.empty() || digits.size() % 3 != 0)
        digits += '0';

    // Three equal parts; of a long part its last eight digits, less the leading zeros that all
    // three share, of which the first two count.
    std::size_t length = digits.size() / 3;
    std::array<std::size_t, 3> starts{0, length, 2 * length};
    if (length > 8) {
        for (std::size_t& start : starts)
            start += length - 8;
        length = 8;
    }
    while (length > 2 && std::ranges::all_of(starts, [&digits](std::size_t start) { return digits[start] == '0'; })) {
        for (std::size_t& start : starts)
            ++start;
        --length;
    }
    length = std::min<std::size_t>(length, 2);
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        for (std::size_t digit = 0; digit < length; ++digit)
            channels[i] = channels[i] * 16 + hexDigitValue(digits[starts[i] + digit]);
    }
    return RoleChannels{channels[0], channels[1], channels[2]};
}

}  // namespace tintwell
