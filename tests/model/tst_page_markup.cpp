/*
 * Checks how a page's colours and graphic name are written as an HTML body tag and as a style
 * sheet, and how a value is read back out of a single attribute fragment. The writing tests pass
 * one page to both writers, so each expected tag stands beside the sheet that must match it. The
 * reading tests go through tables of fragments, where an empty optional means that the fragment is
 * refused.
 */
#include "model/page_markup.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tintwell {
namespace {

// A page with the colours set that are given, and a graphic name unless it is empty.
PageColors Code(std::optional<RoleChannels> background, std::optional<RoleChannels> text,
                std::optional<RoleChannels> link, std::optional<RoleChannels> vlink, std::string_view graphic = "")
{
    // The inner braces fill the roles in the order background, text, link, vlink; a role given as
    // {} stays unset and must appear in neither output.
    PageColors page{{background, text, link, vlink}};
    // An empty name leaves graphicName unset, so a case that needs a name that is set but empty
    // has to build its PageColors directly, as EmptyGraphicName does.
    if (!graphic.empty())
        page.graphicName = std::string(graphic);
    return page;
}

// Several channels are below 0x10 to show that each is padded to two digits: {0, 0x0F, 0xFF} must
// give #000FFF, and the 8 in {255, 8, 0} must give 08.
constexpr RoleChannels kDarkRed{0x1E, 0, 0};
constexpr RoleChannels kWhite{255, 255, 255};
constexpr RoleChannels kBlue{0, 0x0F, 0xFF};
constexpr RoleChannels kOrange{255, 8, 0};

// The views point at string literals, which outlive the test run. The name also becomes part of
// the test's name, so it must be unique and hold only letters, digits or underscores.
struct MarkupCase {
    const char* name;
    PageColors code;
    std::string_view html;
    std::string_view css;
};

// GoogleTest finds this through the namespace of MarkupCase, so it has to stay in the same one;
// otherwise a failure would not show the case by its name.
void PrintTo(const MarkupCase& markupCase, std::ostream* out) { *out << markupCase.name; }

class PageMarkup : public testing::TestWithParam<MarkupCase> {};

TEST_P(PageMarkup, ComposesTheBodyTagAndTheStyleSheet)
{
    const MarkupCase& markupCase = GetParam();
    // These are EXPECT and not ASSERT, so a wrong tag does not hide the result for the style
    // sheet.
    EXPECT_EQ(htmlBodyTag(markupCase.code), markupCase.html);
    EXPECT_EQ(pageCss(markupCase.code), markupCase.css);
}

// The graphic comes last in the tag but belongs to the body rule in the sheet, ahead of the link
// rules. A blank line stands between rules and none after the last, so the cases cover one, two
// and three rules.
INSTANTIATE_TEST_SUITE_P(
    PageCodes, PageMarkup,
    testing::Values(
        MarkupCase{"NothingSet", PageColors{}, "<body>", ""},
        // An empty answer to the graphic name prompt gives no picture.
        MarkupCase{"EmptyGraphicName", PageColors{.graphicName = ""}, "<body>", ""},
        MarkupCase{"BackgroundAlone", Code(kDarkRed, {}, {}, {}), R"(<body bgcolor="#1E0000">)",
                   "body {\n  background-color: #1E0000;\n}\n"},
        MarkupCase{"TextAlone", Code({}, kWhite, {}, {}), R"(<body text="#FFFFFF">)", "body {\n  color: #FFFFFF;\n}\n"},
        MarkupCase{"LinkAlone", Code({}, {}, kBlue, {}), R"(<body link="#000FFF">)",
                   "a:link {\n  color: #000FFF;\n}\n"},
        MarkupCase{"VlinkAlone", Code({}, {}, {}, kOrange), R"(<body vlink="#FF0800">)",
                   "a:visited {\n  color: #FF0800;\n}\n"},
        MarkupCase{"GraphicAlone", Code({}, {}, {}, {}, "sky.gif"), R"(<body background="sky.gif">)",
                   "body {\n  background-image: url(\"sky.gif\");\n}\n"},
        MarkupCase{"AllSet", Code(kDarkRed, kWhite, kBlue, kOrange, "sky.gif"),
                   R"(<body bgcolor="#1E0000" text="#FFFFFF" link="#000FFF" vlink="#FF0800" background="sky.gif">)",
                   "body {\n"
                   "  background-color: #1E0000;\n"
                   "  color: #FFFFFF;\n"
                   "  background-image: url(\"sky.gif\");\n"
                   "}\n"
                   "\n"
                   "a:link {\n"
                   "  color: #000FFF;\n"
                   "}\n"
                   "\n"
                   "a:visited {\n"
                   "  color: #FF0800;\n"
                   "}\n"},
        // The body rule is left out with nothing to declare; the link rules follow one another.
        MarkupCase{"LinksOnly", Code({}, {}, kBlue, kOrange), R"(<body link="#000FFF" vlink="#FF0800">)",
                   "a:link {\n  color: #000FFF;\n}\n\na:visited {\n  color: #FF0800;\n}\n"},
        MarkupCase{"TextAndVlink", Code({}, kWhite, {}, kOrange), R"(<body text="#FFFFFF" vlink="#FF0800">)",
                   "body {\n  color: #FFFFFF;\n}\n\na:visited {\n  color: #FF0800;\n}\n"},
        MarkupCase{"GraphicAndLink", Code({}, {}, kBlue, {}, "a.gif"), R"(<body link="#000FFF" background="a.gif">)",
                   "body {\n  background-image: url(\"a.gif\");\n}\n\na:link {\n  color: #000FFF;\n}\n"}),
    [](const testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

// Each awkward name as the attribute value and as the CSS string it must become.
TEST(PageMarkup, EscapesTheGraphicNameForEachLanguage)
{
    // The two languages escape different characters. The attribute replaces the ampersand, the
    // double quote and the less-than sign, and leaves backslashes and control characters alone.
    // The CSS string puts a backslash before quotes and backslashes, and writes the less-than sign
    // and control characters as hexadecimal escapes, so a name cannot spell a closing style tag
    // inside the sheet.
    struct NameCase {
        std::string_view name;
        std::string_view attribute;
        std::string_view cssString;
    };
    for (const auto& [name, attribute, cssString] : {
             // The literals with \x01 are split before the "a" because a C++ hexadecimal escape
             // takes in every hex digit that follows: joined up, \x01a would be the one character
             // 0x1A.
             NameCase{R"(say "cheese".gif)", "say &quot;cheese&quot;.gif", R"("say \"cheese\".gif")"},
             NameCase{"a&b <c> d.gif", "a&amp;b &lt;c> d.gif", R"("a&b \3c c> d.gif")"},
             NameCase{"&amp;", "&amp;amp;", R"("&amp;")"},
             NameCase{R"(C:\pics\sky.gif)", R"(C:\pics\sky.gif)", R"("C:\\pics\\sky.gif")"},
             NameCase{"ends with \\", "ends with \\", R"("ends with \\")"},
             NameCase{"\"", "&quot;", R"("\"")"},
             NameCase{"  ", "  ", R"("  ")"},
             NameCase{"x;}*/y", "x;}*/y", R"("x;}*/y")"},
             NameCase{"</style>", "&lt;/style>", R"("\3c /style>")"},
             NameCase{"Größe 画像.gif", "Größe 画像.gif", R"("Größe 画像.gif")"},
             // A hexadecimal escape ends with a blank, so that the "a" after it stays a letter.
             NameCase{"line\nfeed\x01"
                      "a\x7f",
                      "line\nfeed\x01"
                      "a\x7f",
                      R"("line\a feed\1 a\7f ")"},
             NameCase{"tab\there", "tab\there", R"("tab\9 here")"},
         }) {
        // All rows fail at the same source line, so the trace is what tells which name was at
        // fault.
        SCOPED_TRACE(testing::Message() << "name [" << name << "]");
        const PageColors code = Code({}, {}, {}, {}, name);
        EXPECT_EQ(htmlBodyTag(code), "<body background=\"" + std::string(attribute) + "\">");
        EXPECT_EQ(pageCss(code), "body {\n  background-image: url(" + std::string(cssString) + ");\n}\n");
    }
}

// The keyword must open the fragment, in either case, and be followed by a quote; a second quote
// must end it. Quotes in between belong to the value, so three quotes after the keyword give one
// quote. A lone quote cannot serve as both ends and is refused, while two give an empty value,
// which is not the same as no value. LINK= is not found inside VLINK=.
TEST(FragmentValue, StripsExactlyTheKeywordQuoteAndTheLastQuote)
{
    struct ValueCase {
        std::string_view fragment;
        std::string_view keyword;
        std::optional<std::string_view> value;
    };
    for (const auto& [fragment, keyword, value] : {
             ValueCase{R"(BACKGROUND="#1E0000")", "BACKGROUND=", "#1E0000"},
             ValueCase{R"(background="#1e0000")", "BACKGROUND=", "#1e0000"},
             ValueCase{R"(BACKGROUND="say "hi"")", "BACKGROUND=", R"(say "hi")"},
             ValueCase{R"(BACKGROUND=""")", "BACKGROUND=", R"(")"},
             ValueCase{R"(BACKGROUND=" ")", "BACKGROUND=", " "},
             ValueCase{R"(BACKGROUND="")", "BACKGROUND=", ""},
             ValueCase{R"(BACKGROUND=")", "BACKGROUND=", std::nullopt},
             ValueCase{R"(BACKGROUND="x)", "BACKGROUND=", std::nullopt},
             ValueCase{R"(BACKGROUND=x")", "BACKGROUND=", std::nullopt},
             ValueCase{R"(TEXT="#FFFFFF")", "BACKGROUND=", std::nullopt},
             ValueCase{R"(VLINK="#FFFFFF")", "LINK=", std::nullopt},
             ValueCase{"", "TEXT=", std::nullopt},
         }) {
        SCOPED_TRACE(testing::Message() << "fragment [" << fragment << "]");
        EXPECT_EQ(fragmentValue(fragment, keyword), value);
    }
}

// The role chooses the keyword, and the value must then be a # and six hexadecimal digits,
// returned in the case they were written in. The refused rows each break one condition: another
// role's keyword, five digits, seven digits, a G among the digits, or a 1 where the # belongs,
// which keeps the length right.
TEST(FragmentValue, TakesAColourOnlyAsTheRoleUpdateWritesIt)
{
    struct ColorCase {
        std::string_view fragment;
        ColorRole role;
        std::optional<std::string_view> value;
    };
    for (const auto& [fragment, role, value] : {
             ColorCase{R"(TEXT="#1E90FF")", ColorRole::Text, "#1E90FF"},
             ColorCase{R"(background="#1e90ff")", ColorRole::Background, "#1e90ff"},
             ColorCase{R"(TEXT="#1E90FF")", ColorRole::Link, std::nullopt},
             ColorCase{R"(VLINK="#1E90F")", ColorRole::Vlink, std::nullopt},
             ColorCase{R"(VLINK="#1E90FFF")", ColorRole::Vlink, std::nullopt},
             ColorCase{R"(VLINK="#1E90FG")", ColorRole::Vlink, std::nullopt},
             ColorCase{R"(VLINK="11E90FF")", ColorRole::Vlink, std::nullopt},
             ColorCase{R"(BACKGROUND="sky.gif")", ColorRole::Background, std::nullopt},
         }) {
        // The role is part of the trace because the same TEXT fragment appears twice, accepted for
        // Text and refused for Link.
        SCOPED_TRACE(testing::Message() << "fragment [" << fragment << "] for " << roleName(role));
        EXPECT_EQ(colorFragmentValue(fragment, role), value);
    }
}

}  // namespace
}  // namespace tintwell
