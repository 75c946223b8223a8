/*
 * Pins the text that a page's colours and graphic name turn into, from the channel values of one
 * role up to the printed sheet. The role update is checked against hand-written examples and again
 * against printf for every channel value, so the expected digits never come from the program
 * itself. The later tests put fragments into a PageCode and compare the long and short tag, the
 * two sheet lines the tag is split over, and the choice between the two forms. Parameterized tests
 * read their case from GetParam and share no mutable state.
 */
#include "model/maker.h"
#include "model/page_code.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

namespace tintwell {
namespace {

// printf as an independent formatter to check the program's own digits against.
template <typename... Args>
std::string Printed(const char* format, Args... args)
{
    // The longest text printed here is a quoted colour such as "#FFFFFF", nine characters and the
    // terminator. snprintf cuts a longer result to 63 characters, so a format that gives more
    // needs a larger buffer.
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, args...);
    return buffer.data();
}

// ---------------------------------------------------------------------------------------------
// Role update

struct RoleExample {
    const char* name;
    ColorRole role;
    // Red, green, blue, each from 0 to 255. The two text arrays below follow the same order.
    RoleChannels channels;
    // Red sits in the lowest byte and blue in the third, the reverse of the fragment's digits: {0,
    // 15, 16} gives 16 << 16 | 15 << 8 | 0 = 0x100F00, while the fragment reads #000F10.
    ColorValue colorValue;
    std::array<std::string_view, 3> decimalTexts;
    // Hexadecimal digits, padded to two for the background role alone: 15 is "0F" there and "F"
    // for the other roles. The fragment pads whatever the role.
    std::array<std::string_view, 3> boxTexts;
    std::string_view fragment;
};

// Test names in the listing carry the case name instead of a dump of its bytes.
void PrintTo(const RoleExample& example, std::ostream* out) { *out << example.name; }

class RoleUpdateExample : public testing::TestWithParam<RoleExample> {};

TEST_P(RoleUpdateExample, GivesColourValueBoxesAndFragment)
{
    const RoleExample& example = GetParam();
    const RoleDisplay display = UpdateRole(example.role, example.channels);

    EXPECT_EQ(display.colorValue, example.colorValue);
    // The enumerators double as indexes into the three-element arrays.
    for (const Channel channel : {kRed, kGreen, kBlue}) {
        SCOPED_TRACE(testing::Message() << "channel " << channel);
        EXPECT_EQ(display.decimalTexts[channel], example.decimalTexts[channel]);
        EXPECT_EQ(display.boxTexts[channel], example.boxTexts[channel]);
    }
    EXPECT_EQ(display.fragment, example.fragment);
}

// The channels 0, 15 and 16 straddle the step from one hexadecimal digit to two, which is where
// padding shows. VlinkRedInTheLowByte would fail if red and blue changed places. The lambda at the
// end turns the case names into test names, so they must be unique and hold nothing but letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Examples, RoleUpdateExample,
    testing::Values(
        RoleExample{"BackgroundPadsItsBoxes",
                    ColorRole::Background,
                    {0, 15, 16},
                    0x100F00,
                    {"0", "15", "16"},
                    {"00", "0F", "10"},
                    R"(BACKGROUND="#000F10")"},
        RoleExample{"LinkDoesNotPadItsBoxes",
                    ColorRole::Link,
                    {0, 15, 16},
                    0x100F00,
                    {"0", "15", "16"},
                    {"0", "F", "10"},
                    R"(LINK="#000F10")"},
        RoleExample{"VlinkRedInTheLowByte",
                    ColorRole::Vlink,
                    {255, 8, 0},
                    0x0008FF,
                    {"255", "8", "0"},
                    {"FF", "8", "0"},
                    R"(VLINK="#FF0800")"},
        RoleExample{"TextWhite",
                    ColorRole::Text,
                    {255, 255, 255},
                    16777215,
                    {"255", "255", "255"},
                    {"FF", "FF", "FF"},
                    R"(TEXT="#FFFFFF")"},
        RoleExample{"BackgroundBlack",
                    ColorRole::Background,
                    {0, 0, 0},
                    0,
                    {"0", "0", "0"},
                    {"00", "00", "00"},
                    R"(BACKGROUND="#000000")"},
        RoleExample{"TextBlack", ColorRole::Text, {0, 0, 0}, 0, {"0", "0", "0"}, {"0", "0", "0"}, R"(TEXT="#000000")"},
        RoleExample{"BackgroundOnlyGreenMoved",
                    ColorRole::Background,
                    {0, 200, 0},
                    0x00C800,
                    {"0", "200", "0"},
                    {"00", "C8", "00"},
                    R"(BACKGROUND="#00C800")"},
        RoleExample{"VlinkOnlyGreenMoved",
                    ColorRole::Vlink,
                    {0, 200, 0},
                    0x00C800,
                    {"0", "200", "0"},
                    {"0", "C8", "0"},
                    R"(VLINK="#00C800")"}),
    [](const testing::TestParamInfo<RoleExample>& info) { return std::string(info.param.name); });

TEST(HexTexts, MatchPrintfForEveryChannelValue)
{
    // Up to 15 the two functions differ, "F" against "0F". From 16 on both give the same two
    // digits, starting with "10".
    for (int value = 0; value <= 255; ++value) {
        SCOPED_TRACE(testing::Message() << "value " << value);
        EXPECT_EQ(HexText(value), Printed("%X", value));
        EXPECT_EQ(HexPair(value), Printed("%02X", value));
    }
}

// Every channel value in every position of every role, against printf: catches channels that
// swap places, digits that go missing and a role that pads when it should not.
TEST(RoleUpdate, MatchesPrintfForEveryValueInEveryChannel)
{
    const std::array<std::pair<ColorRole, std::string_view>, 4> roles{{
        {ColorRole::Background, "BACKGROUND="},
        {ColorRole::Text, "TEXT="},
        {ColorRole::Link, "LINK="},
        {ColorRole::Vlink, "VLINK="},
    }};
    for (const auto& [role, keyword] : roles) {
        // The keyword includes the equals sign but not the opening quote, which the fragment check
        // below adds itself.
        EXPECT_EQ(fragmentKeyword(role), keyword);
        const char* boxFormat = role == ColorRole::Background ? "%02X" : "%X";
        for (int value = 0; value <= 255; ++value) {
            // Each channel runs through all 256 values once, since adding 85 modulo 256 and
            // subtracting from 255 both just reorder the range. Red never equals green or blue, so
            // a swap with red shows in every round. Green and blue meet at 85, where both are 170,
            // and at 213, where both are 42.
            const RoleChannels channels{value, (value + 85) % 256, 255 - value};
            SCOPED_TRACE(testing::Message()
                         << keyword << " " << channels.red << ", " << channels.green << ", " << channels.blue);
            const RoleDisplay display = UpdateRole(role, channels);
            const std::array<int, 3> values{channels.red, channels.green, channels.blue};

            // Shifts bind tighter than the bitwise or, so the operands need no brackets. The first
            // round, {0, 85, 255}, gives 0xFF5500, where its fragment reads #0055FF.
            EXPECT_EQ(display.colorValue,
                      static_cast<ColorValue>(channels.red | channels.green << 8 | channels.blue << 16));
            for (const Channel channel : {kRed, kGreen, kBlue}) {
                EXPECT_EQ(display.decimalTexts[channel], Printed("%d", values[channel]));
                EXPECT_EQ(display.boxTexts[channel], Printed(boxFormat, values[channel]));
            }
            EXPECT_EQ(display.fragment,
                      std::string(keyword) + Printed("\"#%02X%02X%02X\"", channels.red, channels.green, channels.blue));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Graphic fragment

TEST(GraphicAttribute, QuotesTheNameExactlyAsTyped)
{
    // An empty name gives no fragment at all, but a name of blanks counts as a name and keeps its
    // blanks. Inner quotes pass through unescaped, so a fragment can hold more than two quotes and
    // its value ends at the last one, not at the second.
    const std::array<std::pair<std::string_view, std::string_view>, 6> cases{{
        {"", ""},
        {"   ", R"(BACKGROUND="   ")"},
        {"back.gif", R"(BACKGROUND="back.gif")"},
        {" Sky Blue.GIF ", R"(BACKGROUND=" Sky Blue.GIF ")"},
        {"noextension", R"(BACKGROUND="noextension")"},
        {R"(say "cheese".gif)", R"(BACKGROUND="say "cheese".gif")"},
    }};
    for (const auto& [name, fragment] : cases) {
        SCOPED_TRACE(testing::Message() << "name [" << name << "]");
        EXPECT_EQ(GraphicAttribute(name), fragment);
    }
}

// ---------------------------------------------------------------------------------------------
// Tag line and printed sheet

constexpr std::string_view kBackground = R"(BACKGROUND="#000F10")";
// Written out by hand rather than taken from UpdateRole, so that a change in the role update
// cannot move the tags expected below.
constexpr std::string_view kText = R"(TEXT="#FFFFFF")";
constexpr std::string_view kLink = R"(LINK="#0000FF")";
constexpr std::string_view kVlink = R"(VLINK="#FF0800")";

// PageCode is filled by position: background, text, link, graphic, vlink. The graphic comes ahead
// of vlink, which is also its place in the long tag. An empty name leaves that member empty.
PageCode Colours(std::string_view graphicName)
{
    return {std::string(kBackground), std::string(kText), std::string(kLink), GraphicAttribute(graphicName),
            std::string(kVlink)};
}

// What one form gives: the tag line, and line 5 of the sheet (line 4 follows from the two).
struct FormExpectation {
    std::string_view tag;
    // Holds the last two fragments and the closing bracket: graphic and vlink in the long form,
    // link and vlink in the short one.
    std::string_view sheetLine5;
};

struct TagCase {
    const char* name;
    PageCode code;
    FormExpectation longForm;
    FormExpectation shortForm;
};

// Google Test finds this through argument-dependent lookup, so it has to stay in the namespace of
// TagCase.
void PrintTo(const TagCase& tagCase, std::ostream* out) { *out << tagCase.name; }

class TagLine : public testing::TestWithParam<TagCase> {};

TEST_P(TagLine, BothFormsComposeTheTagAndSplitItOverTwoSheetLines)
{
    const TagCase& tagCase = GetParam();
    for (const auto& [form, expected] :
         {std::pair{TagForm::Long, tagCase.longForm}, std::pair{TagForm::Short, tagCase.shortForm}}) {
        SCOPED_TRACE(form == TagForm::Long ? "long form" : "short form");
        const std::string tag = BodyTag(tagCase.code, form);
        const auto sheet = PrintSheet(tagCase.code, form);

        EXPECT_EQ(tag, expected.tag);
        EXPECT_EQ(sheet[4], expected.sheetLine5);
        EXPECT_EQ(sheet[3] + " " + sheet[4], tag);
    }
}

TEST_P(TagLine, SheetCarriesTheFixedLinesInBothForms)
{
    // Not const, because the two tag lines are replaced in each round before the comparison. Their
    // texts here are placeholders.
    std::array<std::string, kPrintSheetLines> expected{
        "",
        "",
        "Paste this code between the <BODY> and </BODY> tags in your web document.",
        "tag, first part",
        "tag, second part",
        "Please check your HTML syntax. This was written for",
        "Internet Explorer 3.0",
        "",
        "",
        "Thanks for using Tintwell 2.2!",
        "Visit us on the Web at: " + std::string(maker::kWebAddress),
        "email:" + std::string(maker::kEmail),
    };
    for (const TagForm form : {TagForm::Long, TagForm::Short}) {
        SCOPED_TRACE(form == TagForm::Long ? "long form" : "short form");
        const auto sheet = PrintSheet(GetParam().code, form);
        // The two tag lines have a test of their own.
        expected[3] = sheet[3];
        expected[4] = sheet[4];
        EXPECT_EQ(sheet, expected);
    }
}

// Each case runs through both TagLine tests. An empty fragment keeps its separating blank: one
// blank follows the tag name, then four separate the five fragments of the long form, or three the
// four of the short form. The short form leaves the graphic out even when one is set, as AllSet
// shows.
INSTANTIATE_TEST_SUITE_P(
    PageCodes, TagLine,
    testing::Values(
        TagCase{"AllEmpty", PageCode{}, {"<BG     >", " >"}, {"<BG    >", " >"}},
        TagCase{"OnlyText",
                PageCode{"", std::string(kText), "", "", ""},
                {R"(<BG  TEXT="#FFFFFF"   >)", " >"},
                {R"(<BG  TEXT="#FFFFFF"  >)", " >"}},
        TagCase{"ColoursWithoutGraphic",
                Colours(""),
                {R"(<BG BACKGROUND="#000F10" TEXT="#FFFFFF" LINK="#0000FF"  VLINK="#FF0800">)", R"( VLINK="#FF0800">)"},
                {R"(<BG BACKGROUND="#000F10" TEXT="#FFFFFF" LINK="#0000FF" VLINK="#FF0800">)",
                 R"(LINK="#0000FF" VLINK="#FF0800">)"}},
        TagCase{"AllSet",
                Colours("back.gif"),
                {R"(<BG BACKGROUND="#000F10" TEXT="#FFFFFF" LINK="#0000FF" BACKGROUND="back.gif" VLINK="#FF0800">)",
                 R"(BACKGROUND="back.gif" VLINK="#FF0800">)"},
                {R"(<BG BACKGROUND="#000F10" TEXT="#FFFFFF" LINK="#0000FF" VLINK="#FF0800">)",
                 R"(LINK="#0000FF" VLINK="#FF0800">)"}},
        TagCase{
            "GraphicWithBlanksAndQuotes",
            Colours(R"(my "sunny" day.gif)"),
            {R"(<BG BACKGROUND="#000F10" TEXT="#FFFFFF" LINK="#0000FF" BACKGROUND="my "sunny" day.gif" VLINK="#FF0800">)",
             R"(BACKGROUND="my "sunny" day.gif" VLINK="#FF0800">)"},
            {R"(<BG BACKGROUND="#000F10" TEXT="#FFFFFF" LINK="#0000FF" VLINK="#FF0800">)",
             R"(LINK="#0000FF" VLINK="#FF0800">)"}},
        TagCase{"GraphicOnly",
                PageCode{"", "", "", GraphicAttribute("  "), ""},
                {R"(<BG    BACKGROUND="  " >)", R"(BACKGROUND="  " >)"},
                {"<BG    >", " >"}}),
    [](const testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Form rule

TEST(ChoosingTheTagForm, TakesTheLongFormExactlyWhenThereIsAGraphicFragment)
{
    // The graphic fragment alone decides. Four colours without a graphic still give the short
    // form, while a name of a single blank is enough for the long one, because GraphicAttribute
    // returns a fragment for it.
    const std::array<std::pair<PageCode, TagForm>, 4> cases{{
        {PageCode{}, TagForm::Short},
        {Colours(""), TagForm::Short},
        {PageCode{"", "", "", GraphicAttribute(" "), ""}, TagForm::Long},
        {Colours("back.gif"), TagForm::Long},
    }};
    for (const auto& [code, form] : cases) {
        SCOPED_TRACE(testing::Message() << "graphic [" << code.graphic << "], text [" << code.text << "]");
        EXPECT_EQ(chooseTagForm(code), form);
    }
}

}  // namespace
}  // namespace tintwell
