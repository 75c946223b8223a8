/*
 * Turns a pasted text into three 8-bit channels or the reason it was refused. parseCssColor trims
 * the text and picks one form by its look: a leading "#", a parenthesis, a page code fragment, six
 * bare hexadecimal digits, and last a name. For rgb() and hsl() the Tokenizer cuts the arguments
 * into tokens, readArguments sorts them into components and alpha, and rgbColor or hslColor
 * computes channels that withAlpha lets through only when opaque. Tokens hold views into the
 * caller's text, which must stay alive during the parse; the result holds plain values. The sole
 * state that moves is the Tokenizer's position.
 */
#include "model/css_color.h"

#include "model/ascii.h"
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
// Characters

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The letters of a name, of a unit or of a keyword in CSS: ASCII letters, digits, "-" and "_" and
// anything beyond ASCII. Escapes are not taken.
constexpr bool isNameCharacter(char c)
{
    // The cast matters where char is signed: a byte beyond ASCII would be negative there and never
    // reach 0x80.
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
// A digit or a hyphen cannot start a name here; Tokenizer::startsName adds the cases where a
// leading hyphen can.
constexpr bool isNameStart(char c) { return isAsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }

// Returns a view into the same characters, empty when the text is all blanks.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Colours

constexpr RoleChannels fromRgb(std::uint32_t rgb)
{
    // Red is not masked, so the value must be 0xRRGGBB with nothing above it: 0x1E90FF gives 30,
    // 144, 255.
    return {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
}

// Round to the nearest integer, halves up, as CSS resolves a channel to 8 bits.
int roundedChannel(double value)
{
    // Clamping comes before the cast, since converting a double that an int cannot hold is
    // undefined, and a pasted number may be as large as a double allows.
    const double clamped = std::clamp(value, 0.0, 255.0);
    const double whole = std::floor(clamped);
    // Comparing the fraction avoids adding 0.5 to the value, a sum that can itself round up just
    // below a half. 127.5 gives 128; 255 has no fraction, so 256 cannot come out.
    return static_cast<int>(clamped - whole >= 0.5 ? whole + 1 : whole);
}

struct NamedColor {
    std::string_view name;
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
// Stops the build when an entry is lost or added by mistake.
static_assert(kNamedColors.size() == 148);
// namedColor searches by halves, so one name out of order could make it or its neighbours
// impossible to find.
static_assert(std::ranges::is_sorted(kNamedColors, {}, &NamedColor::name));

// The length of the longest name in the table, 20 for "lightgoldenrodyellow". It sizes the buffer
// in namedColor and follows the table by itself.
constexpr std::size_t kLongestName =
    std::ranges::max(kNamedColors, {}, [](const NamedColor& c) { return c.name.size(); }).name.size();

// Lowers the name into a buffer on the stack and looks it up by binary search, so nothing is
// allocated.
CssColorParse namedColor(std::string_view text)
{
    // The length test must come before the copy below, which would otherwise run past the buffer.
    // Every name in the table is made of letters alone, so other characters can be refused here.
    if (text.size() > kLongestName || !std::ranges::all_of(text, isAsciiLetter))
        return CssColorRefusal::NotAColor;
    std::array<char, kLongestName> buffer{};
    std::ranges::transform(text, buffer.begin(), asciiLower);
    const std::string_view name(buffer.data(), text.size());
    // Not in the table, because it has no channels to give; it gets its own refusal instead.
    if (name == "transparent")
        return CssColorRefusal::Transparent;
    // lower_bound gives the first name not less than the one sought, which need not be equal:
    // "blu" lands on "blue". Hence the comparison that follows.
    const auto found = std::ranges::lower_bound(kNamedColors, name, {}, &NamedColor::name);
    if (found == kNamedColors.end() || found->name != name)
        return CssColorRefusal::NotAColor;
    return fromRgb(found->rgb);
}

// 3, 4, 6 or 8 hexadecimal digits: one or two a channel, the fourth of them alpha.
CssColorParse hexColor(std::string_view digits)
{
    // An empty text passes this test, as all_of holds for an empty range; the switch below refuses
    // it by its size.
    if (!std::ranges::all_of(digits, [](char c) { return hexDigitValue(c) >= 0; }))
        return CssColorRefusal::NotAColor;
    // Alpha starts at 255, so the forms without a fourth channel count as opaque.
    std::array<int, 4> channels{0, 0, 0, 255};
    switch (digits.size()) {
    case 3:
    case 4:
        // One digit stands for itself doubled, and times 17 does that: A is 10, and 10 * 17 = 170
        // = 0xAA.
        for (std::size_t i = 0; i < digits.size(); ++i)
            channels[i] = hexDigitValue(digits[i]) * 17;
        break;
    case 6:
    case 8:
        // Half the digits is the number of channels, 3 or 4. "1E" gives 1 * 16 + 14 = 30.
        for (std::size_t i = 0; i < digits.size() / 2; ++i)
            channels[i] = hexDigitValue(digits[2 * i]) * 16 + hexDigitValue(digits[2 * i + 1]);
        break;
    default: return CssColorRefusal::NotAColor;
    }
    // Only F or FF is full alpha: #1E90FF80 has alpha 128 and is refused, while #1E90FFFF is
    // taken.
    if (channels[3] < 255)
        return CssColorRefusal::Transparent;
    return RoleChannels{channels[0], channels[1], channels[2]};
}

// ---------------------------------------------------------------------------------------------
// The arguments of rgb() and hsl(), read as CSS reads them: numbers, percentages, numbers with a
// unit, keywords, commas and slashes, with white space between them where it is wanted only to
// keep two tokens apart ("rgb(1-2-3)" is three numbers).

struct Token {
    // End is the end of the text and Invalid a character that begins no token. Both may land in a
    // component or in the alpha, where the functions that read them refuse them.
    enum class Kind { Number, Percentage, Dimension, Keyword, Comma, Slash, End, Invalid };
    Kind kind = Kind::Invalid;
    // The number as written, before any scaling: 50% holds 50 and 0.25turn holds 0.25.
    double value = 0;
    std::string_view name{};  // a unit or a keyword, as written
};

// A number beyond a double's range, as CSS keeps it: the largest double of its sign when it is too
// large, zero when it is too small. Its decimal magnitude tells which.
double outOfRange(std::string_view number)
{
    // Only for a number that from_chars found out of range, so there is at least one digit, and an
    // "e" has at least one digit behind it. The calls of front() here rely on that.
    const bool negative = number.front() == '-';
    if (number.front() == '-' || number.front() == '+')
        number.remove_prefix(1);
    std::size_t at = 0;
    while (at < number.size() && number[at] == '0')
        ++at;
    // Worked through: 1e400 has one digit before the point, so 1 + 400 = 401, too large;
    // 0.001e-400 gives -2 - 400 = -402, too small.
    long magnitude = 0;  // the power of ten of the first significant digit, plus one
    while (at < number.size() && isAsciiDigit(number[at])) {
        ++magnitude;
        ++at;
    }
    // Only when no significant digit stands before the point do the zeros after it count, each
    // taking one off: 0.001 ends at -2.
    if (magnitude == 0 && at < number.size() && number[at] == '.') {
        for (++at; at < number.size() && number[at] == '0'; ++at)
            --magnitude;
    }
    const std::size_t exponentAt = number.find_first_of("eE");
    if (exponentAt != std::string_view::npos) {
        long exponent = 0;
        const auto digits = number.substr(exponentAt + 1);
        const bool negativeExponent = digits.front() == '-';
        // The cap keeps a long row of exponent digits from overflowing, even where long has 32
        // bits. It cannot turn the outcome, as a text of at most 256 characters shifts the
        // magnitude by far less than 100000.
        for (const char c : digits.substr(digits.front() == '-' || digits.front() == '+' ? 1 : 0))
            exponent = std::min(exponent * 10 + (c - '0'), 100'000L);
        magnitude += negativeExponent ? -exponent : exponent;
    }
    if (magnitude <= 0)
        return 0.0;
    return negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
}

// Reads one token at each call of next() and moves past it; there is no way back, so callers keep
// a token they may need again. "50%/.5" gives a Percentage, a Slash and a Number.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : m_text(text) {}

    Token next()
    {
        while (m_at < m_text.size() && isBlank(m_text[m_at]))
            ++m_at;
        // The position stays put here, so further calls go on returning End. readArguments relies
        // on this when the text stops early.
        if (m_at == m_text.size())
            return {.kind = Token::Kind::End};
        const char c = m_text[m_at];
        if (startsNumber())
            return numeric();
        if (startsName(m_at))
            return {.kind = Token::Kind::Keyword, .name = name()};
        // Moves on even for an Invalid character, so each call before the end makes progress.
        ++m_at;
        if (c == ',')
            return {.kind = Token::Kind::Comma};
        if (c == '/')
            return {.kind = Token::Kind::Slash};
        return {.kind = Token::Kind::Invalid};
    }

private:
    // Past the end this gives a NUL, which is no digit, sign or name character, so the look-ahead
    // below needs no bounds checks.
    char at(std::size_t index) const { return index < m_text.size() ? m_text[index] : '\0'; }

    // True for "5", "-5", ".5" and "+.5", but not for a sign or a point with no digit behind it.
    bool startsNumber() const
    {
        std::size_t from = m_at;
        if (at(from) == '+' || at(from) == '-')
            ++from;
        return isAsciiDigit(at(from)) || (at(from) == '.' && isAsciiDigit(at(from + 1)));
    }

    // A hyphen starts a name only before a letter, "_", a character beyond ASCII or a second
    // hyphen. That is why "1-2" reads as two numbers and not as 1 with a unit.
    bool startsName(std::size_t from) const
    {
        if (at(from) == '-')
            return isNameStart(at(from + 1)) || at(from + 1) == '-';
        return isNameStart(at(from));
    }

    std::string_view name()
    {
        const std::size_t from = m_at;
        while (m_at < m_text.size() && isNameCharacter(m_text[m_at]))
            ++m_at;
        return m_text.substr(from, m_at - from);
    }

    void digits()
    {
        while (isAsciiDigit(at(m_at)))
            ++m_at;
    }

    // Takes the longest number at the position, then lets the character directly behind it decide
    // the kind: a name makes a Dimension, "%" a Percentage, anything else a plain Number. Call it
    // only when startsNumber() holds.
    Token numeric()
    {
        const std::size_t from = m_at;
        if (at(m_at) == '+' || at(m_at) == '-')
            ++m_at;
        digits();
        // A point with no digit after it is left where it is: "1." gives the number 1 and then an
        // Invalid token.
        if (at(m_at) == '.' && isAsciiDigit(at(m_at + 1))) {
            ++m_at;
            digits();
        }
        const char e = asciiLower(at(m_at));
        // An "e" belongs to the number only when digits follow, perhaps after a sign: "1e3" is
        // 1000, but in "1em" it begins a unit.
        if (e == 'e'
            && (isAsciiDigit(at(m_at + 1))
                || ((at(m_at + 1) == '+' || at(m_at + 1) == '-') && isAsciiDigit(at(m_at + 2))))) {
            // Two characters are the "e" and either a sign or the first exponent digit; digits()
            // takes what is left.
            m_at += 2;
            digits();
        }
        std::string_view number = m_text.substr(from, m_at - from);
        // from_chars takes a minus sign only.
        const std::string_view parsed = number.front() == '+' ? number.substr(1) : number;
        double value = 0;
        const auto [end, error] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
        // from_chars leaves the value untouched when it is out of range, so it must be worked out
        // separately.
        if (error == std::errc::result_out_of_range)
            value = outOfRange(number);
        else if (error != std::errc() || end != parsed.data() + parsed.size())
            return {.kind = Token::Kind::Invalid};

        // The unit has to touch the number: "90deg" is one Dimension, "90 deg" a Number and a
        // Keyword.
        if (startsName(m_at))
            return {.kind = Token::Kind::Dimension, .value = value, .name = name()};
        if (at(m_at) == '%') {
            ++m_at;
            return {.kind = Token::Kind::Percentage, .value = value};
        }
        return {.kind = Token::Kind::Number, .value = value};
    }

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
    // Empty when no alpha was written, which alphaOf reads as 1.
    std::optional<Token> alpha;
    bool legacy = false;
};

// Checks only the separators and that nothing is left over. What kind of token each component is
// gets judged later by rgbColor, hslColor and alphaOf.
std::optional<Arguments> readArguments(std::string_view text)
{
    Tokenizer tokens(text);
    Arguments arguments;
    arguments.components[0] = tokens.next();
    // The token after the first component settles the syntax. If it is no comma, it already is the
    // second component and must be kept.
    Token separator = tokens.next();
    arguments.legacy = separator.kind == Token::Kind::Comma;
    if (arguments.legacy) {
        arguments.components[1] = tokens.next();
        if (tokens.next().kind != Token::Kind::Comma)
            return std::nullopt;
        arguments.components[2] = tokens.next();
    } else {
        arguments.components[1] = separator;
        arguments.components[2] = tokens.next();
    }
    // The two syntaxes do not mix: in "1 2 3, 0.5" the comma is not the slash awaited, so it stays
    // as a leftover and the whole is refused.
    const Token::Kind alphaSeparator = arguments.legacy ? Token::Kind::Comma : Token::Kind::Slash;
    Token after = tokens.next();
    if (after.kind == alphaSeparator) {
        // With nothing after the separator, as in "1 2 3 /", the alpha becomes an End token; the
        // next call gives End again, and alphaOf does the refusing.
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

// The channels once the alpha is known to be a valid one: taken when it is 1.
CssColorParse withAlpha(const Arguments& arguments, RoleChannels channels)
{
    const std::optional<double> alpha = alphaOf(arguments);
    if (!alpha)
        return CssColorRefusal::NotAColor;
    // Exact after clamping: 1.5 and 100% come to 1 and pass, 0.999 does not.
    if (*alpha < 1)
        return CssColorRefusal::Transparent;
    return channels;
}

// A number is the channel itself, a percentage a share of 255: 50% is 127.5 and becomes 128.
// `none` keeps the zero the array starts with.
CssColorParse rgbColor(const Arguments& arguments)
{
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const Token& token = arguments.components[i];
        // With commas, the three are all numbers or all percentages.
        if (arguments.legacy && token.kind != arguments.components[0].kind)
            return CssColorRefusal::NotAColor;
        if (token.kind == Token::Kind::Number)
            channels[i] = roundedChannel(token.value);
        else if (token.kind == Token::Kind::Percentage)
            channels[i] = roundedChannel(std::clamp(token.value, 0.0, 100.0) * 255 / 100);
        else if (!isNone(token, arguments))
            return CssColorRefusal::NotAColor;
    }
    // The alpha is judged last, so a bad channel gives NotAColor even when the alpha is 0.
    return withAlpha(arguments, {channels[0], channels[1], channels[2]});
}

// Degrees in 0..360; nothing for a token that is no hue.
std::optional<double> hueOf(const Token& token, const Arguments& arguments)
{
    double degrees = 0;
    if (token.kind == Token::Kind::Number) {
        degrees = token.value;
    } else if (token.kind == Token::Kind::Dimension) {
        // Each factor turns one unit into degrees: 100grad is 100 * 0.9 = 90, and 0.25turn is also
        // 90.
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
    } else if (!isNone(token, arguments)) {
        return std::nullopt;
    }
    // Wrapped into 0..360. A hue too large to turn into degrees wraps to no number at all and counts
    // as zero, as CSS counts an infinite one.
    degrees = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its first operand, so -30 stays -30 and becomes 330 here.
    if (degrees < 0)
        degrees += 360.0;
    // Adding 360 to a tiny negative remainder can round to 360 itself, which becomes 0. The test
    // is phrased so that a NaN fails it and gives 0 too.
    return degrees < 360.0 ? degrees : 0.0;
}

// Saturation or lightness, 0..1: a percentage, or in the modern syntax also a number of percent.
std::optional<double> fractionOf(const Token& token, const Arguments& arguments)
{
    // "hsl(210 100 50)" is taken, "hsl(210, 100, 50)" is not. Values beyond the range are clamped,
    // so 120% counts as 1.
    if (token.kind == Token::Kind::Percentage || (token.kind == Token::Kind::Number && !arguments.legacy))
        return std::clamp(token.value, 0.0, 100.0) / 100;
    if (isNone(token, arguments))
        return 0.0;
    return std::nullopt;
}

// Example: hsl(210 100% 50%) has a swing of 1 * 0.5 = 0.5 and a hue of 7 twelfths. Red has k = 7,
// shape 1, and gives 0; green has k = 3, shape 0, and gives 127.5, so 128; blue has k = 11, shape
// -1, and gives 255.
CssColorParse hslColor(const Arguments& arguments)
{
    const auto hue = hueOf(arguments.components[0], arguments);
    const auto saturation = fractionOf(arguments.components[1], arguments);
    const auto lightness = fractionOf(arguments.components[2], arguments);
    if (!hue || !saturation || !lightness)
        return CssColorRefusal::NotAColor;
    // The conversion of CSS Color 4: each channel's distance from the hue along the colour wheel,
    // in twelfths, shaped into a trapezoid around the lightness.
    const double chroma = *saturation * std::min(*lightness, 1 - *lightness);
    // `chroma` is the farthest a channel may move from the lightness either way; the smaller of
    // lightness and 1 - lightness keeps the result within 0..1.
    const auto channel = [&](double offset) {
        const double k = std::fmod(offset + *hue / 30, 12);
        return roundedChannel(255 * (*lightness - chroma * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}))));
    };
    // The offsets 0, 8 and 4 set red, green and blue a third of the wheel apart.
    return withAlpha(arguments, {channel(0), channel(8), channel(4)});
}

CssColorParse functionalColor(std::string_view name, std::string_view text)
{
    // Both spellings share a function, so an alpha may be given to rgb() and left out of rgba(),
    // and likewise for hsl() and hsla().
    static constexpr std::array<std::pair<std::string_view, CssColorParse (*)(const Arguments&)>, 4> kFunctions{{
        {"rgb", rgbColor},
        {"rgba", rgbColor},
        {"hsl", hslColor},
        {"hsla", hslColor},
    }};
    const auto function = std::ranges::find_if(
        kFunctions, [name](const auto& entry) { return equalsIgnoringAsciiCase(name, entry.first); });
    if (function == kFunctions.end())
        return CssColorRefusal::NotAColor;
    const std::optional<Arguments> arguments = readArguments(text);
    return arguments ? function->second(*arguments) : CssColorRefusal::NotAColor;
}

// TEXT="#1E90FF" and the like, as the role update writes them.
std::optional<RoleChannels> fragmentColor(std::string_view text)
{
    for (const ColorRole role : kColorRoles) {
        // std::get throws if hexColor refuses, so this relies on colorFragmentValue giving a value
        // only when it is "#" and digits that hexColor takes as opaque.
        if (const auto value = colorFragmentValue(text, role))
            return std::get<RoleChannels>(hexColor(value->substr(1)));
    }
    return std::nullopt;
}

}  // namespace

CssColorParse parseCssColor(std::string_view text)
{
    // Measured before trimming, so surrounding blanks count towards the limit. The exponent cap in
    // outOfRange leans on this bound as well.
    if (text.size() > kLongestColorText)
        return CssColorRefusal::NotAColor;
    text = trimmed(text);
    // Takes off one semicolon and the blanks before it: "red ;" becomes "red", while "red;;" keeps
    // one and is refused as a name.
    if (!text.empty() && text.back() == ';')
        text = trimmed(text.substr(0, text.size() - 1));
    // The calls of front() and back() below need at least one character.
    if (text.empty())
        return CssColorRefusal::NotAColor;

    if (text.front() == '#')
        return hexColor(text.substr(1));
    // The name must touch the parenthesis: in "rgb (1, 2, 3)" the blank becomes part of the name,
    // which is then not all letters.
    if (const std::size_t open = text.find('('); open != std::string_view::npos) {
        const std::string_view name = text.substr(0, open);
        if (text.back() != ')' || name.empty() || !std::ranges::all_of(name, isAsciiLetter))
            return CssColorRefusal::NotAColor;
        // The last character is known to be ")" and lies behind the "(", so the length cannot go
        // below zero: "rgb(1)" has 6 - 3 - 2 = 1 character inside.
        return functionalColor(name, text.substr(open + 1, text.size() - open - 2));
    }
    if (const auto fragment = fragmentColor(text))
        return *fragment;
    // No name in the table is six letters from a to f alone, so this test hides none. Other
    // lengths need the "#": "fff" goes on to the names and is refused.
    if (text.size() == 6 && std::ranges::all_of(text, [](char c) { return hexDigitValue(c) >= 0; }))
        return hexColor(text);
    return namedColor(text);
}

}  // namespace tintwell
