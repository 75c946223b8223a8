#pragma once

// How readable a page is as a whole: its text, links and visited links on its background, the
// links against the text around them, and all three over a picture behind the page; and the words
// the figures are shown and spoken in.

#include "model/contrast.h"
#include "model/page_colors.h"
#include "model/picture_contrast.h"

#include <array>
#include <string>
#include <vector>

namespace tintwell {

// The contrast between a link and the text around it by which the two are told apart without an
// underline.
inline constexpr double kApartRatio = 3.0;

// What a figure measures a colour against.
enum class Ground { Background, Text, Picture };

struct PairFigure {
    ColorRole foreground = ColorRole::Text;  // Text, Link or Vlink
    Ground ground = Ground::Background;
    double ratio = 1;                // over the picture, the lowest against any of its pixels
    ColorValue foregroundColor = 0;  // as a browser shows it
    ColorValue groundColor = 0;      // over the picture, the pixel of the lowest ratio as the page shows it
    int percentUnder = 0;            // over the picture, its pixels under kReadableRatio, rounded up
};

struct PageReadability {
    std::array<bool, kColorRoles.size()> notSet{};
    // Text, Link and Vlink on the Background; Link and Vlink against Text; with a picture, Text,
    // Link and Vlink over it.
    std::vector<PairFigure> pairs;

    bool isSet(ColorRole role) const { return !notSet[static_cast<std::size_t>(role)]; }
};

// The figures of the page as a browser shows it, a role not set in the browser's default colour,
// over the picture behind it where there is one.
PageReadability readabilityOf(const PageColors& page, const PictureContrast* picture);

// A goal's ratio as a status line shows it: "4.5:1", "7:1".
std::string shownGoal(double ratio);

// "apart" from a ratio of kApartRatio up, else "needs underline".
std::string_view apartVerdict(double ratio);

// Every figure in one line, for the preview's tooltip: "Text 21.00:1 AAA; Link (not set: #0000EE)
// 9.39:1 AAA; Vlink 8.12:1 AAA; Link vs Text 2.23:1 needs underline; Vlink vs Text 2.58:1 needs
// underline; over the picture: Text 1.21:1 at worst, 38% under 4.5:1; Link ...; Vlink ...".
std::string readabilityReport(const PageReadability& page);

// What a screen reader says of the figures a role's colour takes part in, in words it reads well:
// for the Background, Text, Link and Vlink on it ("Text 21.00 to 1, AAA; Link, not set, #0000EE,
// 9.39 to 1, AAA; ..."); for the others their own on it, the links against the text ("Link against
// Text 2.44 to 1, needs underline") and their own over the picture ("over the picture, 1.21 to 1 at
// worst, 38 percent under 4.5 to 1").
std::string spokenReadability(ColorRole role, const PageReadability& page);

// A figure's row of a table: "Link on Background", "Link vs Text", "Link over the picture".
std::string pairName(const PairFigure& pair);
// Its colours, a role not set marked: "#0000EE (not set) on #FFFFFF", "#0000FF vs #000000",
// "#000000 over the picture".
std::string pairColors(const PairFigure& pair, const PageReadability& page);
// Its verdict: "AAA", "AA", "AA large" or "fails" on the background, apartVerdict against the
// text, and "1.21:1 at worst, 38% under 4.5:1" over the picture.
std::string pairVerdict(const PairFigure& pair);

}  // namespace tintwell
