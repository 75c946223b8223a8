/*
 * Works out how well a page's colours can be told apart and puts the figures into words. One pass
 * over the page gathers a list of pairs: the text and link colours on the background, the links
 * against the text, and, given a picture, the three foregrounds over it. The written report and
 * the spoken text walk that list in order and choose a phrase by each pair's ground; a single pair
 * can also be named and judged alone. Screen and speech share the phrase builders and differ only
 * in the table of words handed to them, so a change to a builder shows in both.
 */
#include "model/page_readability.h"

#include "model/contrast.h"

#include <charconv>

namespace tintwell {

namespace {

constexpr std::array<ColorRole, 3> kForegrounds{ColorRole::Text, ColorRole::Link, ColorRole::Vlink};
constexpr std::array<ColorRole, 2> kLinks{ColorRole::Link, ColorRole::Vlink};

constexpr std::string_view kSeparator = "; ";

// The figures of a goal's ratio, "4.5" or "7".
std::string goalFigure(double ratio)
{
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // so 4.5 gives "4.5" and 7.0 gives "7". That form fits 32 characters for any double, so the
    // error code is not looked at.
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.begin(), digits.end(), ratio).ptr;
    return std::string(digits.begin(), end);
}

// How a figure reads, in the tooltip or to a screen reader.
struct Wording {
    // Plain function pointers, so the lambdas in the tables below must capture nothing.
    std::string (*ratio)(double);
    std::string (*goal)(double);
    std::string (*notSet)(const std::string& code);  // what follows the role's name
    std::string_view beforeVerdict;                  // "Text 4.50:1 AA", "Text 4.50 to 1, AA"
    std::string_view against;                        // "Link vs Text", "Link against Text"
    std::string_view percent;                        // "38%", "38 percent"
};

constexpr Wording kShown{shownRatio, shownGoal, [](const std::string& code) { return " (not set: " + code + ")"; },
                         " ",        " vs ",    "%"};
constexpr Wording kSpoken{spokenRatio,
                          [](double ratio) { return goalFigure(ratio) + " to 1"; },
                          [](const std::string& code) { return ", not set, " + code + ","; },
                          ", ",
                          " against ",
                          " percent"};

std::string verdictOnBackground(double ratio) { return std::string(verdictText(judgeContrast(ratio))); }

// "1.21:1 at worst, 38% under 4.5:1"
std::string overPicture(const PairFigure& pair, const Wording& wording)
{
    // The percentage was counted against kReadableRatio in readabilityOf; the goal named here must
    // stay the same constant, or the phrase would misstate it.
    return wording.ratio(pair.ratio) + " at worst, " + std::to_string(pair.percentUnder) + std::string(wording.percent)
           + " under " + wording.goal(kReadableRatio);
}

// "Link 8.51:1 AAA", "Link (not set: #0000EE) 9.39:1 AAA"; spoken "Link 8.51 to 1, AAA", "Link, not
// set, #0000EE, 9.39 to 1, AAA".
std::string onBackground(const PairFigure& pair, const PageReadability& page, const Wording& wording)
{
    std::string text(roleName(pair.foreground));
    if (!page.isSet(pair.foreground))
        text += wording.notSet(colorCode(channelsOf(pair.foregroundColor)));
    // The blank before the ratio is added here, so a notSet wording must not end in one;
    // beforeVerdict brings its own blanks and punctuation.
    return text + " " + wording.ratio(pair.ratio) + std::string(wording.beforeVerdict)
           + verdictOnBackground(pair.ratio);
}

// "Link vs Text 2.44:1 needs underline", spoken "Link against Text 2.44 to 1, needs underline".
std::string againstText(const PairFigure& pair, const Wording& wording)
{
    return std::string(roleName(pair.foreground)) + std::string(wording.against)
           + std::string(roleName(ColorRole::Text)) + " " + wording.ratio(pair.ratio)
           + std::string(wording.beforeVerdict) + std::string(apartVerdict(pair.ratio));
}

void join(std::string& joined, const std::string& part)
{
    // The separator goes in only before a later part. An empty part would still leave a separator
    // behind, so callers join only what they have to say.
    if (!joined.empty())
        joined += kSeparator;
    joined += part;
}

PairFigure figure(ColorRole foreground, Ground ground, ColorValue foregroundColor, ColorValue groundColor)
{
    // percentUnder keeps its default here; only the picture phrase reads it.
    return {.foreground = foreground,
            .ground = ground,
            .ratio = contrastRatio(foregroundColor, groundColor),
            .foregroundColor = foregroundColor,
            .groundColor = groundColor};
}

}  // namespace

PageReadability readabilityOf(const PageColors& page, const PictureContrast* picture)
{
    PageReadability readability;
    std::array<ColorValue, kColorRoles.size()> colors{};
    for (const ColorRole role : kColorRoles) {
        // Recorded from the page itself, because colorInBrowser supplies a colour for an unset
        // role too and the difference is lost afterwards. Both arrays are indexed by the role's
        // enum value.
        readability.notSet[static_cast<std::size_t>(role)] = !page[role];
        colors[static_cast<std::size_t>(role)] = colorValueOf(colorInBrowser(page, role));
    }
    const auto colorOf = [&colors](ColorRole role) { return colors[static_cast<std::size_t>(role)]; };
    for (const ColorRole role : kForegrounds) {
        readability.pairs.push_back(figure(role, Ground::Background, colorOf(role), colorOf(ColorRole::Background)));
    }
    for (const ColorRole role : kLinks)
        readability.pairs.push_back(figure(role, Ground::Text, colorOf(role), colorOf(ColorRole::Text)));
    // Picture pairs go in last and together: the report writes "over the picture: " once, before
    // the first of them, and a pair of another ground after it would seem to belong to the
    // picture.
    if (picture) {
        for (const ColorRole role : kForegrounds) {
            const PictureContrast::Worst worst = picture->worstAgainst(colorOf(role));
            readability.pairs.push_back({.foreground = role,
                                         .ground = Ground::Picture,
                                         .ratio = worst.ratio,
                                         .foregroundColor = colorOf(role),
                                         .groundColor = worst.pixel,
                                         .percentUnder = picture->percentUnder(colorOf(role), kReadableRatio)});
        }
    }
    return readability;
}

std::string shownGoal(double ratio) { return goalFigure(ratio) + ":1"; }

// A ratio exactly at kApartRatio counts as apart.
std::string_view apartVerdict(double ratio) { return ratio >= kApartRatio ? "apart" : "needs underline"; }

std::string readabilityReport(const PageReadability& page)
{
    std::string report;
    bool firstOverPicture = true;
    for (const PairFigure& pair : page.pairs) {
        switch (pair.ground) {
        case Ground::Background: join(report, onBackground(pair, page, kShown)); break;
        case Ground::Text: join(report, againstText(pair, kShown)); break;
        case Ground::Picture:
            join(report, (firstOverPicture ? "over the picture: " : "") + std::string(roleName(pair.foreground)) + " "
                             + overPicture(pair, kShown));
            firstOverPicture = false;
            break;
        }
    }
    return report;
}

// A foreground role gets its own pairs. Background gets all three pairs on it but none over the
// picture, and Text also gets both link pairs measured against it.
std::string spokenReadability(ColorRole role, const PageReadability& page)
{
    std::string spoken;
    for (const PairFigure& pair : page.pairs) {
        switch (pair.ground) {
        case Ground::Background:
            if (role == ColorRole::Background || role == pair.foreground)
                join(spoken, onBackground(pair, page, kSpoken));
            break;
        case Ground::Text:
            if (role == ColorRole::Text || role == pair.foreground)
                join(spoken, againstText(pair, kSpoken));
            break;
        case Ground::Picture:
            if (role == pair.foreground)
                join(spoken, "over the picture, " + overPicture(pair, kSpoken));
            break;
        }
    }
    return spoken;
}

std::string pairName(const PairFigure& pair)
{
    const std::string foreground(roleName(pair.foreground));
    switch (pair.ground) {
    case Ground::Background: return foreground + " on " + std::string(roleName(ColorRole::Background));
    case Ground::Text: return foreground + " vs " + std::string(roleName(ColorRole::Text));
    // The picture case leaves the switch for the return below, which any Ground without a case
    // would reach too.
    case Ground::Picture: break;
    }
    return foreground + " over the picture";
}

std::string pairColors(const PairFigure& pair, const PageReadability& page)
{
    // The colour comes from the pair but its mark from the page, so the pair must be one of that
    // page's. An unset link reads "#0000EE (not set)".
    const auto marked = [&page](ColorValue color, ColorRole role) {
        return colorCode(channelsOf(color)) + (page.isSet(role) ? "" : " (not set)");
    };
    const std::string foreground = marked(pair.foregroundColor, pair.foreground);
    switch (pair.ground) {
    case Ground::Background: return foreground + " on " + marked(pair.groundColor, ColorRole::Background);
    case Ground::Text: return foreground + " vs " + marked(pair.groundColor, ColorRole::Text);
    case Ground::Picture: break;
    }
    return foreground + " over the picture";
}

std::string pairVerdict(const PairFigure& pair)
{
    switch (pair.ground) {
    case Ground::Background: return verdictOnBackground(pair.ratio);
    case Ground::Text: return std::string(apartVerdict(pair.ratio));
    case Ground::Picture: break;
    }
    // Over a picture the verdict is the whole phrase with its figures, such as "1.21:1 at worst,
    // 38% under 4.5:1"; the other grounds give the verdict without the ratio.
    return overPicture(pair, kShown);
}

}  // namespace tintwell
