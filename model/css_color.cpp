/*
 * Reads a colour written in CSS and gives its 8-bit sRGB channels, or a refusal that tells text
 * which is no colour from a colour that is not fully opaque. readCssColor() chooses the reader by
 * the shape of the text: a hash, a parenthesis, a role fragment, six bare digits or else a name. A
 * function's arguments run through Tokenizer, readArguments() and componentOf(), then through the
 * converter its table row names, and withAlpha() decides last. Tokens are views into the caller's
 * text, and no state outlives a call.
 */
#include "model/css_color.h"

#include "model/ascii.h"
#include "model/color_space.h"
#include "model/page_markup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace tintwell {

namespace {

// ---------------------------------------------------------------------------------------------
// Colours

struct NamedColor {
    std::string_view name;
    // Red in the high byte, blue in the low one: red is 0xFF0000.
    std::uint32_t rgb;
};

// The named colours of CSS Color 4, sorted by name.
constexpr std::array kNamedColors{
    NamedColor{"aliceblue", 0xF0F8FF},
    NamedColor{"antiquewhite", 0xFAEBD7},
    NamedColor{"aqua", 0x00FFFF},
    NamedColor{"aquamarine", 0x7FFFD4},
    NamedColor{"azure", 0xF0FFFF},
    NamedColor{"beige", 0xF5F5DC},
    NamedColor{"bisque", 0xFFE4C4},
    NamedColor{"black", 0x000000},
    NamedColor{"blanchedalmond", 0xFFEBCD},
    NamedColor{"blue", 0x0000FF},
    NamedColor{"blueviolet", 0x8A2BE2},
    NamedColor{"brown", 0xA52A2A},
    NamedColor{"burlywood", 0xDEB887},
    NamedColor{"cadetblue", 0x5F9EA0},
    NamedColor{"chartreuse", 0x7FFF00},
    NamedColor{"chocolate", 0xD2691E},
    NamedColor{"coral", 0xFF7F50},
    NamedColor{"cornflowerblue", 0x6495ED},
    NamedColor{"cornsilk", 0xFFF8DC},
    NamedColor{"crimson", 0xDC143C},
    NamedColor{"cyan", 0x00FFFF},
    NamedColor{"darkblue", 0x00008B},
    NamedColor{"darkcyan", 0x008B8B},
    NamedColor{"darkgoldenrod", 0xB8860B},
    NamedColor{"darkgray", 0xA9A9A9},
    NamedColor{"darkgreen", 0x006400},
    NamedColor{"darkgrey", 0xA9A9A9},
    NamedColor{"darkkhaki", 0xBDB76B},
    NamedColor{"darkmagenta", 0x8B008B},
    NamedColor{"darkolivegreen", 0x556B2F},
    NamedColor{"darkorange", 0xFF8C00},
    NamedColor{"darkorchid", 0x9932CC},
    NamedColor{"darkred", 0x8B0000},
    NamedColor{"darksalmon", 0xE9967A},
    NamedColor{"darkseagreen", 0x8FBC8F},
    NamedColor{"darkslateblue", 0x483D8B},
    NamedColor{"darkslategray", 0x2F4F4F},
    NamedColor{"darkslategrey", 0x2F4F4F},
    NamedColor{"darkturquoise", 0x00CED1},
    NamedColor{"darkviolet", 0x9400D3},
    NamedColor{"deeppink", 0xFF1493},
    NamedColor{"deepskyblue", 0x00BFFF},
    NamedColor{"dimgray", 0x696969},
    NamedColor{"dimgrey", 0x696969},
    NamedColor{"dodgerblue", 0x1E90FF},
    NamedColor{"firebrick", 0xB22222},
    NamedColor{"floralwhite", 0xFFFAF0},
    NamedColor{"forestgreen", 0x228B22},
    NamedColor{"fuchsia", 0xFF00FF},
    NamedColor{"gainsboro", 0xDCDCDC},
    NamedColor{"ghostwhite", 0xF8F8FF},
    NamedColor{"gold", 0xFFD700},
    NamedColor{"goldenrod", 0xDAA520},
    NamedColor{"gray", 0x808080},
    NamedColor{"green", 0x008000},
    NamedColor{"greenyellow", 0xADFF2F},
    NamedColor{"grey", 0x808080},
    NamedColor{"honeydew", 0xF0FFF0},
    NamedColor{"hotpink", 0xFF69B4},
    NamedColor{"indianred", 0xCD5C5C},
    NamedColor{"indigo", 0x4B0082},
    NamedColor{"ivory", 0xFFFFF0},
    NamedColor{"khaki", 0xF0E68C},
    NamedColor{"lavender", 0xE6E6FA},
    NamedColor{"lavenderblush", 0xFFF0F5},
    NamedColor{"lawngreen", 0x7CFC00},
    NamedColor{"lemonchiffon", 0xFFFACD},
    NamedColor{"lightblue", 0xADD8E6},
    NamedColor{"lightcoral", 0xF08080},
    NamedColor{"lightcyan", 0xE0FFFF},
    NamedColor{"lightgoldenrodyellow", 0xFAFAD2},
    NamedColor{"lightgray", 0xD3D3D3},
    NamedColor{"lightgreen", 0x90EE90},
    NamedColor{"lightgrey", 0xD3D3D3},
    NamedColor{"lightpink", 0xFFB6C1},
    NamedColor{"lightsalmon", 0xFFA07A},
    NamedColor{"lightseagreen", 0x20B2AA},
    NamedColor{"lightskyblue", 0x87CEFA},
    NamedColor{"lightslategray", 0x778899},
    NamedColor{"lightslategrey", 0x778899},
    NamedColor{"lightsteelblue", 0xB0C4DE},
    NamedColor{"lightyellow", 0xFFFFE0},
    NamedColor{"lime", 0x00FF00},
    NamedColor{"limegreen", 0x32CD32},
    NamedColor{"linen", 0xFAF0E6},
    NamedColor{"magenta", 0xFF00FF},
    NamedColor{"maroon", 0x800000},
    NamedColor{"mediumaquamarine", 0x66CDAA},
    NamedColor{"mediumblue", 0x0000CD},
    NamedColor{"mediumorchid", 0xBA55D3},
    NamedColor{"mediumpurple", 0x9370DB},
    NamedColor{"mediumseagreen", 0x3CB371},
    NamedColor{"mediumslateblue", 0x7B68EE},
    NamedColor{"mediumspringgreen", 0x00FA9A},
    NamedColor{"mediumturquoise", 0x48D1CC},
    NamedColor{"mediumvioletred", 0xC71585},
    NamedColor{"midnightblue", 0x191970},
    NamedColor{"mintcream", 0xF5FFFA},
    NamedColor{"mistyrose", 0xFFE4E1},
    NamedColor{"moccasin", 0xFFE4B5},
    NamedColor{"navajowhite", 0xFFDEAD},
    NamedColor{"navy", 0x000080},
    NamedColor{"oldlace", 0xFDF5E6},
    NamedColor{"olive", 0x808000},
    NamedColor{"olivedrab", 0x6B8E23},
    NamedColor{"orange", 0xFFA500},
    NamedColor{"orangered", 0xFF4500},
    NamedColor{"orchid", 0xDA70D6},
    NamedColor{"palegoldenrod", 0xEEE8AA},
    NamedColor{"palegreen", 0x98FB98},
    NamedColor{"paleturquoise", 0xAFEEEE},
    NamedColor{"palevioletred", 0xDB7093},
    NamedColor{"papayawhip", 0xFFEFD5},
    NamedColor{"peachpuff", 0xFFDAB9},
    NamedColor{"peru", 0xCD853F},
    NamedColor{"pink", 0xFFC0CB},
    NamedColor{"plum", 0xDDA0DD},
    NamedColor{"powderblue", 0xB0E0E6},
    NamedColor{"purple", 0x800080},
    NamedColor{"rebeccapurple", 0x663399},
    NamedColor{"red", 0xFF0000},
    NamedColor{"rosybrown", 0xBC8F8F},
    NamedColor{"royalblue", 0x4169E1},
    NamedColor{"saddlebrown", 0x8B4513},
    NamedColor{"salmon", 0xFA8072},
    NamedColor{"sandybrown", 0xF4A460},
    NamedColor{"seagreen", 0x2E8B57},
    NamedColor{"seashell", 0xFFF5EE},
    NamedColor{"sienna", 0xA0522D},
    NamedColor{"silver", 0xC0C0C0},
    NamedColor{"skyblue", 0x87CEEB},
    NamedColor{"slateblue", 0x6A5ACD},
    NamedColor{"slategray", 0x708090},
    NamedColor{"slategrey", 0x708090},
    NamedColor{"snow", 0xFFFAFA},
    NamedColor{"springgreen", 0x00FF7F},
    NamedColor{"steelblue", 0x4682B4},
    NamedColor{"tan", 0xD2B48C},
    NamedColor{"teal", 0x008080},
    NamedColor{"thistle", 0xD8BFD8},
    NamedColor{"tomato", 0xFF6347},
    NamedColor{"turquoise", 0x40E0D0},
    NamedColor{"violet", 0xEE82EE},
    NamedColor{"wheat", 0xF5DEB3},
    NamedColor{"white", 0xFFFFFF},
    NamedColor{"whitesmoke", 0xF5F5F5},
    NamedColor{"yellow", 0xFFFF00},
    NamedColor{"yellowgreen", 0x9ACD32},
};
// A row lost or added by mistake stops the build.
static_assert(kNamedColors.size() == 148);
// namedColor() finds its row by binary search, which misses names once the rows are out of order.
// The order is that of the bytes, so a new name goes in lower case.
static_assert(std::ranges::is_sorted(kNamedColors, {}, &NamedColor::name));

// 20, from "lightgoldenrodyellow". It sizes the buffer in namedColor(), where "transparent" has to
// fit as well although it has no row.
constexpr std::size_t kLongestName =
    std::ranges::max(kNamedColors, {}, [](const NamedColor& c) { return c.name.size(); }).name.size();

// Matches without regard to ASCII case by searching for a lower-case copy. Empty text passes the
// first test but equals no row, so it is refused at the end.
CssColorReading namedColor(std::string_view text)
{
    // The length has to be tested before the copy below, which would otherwise run past the end of
    // the buffer.
    if (text.size() > kLongestName || !std::ranges::all_of(text, isAsciiLetter))
        return CssColorRefusal::NotAColor;
    std::array<char, kLongestName> buffer{};
    std::ranges::transform(text, buffer.begin(), asciiLower);
    const std::string_view name(buffer.data(), text.size());
    // Asked before the search, because this keyword has no row in the table and would be refused
    // there as no colour.
    if (name == "transparent")
        return CssColorRefusal::Transparent;
    const auto found = std::ranges::lower_bound(kNamedColors, name, {}, &NamedColor::name);
    // lower_bound gives the first name not below the one sought, which need not be equal: "blu"
    // lands on "blue".
    if (found == kNamedColors.end() || found->name != name)
        return CssColorRefusal::NotAColor;
    return CssColor{channelsOfRgb(found->rgb)};
}

// 3, 4, 6 or 8 hexadecimal digits: one or two a channel, the fourth of them alpha.
CssColorReading hexColor(std::string_view digits)
{
    // No digits at all pass this test, and the switch below then refuses the length 0.
    if (!std::ranges::all_of(digits, isHexDigit))
        return CssColorRefusal::NotAColor;
    // Alpha starts at 255, so that the forms with 3 and 6 digits count as opaque.
    std::array<int, 4> channels{0, 0, 0, 255};
    switch (digits.size()) {
    case 3:
    case 4:
        // A single digit stands for itself twice, and 17 is 0x11: 8 becomes 136 = 0x88, and F
        // becomes 255 = 0xFF.
        for (std::size_t i = 0; i < digits.size(); ++i)
            channels[i] = hexDigitValue(digits[i]) * 17;
        break;
    case 6:
    case 8:
        // Two digits a channel: "1E" is 1 * 16 + 14 = 30.
        for (std::size_t i = 0; i < digits.size() / 2; ++i)
            channels[i] = hexDigitValue(digits[2 * i]) * 16 + hexDigitValue(digits[2 * i + 1]);
        break;
    default: return CssColorRefusal::NotAColor;
    }
    // Only full alpha is taken: "#1E90FFFF" reads as "#1E90FF", while "#1E90FF80" is refused as
    // transparent.
    if (channels[3] < 255)
        return CssColorRefusal::Transparent;
    return CssColor{{channels[0], channels[1], channels[2]}};
}

// ---------------------------------------------------------------------------------------------
// The arguments of the colour functions, read as CSS reads them: numbers, percentages, numbers
// with a unit, keywords, commas and slashes, with white space between them where it is wanted only
// to keep two tokens apart ("rgb(1-2-3)" is three numbers).

struct Token {
    // End marks the end of the text, and Invalid a character that begins no token. Neither is an
    // error to the tokenizer; the functions that read a component, an alpha or a separator refuse
    // them.
    enum class Kind { Number, Percentage, Dimension, Keyword, Comma, Slash, End, Invalid };
    Kind kind = Kind::Invalid;
    // The number as written, with neither unit nor percent sign applied: 50 for "50%", 90 for
    // "90deg".
    double value = 0;
    std::string_view name{};  // a unit or a keyword, as written
};

// A number beyond a double's range, as CSS keeps it: the largest double of its sign when it is too
// large, zero when it is too small. Its decimal magnitude tells which.
double outOfRange(std::string_view number)
{
    // front() here, and again after the "e" below, needs a character to be there: the number must
    // not be empty, nor end with its "e".
    const bool negative = number.front() == '-';
    if (number.front() == '-' || number.front() == '+')
        number.remove_prefix(1);
    std::size_t at = 0;
    // Leading zeros say nothing about the size.
    while (at < number.size() && number[at] == '0')
        ++at;
    long magnitude = 0;  // the power of ten of the first significant digit, plus one
    while (at < number.size() && isAsciiDigit(number[at])) {
        ++magnitude;
        ++at;
    }
    // Without a whole part other than zero, the zeros after the point count downwards: "0.001" has
    // two of them and gives -2.
    if (magnitude == 0 && at < number.size() && number[at] == '.') {
        for (++at; at < number.size() && number[at] == '0'; ++at)
            --magnitude;
    }
    const std::size_t exponentAt = number.find_first_of("eE");
    if (exponentAt != std::string_view::npos) {
        long exponent = 0;
        const auto digits = number.substr(exponentAt + 1);
        const bool negativeExponent = digits.front() == '-';
        // Capped in each round, so that a long row of digits cannot overflow the long. The cap is
        // still far beyond the exponents a double can hold, which end near 308.
        for (const char c : digits.substr(digits.front() == '-' || digits.front() == '+' ? 1 : 0))
            exponent = std::min(exponent * 10 + (c - '0'), 100'000L);
        magnitude += negativeExponent ? -exponent : exponent;
    }
    // The sign of the magnitude is enough, since the number is already known to lie outside the
    // range: "1e400" comes to 401 and is too large, "1e-400" comes to -399 and is too small.
    if (magnitude <= 0)
        return 0.0;
    return negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
}

// Hands out the tokens from left to right, with m_at at the first character not yet read. Past the
// end, next() goes on returning End, so a caller may ask for more tokens than there are and judge
// them afterwards.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : m_text(text) {}

    Token next()
    {
        while (m_at < m_text.size() && isAsciiWhitespace(m_text[m_at]))
            ++m_at;
        if (m_at == m_text.size())
            return {.kind = Token::Kind::End};
        const char c = m_text[m_at];
        if (startsNumber())
            return numeric();
        if (startsName(m_at))
            return {.kind = Token::Kind::Keyword, .name = name()};
        // Taken even when it begins no token, so that each call moves on.
        ++m_at;
        if (c == ',')
            return {.kind = Token::Kind::Comma};
        if (c == '/')
            return {.kind = Token::Kind::Slash};
        return {.kind = Token::Kind::Invalid};
    }

private:
    // Looking ahead past the end gives '\0' instead of reading outside the text.
    char at(std::size_t index) const { return index < m_text.size() ? m_text[index] : '\0'; }

    bool startsNumber() const { return cssNumberLength(m_text.substr(m_at)) > 0; }

    bool startsName(std::size_t from) const
    {
        // A hyphen begins a name only before a name's first character or a second hyphen. In "1-2"
        // the hyphen after 1 therefore starts no unit, and "-2" is left to be the next number.
        if (at(from) == '-')
            return isCssNameStart(at(from + 1)) || at(from + 1) == '-';
        return isCssNameStart(at(from));
    }

    std::string_view name()
    {
        const std::size_t from = m_at;
        while (m_at < m_text.size() && isCssNameCharacter(m_text[m_at]))
            ++m_at;
        return m_text.substr(from, m_at - from);
    }

    // Reads the number, then a unit or percent sign that touches it. With a space between, "90
    // deg" is a Number followed by a Keyword, which no colour function takes as a hue.
    Token numeric()
    {
        const std::size_t from = m_at;
        m_at += cssNumberLength(m_text.substr(m_at));
        std::string_view number = m_text.substr(from, m_at - from);
        // from_chars takes a minus sign only.
        const std::string_view parsed = number.front() == '+' ? number.substr(1) : number;
        double value = 0;
        const auto [end, error] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
        // from_chars leaves the value untouched in this case, so outOfRange() works it out from
        // the digits. It gets the number with its sign, not the text cut for from_chars.
        if (error == std::errc::result_out_of_range)
            value = outOfRange(number);
        else if (error != std::errc() || end != parsed.data() + parsed.size())
            return {.kind = Token::Kind::Invalid};

        if (startsName(m_at))
            return {.kind = Token::Kind::Dimension, .value = value, .name = name()};
        if (at(m_at) == '%') {
            ++m_at;
            return {.kind = Token::Kind::Percentage, .value = value};
        }
        return {.kind = Token::Kind::Number, .value = value};
    }

    // A view, so the text has to outlive the tokenizer and the names in its tokens.
    std::string_view m_text;
    std::size_t m_at = 0;
};

bool isKeyword(const Token& token, std::string_view lowerCase)
{
    return token.kind == Token::Kind::Keyword && equalsIgnoringAsciiCase(token.name, lowerCase);
}

// Three components and perhaps an alpha, separated by commas throughout (the legacy syntax) or by
// white space with "/" before the alpha (the modern one).
struct Arguments {
    std::array<Token, 3> components;
    std::optional<Token> alpha;
    // Settled by the first separator alone. It also decides what may stand before the alpha and
    // whether `none` is allowed.
    bool legacy = false;
};

// Checks the separators and the end, but not what the components are. "rgb(1 2)" gets through with
// End as its third component, and componentOf() refuses it.
std::optional<Arguments> readArguments(Tokenizer& tokens)
{
    Arguments arguments;
    arguments.components[0] = tokens.next();
    Token separator = tokens.next();
    arguments.legacy = separator.kind == Token::Kind::Comma;
    if (arguments.legacy) {
        arguments.components[1] = tokens.next();
        if (tokens.next().kind != Token::Kind::Comma)
            return std::nullopt;
        arguments.components[2] = tokens.next();
    } else {
        // With no comma, the token read as a separator is already the second component.
        arguments.components[1] = separator;
        arguments.components[2] = tokens.next();
    }
    // The two styles do not mix: "rgb(1, 2, 3 / 1)" meets a slash where a comma or the end is due,
    // and is refused.
    const Token::Kind alphaSeparator = arguments.legacy ? Token::Kind::Comma : Token::Kind::Slash;
    Token after = tokens.next();
    if (after.kind == alphaSeparator) {
        // Taken unseen: in "rgb(1 2 3 /)" this is End, which alphaOf() turns down.
        arguments.alpha = tokens.next();
        after = tokens.next();
    }
    if (after.kind != Token::Kind::End)
        return std::nullopt;
    return arguments;
}

// A component given as `none` counts as zero; the legacy syntax has no `none`.
bool isNone(const Token& token, const Arguments& arguments) { return !arguments.legacy && isKeyword(token, "none"); }

// Clamped to 0..1; nothing for a token that is no alpha.
std::optional<double> alphaOf(const Arguments& arguments)
{
    // No alpha written means opaque, unlike an alpha that cannot be read, which gives nothing.
    if (!arguments.alpha)
        return 1.0;
    const Token& alpha = *arguments.alpha;
    if (isNone(alpha, arguments))
        return 0.0;
    if (alpha.kind == Token::Kind::Number)
        return std::clamp(alpha.value, 0.0, 1.0);
    if (alpha.kind == Token::Kind::Percentage)
        return std::clamp(alpha.value / 100, 0.0, 1.0);
    return std::nullopt;
}

// The colour once the alpha is known to be a valid one: taken when it is 1.
CssColorReading withAlpha(const Arguments& arguments, const CssColor& color)
{
    const std::optional<double> alpha = alphaOf(arguments);
    // An alpha that cannot be read makes the text no colour; it must not pass for a transparent
    // one.
    if (!alpha)
        return CssColorRefusal::NotAColor;
    if (*alpha < 1)
        return CssColorRefusal::Transparent;
    return color;
}

// Degrees in 0..360; nothing for a token that is no hue.
std::optional<double> hueOf(const Token& token)
{
    double degrees = 0;
    if (token.kind == Token::Kind::Number) {
        degrees = token.value;
    } else if (token.kind == Token::Kind::Dimension) {
        // Degrees in one of each unit: 100grad is 90, and 0.25turn is 90 too.
        static constexpr std::array<std::pair<std::string_view, double>, 4> kDegreesPerUnit{{
            {"deg", 1.0},
            {"grad", 360.0 / 400.0},
            {"rad", 180.0 / std::numbers::pi},
            {"turn", 360.0},
        }};
        const auto unit = std::ranges::find_if(
            kDegreesPerUnit, [&token](const auto& entry) { return equalsIgnoringAsciiCase(token.name, entry.first); });
        if (unit == kDegreesPerUnit.end())
            return std::nullopt;
        degrees = token.value * unit->second;
    } else {
        return std::nullopt;
    }
    // Wrapped into 0..360. A hue too large to turn into degrees wraps to no number at all and counts
    // as zero, as CSS counts an infinite one.
    degrees = std::fmod(degrees, 360.0);
    // fmod keeps the sign of the hue, so -90 stays -90 and becomes 270 here, while 450 has already
    // become 90.
    if (degrees < 0)
        degrees += 360.0;
    // A tiny negative hue plus 360 can round to 360 itself, and this test brings it back to 0. The
    // comparison is also false for NaN, which is how an infinite hue ends as zero.
    return degrees < 360.0 ? degrees : 0.0;
}

// Components beyond this size are taken at it: far outside every gamut already, and small enough
// for the conversions to stay finite.
constexpr double kLargestComponent = 1e6;

// How a component is read: as a hue, or as a value for which a percentage p stands for
// p * hundredPercent / 100 and a number n for n / perNumber, clamped to low..high.
struct ComponentRule {
    // When set, hueOf() does the reading and the four numbers below are not used.
    bool hue = false;
    double hundredPercent = 1;
    double perNumber = 1;
    double low = -kLargestComponent;
    double high = kLargestComponent;
};

constexpr ComponentRule kHue{.hue = true};
// 50% is 50 * 255 / 100 = 127.5, and 300 is taken as 255. The fraction stays until rgbColor()
// rounds it.
constexpr ComponentRule kChannel{.hundredPercent = 255, .low = 0, .high = 255};
// Both "50" and "50%" come to 0.5.
constexpr ComponentRule kFraction{.perNumber = 100, .low = 0, .high = 1};  // a number counts percent
constexpr ComponentRule kPercent{.hundredPercent = 100, .low = 0, .high = 100};
constexpr ComponentRule kLabLightness{.hundredPercent = 100, .low = 0, .high = 100};
// The limits stay at the default here: 100% is 125 and -100% is -125, but a plain number may go
// beyond either.
constexpr ComponentRule kLabAxis{.hundredPercent = 125};
constexpr ComponentRule kLchChroma{.hundredPercent = 150, .low = 0};
constexpr ComponentRule kOklabLightness{.low = 0, .high = 1};
constexpr ComponentRule kOklabAxis{.hundredPercent = 0.4};
constexpr ComponentRule kOklchChroma{.hundredPercent = 0.4, .low = 0};
// All defaults: a number counts as it is, and 100% is 1. Values outside 0..1 are kept, since they
// may name colours beyond the gamut.
constexpr ComponentRule kPredefined{};

// Turns one token into the unit its converter expects. A token of a kind the rule does not take,
// End and Invalid among them, gives nothing.
std::optional<double> componentOf(const Token& token, const ComponentRule& rule, const Arguments& arguments)
{
    // Has to come before the hue, because hueOf() refuses keywords and `none` is allowed there
    // too.
    if (isNone(token, arguments))
        return 0.0;
    if (rule.hue)
        return hueOf(token);
    if (token.kind == Token::Kind::Number)
        return std::clamp(token.value / rule.perNumber, rule.low, rule.high);
    // The product may overflow to infinity for a huge percentage; the clamp then takes it to the
    // rule's limit.
    if (token.kind == Token::Kind::Percentage)
        return std::clamp(token.value * rule.hundredPercent / 100, rule.low, rule.high);
    return std::nullopt;
}

// What a function takes in the legacy syntax: nothing, three components of one kind (numbers or
// percentages), or percentages for all but the hue.
enum class Legacy { Refused, OneKind, Percentages };

// Asked only when commas were used. The same components may be fine without them: "hsl(120 50 50)"
// is taken, "hsl(120, 50, 50)" is not.
bool takenWithCommas(const Arguments& arguments, Legacy legacy, const std::array<ComponentRule, 3>& rules)
{
    const auto& components = arguments.components;
    switch (legacy) {
    case Legacy::OneKind:
        // Compares kinds without naming the ones allowed: three keywords pass here and are refused
        // by componentOf(), whereas "rgb(10%, 20, 30)" fails at once.
        return std::ranges::all_of(components, [&](const Token& token) { return token.kind == components[0].kind; });
    case Legacy::Percentages:
        for (std::size_t i = 0; i < components.size(); ++i) {
            // The hue is left out because it is a number or an angle; hueOf() checks it later.
            if (!rules[i].hue && components[i].kind != Token::Kind::Percentage)
                return false;
        }
        return true;
    case Legacy::Refused: break;
    }
    return false;
}

// The common path of all the colour functions: split, check the syntax, resolve each component by
// its rule, convert, then judge the alpha. colorOf is a plain function from kFunctions or the
// lambda of predefinedColor().
template <class ColorOf>
CssColorReading argumentsColor(Tokenizer& tokens, Legacy legacy, const std::array<ComponentRule, 3>& rules,
                               ColorOf colorOf)
{
    const std::optional<Arguments> arguments = readArguments(tokens);
    if (!arguments || (arguments->legacy && !takenWithCommas(*arguments, legacy, rules)))
        return CssColorRefusal::NotAColor;
    ColorTriple components{};
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::optional<double> component = componentOf(arguments->components[i], rules[i], *arguments);
        // Returned before the alpha is looked at, so a bad component makes the text no colour even
        // when its alpha is below 1.
        if (!component)
            return CssColorRefusal::NotAColor;
        components[i] = *component;
    }
    return withAlpha(*arguments, colorOf(components));
}

// Keeps the note of whether the colour had to be brought into the gamut, so that a caller can tell
// an exact colour from a fitted one.
CssColor fitted(const ColorTriple& srgb)
{
    const SrgbFit fit = fitIntoSrgb(srgb);
    return {fit.channels, fit.broughtIntoGamut};
}

ColorTriple srgbOfXyzD65(const ColorTriple& xyz) { return rgbOfXyzD65(RgbSpace::Srgb, xyz); }
// The D50 values are adapted to D65 first, since the conversion to sRGB starts from there.
ColorTriple srgbOfXyzD50(const ColorTriple& xyz) { return srgbOfXyzD65(xyzD65OfD50(xyz)); }

// Puts the fields in the order in which labColor() and oklabColor() read them by index.
template <OpponentSpace kSpace>
ColorTriple asTriple(const Rectangular<kSpace>& color)
{
    return {color.lightness, color.a, color.b};
}

struct ColorFunction {
    std::string_view name;
    // Empty where there is no second name. An empty name would match it, but readCssColor()
    // refuses such a name before the table is searched.
    std::string_view alias;
    Legacy legacy;
    // In the order the arguments are written: the hue comes first in hsl() and last in lch().
    std::array<ComponentRule, 3> rules;
    // Gets the components as resolved by the rules, so a converter and its rules have to agree on
    // units: hslColor() is handed fractions of 1, hwbColor() percentages up to 100.
    CssColor (*colorOf)(const ColorTriple&);
};

// The colours of each function's resolved components.
CssColor rgbColor(const ColorTriple& c) { return {{roundedChannel(c[0]), roundedChannel(c[1]), roundedChannel(c[2])}}; }
CssColor hslColor(const ColorTriple& c) { return fitted(srgbOfHsl(c[0], c[1], c[2])); }
CssColor hwbColor(const ColorTriple& c) { return fitted(srgbOfHwb(c[0], c[1], c[2])); }
CssColor labColor(const ColorTriple& c) { return fitted(srgbOfXyzD50(xyzD50OfLab({c[0], c[1], c[2]}))); }
// Polar to rectangular, then on by the path of lab(), so that both notations of one colour meet
// the same conversion and fitting.
CssColor lchColor(const ColorTriple& c) { return labColor(asTriple(rectangularOf(Lch{c[0], c[1], c[2]}))); }
CssColor oklabColor(const ColorTriple& c) { return fitted(srgbOfOklab({c[0], c[1], c[2]})); }
CssColor oklchColor(const ColorTriple& c) { return oklabColor(asTriple(rectangularOf(Oklch{c[0], c[1], c[2]}))); }

constexpr std::array kFunctions{
    ColorFunction{"rgb", "rgba", Legacy::OneKind, {kChannel, kChannel, kChannel}, rgbColor},
    ColorFunction{"hsl", "hsla", Legacy::Percentages, {kHue, kFraction, kFraction}, hslColor},
    ColorFunction{"hwb", {}, Legacy::Refused, {kHue, kPercent, kPercent}, hwbColor},
    ColorFunction{"lab", {}, Legacy::Refused, {kLabLightness, kLabAxis, kLabAxis}, labColor},
    ColorFunction{"lch", {}, Legacy::Refused, {kLabLightness, kLchChroma, kHue}, lchColor},
    ColorFunction{"oklab", {}, Legacy::Refused, {kOklabLightness, kOklabAxis, kOklabAxis}, oklabColor},
    ColorFunction{"oklch", {}, Legacy::Refused, {kOklabLightness, kOklchChroma, kHue}, oklchColor},
};

// The colour spaces color() names, and sRGB's channels of its three components in each.
struct PredefinedSpace {
    std::string_view name;
    ColorTriple (*toSrgb)(const ColorTriple&);
};

// Binds the space at compile time, which makes each instance a plain function whose pointer fits
// into the table below.
template <RgbSpace kSpace>
ColorTriple srgbFrom(const ColorTriple& channels)
{
    return srgbOf(kSpace, channels);
}

constexpr std::array kPredefinedSpaces{
    PredefinedSpace{"srgb", srgbFrom<RgbSpace::Srgb>},
    PredefinedSpace{"srgb-linear", srgbFrom<RgbSpace::SrgbLinear>},
    PredefinedSpace{"display-p3", srgbFrom<RgbSpace::DisplayP3>},
    PredefinedSpace{"a98-rgb", srgbFrom<RgbSpace::A98Rgb>},
    PredefinedSpace{"prophoto-rgb", srgbFrom<RgbSpace::ProphotoRgb>},
    PredefinedSpace{"rec2020", srgbFrom<RgbSpace::Rec2020>},
    PredefinedSpace{"xyz", srgbOfXyzD65},
    PredefinedSpace{"xyz-d65", srgbOfXyzD65},
    PredefinedSpace{"xyz-d50", srgbOfXyzD50},
};

// color(space c1 c2 c3 / alpha)
CssColorReading predefinedColor(Tokenizer& tokens)
{
    // The name is taken from the same tokenizer that argumentsColor() continues with, so this must
    // happen first. In "color(1 0 0)" the first token is a number, which matches no space.
    const Token name = tokens.next();
    const auto space = std::ranges::find_if(
        kPredefinedSpaces, [&name](const PredefinedSpace& entry) { return isKeyword(name, entry.name); });
    if (space == kPredefinedSpaces.end())
        return CssColorRefusal::NotAColor;
    return argumentsColor(tokens, Legacy::Refused, {kPredefined, kPredefined, kPredefined},
                          [space](const ColorTriple& components) { return fitted(space->toSrgb(components)); });
}

CssColorReading functionalColor(std::string_view name, std::string_view text)
{
    Tokenizer tokens(text);
    // Handled apart from the table, because its first argument is a keyword and not a component.
    if (equalsIgnoringAsciiCase(name, "color"))
        return predefinedColor(tokens);
    const auto function = std::ranges::find_if(kFunctions, [name](const ColorFunction& entry) {
        return equalsIgnoringAsciiCase(name, entry.name) || equalsIgnoringAsciiCase(name, entry.alias);
    });
    if (function == kFunctions.end())
        return CssColorRefusal::NotAColor;
    return argumentsColor(tokens, function->legacy, function->rules, function->colorOf);
}

// TEXT="#1E90FF" and the like, as the role update writes them.
std::optional<CssColor> fragmentColor(std::string_view text)
{
    for (const ColorRole role : kColorRoles) {
        // Relies on the value being a hash and the digits of an opaque colour: substr() drops the
        // hash, and std::get would throw if hexColor() refused the rest.
        if (const auto value = colorFragmentValue(text, role))
            return std::get<CssColor>(hexColor(value->substr(1)));
    }
    return std::nullopt;
}

// Unicode's White_Space characters and the byte-order mark, in UTF-8: tab, line feed, line
// tabulation, form feed, carriage return and space; next line (U+0085), no-break space (U+00A0),
// Ogham space mark (U+1680), en quad to hair space (U+2000 to U+200A), line and paragraph
// separators (U+2028, U+2029), narrow no-break space (U+202F), medium mathematical space (U+205F),
// ideographic space (U+3000); the byte-order mark (U+FEFF).
constexpr auto kUnicodeBlanks = std::to_array<std::string_view>({
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80", "\xEF\xBB\xBF",
});
static_assert(kUnicodeBlanks.size() == 25 + 1);

// The size of the blank the text begins or ends with; 0 for none.
std::size_t blankSize(std::string_view text, bool atFront)
{
    // Compares whole UTF-8 sequences, so that in valid text the last byte of another character is
    // not taken for a blank.
    const auto blank = std::ranges::find_if(kUnicodeBlanks, [text, atFront](std::string_view b) {
        return atFront ? text.starts_with(b) : text.ends_with(b);
    });
    return blank == kUnicodeBlanks.end() ? 0 : blank->size();
}

}  // namespace

CssColorReading readCssColor(std::string_view text)
{
    // Measured before any trimming, so white space around the colour counts towards the limit.
    if (text.size() > kLongestColorText)
        return CssColorRefusal::NotAColor;
    text = trimmedAsciiWhitespace(text);
    // One semicolon is dropped, with the white space before it: "red ;" reads as "red", but
    // "red;;" keeps one and is refused.
    if (!text.empty() && text.back() == ';')
        text = trimmedAsciiWhitespace(text.substr(0, text.size() - 1));
    // The calls of front() and back() below need at least one character.
    if (text.empty())
        return CssColorRefusal::NotAColor;

    if (text.front() == '#')
        return hexColor(text.substr(1));
    if (const std::size_t open = text.find('('); open != std::string_view::npos) {
        const std::string_view name = text.substr(0, open);
        // The name has to touch the parenthesis: in "rgb (1 2 3)" the space is no letter. The
        // closing parenthesis tested here also keeps the length in the next step from going below
        // zero.
        if (text.back() != ')' || name.empty() || !std::ranges::all_of(name, isAsciiLetter))
            return CssColorRefusal::NotAColor;
        // Cuts off the name and both parentheses: "rgb(1 2 3)" has 10 characters with the opening
        // one at 3, which leaves 5 from position 4, "1 2 3".
        return functionalColor(name, text.substr(open + 1, text.size() - open - 2));
    }
    if (const auto fragment = fragmentColor(text))
        return *fragment;
    // Only the form with six digits may lack its hash; "fff" goes on to the names and is refused.
    // No named colour is hidden by this, as none consists of six letters from a to f.
    if (text.size() == 6 && std::ranges::all_of(text, isHexDigit))
        return hexColor(text);
    return namedColor(text);
}

// Strips the wider set of blanks that pasted text may carry, then reads the rest as readCssColor()
// does.
CssColorReading readPastedColor(std::string_view text)
{
    if (text.size() > kLongestColorText)
        return CssColorRefusal::NotAColor;
    // Repeated because blanks may follow each other, such as a byte-order mark and a no-break
    // space. Size 0 ends the loop, also when nothing is left of the text.
    while (const std::size_t size = blankSize(text, true))
        text.remove_prefix(size);
    while (const std::size_t size = blankSize(text, false))
        text.remove_suffix(size);
    return readCssColor(text);
}

// The same reading reduced to channels or a refusal; whether the colour was brought into the gamut
// is lost here.
CssColorParse parseCssColor(std::string_view text)
{
    const CssColorReading reading = readCssColor(text);
    if (const auto* color = std::get_if<CssColor>(&reading))
        return color->channels;
    return std::get<CssColorRefusal>(reading);
}

}  // namespace tintwell
