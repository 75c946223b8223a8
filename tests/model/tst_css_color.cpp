/*
 * Feeds colour texts to the CSS colour parser and compares the answers as short strings. The table
 * tests hand lists of texts and expected results to ExpectParses, which calls parseCssColor, or to
 * ExpectReadings, which calls readCssColor or readPastedColor. Described turns a result into
 * "#RRGGBB", "transparent" or "no colour", and DescribedReading adds a note when a colour had to
 * be brought into sRGB. Other tests build their texts in loops to cover channel values, named
 * colours and colour spaces. The tests share no changing state, so their order does not matter.
 */
#include "model/css_color.h"

#include "model/color_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace tintwell {
namespace {

// What a parse gave, as one text to compare and to show: "#RRGGBB", "transparent" or "no colour".
std::string Described(const CssColorParse& parse)
{
    // The refusal must be ruled out before std::get below, which throws when the variant holds the
    // other type. A refusal other than Transparent reads as "no colour".
    if (const auto* refusal = std::get_if<CssColorRefusal>(&parse))
        return *refusal == CssColorRefusal::Transparent ? "transparent" : "no colour";
    const auto& color = std::get<RoleChannels>(parse);
    std::array<char, 16> text{};
    // Seven characters and the terminator fit within 16, and snprintf cuts rather than overruns.
    // %02X sets a minimum width: a channel of 256 would print as 100 and so fail the comparison
    // instead of passing unnoticed.
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", color.red, color.green, color.blue);
    return text.data();
}

// Both members are views and own nothing. Literals last for the whole program; a std::string built
// in the argument list lasts until the end of the full expression, which covers the call that
// reads it.
struct ParseCase {
    std::string_view text;
    std::string_view expected;  // as Described gives it
};

void ExpectParses(std::initializer_list<ParseCase> cases)
{
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the failing texts of
    // a list. The brackets in the trace make leading and trailing blanks visible.
    for (const ParseCase& parseCase : cases) {
        SCOPED_TRACE(testing::Message() << "text [" << parseCase.text << "]");
        EXPECT_EQ(Described(parseCssColor(parseCase.text)), parseCase.expected);
    }
}

// ---------------------------------------------------------------------------------------------
// Published cases: the examples of CSS Color 4 and the web platform's own tests of it.

TEST(CssColor, TakesTheRgbExamplesBrowsersAreTestedWith)
{
    // `none` counts as zero, and channels are clamped to their range: -2 becomes 0, 257 and 250%
    // become 255, and 20% is 0.2 * 255 = 51 or 0x33. An alpha below 1 gives the separate answer
    // "transparent", even where the channels need clamping.
    ExpectParses({
        {"rgb(none none none)", "#000000"},
        {"rgb(128 none none)", "#800000"},
        {"rgb(20% none none)", "#330000"},
        {"rgba(none none none)", "#000000"},
        {"rgba(128 none none)", "#800000"},
        {"rgba(20% none none)", "#330000"},
        {"rgb(-2 3 4)", "#000304"},
        {"rgb(-20% 20% 40%)", "#003366"},
        {"rgb(257 30 40)", "#FF1E28"},
        {"rgb(250% 20% 40%)", "#FF3366"},
        {"rgba(257 30 40)", "#FF1E28"},
        {"rgba(250% 20% 40%)", "#FF3366"},
        // Each of these has an alpha below 1.
        {"rgb(none none none / none)", "transparent"},
        {"rgb(128 none none / none)", "transparent"},
        {"rgb(none none none / .5)", "transparent"},
        {"rgb(none none none / 50%)", "transparent"},
        {"rgba(-2 3 4 / .5)", "transparent"},
        {"rgba(-20% 20% 40% / 50%)", "transparent"},
        {"rgba(250% 20% 40% / .5)", "transparent"},
    });
}

TEST(CssColor, TakesTheHslExamplesBrowsersAreTestedWith)
{
    // For hsl(120 30% 50%) the channels span 0.3 around 0.5: green is 0.65 * 255 = 165.75, so 166
    // or 0xA6, and the others are 0.35 * 255 = 89.25, so 89 or 0x59. Hues wrap, so 780 and -300
    // both mean 60. The 49.99999% case gives 127.49997 and must stay at 0x7F, where 50% reaches
    // 127.5 and 0x80.
    ExpectParses({
        {"hsl(120 30% 50%)", "#59A659"},
        {"hsl(120 30 50)", "#59A659"},
        {"hsl(120 30% 50)", "#59A659"},
        {"hsl(120 30 50%)", "#59A659"},
        {"hsl(none none none)", "#000000"},
        {"hsl(0 0% 0%)", "#000000"},
        {"hsla(0 0% 0%)", "#000000"},
        {"hsl(120 none none)", "#000000"},
        {"hsl(120 80% none)", "#000000"},
        {"hsl(120 none 50%)", "#808080"},
        {"hsl(120 0% 50%)", "#808080"},
        {"hsl(none 100% 50%)", "#FF0000"},
        {"hsl(0 100% 50%)", "#FF0000"},
        // Green 42.5, rounded up.
        {"hsl(10 100% 50%)", "#FF2B00"},
        {"hsl(0 0% 49.99999%)", "#7F7F7F"},
        // Negative saturation counts as none.
        {"hsl(0 -50% 40%)", "#666666"},
        {"hsl(30 -50% 60)", "#999999"},
        {"hsl(0 -50 40%)", "#666666"},
        {"HSL(0, 0%, 0%)", "#000000"},
        {"hsL(0, 100%, 50%)", "#FF0000"},
        {"hsl(60, 100%, 37.5%)", "#BFBF00"},
        {"hsl(780, 100%, 37.5%)", "#BFBF00"},
        {"hsl(-300, 100%, 37.5%)", "#BFBF00"},
        {"hsl(300, 50%, 50%)", "#BF40BF"},
        {"hsl(30deg, 100%, 100%)", "#FFFFFF"},
        {"HSLA(-300, 100%, 37.5%, 1)", "#BFBF00"},
        // An alpha above 1 counts as 1.
        {"hsLA(-300, 100%, 37.5%, 12)", "#BFBF00"},
        {"hsla(30deg, 100%, 100%, 1)", "#FFFFFF"},
        {"hsl(120 30% 50% / 0.5)", "transparent"},
        {"hsl(0 0% 0% / 0)", "transparent"},
        {"hsl(120 100% 50% / none)", "transparent"},
        {"hsl(120 100% 50% / 0%)", "transparent"},
        {"hsl(0, 0%, 0%, 0%)", "transparent"},
        {"hsla(-300, 100%, 37.5%, 0.2)", "transparent"},
        {"hsla(-300, 100%, 37.5%, -3)", "transparent"},
        {"hsla(0, 0%, 0%, 50%)", "transparent"},
        // Dodger blue's hue at 56 % lightness, by the conversion of CSS Color 4.
        {"hsl(210, 100%, 56%)", "#1F8FFF"},
    });
}

TEST(CssColor, TakesKeywordsAsBrowsersDo)
{
    // currentColor means the colour of the element it is used on, so the text alone cannot settle
    // it and it is refused as no colour, while transparent has a refusal of its own.
    ExpectParses({
        {"transparent", "transparent"},
        {" transparent\n", "transparent"},
        {"TransParent", "transparent"},
        {"currentColor", "no colour"},
        {"CURRENTcolor", "no colour"},
        {"black", "#000000"},
        {"white", "#FFFFFF"},
        {"fuchsia", "#FF00FF"},
        {"cyan", "#00FFFF"},
        {"CyAn", "#00FFFF"},
        {"rebeccapurple", "#663399"},
        {"dodgerblue", "#1E90FF"},
    });
}

TEST(CssColor, RefusesWhatBrowsersRefuse)
{
    // In rgba(-2, 300, 400%, -0.5) the mix of numbers and a percentage decides: the text is
    // malformed, so its negative alpha does not make it transparent.
    ExpectParses({
        {"auto", "no colour"},
        {"123", "no colour"},
        {"#12", "no colour"},
        {"#123456789", "no colour"},
        {"rgb", "no colour"},
        {"rgb(1)", "no colour"},
        {"rgb(1,2,3,4,5)", "no colour"},
        {"hsla(1,2,3,4,5)", "no colour"},
        {"rgb(10%, 20, 30%)", "no colour"},
        {"rgba(-2, 300, 400%, -0.5)", "no colour"},
        {"hwba(120 30% 50%)", "no colour"},
        {"hwba(120 30% 50% / 0.5)", "no colour"},
    });
}

// The named colours of CSS Color 4 as published, in decimal.
struct PublishedName {
    // Must consist of the letters a to z in lower case, because the test derives the upper-case
    // spelling by plain arithmetic on each character.
    std::string_view name;
    std::array<int, 3> rgb;
};

// The greys are listed under both spellings, gray and grey, and aqua and cyan share one value, as
// do fuchsia and magenta. The way back from a colour to a name is therefore not unique.
constexpr PublishedName kPublishedNames[] = {
    {"aliceblue", {240, 248, 255}},
    {"antiquewhite", {250, 235, 215}},
    {"aqua", {0, 255, 255}},
    {"aquamarine", {127, 255, 212}},
    {"azure", {240, 255, 255}},
    {"beige", {245, 245, 220}},
    {"bisque", {255, 228, 196}},
    {"black", {0, 0, 0}},
    {"blanchedalmond", {255, 235, 205}},
    {"blue", {0, 0, 255}},
    {"blueviolet", {138, 43, 226}},
    {"brown", {165, 42, 42}},
    {"burlywood", {222, 184, 135}},
    {"cadetblue", {95, 158, 160}},
    {"chartreuse", {127, 255, 0}},
    {"chocolate", {210, 105, 30}},
    {"coral", {255, 127, 80}},
    {"cornflowerblue", {100, 149, 237}},
    {"cornsilk", {255, 248, 220}},
    {"crimson", {220, 20, 60}},
    {"cyan", {0, 255, 255}},
    {"darkblue", {0, 0, 139}},
    {"darkcyan", {0, 139, 139}},
    {"darkgoldenrod", {184, 134, 11}},
    {"darkgray", {169, 169, 169}},
    {"darkgreen", {0, 100, 0}},
    {"darkgrey", {169, 169, 169}},
    {"darkkhaki", {189, 183, 107}},
    {"darkmagenta", {139, 0, 139}},
    {"darkolivegreen", {85, 107, 47}},
    {"darkorange", {255, 140, 0}},
    {"darkorchid", {153, 50, 204}},
    {"darkred", {139, 0, 0}},
    {"darksalmon", {233, 150, 122}},
    {"darkseagreen", {143, 188, 143}},
    {"darkslateblue", {72, 61, 139}},
    {"darkslategray", {47, 79, 79}},
    {"darkslategrey", {47, 79, 79}},
    {"darkturquoise", {0, 206, 209}},
    {"darkviolet", {148, 0, 211}},
    {"deeppink", {255, 20, 147}},
    {"deepskyblue", {0, 191, 255}},
    {"dimgray", {105, 105, 105}},
    {"dimgrey", {105, 105, 105}},
    {"dodgerblue", {30, 144, 255}},
    {"firebrick", {178, 34, 34}},
    {"floralwhite", {255, 250, 240}},
    {"forestgreen", {34, 139, 34}},
    {"fuchsia", {255, 0, 255}},
    {"gainsboro", {220, 220, 220}},
    {"ghostwhite", {248, 248, 255}},
    {"gold", {255, 215, 0}},
    {"goldenrod", {218, 165, 32}},
    {"gray", {128, 128, 128}},
    {"green", {0, 128, 0}},
    {"greenyellow", {173, 255, 47}},
    {"grey", {128, 128, 128}},
    {"honeydew", {240, 255, 240}},
    {"hotpink", {255, 105, 180}},
    {"indianred", {205, 92, 92}},
    {"indigo", {75, 0, 130}},
    {"ivory", {255, 255, 240}},
    {"khaki", {240, 230, 140}},
    {"lavender", {230, 230, 250}},
    {"lavenderblush", {255, 240, 245}},
    {"lawngreen", {124, 252, 0}},
    {"lemonchiffon", {255, 250, 205}},
    {"lightblue", {173, 216, 230}},
    {"lightcoral", {240, 128, 128}},
    {"lightcyan", {224, 255, 255}},
    {"lightgoldenrodyellow", {250, 250, 210}},
    {"lightgray", {211, 211, 211}},
    {"lightgreen", {144, 238, 144}},
    {"lightgrey", {211, 211, 211}},
    {"lightpink", {255, 182, 193}},
    {"lightsalmon", {255, 160, 122}},
    {"lightseagreen", {32, 178, 170}},
    {"lightskyblue", {135, 206, 250}},
    {"lightslategray", {119, 136, 153}},
    {"lightslategrey", {119, 136, 153}},
    {"lightsteelblue", {176, 196, 222}},
    {"lightyellow", {255, 255, 224}},
    {"lime", {0, 255, 0}},
    {"limegreen", {50, 205, 50}},
    {"linen", {250, 240, 230}},
    {"magenta", {255, 0, 255}},
    {"maroon", {128, 0, 0}},
    {"mediumaquamarine", {102, 205, 170}},
    {"mediumblue", {0, 0, 205}},
    {"mediumorchid", {186, 85, 211}},
    {"mediumpurple", {147, 112, 219}},
    {"mediumseagreen", {60, 179, 113}},
    {"mediumslateblue", {123, 104, 238}},
    {"mediumspringgreen", {0, 250, 154}},
    {"mediumturquoise", {72, 209, 204}},
    {"mediumvioletred", {199, 21, 133}},
    {"midnightblue", {25, 25, 112}},
    {"mintcream", {245, 255, 250}},
    {"mistyrose", {255, 228, 225}},
    {"moccasin", {255, 228, 181}},
    {"navajowhite", {255, 222, 173}},
    {"navy", {0, 0, 128}},
    {"oldlace", {253, 245, 230}},
    {"olive", {128, 128, 0}},
    {"olivedrab", {107, 142, 35}},
    {"orange", {255, 165, 0}},
    {"orangered", {255, 69, 0}},
    {"orchid", {218, 112, 214}},
    {"palegoldenrod", {238, 232, 170}},
    {"palegreen", {152, 251, 152}},
    {"paleturquoise", {175, 238, 238}},
    {"palevioletred", {219, 112, 147}},
    {"papayawhip", {255, 239, 213}},
    {"peachpuff", {255, 218, 185}},
    {"peru", {205, 133, 63}},
    {"pink", {255, 192, 203}},
    {"plum", {221, 160, 221}},
    {"powderblue", {176, 224, 230}},
    {"purple", {128, 0, 128}},
    {"rebeccapurple", {102, 51, 153}},
    {"red", {255, 0, 0}},
    {"rosybrown", {188, 143, 143}},
    {"royalblue", {65, 105, 225}},
    {"saddlebrown", {139, 69, 19}},
    {"salmon", {250, 128, 114}},
    {"sandybrown", {244, 164, 96}},
    {"seagreen", {46, 139, 87}},
    {"seashell", {255, 245, 238}},
    {"sienna", {160, 82, 45}},
    {"silver", {192, 192, 192}},
    {"skyblue", {135, 206, 235}},
    {"slateblue", {106, 90, 205}},
    {"slategray", {112, 128, 144}},
    {"slategrey", {112, 128, 144}},
    {"snow", {255, 250, 250}},
    {"springgreen", {0, 255, 127}},
    {"steelblue", {70, 130, 180}},
    {"tan", {210, 180, 140}},
    {"teal", {0, 128, 128}},
    {"thistle", {216, 191, 216}},
    {"tomato", {255, 99, 71}},
    {"turquoise", {64, 224, 208}},
    {"violet", {238, 130, 238}},
    {"wheat", {245, 222, 179}},
    {"white", {255, 255, 255}},
    {"whitesmoke", {245, 245, 245}},
    {"yellow", {255, 255, 0}},
    {"yellowgreen", {154, 205, 50}},
};

TEST(CssColor, KnowsEveryNamedColourInAnyCase)
{
    // The loop below checks just the rows it finds, so this count is what reveals a row lost from
    // the table.
    EXPECT_EQ(std::size(kPublishedNames), 148u);
    for (const auto& [name, rgb] : kPublishedNames) {
        std::array<char, 16> expected{};
        std::snprintf(expected.data(), expected.size(), "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
        std::string upper(name);
        std::string mixed(name);
        for (std::size_t i = 0; i < name.size(); ++i) {
            // Shifts a letter from a-z to A-Z; any other character would come out wrong. The mixed
            // spelling takes the capital at even positions, so "red" is also tried as "RED" and
            // "ReD".
            upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
            if (i % 2 == 0)
                mixed[i] = upper[i];
        }
        ExpectParses({{name, expected.data()}, {upper, expected.data()}, {mixed, expected.data()}});
    }
}

// ---------------------------------------------------------------------------------------------
// The forms, one by one

TEST(CssColor, TakesHexadecimalCodesWithFullAlphaOnly)
{
    // Short forms double each digit, so #abc is #AABBCC. A fourth digit f is the full alpha FF,
    // while e is EE and thus below 1. After the hash, digit counts other than 3, 4, 6 and 8 are
    // refused.
    ExpectParses({
        {"#1e90ff", "#1E90FF"},
        {"#1E90FF", "#1E90FF"},
        {"#abc", "#AABBCC"},
        {"#ABCf", "#AABBCC"},
        {"#1e90ffFF", "#1E90FF"},
        {"#abce", "transparent"},
        {"#1e90fffe", "transparent"},
        {"#1e90ff00", "transparent"},
        {"#12345", "no colour"},
        {"#1234567", "no colour"},
        {"#ggg", "no colour"},
        {"#", "no colour"},
        {"# abc", "no colour"},
        {"##abc", "no colour"},
        // Bare, six digits only.
        {"1E90FF", "#1E90FF"},
        {"1e90ff", "#1E90FF"},
        {"abc", "no colour"},
        {"1E90F", "no colour"},
        {"1E90FF0", "no colour"},
        {"0x1E90FF", "no colour"},
    });
}

TEST(CssColor, IgnoresBlanksAroundAndOneSemicolon)
{
    // Blanks may stand on either side of the semicolon, so a value copied out of a declaration
    // still reads. A second semicolon, a leading one or text after it is refused, and so is a text
    // with nothing else in it.
    ExpectParses({
        {"  red ;", "#FF0000"},
        {"\t#fff\r\n", "#FFFFFF"},
        {"red;", "#FF0000"},
        {"\f rgb(1 2 3) ; \n", "#010203"},
        {"red;;", "no colour"},
        {";red", "no colour"},
        {"red ;x", "no colour"},
        {";", "no colour"},
        {"", "no colour"},
        {" \t\r\n\f", "no colour"},
        // Blanks inside the parentheses go anywhere, but none between name and parenthesis.
        {"rgb(\t1 ,\n2 , 3\r)", "#010203"},
        {"rgb (1, 2, 3)", "no colour"},
        // A vertical tab is no white space in CSS.
        {"\vred", "no colour"},
    });
}

TEST(CssColor, ReadsRgbNumbersAndPercentagesAsBrowsersRoundThem)
{
    // Halves round up: 127.5 becomes 128 or 0x80, and 10% is 25.5, so 26 or 0x1A. A sign begins a
    // new number, so 10-2+3 reads as 10, -2 and 3, with -2 clamped to 0. Alpha is not rounded to 8
    // bits first: 0.999 is transparent, although 0.999 * 255 = 254.745 would round to 255.
    ExpectParses({
        {"rgb(127.5 0 0)", "#800000"},
        {"rgb(127.49 0 0)", "#7F0000"},
        {"rgb(0.5, 1.5, 254.5)", "#0102FF"},
        {"rgb(50%, 0%, 0%)", "#800000"},
        {"rgb(10%, 0%, 0%)", "#1A0000"},
        {"rgb(1e2 0 0)", "#640000"},
        {"rgb(1E2 0 0)", "#640000"},
        {"rgb(+5 -0 .5e1)", "#050005"},
        {"rgb(2.5e+1 0 25e-1)", "#190003"},
        // The numbers need no blanks between them where a sign keeps them apart.
        {"rgb(10-2+3)", "#0A0003"},
        {"rgb(10%20%30%)", "#1A334D"},
        // Beyond a double's range: clamped all the same.
        {"rgb(1e400 -1e400 1e-400)", "#FF0000"},
        // The modern syntax mixes numbers and percentages; the legacy one does not.
        {"rgb(10% 20 30%)", "#1A144D"},
        {"rgb(10%, 20, 30%)", "no colour"},
        {"rgb(10, 20%, 30)", "no colour"},
        {"RGBA(1, 2, 3)", "#010203"},
        {"rgb(1, 2, 3, 1)", "#010203"},
        {"rgba(1 2 3 / 100%)", "#010203"},
        {"rgb(1 2 3 / 2)", "#010203"},
        {"rgb(1 2 3 / 1e400)", "#010203"},
        {"rgb(1 2 3 / 0.999)", "transparent"},
        {"rgb(1 2 3 / 99.9%)", "transparent"},
        {"rgb(1 2 3 / 1e-400)", "transparent"},
        {"rgba(1, 2, 3, -1)", "transparent"},
    });
}

TEST(CssColor, RefusesMalformedFunctions)
{
    // A function keeps to one style throughout: commas with a comma before the alpha, or blanks
    // with a slash before it. `none` belongs to the style with blanks. A missing closing
    // parenthesis is refused, as are a number ending in a dot, comments, calc() and escapes.
    ExpectParses({
        {"rgb(1,2)", "no colour"},
        {"rgb(1 2)", "no colour"},
        {"rgb(1 2 3 4)", "no colour"},
        {"rgb(1, 2 3)", "no colour"},
        {"rgb(1 2, 3)", "no colour"},
        {"rgb(1,2,3,)", "no colour"},
        {"rgb(,1,2,3)", "no colour"},
        {"rgb(1 2 3 /)", "no colour"},
        {"rgb(1 2 3 / 1 / 1)", "no colour"},
        {"rgb(1, 2, 3 / 1)", "no colour"},
        {"rgb(1 2 3, 1)", "no colour"},
        {"rgb(none, 0, 0)", "no colour"},
        {"rgb(0, 0, 0, none)", "no colour"},
        {"rgb(1,2,3", "no colour"},
        // A paste cut short, which would otherwise read as rgb(1 2 3).
        {"rgb(1 2 3 4", "no colour"},
        {"rgb(1,2,3))", "no colour"},
        {"rgb()", "no colour"},
        {"(1,2,3)", "no colour"},
        {"rgb(1px 2 3)", "no colour"},
        {"rgb(1 2 3 / 1px)", "no colour"},
        {"rgb(1 2 3 / red)", "no colour"},
        {"rgb(1. 2 3)", "no colour"},
        {"rgb(1 2 3 /**/)", "no colour"},
        {"rgb(calc(1) 2 3)", "no colour"},
        {"rgb(\\31 2 3)", "no colour"},
        {"cmyk(0% 0% 0% 100%)", "no colour"},
        {"rgb2(1 2 3)", "no colour"},
        // Whatever its alpha, a malformed colour is no colour rather than a transparent one.
        {"rgb(1 2 / 0)", "no colour"},
        {"rgb(1 2 3 / 0 0)", "no colour"},
    });
}

TEST(CssColor, ReadsHslHuesInEveryUnitWrappedAndClampsTheRest)
{
    // 0.5turn, 200grad and pi rad are all 180 degrees, and -180 wraps to the same cyan. The -1e-20
    // case tests the wrap itself: adding 360 to so small a negative number gives exactly 360 in a
    // double, which must still read as red. Blue at 25% lightness is 0.5 * 255 = 127.5, hence
    // 0x80.
    ExpectParses({
        {"hsl(120deg 100% 50%)", "#00FF00"},
        {"hsl(120DEG 100% 50%)", "#00FF00"},
        {"hsl(0.5turn 100% 50%)", "#00FFFF"},
        {"hsl(200grad 100% 50%)", "#00FFFF"},
        {"hsl(3.141592653589793rad 100% 50%)", "#00FFFF"},
        {"hsl(-0.5turn 100% 50%)", "#00FFFF"},
        {"hsl(-180 100% 50%)", "#00FFFF"},
        {"hsl(1080 100% 50%)", "#FF0000"},
        {"hsl(-720deg 100% 50%)", "#FF0000"},
        {"hsl(-1e-20 100% 50%)", "#FF0000"},
        {"hsl(360 100% 50%)", "#FF0000"},
        {"hsl(240, 100%, 25%)", "#000080"},
        {"hsl(120 150% 50%)", "#00FF00"},
        {"hsl(120 100% 150%)", "#FFFFFF"},
        {"hsl(120 100% -10%)", "#000000"},
        {"hsl(120 100 25)", "#008000"},
        {"hsl(120 100% 50%/1)", "#00FF00"},
        {"hsl(120 100% 50%/0.5)", "transparent"},
        // Percentages alone in the legacy syntax, and only percentages there.
        {"hsl(10,20,30)", "no colour"},
        {"hsl(10, 20%, 30)", "no colour"},
        {"hsl(10%, 20%, 30%)", "no colour"},
        {"hsl(none, 20%, 30%)", "no colour"},
        {"hsl(120px 100% 50%)", "no colour"},
        {"hsl(120 100px 50%)", "no colour"},
        {"hsl(120deg, 100%)", "no colour"},
    });
}

TEST(CssColor, TakesAHueBeyondEveryRangeWithoutFault)
{
    // The first three numbers exceed the range of a double, and 1e308turn fits but overflows once
    // multiplied by 360. An infinite hue has no remainder, so a plain fmod would give NaN. The
    // test asks for some valid hue without saying which.
    for (const std::string_view text : {"hsl(1e400 100% 50%)", "hsl(-1e400deg 100% 50%)", "hsl(1e400rad 100% 50%)",
                                        "hsl(1e308turn 100% 50%)", "hsl(1e-400 100% 50%)"}) {
        SCOPED_TRACE(testing::Message() << "text [" << text << "]");
        const auto parse = parseCssColor(text);
        // ASSERT rather than EXPECT, because std::get on the wrong alternative would throw; a
        // failure here ends the test and skips the remaining texts.
        ASSERT_TRUE(std::holds_alternative<RoleChannels>(parse));
        // Fully saturated at half lightness: one channel full, one empty.
        const auto& color = std::get<RoleChannels>(parse);
        // At 100% saturation and 50% lightness the channels span the full range whatever the hue,
        // so these two checks hold for any hue the parser settles on.
        EXPECT_EQ(std::max({color.red, color.green, color.blue}), 255);
        EXPECT_EQ(std::min({color.red, color.green, color.blue}), 0);
    }
}

TEST(CssColor, TakesThisProgramsOwnFragments)
{
    // A fragment is read more strictly than a bare value: a known attribute name in any case, an
    // equals sign without blanks, then a hash and exactly six digits in double quotes. #abc and
    // #1E90FFFF are accepted alone but refused here. Blanks around the fragment and a semicolon
    // after it are still allowed.
    ExpectParses({
        {R"(TEXT="#1E90FF")", "#1E90FF"},
        {R"(text="#1e90ff")", "#1E90FF"},
        {R"(BACKGROUND="#000F10")", "#000F10"},
        {R"( LINK="#FF0800";)", "#FF0800"},
        {R"(Vlink="#ABCDEF")", "#ABCDEF"},
        {R"(TEXT="#1E90F")", "no colour"},
        {R"(TEXT="#1E90FF0")", "no colour"},
        {R"(TEXT="#1E90FFFF")", "no colour"},
        {R"(TEXT="#abc")", "no colour"},
        {R"(TEXT="1E90FF")", "no colour"},
        {R"(TEXT=#1E90FF)", "no colour"},
        {R"(TEXT = "#1E90FF")", "no colour"},
        {R"(TEXT="#1E90FF)", "no colour"},
        {R"(TEXT="#1E90FF"")", "no colour"},
        {R"(COLOR="#1E90FF")", "no colour"},
        {R"(BACKGROUND="back.gif")", "no colour"},
        {R"(<BG TEXT="#1E90FF">)", "no colour"},
    });
}

TEST(CssColor, MatchesNamesInAsciiCaseOnly)
{
    // The longest name, lightgoldenrodyellow with 20 letters, is also tried with one letter more,
    // so a lookup that compares a shortened copy would be caught. inherit and Canvas are legal in
    // a style sheet but depend on their surroundings, so they give no colour.
    ExpectParses({
        {"RebeccaPurple", "#663399"},
        {"grey", "#808080"},
        {"gray", "#808080"},
        {"DarkSlateGrey", "#2F4F4F"},
        {"lightgoldenrodyellow", "#FAFAD2"},
        // K as the Kelvin sign, which folds to k outside ASCII.
        {"blac\u212A", "no colour"},
        {"red blue", "no colour"},
        {"re d", "no colour"},
        {"reds", "no colour"},
        {"lightgoldenrodyellowx", "no colour"},
        {"inherit", "no colour"},
        {"Canvas", "no colour"},
        {"transparent;", "transparent"},
    });
}

// Every channel value in every place, written three ways.
TEST(CssColor, ReadsEveryChannelValueInEveryForm)
{
    // Green runs backwards and blue steps by 7, which shares no factor with 256, so each of the
    // three channels meets all 256 values in one pass. For 100 the colour is 100, 155 and 700 %
    // 256 = 188.
    for (int value = 0; value <= 255; ++value) {
        const int green = 255 - value;
        const int blue = (value * 7) % 256;
        std::array<char, 16> expected{};
        std::snprintf(expected.data(), expected.size(), "#%02X%02X%02X", value, green, blue);
        std::array<char, 96> text{};
        std::snprintf(text.data(), text.size(), "rgb(%d, %d, %d)", value, green, blue);
        ExpectParses({{text.data(), expected.data()}});
        // Percentages with enough digits to round back to the value.
        std::snprintf(text.data(), text.size(), "rgb(%.6f%% %.6f%% %.6f%%)", value / 2.55, green / 2.55, blue / 2.55);
        // For a channel of 1 the text says 0.392157%, about 1.0000004 on the 0 to 255 scale, so
        // six decimals leave no doubt about the rounding.
        ExpectParses({{text.data(), expected.data()}});
        std::snprintf(text.data(), text.size(), "#%02x%02x%02x", value, green, blue);
        ExpectParses({{text.data(), expected.data()}});
    }
}

// A grey in hsl() is its lightness on every channel, exactly as the same percentage in rgb().
TEST(CssColor, HslGreysEqualRgbPercentages)
{
    // Counting in whole tenths of a percent avoids the drift of adding 0.1 again and again, and
    // gives 1001 lightnesses. They include exact halves such as 10.0%, which is 25.5, where two
    // ways of calculating could round apart.
    for (int tenths = 0; tenths <= 1000; ++tenths) {
        std::array<char, 64> hsl{};
        std::array<char, 64> rgb{};
        const int whole = tenths / 10;
        const int tenth = tenths % 10;
        std::snprintf(rgb.data(), rgb.size(), "rgb(%d.%d%%, %d.%d%%, %d.%d%%)", whole, tenth, whole, tenth, whole,
                      tenth);
        // The hue changes with each step and goes up to 7000 degrees; with zero saturation it must
        // not affect the result.
        std::snprintf(hsl.data(), hsl.size(), "hsl(%d, 0%%, %d.%d%%)", tenths * 7, whole, tenth);
        SCOPED_TRACE(testing::Message() << hsl.data() << " against " << rgb.data());
        EXPECT_EQ(Described(parseCssColor(hsl.data())), Described(parseCssColor(rgb.data())));
    }
}

TEST(CssColor, RefusesTextsLongerThanTheLongestColourAtOnce)
{
    // The three letters fill the text to exactly kLongestColorText characters, which is still
    // accepted. One blank more is refused, although trimming would leave the same word, so the
    // limit applies to the raw text.
    const std::string padding(kLongestColorText - 3, ' ');
    ExpectParses({{padding + "red", "#FF0000"}, {padding + " red", "no colour"}});
    const std::string megabyte(1 << 20, 'a');
    EXPECT_EQ(Described(parseCssColor(megabyte)), "no colour");
}

// ---------------------------------------------------------------------------------------------
// The forms of CSS Color 4 and the colours beyond sRGB

// As Described, with " brought into sRGB" after a colour that lay outside sRGB.
std::string DescribedReading(const CssColorReading& reading)
{
    // get_if gives null when the reading is a refusal. Both branches pass through Described, as
    // the channels and the refusal each convert to the variant it takes, so the two helpers use
    // the same words.
    if (const auto* color = std::get_if<CssColor>(&reading))
        return Described(color->channels) + (color->broughtIntoSrgb ? " brought into sRGB" : "");
    return Described(std::get<CssColorRefusal>(reading));
}

// The reader is a function pointer with readCssColor as its default, so the tests of pasted text
// can run the same kind of table through readPastedColor.
void ExpectReadings(std::initializer_list<ParseCase> cases, CssColorReading (*read)(std::string_view) = readCssColor)
{
    for (const ParseCase& parseCase : cases) {
        SCOPED_TRACE(testing::Message() << "text [" << parseCase.text << "]");
        EXPECT_EQ(DescribedReading(read(parseCase.text)), parseCase.expected);
    }
}

// Pairs of texts that name the same colour, as the web platform's tests of CSS Color 4 have them.
void ExpectSameColours(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs)
{
    for (const auto& [one, other] : pairs) {
        SCOPED_TRACE(testing::Message() << "[" << one << "] against [" << other << "]");
        const std::string described = DescribedReading(readCssColor(one));
        // Without this check, two texts that were both refused would count as the same colour. The
        // comparison that follows works on channels rounded to 8 bits, so it shows that the
        // resulting colours agree, not the exact components.
        EXPECT_NE(described, "no colour");
        EXPECT_EQ(described, DescribedReading(readCssColor(other)));
    }
}

// The sample colours of CSS Color 4, each in its four forms, and its green in percentages.
TEST(CssColor, TakesTheSampleColoursOfCssColor4)
{
    // The notations of one sample must agree on the 8-bit colour, which ties the Lab and OKLab
    // paths together. For lab(50% 0 0) the luminance is (66 / 116) cubed, about 0.1842, which
    // encodes to 119 or 0x77. In the green row 35.075% of an axis is 0.35075 * 0.4 = 0.1403.
    ExpectReadings({
        {"lab(29.2345% 39.3825 20.0664)", "#7D2329"},
        {"lch(29.2345% 44.2 27)", "#7D2329"},
        {"oklab(40.101% 0.1147 0.0453)", "#7D2329"},
        {"oklch(40.101% 0.12332 21.555)", "#7D2329"},
        {"lab(52.2345% 40.1645 59.9971)", "#C65D06"},
        {"lch(52.2345% 72.2 56.2)", "#C65D06"},
        {"oklch(59.686% 0.15619 49.7694)", "#C65D06"},
        {"lab(60.2345% -5.3654 58.956)", "#9D9318"},
        {"lch(60.2345% 59.2 95.2)", "#9D9318"},
        {"oklab(0.65125 -0.0320 0.1274)", "#9D9318"},
        {"oklch(0.65125 0.13138 104.097)", "#9D9318"},
        {"lab(62.2345% -34.9638 47.7721)", "#68A639"},
        {"lch(62.2345% 59.2 126.2)", "#68A639"},
        {"oklab(66.016% -0.1084 0.1114)", "#68A639"},
        {"oklch(0.66016 0.15546 134.231)", "#68A639"},
        {"lab(67.5345% -8.6911 -41.6019)", "#62ACEF"},
        {"lch(67.5345% 42.5 258.2)", "#62ACEF"},
        {"oklab(72.322% -0.0465 -0.1150)", "#62ACEF"},
        {"oklch(72.322% 0.12403 247.996)", "#62ACEF"},
        {"oklab(51.975% -35.075% 26.92%)", "#008000"},
        {"oklch(51.975% 44.215% 142.495)", "#008000"},
        // Ottosson's published OKLab of red, and a mid grey of CIE Lab.
        {"oklab(0.627955 0.224863 0.125846)", "#FF0000"},
        {"lab(50% 0 0)", "#777777"},
        {"LAB(100 0 0)", "#FFFFFF"},
        {"OkLch(0 0 0)", "#000000"},
    });
}

TEST(CssColor, TakesTheHwbExamplesBrowsersAreTestedWith)
{
    // Whiteness sets the lowest channel and one minus blackness the highest: hwb(120 30% 50%)
    // gives 0.3 * 255 = 76.5, so 77 or 0x4D, and 127.5, so 128 or 0x80. When the two add up to
    // more than 100% the result is a grey of their ratio: 20% and 100% give 0.2 / 1.2 * 255 =
    // 42.5, so 43 or 0x2B.
    ExpectReadings({
        {"hwb(120 30% 50%)", "#4D804D"},
        {"hwb(none none none)", "#FF0000"},
        {"hwb(0 0% 0%)", "#FF0000"},
        {"hwb(120 none none)", "#00FF00"},
        {"hwb(120 0% 0%)", "#00FF00"},
        {"hwb(120 80% none)", "#CCFFCC"},
        {"hwb(120 80% 0%)", "#CCFFCC"},
        {"hwb(120 none 50%)", "#008000"},
        {"hwb(120 0% 50%)", "#008000"},
        {"hwb(120 30 50)", "#4D804D"},
        {"hwb(120 30% 50)", "#4D804D"},
        {"hwb(120 30 50%)", "#4D804D"},
        // Channels of exactly one half, rounded up.
        {"hwb(320deg 30% 40%)", "#994D80"},
        {"hwb(0deg 10% 50%)", "#801A1A"},
        {"hwb(120deg 10% 50%)", "#1A801A"},
        {"hwb(0 20% 100%)", "#2B2B2B"},
        {"hwb(90 20% 10% / 1)", "#8CE633"},
        {"hwb(0 -10% 150%)", "#000000"},
        {"hwb(120 30% 50% / 0.5)", "transparent"},
        {"hwb(none none none / none)", "transparent"},
        {"hwb(0 100% 50% / 0)", "transparent"},
        {"hwb(120, 30%, 50%)", "no colour"},
        {"hwb(120 30% 50%, 1)", "no colour"},
        {"hwb(30% 30% 50%)", "no colour"},
    });
}

TEST(CssColor, ReadsLabLchOklabAndOklchAsBrowsersAreTestedWith)
{
    // Comparing with a plainer spelling saves working out a colour for each rule; the sample
    // colours above pin the values themselves. A negative chroma becomes 0 and does not turn the
    // hue round, so lch(20 -20 0) is the neutral lab(20 0 0). In lab(50 -200 200) the -200 equals
    // -160% of 125.
    ExpectSameColours({
        // Lightness clamped to its range, chroma to zero and above; the axes left as they are.
        {"lab(400 0 0)", "lab(100 0 0)"},
        {"lab(-40 0 0)", "lab(0 0 0)"},
        {"lab(50 -200 200)", "lab(50% -160% 160%)"},
        {"lch(-40 0 0)", "lch(0 0 0)"},
        {"lch(20 -20 0)", "lab(20 0 0)"},
        {"oklab(4 0 0.1)", "oklab(1 0 0.1)"},
        {"oklab(-0.4 0 0)", "oklab(0 0 0)"},
        {"oklch(-4 0 0)", "oklch(0 0 0)"},
        {"oklch(0.2 -0.2 0)", "oklab(0.2 0 0)"},
        // Percentages: 100% is 100 for lightness, 125 for Lab's axes, 150 for its chroma, 1 for
        // OKLab's lightness and 0.4 for its axes and chroma.
        {"lab(50% 100% -20%)", "lab(50 125 -25)"},
        {"lch(50% 20% 40)", "lch(50 30 40)"},
        {"oklab(50% 25% -50%)", "oklab(0.5 0.1 -0.2)"},
        {"oklch(60% 25% 40)", "oklch(0.6 0.1 40)"},
        // Hues in every unit, wrapped.
        {"lch(50 30 1.28rad)", "lch(50 30 73.33859777674537)"},
        {"lch(50 30 380deg)", "lch(50 30 20)"},
        {"lch(50 30 -340deg)", "lch(50 30 20)"},
        {"oklch(0.5 0.1 740deg)", "oklch(0.5 0.1 20)"},
        {"oklch(0.5 0.1 -700)", "oklch(0.5 0.1 20)"},
        {"oklch(0.5 0.1 0.25turn)", "oklch(0.5 0.1 90)"},
        {"oklch(0.5 0.1 100grad)", "oklch(0.5 0.1 90)"},
        // `none` as zero.
        {"lab(none none none)", "lab(0 0 0)"},
        {"lch(50 none none)", "lch(50 0 0)"},
        {"oklab(0.5 none 0.1)", "oklab(0.5 0 0.1)"},
        {"oklch(50% none none)", "oklch(0.5 0 0)"},
        // Alpha clamped.
        {"lab(20 0 10 / 110%)", "lab(20 0 10)"},
        {"oklch(0.5 0.1 20 / 300%)", "oklch(0.5 0.1 20)"},
    });
    // An OKLab lightness of 0.5 without chroma has the luminance 0.5 cubed = 0.125, which encodes
    // to 99 or 0x63.
    ExpectReadings({
        {"oklch(50% 0 0)", "#636363"},
        {"lab(0 0 0 / 0.5)", "transparent"},
        {"lab(20 0 10/50%)", "transparent"},
        {"lab(0 0 0 / none)", "transparent"},
        {"lch(10 20 20deg / -10%)", "transparent"},
        {"oklab(0 0 0 / 0)", "transparent"},
        {"oklch(0 0 0deg / 0.5)", "transparent"},
    });
}

TEST(CssColor, RefusesWhatCssColor4Refuses)
{
    // A fourth component needs a slash before it, an angle unit is accepted for the hue alone, and
    // a hue cannot be a percentage. Inside color() the name must be a known RGB or XYZ space, so
    // lab and oklch are refused there, as are a missing name, relative colours and custom
    // profiles.
    ExpectReadings({
        {"lab(0% 0 0 1)", "no colour"},
        {"lab(0% 0 0 10%)", "no colour"},
        {"lab(0% 0 0deg)", "no colour"},
        {"lab(0% 0% 0deg)", "no colour"},
        {"lab(40% 0 0deg)", "no colour"},
        {"oklab(0% 0 0 1)", "no colour"},
        {"oklab(40% 0 0deg)", "no colour"},
        {"lch(20% 10 10deg 10)", "no colour"},
        {"lch(20% 10 10deg 10 / 0.5)", "no colour"},
        {"lch(20% 10deg 10)", "no colour"},
        {"lch(20% 10 10%)", "no colour"},
        {"oklch(20% 10 10deg 10)", "no colour"},
        {"oklch(0.5 0.1 10px)", "no colour"},
        // The syntax with commas belongs to rgb() and hsl() alone.
        {"lab(50, 0, 0)", "no colour"},
        {"oklch(0.5, 0.1, 20)", "no colour"},
        {"color(srgb, 1, 0, 0)", "no colour"},
        {"color(srgb 1, 0, 0)", "no colour"},
        {"color(lab 20% 0 10 / 50%)", "no colour"},
        {"color(lch 20% 0 10 / 50%)", "no colour"},
        {"color(oklab 20% 0 10 / 50%)", "no colour"},
        {"color(oklch 20% 0 10 / 50%)", "no colour"},
        {"color(srgb)", "no colour"},
        {"color(1 0 0)", "no colour"},
        {"color(srgb-line 1 0 0)", "no colour"},
        {"color(display-p3 1 0)", "no colour"},
        {"color(from red srgb r g b)", "no colour"},
        {"color(--custom 1 0 0)", "no colour"},
        {"lab()", "no colour"},
        {"hwba(120 30% 50%)", "no colour"},
    });
    // Nine spaces by seven component lists give 63 texts, each malformed for a reason that does
    // not depend on the space: a fourth component without a slash, or an angle where a number or
    // percentage belongs.
    for (const std::string_view space :
         {"srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020", "xyz", "xyz-d50", "xyz-d65"}) {
        for (const std::string_view components :
             {"0 0 0 0", "0deg 0% 0", "0% 0 0 1", "0% 0 0 10%", "0% 0 0deg", "0% 0% 0deg", "40% 0 0deg"}) {
            const std::string text = "color(" + std::string(space) + " " + std::string(components) + ")";
            ExpectReadings({{text, "no colour"}});
        }
    }
}

TEST(CssColor, TakesColorInEverySpaceAsBrowsersAreTestedWith)
{
    for (const std::string_view space :
         {"srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020", "xyz", "xyz-d50", "xyz-d65"}) {
        // Returns a new std::string, while ParseCase holds a view. That works because the
        // temporaries last until the end of the ExpectReadings call they are written in; a table
        // built first and passed later would hold dangling views.
        const auto in = [space](std::string_view components) {
            return "color(" + std::string(space) + " " + std::string(components) + ")";
        };
        ExpectReadings({
            {in("0% 0% 0%"), "#000000"},
            {in("0 0 0 / 1"), "#000000"},
            {in("none none none"), "#000000"},
            {in("0 0 0 / 110%"), "#000000"},
            {in("0% 0 0 / 0.5"), "transparent"},
            {in("20% 0 10/50%"), "transparent"},
            {in("0 0 0 / none"), "transparent"},
            {in("10% none none / none"), "transparent"},
            {in("0 0 0 / -10%"), "transparent"},
            // Far beyond every gamut.
            {in("200 200 200"), "#FFFFFF brought into sRGB"},
            {in("200% 200% 200%"), "#FFFFFF brought into sRGB"},
        });
    }
    // Full channels mean white in each RGB space, prophoto-rgb with its different white point
    // included. The XYZ names are left out because 1 1 1 is not white there; their white points
    // stand in the list below.
    for (const std::string_view space : {"srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020"})
        ExpectReadings({{"color(" + std::string(space) + " 1 1 1)", "#FFFFFF"},
                        {"color(" + std::string(space) + " 100% 100% 100%)", "#FFFFFF"}});
    // The numbers 0.5 0.2 0.1 show the effect of the transfer function: 0.5 is already encoded in
    // srgb and gives 0x80, but is linear light in srgb-linear and encodes to 188 or 0xBC. A
    // display-p3 grey keeps its value, since that space shares sRGB's white and transfer function.
    ExpectReadings({
        {"color(srgb 10% 10% 10%)", "#1A1A1A"},
        {"color(srgb .2 .2 25%)", "#333340"},
        {"color(srgb 0.5 0.2 0.1)", "#80331A"},
        {"color(srgb-linear 0.5 0.2 0.1)", "#BC7C59"},
        {"COLOR(Display-P3 0.5 0.5 0.5)", "#808080"},
        {"color(xyz 0.9504559 1 1.0890578)", "#FFFFFF"},
        {"color(xyz-d65 0.9504559 1 1.0890578)", "#FFFFFF"},
        {"color(xyz-d50 0.9642957 1 0.8251046)", "#FFFFFF"},
    });
    ExpectSameColours({{"color(xyz-d50 50% 20% 10%)", "color(xyz-d50 0.5 0.2 0.1)"},
                       {"color(a98-rgb 50% 20% 10%)", "color(a98-rgb 0.5 0.2 0.1)"}});
}

// Each space's name reads the channels of that space: sRGB colours written in each, read back.
TEST(CssColor, ReadsEachSpaceOfColorAsItsOwn)
{
    // Pairs a name used in color() with a function that writes an sRGB colour in that space. It is
    // a plain function pointer, so the lambdas below must capture nothing.
    struct Space {
        std::string_view name;
        ColorTriple (*channelsOf)(const ColorTriple& srgb);
    };
    // The conversions go through XYZ with the D65 white. xyz and xyz-d65 are two names for that
    // same space, while xyz-d50 needs the extra step through xyzD50OfD65.
    for (const auto& [name, channelsOf] : {
             Space{"srgb-linear",
                   [](const ColorTriple& c) { return rgbOfXyzD65(RgbSpace::SrgbLinear, xyzD65Of(RgbSpace::Srgb, c)); }},
             Space{"display-p3",
                   [](const ColorTriple& c) { return rgbOfXyzD65(RgbSpace::DisplayP3, xyzD65Of(RgbSpace::Srgb, c)); }},
             Space{"a98-rgb",
                   [](const ColorTriple& c) { return rgbOfXyzD65(RgbSpace::A98Rgb, xyzD65Of(RgbSpace::Srgb, c)); }},
             Space{
                 "prophoto-rgb",
                 [](const ColorTriple& c) { return rgbOfXyzD65(RgbSpace::ProphotoRgb, xyzD65Of(RgbSpace::Srgb, c)); }},
             Space{"rec2020",
                   [](const ColorTriple& c) { return rgbOfXyzD65(RgbSpace::Rec2020, xyzD65Of(RgbSpace::Srgb, c)); }},
             Space{"xyz", [](const ColorTriple& c) { return xyzD65Of(RgbSpace::Srgb, c); }},
             Space{"xyz-d65", [](const ColorTriple& c) { return xyzD65Of(RgbSpace::Srgb, c); }},
             Space{"xyz-d50", [](const ColorTriple& c) { return xyzD50OfD65(xyzD65Of(RgbSpace::Srgb, c)); }},
         }) {
        // All six lie inside sRGB, so the expected text carries no note. Red and 0xFFFFF0 have
        // channels at the very edge, where a small conversion error steps outside; up to half an
        // 8-bit step of that is tolerated.
        for (const unsigned rgb : {0x1E90FFu, 0x7D2329u, 0xFFFFF0u, 0x010203u, 0x808080u, 0xFF0000u}) {
            const RoleChannels channels = channelsOfRgb(rgb);
            const ColorTriple c = channelsOf({channels.red / 255.0, channels.green / 255.0, channels.blue / 255.0});
            std::array<char, 128> text{};
            // Twelve decimals keep the printing error far below half an 8-bit step, about 0.00196.
            // The name is copied to a std::string because %s needs a terminated text, which a
            // string_view does not promise.
            std::snprintf(text.data(), text.size(), "color(%s %.12f %.12f %.12f)", std::string(name).c_str(), c[0],
                          c[1], c[2]);
            ExpectReadings({{text.data(), Described(channels)}});
        }
    }
}

TEST(CssColor, BringsColoursOutsideSrgbIntoItAsCssDoes)
{
    // Display P3 red becomes #FF0B0C, where cutting each sRGB channel to its range would give
    // #FF0000, so colours are mapped and not just clipped. Half an 8-bit step is 0.5 / 255, about
    // 0.00196: 1.0019 stays inside and 1.0021 lies outside, and the same holds below zero. The
    // channels come out equal, so the note is what tells the two apart.
    ExpectReadings({
        {"color(display-p3 1 0 0)", "#FF0B0C brought into sRGB"},
        {"oklch(90% 0.35 0)", "#FFC8DC brought into sRGB"},
        {"oklch(40% 0.35 210)", "#005462 brought into sRGB"},
        {"oklch(60% 0.35 60)", "#C36200 brought into sRGB"},
        {"oklch(0.9 0.3 300)", "#E6D2FF brought into sRGB"},
        {"oklch(1 0.3 30)", "#FFFFFF brought into sRGB"},
        // Within half an 8-bit step of sRGB a colour is in it.
        {"color(srgb 1.0019 0 0)", "#FF0000"},
        {"color(srgb 1.0021 0 0)", "#FF0000 brought into sRGB"},
        {"color(srgb -0.0019 0.5 0.5)", "#008080"},
        {"color(srgb -0.0021 0.5 0.5)", "#008080 brought into sRGB"},
        // rgb() and hsl() clamp their channels as they always have.
        {"rgb(300 0 0)", "#FF0000"},
        {"hsl(0 150% 50%)", "#FF0000"},
    });
    // Components of any size give a colour, without a fault.
    for (const std::string_view text :
         {"lab(50 1e400 0)", "lch(50 1e400 1e400)", "oklab(0.5 -1e400 1e400)", "oklch(0.5 1e300 30)",
          "color(xyz 1e300 -1e300 0)", "color(a98-rgb -1e400 1e400 0)", "color(rec2020 1e-400 -1e-400 2)"}) {
        SCOPED_TRACE(testing::Message() << "text [" << text << "]");
        // Huge or infinite components must still end in a colour. All these texts lie far outside
        // sRGB, so the flag has to be set as well; which colour comes out is left open.
        const CssColorReading reading = readCssColor(text);
        ASSERT_TRUE(std::holds_alternative<CssColor>(reading));
        EXPECT_TRUE(std::get<CssColor>(reading).broughtIntoSrgb);
    }
    // The older reading gives the same colour.
    EXPECT_EQ(Described(parseCssColor("color(display-p3 1 0 0)")), "#FF0B0C");
}

// ---------------------------------------------------------------------------------------------
// Pasted text

TEST(PastedColor, IgnoresEveryUnicodeBlankAroundTheWholeText)
{
    // Blanks go from both ends first and then the CSS rules apply, so a no-break space between the
    // colour and its semicolon is still refused. A vertical tab is trimmed here, although "\vred"
    // is refused as a plain CSS colour.
    ExpectReadings(
        {
            {"\u00A0#1E90FF\u00A0", "#1E90FF"},
            {"\uFEFF#1e90ff", "#1E90FF"},
            {"\uFEFF\u00A0 #1E90FF; \u00A0\r\n", "#1E90FF"},
            {"\u2003rgb(30 144 255)\u2028", "#1E90FF"},
            {"\u0085dodgerblue\u3000", "#1E90FF"},
            {"\v\f\t\u1680\u2000\u2001\u2002\u2004\u2005\u2006\u2007\u2008\u2009\u200A#1E90FF\u2029\u202F\u205F",
             "#1E90FF"},
            {"\u00A0color(display-p3 1 0 0)\u00A0", "#FF0B0C brought into sRGB"},
            {"\u00A0transparent\uFEFF", "transparent"},
            // Inside, the rules of CSS hold.
            {"rgb(30\u00A0144 255)", "no colour"},
            {"#1E90FF\u00A0;", "no colour"},
            {"#1E\uFEFF90FF", "no colour"},
            // A zero-width space is no blank.
            {"\u200B#1E90FF", "no colour"},
            {"\u00A0\uFEFF\u2028", "no colour"},
            {"", "no colour"},
        },
        readPastedColor);
    // A style sheet's colour keeps CSS's own blanks.
    ExpectReadings({{"\u00A0#1E90FF", "no colour"}, {" #1E90FF\n", "#1E90FF"}});
    EXPECT_EQ(Described(parseCssColor("\uFEFFred")), "no colour");
    // However blank, a text longer than any colour is refused at once.
    const std::string padded = "red" + std::string(kLongestColorText - 3, ' ');
    // padded has exactly kLongestColorText bytes and is accepted. The no-break space adds two
    // bytes in UTF-8, and although trimming would remove it, the raw length decides first.
    ExpectReadings({{padded, "#FF0000"}, {padded + "\u00A0", "no colour"}}, readPastedColor);
}

}  // namespace
}  // namespace tintwell
