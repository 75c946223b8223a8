#include "model/legacy_color.h"
#include "model/page_markup.h"
#include "model/page_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tintwell {
namespace {

std::string Hex(const std::optional<RoleChannels>& color) { return color ? colorCode(*color) : "-"; }

// What a text gave, as one line to compare and to show: the four colours in role order, "-" for
// one not given, then the graphic name in brackets or "-".
std::string Described(const PageText& text)
{
    std::string described;
    for (const ColorRole role : kColorRoles)
        described += Hex(text.page[role]) + " ";
    return described + (text.page.graphicName ? "[" + *text.page.graphicName + "]" : "-");
}

struct TextCase {
    std::string_view text;
    std::string_view expected;  // as Described gives it
};

void ExpectReads(std::initializer_list<TextCase> cases)
{
    for (const TextCase& textCase : cases) {
        SCOPED_TRACE(testing::Message() << "text [" << textCase.text << "]");
        EXPECT_EQ(Described(readPageText(textCase.text)), textCase.expected);
    }
}

// ---------------------------------------------------------------------------------------------
// HTML's legacy colour values

TEST(LegacyColor, MakesWhatBrowsersShowOfAnyText)
{
    struct LegacyCase {
        std::string_view value;
        std::string_view expected;
    };
    const LegacyCase cases[] = {
        // The well-known ones: letters that are no hexadecimal digit become 0.
        {"chucknorris", "#C00000"},
        {"chucknorr", "#C0C000"},
        {"ninjaturtle", "#00A000"},
        {"crap", "#C0A000"},
        {"sick", "#00C000"},
        {"grass", "#00A000"},
        // Hexadecimal without "#", three digits with and without it, and four.
        {"FFFFF0", "#FFFFF0"},
        {"beaded", "#BEADED"},
        {"#fff", "#FFFFFF"},
        {"fff", "#0F0F0F"},
        {"#abc", "#AABBCC"},
        {"abc", "#0A0B0C"},
        {"#ffff", "#FFFF00"},
        {"#1234567", "#124570"},
        // Named colours in any case, blanks around them stripped.
        {"  Red\t", "#FF0000"},
        {"NAVY", "#000080"},
        {"blue", "#0000FF"},
        // Blanks inside are digits like any other.
        {"#ff 00 00", "#FF0000"},
        // Long values: the last eight digits of each part, less the zeros all three begin with.
        {"000000000A000000000B000000000C", "#0A0B0C"},
        {"#00000000ff00000000ff00000000ff", "#FFFFFF"},
        // Only the first 128 characters count.
        {std::string_view("00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                          "00000000000000000000000000000000000000000f"),
         "#0000F0"},
        {std::string_view("00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                          "000000000000000000000000000000000000000000f"),
         "#000000"},
        // Beyond ASCII: one character "0", beyond the Basic Multilingual Plane two.
        {"\xC3\xA9", "#000000"},
        {"a\xF0\x9F\x98\x80", "#0A0000"},
        {"#", "#000000"},
        // A value of blanks alone is no empty value: it is black.
        {" ", "#000000"},
        // None at all.
        {"", "-"},
        {"transparent", "-"},
        {" TRANSPARENT ", "-"},
    };
    for (const LegacyCase& legacyCase : cases) {
        SCOPED_TRACE(testing::Message() << "value [" << legacyCase.value << "]");
        EXPECT_EQ(Hex(parseLegacyColor(legacyCase.value)), legacyCase.expected);
    }
}

// ---------------------------------------------------------------------------------------------
// Body tags

TEST(PageText, ReadsABodyTagAsABrowserDoes)
{
    ExpectReads({
        {R"(<body bgcolor="FFFFF0" text=#000 link='navy' vlink="#FF0000" background="sky.gif">)",
         "#FFFFF0 #000000 #000080 #FF0000 [sky.gif]"},
        {"<BODY BGCOLOR=red TEXT=\"White\" BackGround=SKY.GIF>", "#FF0000 #FFFFFF - - [SKY.GIF]"},
        {R"(<body bgcolor="chucknorris">)", "#C00000 - - - -"},
        // Around the tag, and other attributes, nothing counts.
        {"My page: <body class=\"x\" onload=\"go()\" text=blue> and more", "- #0000FF - - -"},
        {"<body text = \"red\" >", "- #FF0000 - - -"},
        {"<body text=\"red\"link=\"blue\">", "- #FF0000 #0000FF - -"},
        {"<body/text=red>", "- #FF0000 - - -"},
        {"<body\ntext=red\tlink=blue\fvlink=green>", "- #FF0000 #0000FF #008000 -"},
        // The first of two wins, in one tag and across tags, as the body takes them.
        {"<body text=red text=blue>", "- #FF0000 - - -"},
        {"<body text=red><p>x</p><body text=blue link=green>", "- #FF0000 #008000 - -"},
        // Comments, raw text and bogus tags hide what looks like a tag.
        {"<!-- <body text=red> --><body text=blue>", "- #0000FF - - -"},
        {"<!--> <body text=red>", "- #FF0000 - - -"},
        {"<script>var s = \"<body text=red>\";</script><body text=blue>", "- #0000FF - - -"},
        {"<SCRIPT>x</scriptx><body text=red></SCRIPT ><body text=blue>", "- #0000FF - - -"},
        {"<title><body text=red></title><body text=blue>", "- #0000FF - - -"},
        {"<a title=\"<body text=red>\"><body text=blue>", "- #0000FF - - -"},
        {"</body text=red><body text=blue>", "- #0000FF - - -"},
        {"<?php <body text=red> ?><body text=blue>", "- #0000FF - - -"},
        {"<bodyx text=red>", "- - - - -"},
        // A tag the text ends in is none.
        {"<body text=red", "- - - - -"},
        {"<body text=\"red>", "- - - - -"},
        // Empty and transparent values give nothing.
        {"<body bgcolor=\"\" text=transparent background=\"\">", "- - - - -"},
        {"<body bgcolor>", "- - - - -"},
        {"<body bgcolor= >", "- - - - -"},
    });
}

TEST(PageText, DecodesCharacterReferencesInAttributes)
{
    ExpectReads({
        {R"(<body background="a&amp;b&quot;c&#34;d&#x22;e&#X22;f.gif">)", R"(- - - - [a&b"c"d"e"f.gif])"},
        {"<body background='it\"s &apos;quoted&apos;.gif'>", "- - - - [it\"s 'quoted'.gif]"},
        {"<body background=a&amp;b.gif>", "- - - - [a&b.gif]"},
        // Old names without ";", but not where a letter, digit or "=" follows.
        {"<body background=\"&amp &lt;&gt;&copy=1&ampx&copy&notin;\">", "- - - - [& <>&copy=1&ampx\xC2\xA9&notin;]"},
        {"<body background=\"caf&eacute; &Eacute;t&eacute;.gif\">", "- - - - [caf\xC3\xA9 \xC3\x89t\xC3\xA9.gif]"},
        // Numeric ones as browsers take them: Windows-1252 for 0x80..0x9F, U+FFFD for what Unicode
        // lacks.
        {"<body background=\"&#128;&#x9F;&#0;&#xD800;&#1114112;&#99999999999;&#65\">",
         "- - - - [\xE2\x82\xAC\xC5\xB8\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "A]"},
        {"<body background=\"&#;&#x;&;&bogus;\">", "- - - - [&#;&#x;&;&bogus;]"},
        // A reference to a colour decodes first.
        {"<body text=\"&#35;00F\">", "- #0000FF - - -"},
        // Line breaks as the parser reads them.
        {"<body background=\"a\r\nb\rc\">", "- - - - [a\nb\nc]"},
    });
}

// ---------------------------------------------------------------------------------------------
// The tag line

TEST(PageText, ReadsTheTagLineInBothForms)
{
    ExpectReads({
        {R"(<BG BACKGROUND="#FFFFF0" TEXT="#000000" LINK="#0000FF" BACKGROUND="sky.gif" VLINK="#FF0000">)",
         "#FFFFF0 #000000 #0000FF #FF0000 [sky.gif]"},
        {R"(<BG BACKGROUND="#FFFFF0" TEXT="#000000" LINK="#0000FF" VLINK="#FF0000">)",
         "#FFFFF0 #000000 #0000FF #FF0000 -"},
        {"<BG     >", "- - - - -"},
        {"<BG    >", "- - - - -"},
        // A BACKGROUND= anywhere but first is the graphic name's, whatever it holds.
        {R"(<BG    BACKGROUND="sky.gif" >)", "- - - - [sky.gif]"},
        {R"(<BG    BACKGROUND="#123456" >)", "- - - - [#123456]"},
        {R"(<BG BACKGROUND="#FFFFFF"   BACKGROUND="#123456" >)", "#FFFFFF - - - [#123456]"},
        {R"(<BG  TEXT="#000000"  BACKGROUND="sky.gif" >)", "- #000000 - - [sky.gif]"},
        // The name as typed: no references in it.
        {R"(<BG    BACKGROUND="&amp; a'b .gif" >)", "- - - - [&amp; a'b .gif]"},
        // Pasted into a page as the printed sheet says: the body tag's attributes come first.
        {"<BODY>\n<BG  TEXT=\"#000000\"   >", "- #000000 - - -"},
        {R"(<body text=red><BG  TEXT="#000000" LINK="#0000FF"  >)", "- #FF0000 #0000FF - -"},
    });
}

// ---------------------------------------------------------------------------------------------
// Style sheets

TEST(PageText, ReadsTheRulesOfAStyleSheet)
{
    ExpectReads({
        {"body { background-color: #FFFFF0; color: #000; background-image: url(sky.gif) }\n"
         "a:link { color: blue }\na:visited { color: rgb(128, 0, 128) }",
         "#FFFFF0 #000000 #0000FF #800080 [sky.gif]"},
        {"BODY { COLOR: RED }", "- #FF0000 - - -"},
        {"body{background-color:#FFFFF0}body{color:#000}", "#FFFFF0 #000000 - - -"},
        // An a rule gives both kinds of link; selector lists give each of theirs.
        {"a { color: green }", "- - #008000 #008000 -"},
        {"a:link, a:visited { color: green }", "- - #008000 #008000 -"},
        {"p, a:visited, h1 { color: green }", "- - - #008000 -"},
        {":link { color: red } :visited { color: blue }", "- - #FF0000 #0000FF -"},
        {"html body, a b, a :link, a.x { color: red }", "- - - - -"},
        // The shorthand's colour and picture.
        {"body { background: #fff url(\"sky.gif\") no-repeat top left / cover fixed }", "#FFFFFF - - - [sky.gif]"},
        {"body { background: url(sky.gif) }", "- - - - [sky.gif]"},
        {"body { background: navy }", "#000080 - - - -"},
        {"body { background: url(a.gif), url(b.gif) red }", "#FF0000 - - - -"},
        // Urls in every form, escapes resolved.
        {"body { background-image: url( 'it''s.gif' ) }", "- - - - -"},
        {"body { background-image: url( 'sky.gif' ) }", "- - - - [sky.gif]"},
        {R"(body { background-image: url("a \"b\" \\ c.gif") })", R"(- - - - [a "b" \ c.gif])"},
        {R"(body { background-image: url(sky\.gif) })", "- - - - [sky.gif]"},
        {R"(body { background-image: url("line\a feed\9 tab\
joined") })",
         "- - - - [line\nfeed\ttabjoined]"},
        {R"(body { color: \72 ed })", "- #FF0000 - - -"},
        {"body { background-image: url() }", "- - - - -"},
        {"body { background-image: linear-gradient(red, blue) }", "- - - - -"},
    });
}

TEST(PageText, WeighsDeclarationsAsABrowserDoes)
{
    ExpectReads({
        // !important, then specificity, then the later one.
        {"body { color: red !important; color: blue }", "- #FF0000 - - -"},
        {"body { color: red ! /* x */ IMPORTANT; color: blue }", "- #FF0000 - - -"},
        {"a:link { color: red } a { color: blue }", "- - #FF0000 #0000FF -"},
        {"a { color: blue !important } a:link { color: red }", "- - #0000FF #0000FF -"},
        {"a { color: red } a { color: blue }", "- - #0000FF #0000FF -"},
        {":link { color: red } a { color: blue }", "- - #FF0000 #0000FF -"},
        {"a:link { color: red } :link { color: blue }", "- - #FF0000 - -"},
        // A value the sheet refuses is as if not there; one it takes that is no page colour wins and
        // gives nothing.
        {"body { color: red; color: banana; color: 1E90FF; color: fadeda; color: red blue }", "- #FF0000 - - -"},
        {"body { background-color: red; background-color: transparent }", "- - - - -"},
        {"body { color: red; color: inherit }", "- - - - -"},
        {"body { color: red; color: var(--x) }", "- - - - -"},
        {"body { color: red; color: rgb(0 0 0 / 50%) }", "- - - - -"},
        // The shorthand sets what it leaves out back to no colour and no picture.
        {"body { background-image: url(a.gif); background: red }", "#FF0000 - - - -"},
        {"body { background-color: red; background: url(a.gif) }", "- - - - [a.gif]"},
        {"body { background: red; background: banana }", "#FF0000 - - - -"},
        {"body { background: red; background: red blue }", "#FF0000 - - - -"},
        {"body { background: red; background: red, url(a.gif) }", "#FF0000 - - - -"},
        {"body { background-color: red !important; background: blue }", "#FF0000 - - - -"},
    });
}

TEST(PageText, ReadsAwkwardSheetsAsACssParserDoes)
{
    ExpectReads({
        {"/* body { color: red } */ body { color: /* x */ blue }", "- #0000FF - - -"},
        {"body { color: rgb(30,/**/144,/**/255) }", "- #1E90FF - - -"},
        {"body { color: #f/**/00 }", "- - - - -"},
        {"a/**/:link { color: red } a /**/:link { color: blue }", "- - #FF0000 - -"},
        // At-rules and their blocks are passed over.
        {"@media print { body { color: red } } body { color: blue }", "- #0000FF - - -"},
        {"@import url(x.css); @charset \"utf-8\"; body { color: blue }", "- #0000FF - - -"},
        {"body { @media print { color: red } color: blue }", "- #0000FF - - -"},
        // A declaration given up on ends at its ";", blocks and functions in it whole.
        {"body { color: red; background-color: ; text: x; color: ( ; ) blue; }", "- #FF0000 - - -"},
        {"body { ; ; color: red;; }", "- #FF0000 - - -"},
        {"body { 12: x; color: red }", "- #FF0000 - - -"},
        {"body { color red; background-color: blue }", "#0000FF - - - -"},
        {"body { color: \"red\" }", "- - - - -"},
        // A sheet that ends early closes what it left open.
        {"body { color: red; } a:link { color: rgb(0, 0, 255", "- #FF0000 #0000FF - -"},
        {"body { color: red", "- #FF0000 - - -"},
        {"body", "- - - - -"},
        {"} body { color: red }", "- - - - -"},
        {"<!-- body { color: red } -->", "- #FF0000 - - -"},
        {"body { background-image: url(a b.gif); color: red }", "- #FF0000 - - -"},
        // A line break ends a string badly, and the quote after it opens one to the end.
        {"body { background-image: url(\"a\nb\"); color: red }", "- - - - -"},
    });
}

TEST(PageText, HtmlStyleElementsWinOverTheBodysAttributes)
{
    ExpectReads({
        {"<html><head><style>body { color: red }</style></head><body text=blue bgcolor=white>",
         "#FFFFFF #FF0000 - - -"},
        {"<style>a:link{color:#00F}</style><p>No body tag", "- - #0000FF - -"},
        {"<style>a { color: red }</style><style>a:visited { color: blue } a { color: green }</style>",
         "- - #008000 #0000FF -"},
        // A style element's contents are no tags.
        {"<style>/* <body text=red> */ body { color: blue }</style>", "- #0000FF - - -"},
    });
}

TEST(PageText, GivesNothingForTextWithoutPageColours)
{
    for (const std::string_view text : {"", "hello", "#1E90FF", "p { color: red }", "<p style=\"color: red\">",
                                        "color: red; background: blue", "<body>", "<BG>"}) {
        SCOPED_TRACE(testing::Message() << "text [" << text << "]");
        EXPECT_TRUE(readPageText(text).givesNothing());
    }
}

TEST(PageText, ReadsTheBeginningOfAHugeText)
{
    std::string text = "<body text=red>";
    text.resize(kLongestPageText, ' ');
    text += "<body link=blue>";
    EXPECT_EQ(Described(readPageText(text)), "- #FF0000 - - -");
}

// ---------------------------------------------------------------------------------------------
// Taking a pasted page, and telling what was taken

TEST(PageText, ReplacesWhatItGivesAndKeepsTheRest)
{
    PageColors page{{RoleChannels{1, 2, 3}, RoleChannels{4, 5, 6}, std::nullopt, RoleChannels{7, 8, 9}}, "old.gif"};
    PageText text;
    text.page[ColorRole::Text] = RoleChannels{255, 0, 0};
    text.page[ColorRole::Link] = RoleChannels{0, 0, 255};
    const PageColors taken = withPageText(page, text);
    EXPECT_EQ(taken, (PageColors{{RoleChannels{1, 2, 3}, RoleChannels{255, 0, 0}, RoleChannels{0, 0, 255},
                                  RoleChannels{7, 8, 9}},
                                 "old.gif"}));
    text.page.graphicName = "new.gif";
    EXPECT_EQ(withPageText(page, text).graphicName, "new.gif");
}

TEST(PageText, ReportNamesWhatWasTakenInRoleOrder)
{
    PageText text;
    text.page[ColorRole::Link] = RoleChannels{};
    text.page[ColorRole::Background] = RoleChannels{};
    EXPECT_EQ(pastedPageReport(text), "Page colours pasted: Background Color, Link Color.");
    text.page[ColorRole::Text] = RoleChannels{};
    text.page[ColorRole::Vlink] = RoleChannels{};
    text.page.graphicName = "sky.gif";
    EXPECT_EQ(pastedPageReport(text),
              "Page colours pasted: Background Color, Text Color, Link Color, Vlink Color, graphic name.");
}

TEST(PageText, ReportNamesTheColoursBroughtIntoSrgb)
{
    PageText text;
    text.page[ColorRole::Background] = RoleChannels{};
    text.page[ColorRole::Link] = RoleChannels{};
    text.broughtIntoSrgb[static_cast<std::size_t>(ColorRole::Link)] = true;
    EXPECT_EQ(pastedPageReport(text),
              "Page colours pasted: Background Color, Link Color; Link Color brought into sRGB.");
    text.page[ColorRole::Text] = RoleChannels{};
    text.broughtIntoSrgb[static_cast<std::size_t>(ColorRole::Text)] = true;
    EXPECT_EQ(pastedPageReport(text), "Page colours pasted: Background Color, Text Color, Link Color; Text Color and "
                                      "Link Color brought into sRGB.");
    text.broughtIntoSrgb[static_cast<std::size_t>(ColorRole::Background)] = true;
    EXPECT_EQ(pastedPageReport(text), "Page colours pasted: Background Color, Text Color, Link Color; Background "
                                      "Color, Text Color and Link Color brought into sRGB.");
}

TEST(PageText, ColoursBeyondSrgbAreBroughtInAndSaidSo)
{
    const PageText text = readPageText("body { color: color(display-p3 1 0 0); background: #fff }\n"
                                       "a:link { color: oklch(0.7 0.1 250) }");
    EXPECT_EQ(text.page[ColorRole::Text], (RoleChannels{0xFF, 0x0B, 0x0C}));
    EXPECT_EQ(pastedPageReport(text),
              "Page colours pasted: Background Color, Text Color, Link Color; Text Color brought into sRGB.");
}

// ---------------------------------------------------------------------------------------------
// What Copy and the code menu write comes back in

// Names that try each reader: quotes, references, escapes, comments, markup, blanks, control
// characters, letters beyond ASCII.
const std::string_view kNames[] = {
    "sky.gif",
    "say \"cheese\".gif",
    "\"",
    "it's.gif",
    "C:\\pics\\sky.gif",
    "ends with \\",
    "a\\22 b",
    "a&b.gif",
    "&amp;",
    "&#34;",
    "<b>bold</b>.gif",
    "x>y",
    "x<y",
    "  ",
    " lead and trail ",
    "semi;colon}brace{",
    "comment*/end",
    "/*open",
    "</style><script>",
    "url(x)",
    "Gr\xC3\xB6\xC3\x9F"
    "e \xE7\x94\xBB.gif",
    "\xF0\x9F\x8C\x85.png",
    "tab\there",
    "line\nfeed",
    "form\ffeed",
    "cr\rhere",
    "bell\x07"
    "a",
    "delete\x7F",
    "#123456",
    "red",
    "BACKGROUND=\"x\"",
    "=",
    "'",
};

// A spread of colours, the ends of each channel among them.
constexpr RoleChannels kColors[] = {{0, 0, 0}, {255, 255, 255},    {0x1E, 0x90, 0xFF}, {255, 8, 0},
                                    {1, 2, 3}, {0xFE, 0x0F, 0x10}, {0x80, 0x80, 0x80}};

std::vector<PageColors> Pages()
{
    std::vector<PageColors> pages;
    std::size_t next = 0;
    for (unsigned mask = 0; mask < 16; ++mask) {
        for (const std::optional<std::string_view> name :
             std::initializer_list<std::optional<std::string_view>>{std::nullopt, "", "sky.gif"}) {
            PageColors page;
            for (const ColorRole role : kColorRoles) {
                if (mask & (1U << static_cast<unsigned>(role)))
                    page[role] = kColors[next++ % std::size(kColors)];
            }
            if (name)
                page.graphicName = std::string(*name);
            pages.push_back(page);
        }
    }
    for (const std::string_view name : kNames) {
        PageColors page{{kColors[next % 7], kColors[(next + 1) % 7], kColors[(next + 2) % 7], kColors[(next + 3) % 7]},
                        std::string(name)};
        ++next;
        pages.push_back(page);
        pages.push_back(PageColors{.graphicName = std::string(name)});
    }
    return pages;
}

// What a copy carries of the page: an empty graphic name shows no picture and is left out.
PageColors Carried(PageColors page)
{
    if (page.graphicName && page.graphicName->empty())
        page.graphicName.reset();
    return page;
}

TEST(PageText, HtmlAndCssCopiesComeBackUnchanged)
{
    for (const PageColors& page : Pages()) {
        const std::string name = page.graphicName.value_or("(none)");
        SCOPED_TRACE(testing::Message() << "graphic name [" << name << "]");
        EXPECT_EQ(readPageText(pageCss(page)).page, Carried(page)) << pageCss(page);
        // An HTML parser makes a line feed of every carriage return.
        if (name.find('\r') == std::string::npos) {
            EXPECT_EQ(readPageText(htmlBodyTag(page)).page, Carried(page)) << htmlBodyTag(page);
        }
    }
}

TEST(PageText, TagLineComesBackWhenItsNameHoldsNoQuoteOrBracket)
{
    std::size_t checked = 0;
    for (const PageColors& page : Pages()) {
        const std::string name = page.graphicName.value_or("");
        if (name.find_first_of("\">") != std::string::npos)
            continue;
        const PageCode code = pageCodeOf(page);
        for (const TagForm form : {TagForm::Long, TagForm::Short}) {
            const std::string tag = BodyTag(code, form);
            PageColors expected = Carried(page);
            if (form == TagForm::Short)
                expected.graphicName.reset();
            EXPECT_EQ(readPageText(tag).page, expected) << tag;
            ++checked;
        }
    }
    EXPECT_GT(checked, std::size(kNames));
}

}  // namespace
}  // namespace tintwell
