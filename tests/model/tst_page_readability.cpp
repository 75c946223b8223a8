/*
 * Checks the contrast figures worked out for a page's colours, in three forms: one report line,
 * the sentence spoken for a role, and the name, colours and verdict of a single pair. Pages are
 * built from packed RGB numbers and handed to readabilityOf with a pointer to a picture's
 * contrast, or null for none. Without a picture the tests expect five pairs, and with one three
 * more follow them. The picture keeps its own ground colour, given when it is built and changed
 * through showThrough, so a test has to keep it in step with the page's Background wherever pixels
 * are transparent.
 */
#include "model/page_readability.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tintwell {
namespace {

// Takes 0xRRGGBB: 0x102030 gives 16, 32, 48. The red part is shifted but not masked, so a number
// above 0xFFFFFF would give a red beyond 255.
constexpr RoleChannels FromHex(unsigned rgb) { return {int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)}; }

// The four numbers go in by position, in role order. All are plain unsigned, so two swapped
// arguments still compile and only show up as wrong figures. Every role ends up set; a test of
// roles not set has to start from an empty PageColors instead.
PageColors PageOf(unsigned background, unsigned text, unsigned link, unsigned vlink)
{
    return {{FromHex(background), FromHex(text), FromHex(link), FromHex(vlink)}};
}

// The example page of the README: every pair passes on the background, and the links cannot be told
// from the text by colour alone.
const PageColors kReadmePage = PageOf(0xFFFFF0, 0x000000, 0x0000FF, 0x800080);

// A picture of the pixels given, each once.
PicturePixels PictureOf(std::initializer_list<std::uint32_t> argbs)
{
    PicturePixels pixels;
    // Alpha is the top byte of the number but the last channel passed to add. The casts keep only
    // the low eight bits, so the shifts need no mask: 0xFFDDDDDD gives three channels of 0xDD and
    // an alpha of 0xFF.
    for (const std::uint32_t argb : argbs)
        pixels.add(std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24));
    return pixels;
}

TEST(BrowserDefaults, AreTheHtmlStandardsForEveryRoleNotSet)
{
    const PageColors nothingSet;
    EXPECT_EQ(colorCode(colorInBrowser(nothingSet, ColorRole::Background)), "#FFFFFF");
    EXPECT_EQ(colorCode(colorInBrowser(nothingSet, ColorRole::Text)), "#000000");
    EXPECT_EQ(colorCode(colorInBrowser(nothingSet, ColorRole::Link)), "#0000EE");
    EXPECT_EQ(colorCode(colorInBrowser(nothingSet, ColorRole::Vlink)), "#551A8B");
    // Setting one role must not disturb the default of another.
    PageColors linkSet;
    linkSet[ColorRole::Link] = FromHex(0x123456);
    EXPECT_EQ(colorCode(colorInBrowser(linkSet, ColorRole::Link)), "#123456");
    EXPECT_EQ(colorCode(colorInBrowser(linkSet, ColorRole::Vlink)), "#551A8B");
}

TEST(Readability, ReportGivesTheBackgroundPairsThenTheLinksAgainstTheText)
{
    // Blue against black text is (0.0722 + 0.05) / (0 + 0.05) = 2.44, under the 3:1 that sets a
    // link apart.
    EXPECT_EQ(readabilityReport(readabilityOf(kReadmePage, nullptr)),
              "Text 20.81:1 AAA; Link 8.51:1 AAA; Vlink 9.33:1 AAA; Link vs Text 2.44:1 needs underline; Vlink vs "
              "Text 2.22:1 needs underline");
    // Ratios are cut to two decimals, not rounded: 0x959595 on white is about 2.995, which
    // rounding would show as 3.00 beside the verdict "fails".
    EXPECT_EQ(readabilityReport(readabilityOf(PageOf(0xFFFFFF, 0x000000, 0x767676, 0x959595), nullptr)),
              "Text 21.00:1 AAA; Link 4.54:1 AA; Vlink 2.99:1 fails; Link vs Text 4.62:1 apart; Vlink vs Text 7.01:1 "
              "apart");
    // The order of light and dark does not matter to a ratio. A Vlink of the Background's own
    // colour gives 1.00:1 there and can still be apart from the Text. Red against white is about
    // 3.998, shown as 3.99 and apart.
    EXPECT_EQ(readabilityReport(readabilityOf(PageOf(0x000000, 0xFFFFFF, 0xFF0000, 0x000000), nullptr)),
              "Text 21.00:1 AAA; Link 5.25:1 AA; Vlink 1.00:1 fails; Link vs Text 3.99:1 apart; Vlink vs Text 21.00:1 "
              "apart");
}

TEST(Readability, RolesNotSetCountAsTheBrowsersDefaultsAndSaySo)
{
    PageColors page;
    page[ColorRole::Text] = FromHex(0x777777);
    // 0x777777 on the default white is about 4.478: short of 4.5 but above 3, hence "AA large".
    EXPECT_EQ(readabilityReport(readabilityOf(page, nullptr)),
              "Text 4.47:1 AA large; Link (not set: #0000EE) 9.39:1 AAA; Vlink (not set: #551A8B) 11.01:1 AAA; Link vs "
              "Text 2.09:1 needs underline; Vlink vs Text 2.45:1 needs underline");
    // "Not set" and the colour are spoken with the role's first pair only, not again in the
    // comparison with the Text.
    EXPECT_EQ(spokenReadability(ColorRole::Link, readabilityOf(page, nullptr)),
              "Link, not set, #0000EE, 9.39 to 1, AAA; Link against Text 2.09 to 1, needs underline");
    EXPECT_EQ(spokenReadability(ColorRole::Background, readabilityOf(PageColors{}, nullptr)),
              "Text, not set, #000000, 21.00 to 1, AAA; Link, not set, #0000EE, 9.39 to 1, AAA; Vlink, not set, "
              "#551A8B, 11.01 to 1, AAA");
    const PageReadability none = readabilityOf(PageColors{}, nullptr);
    for (const ColorRole role : kColorRoles)
        EXPECT_FALSE(none.isSet(role)) << roleName(role);
    EXPECT_TRUE(readabilityOf(page, nullptr).isSet(ColorRole::Text));
}

TEST(Readability, SpokenGivesEachRoleThePairsItTakesPartIn)
{
    struct Case {
        ColorRole role;
        std::string_view spoken;
    };
    // The figures are the shown ones, cut the same way; ":1" is said as "to 1".
    const Case cases[] = {
        {ColorRole::Background, "Text 20.81 to 1, AAA; Link 8.51 to 1, AAA; Vlink 9.33 to 1, AAA"},
        {ColorRole::Text, "Text 20.81 to 1, AAA; Link against Text 2.44 to 1, needs underline; Vlink against Text "
                          "2.22 to 1, needs underline"},
        {ColorRole::Link, "Link 8.51 to 1, AAA; Link against Text 2.44 to 1, needs underline"},
        {ColorRole::Vlink, "Vlink 9.33 to 1, AAA; Vlink against Text 2.22 to 1, needs underline"},
    };
    const PageReadability readme = readabilityOf(kReadmePage, nullptr);
    for (const Case& expected : cases)
        EXPECT_EQ(spokenReadability(expected.role, readme), expected.spoken) << roleName(expected.role);
    const PageReadability grey = readabilityOf(PageOf(0xFFFFFF, 0x000000, 0x767676, 0x959595), nullptr);
    EXPECT_EQ(spokenReadability(ColorRole::Vlink, grey), "Vlink 2.99 to 1, fails; Vlink against Text 7.01 to 1, apart");
}

TEST(Readability, LinksAreApartFromTheTextAtThreeToOne)
{
    EXPECT_EQ(apartVerdict(3.0), "apart");
    // The verdict goes by the exact ratio, and 3.0 itself passes; a figure rounded to two decimals
    // first would turn 2.9999 into 3.00.
    EXPECT_EQ(apartVerdict(2.9999), "needs underline");
    EXPECT_EQ(apartVerdict(21.0), "apart");
    EXPECT_EQ(apartVerdict(1.0), "needs underline");
}

TEST(Readability, GoalsAreShownWithTheirOwnFigures)
{
    // A goal drops decimals it does not need, unlike a ratio, which is shown with two.
    EXPECT_EQ(shownGoal(4.5), "4.5:1");
    EXPECT_EQ(shownGoal(7.0), "7:1");
    EXPECT_EQ(shownGoal(3.0), "3:1");
}

// On a picture of 62 white pixels and 38 black ones, each colour falls short against the one of
// the two it is nearer to.
TEST(Readability, OverThePictureGivesTheWorstRatioAndTheShareUnderTheGoal)
{
    PicturePixels pixels;
    // The counts add up to 100, so each is also its percentage in the expected text.
    pixels.add(0xFF, 0xFF, 0xFF, 0xFF, 62);
    pixels.add(0x00, 0x00, 0x00, 0xFF, 38);
    // White here, though the page's Background is black: both pixel colours are opaque, so no
    // ground shows through to alter the figures.
    const PictureContrast picture(pixels, colorValueOf(FromHex(0xFFFFFF)));
    const PageColors page = PageOf(0x000000, 0xFFFFFF, 0xDDDDDD, 0x777777);
    const PageReadability readability = readabilityOf(page, &picture);
    // Vlink's 0x777777 has 4.47 against white and 4.68 against black, so only the 62 white pixels
    // are under 4.5. The worst ratio and the share come from the same pixels here.
    EXPECT_EQ(readabilityReport(readability),
              "Text 21.00:1 AAA; Link 15.46:1 AAA; Vlink 4.68:1 AA; Link vs Text 1.35:1 needs underline; Vlink vs Text "
              "4.47:1 apart; over the picture: Text 1.00:1 at worst, 62% under 4.5:1; Link 1.35:1 at worst, 62% under "
              "4.5:1; Vlink 4.47:1 at worst, 62% under 4.5:1");
    EXPECT_EQ(spokenReadability(ColorRole::Vlink, readability),
              "Vlink 4.68 to 1, AA; Vlink against Text 4.47 to 1, apart; over the picture, 4.47 to 1 at worst, 62 "
              "percent under 4.5 to 1");
    // The Background's own figures do not take in the picture.
    EXPECT_EQ(spokenReadability(ColorRole::Background, readability),
              "Text 21.00 to 1, AAA; Link 15.46 to 1, AAA; Vlink 4.68 to 1, AA");
}

TEST(Readability, EachPairHasItsRowNameAndVerdict)
{
    // The lighter colour is the rarer one, so the share tells which pixels fell short: white Text
    // fails on the 38 of 0xDDDDDD, while Link and Vlink fail on the 62 black ones.
    PicturePixels pixels;
    pixels.add(0xDD, 0xDD, 0xDD, 0xFF, 38);
    pixels.add(0x00, 0x00, 0x00, 0xFF, 62);
    const PictureContrast picture(pixels, colorValueOf(FromHex(0xFFFFFF)));
    const PageReadability readability = readabilityOf(PageOf(0xFFFFFF, 0xFFFFFF, 0x0000FF, 0x595959), &picture);
    struct Row {
        std::string_view name;
        std::string_view verdict;
        ColorRole foreground;
        unsigned ground;  // over the picture, its pixel of the lowest ratio
    };
    // The order is part of what is checked: three pairs on the Background, two against the Text,
    // then three over the picture. Other tests here pick pairs by these positions, such as 3 for
    // Link vs Text and 5 for Text over the picture.
    const Row rows[] = {
        {"Text on Background", "fails", ColorRole::Text, 0xFFFFFF},
        {"Link on Background", "AAA", ColorRole::Link, 0xFFFFFF},
        {"Vlink on Background", "AAA", ColorRole::Vlink, 0xFFFFFF},
        {"Link vs Text", "apart", ColorRole::Link, 0xFFFFFF},
        {"Vlink vs Text", "apart", ColorRole::Vlink, 0xFFFFFF},
        {"Text over the picture", "1.35:1 at worst, 38% under 4.5:1", ColorRole::Text, 0xDDDDDD},
        {"Link over the picture", "2.44:1 at worst, 62% under 4.5:1", ColorRole::Link, 0x000000},
        {"Vlink over the picture", "2.99:1 at worst, 62% under 4.5:1", ColorRole::Vlink, 0x000000},
    };
    // An assertion that stops the test, since the loop indexes pairs by the table's length.
    ASSERT_EQ(readability.pairs.size(), std::size(rows));
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const PairFigure& pair = readability.pairs[index];
        EXPECT_EQ(pairName(pair), rows[index].name);
        EXPECT_EQ(pairVerdict(pair), rows[index].verdict) << rows[index].name;
        EXPECT_EQ(pair.foreground, rows[index].foreground) << rows[index].name;
        EXPECT_EQ(colorCode(channelsOf(pair.groundColor)), colorCode(FromHex(rows[index].ground))) << rows[index].name;
    }
    EXPECT_EQ(colorCode(channelsOf(readability.pairs[3].foregroundColor)), "#0000FF");
}

TEST(Readability, EachPairsColoursMarkTheRolesNotSet)
{
    PageColors page;
    page[ColorRole::Link] = FromHex(0x0000FF);
    const PictureContrast picture(PictureOf({0xFFDDDDDD}), colorValueOf(FromHex(0xFFFFFF)));
    const PageReadability readability = readabilityOf(page, &picture);
    const std::string_view colours[] = {
        "#000000 (not set) on #FFFFFF (not set)",
        "#0000FF on #FFFFFF (not set)",
        "#551A8B (not set) on #FFFFFF (not set)",
        "#0000FF vs #000000 (not set)",
        "#551A8B (not set) vs #000000 (not set)",
        "#000000 (not set) over the picture",
        "#0000FF over the picture",
        "#551A8B (not set) over the picture",
    };
    ASSERT_EQ(readability.pairs.size(), std::size(colours));
    for (std::size_t index = 0; index < std::size(colours); ++index)
        EXPECT_EQ(pairColors(readability.pairs[index], readability), colours[index]);
    // Background and Text now differ clearly, so the next checks show that pair 3 sets the Link
    // against the Text, while pair 0 sets the Text on the Background.
    page[ColorRole::Background] = FromHex(0x102030);
    page[ColorRole::Text] = FromHex(0xFFFFFF);
    EXPECT_EQ(pairColors(readabilityOf(page, nullptr).pairs[3], readabilityOf(page, nullptr)), "#0000FF vs #FFFFFF");
    EXPECT_EQ(pairColors(readabilityOf(page, nullptr).pairs[0], readabilityOf(page, nullptr)), "#FFFFFF on #102030");
}

TEST(Readability, ThePictureShowsTheBackgroundThroughItsTransparentPixels)
{
    // One opaque white pixel and one that is all transparent: over black its figures are those of
    // a picture of black and white.
    const PicturePixels pixels = PictureOf({0xFFFFFFFF, 0x00FFFFFF});
    // Not const, because showThrough below changes the ground of this same object.
    PictureContrast picture(pixels, colorValueOf(FromHex(0x000000)));
    const PageReadability overBlack = readabilityOf(PageOf(0x000000, 0x777777, 0x000000, 0xFFFFFF), &picture);
    // Grey has 4.47 against the white pixel and 4.68 against the black showing through the other,
    // so one pixel of two is under the goal.
    EXPECT_EQ(pairVerdict(overBlack.pairs[5]), "4.47:1 at worst, 50% under 4.5:1");
    EXPECT_EQ(pairVerdict(overBlack.pairs[6]), "1.00:1 at worst, 50% under 4.5:1");
    // Both pixels now count as white without being added again: grey falls short on all of them,
    // and black reaches 21:1 on all, which is still reported, with a share of 0%.
    picture.showThrough(colorValueOf(FromHex(0xFFFFFF)));
    const PageReadability overWhite = readabilityOf(PageOf(0xFFFFFF, 0x777777, 0x000000, 0xFFFFFF), &picture);
    EXPECT_EQ(pairVerdict(overWhite.pairs[5]), "4.47:1 at worst, 100% under 4.5:1");
    EXPECT_EQ(pairVerdict(overWhite.pairs[6]), "21.00:1 at worst, 0% under 4.5:1");
}

}  // namespace
}  // namespace tintwell
