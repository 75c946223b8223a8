#include "model/css_color.h"
#include "model/page_code.h"
#include "model/page_markup.h"
#include "model/page_parse.h"
#include "model/page_readability.h"
#include "model/picture_contrast.h"
#include "model/readable_color.h"
#include "photo.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

namespace tintwell {
namespace {

// Role updates with every role and a spread of values, so that no branch on a value is always
// taken the same way. A power of two in size, so that picking the next one is a mask.
struct RoleUpdateInput {
    ColorRole role;
    RoleChannels channels;
};

constexpr std::size_t kRoleUpdateInputs = 256;

constexpr std::array<RoleUpdateInput, kRoleUpdateInputs> MakeRoleUpdateInputs()
{
    std::array<RoleUpdateInput, kRoleUpdateInputs> inputs{};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const int value = static_cast<int>(i);
        inputs[i] = {kColorRoles[i % kColorRoles.size()], {value, (value * 37 + 11) % 256, 255 - value}};
    }
    return inputs;
}

void UpdateRoleBenchmark(benchmark::State& state)
{
    static constexpr auto kInputs = MakeRoleUpdateInputs();
    std::size_t next = 0;
    for (auto _ : state) {
        RoleUpdateInput input = kInputs[next++ % kRoleUpdateInputs];
        benchmark::DoNotOptimize(input);
        RoleDisplay display = UpdateRole(input.role, input.channels);
        benchmark::DoNotOptimize(display);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UpdateRoleBenchmark)->Name("UpdateRole");

PageCode FullPageCode()
{
    return {UpdateRole(ColorRole::Background, {0, 15, 16}).fragment,
            UpdateRole(ColorRole::Text, {255, 255, 255}).fragment, UpdateRole(ColorRole::Link, {0, 0, 255}).fragment,
            GraphicAttribute("images/background.gif"), UpdateRole(ColorRole::Vlink, {255, 8, 0}).fragment};
}

// Each page code in the form that Copy and Print would pick for it.
void BodyTagBenchmark(benchmark::State& state, const PageCode& code)
{
    const TagForm form = chooseTagForm(code);
    for (auto _ : state) {
        std::string tag = BodyTag(code, form);
        benchmark::DoNotOptimize(tag);
    }
}
BENCHMARK_CAPTURE(BodyTagBenchmark, full, FullPageCode())->Name("BodyTag/full");
BENCHMARK_CAPTURE(BodyTagBenchmark, empty, PageCode{})->Name("BodyTag/empty");

void PrintSheetBenchmark(benchmark::State& state, const PageCode& code)
{
    const TagForm form = chooseTagForm(code);
    for (auto _ : state) {
        auto sheet = PrintSheet(code, form);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK_CAPTURE(PrintSheetBenchmark, full, FullPageCode())->Name("PrintSheet/full");

// The body tag and the style sheet of a page with every colour and a graphic name set.
void MarkupBenchmark(benchmark::State& state, std::string (*compose)(const PageColors&))
{
    const PageColors page{
        {RoleChannels{0, 15, 16}, RoleChannels{255, 255, 255}, RoleChannels{0, 0, 255}, RoleChannels{255, 8, 0}},
        "images/background.gif"};
    for (auto _ : state) {
        std::string markup = compose(page);
        benchmark::DoNotOptimize(markup);
    }
}
BENCHMARK_CAPTURE(MarkupBenchmark, htmlBodyTag, htmlBodyTag)->Name("htmlBodyTag/full");
BENCHMARK_CAPTURE(MarkupBenchmark, pageCss, pageCss)->Name("pageCss/full");

// Each form a pasted colour can take, the longest text still read, and texts refused.
struct PastedText {
    const char* name;
    std::string text;
};

const std::array<PastedText, 16> kPastedTexts{{
    {"hex", "#1e90ff"},
    {"hexAlpha", "#1E90FFff"},
    {"bareHex", "1E90FF"},
    {"rgbCommas", "rgba(30, 144, 255, 1)"},
    {"rgbBlanks", "rgb(11.765% 56.471% 100% / 100%)"},
    {"hslCommas", "hsla(209.6deg, 100%, 55.9%, 1.0)"},
    {"hslBlanks", "hsl(0.58222turn 100 55.88 / 1e0)"},
    {"named", "LightGoldenrodYellow"},
    {"fragment", R"(VLINK="#1E90FF";)"},
    {"oklch", "oklch(59.686% 0.15619 49.7694 / 1)"},
    {"lab", "lab(29.2345% 39.3825 20.0664)"},
    // Outside sRGB, brought into it by the search for its chroma.
    {"mappedIntoSrgb", "color(display-p3 1 0 0)"},
    {"longest", std::string(kLongestColorText - 32, ' ') + "hsl(209.6deg, 100%, 55.9%, 1.0)"},
    {"longestNumber", "rgb(0." + std::string(kLongestColorText - 14, '0') + "1 0 0)"},
    {"refused", "currentcolor"},
    {"megabyte", std::string(1 << 20, 'a')},
}};

void ParseCssColorBenchmark(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        std::string_view pasted = text;
        benchmark::DoNotOptimize(pasted);
        CssColorParse parse = parseCssColor(pasted);
        benchmark::DoNotOptimize(parse);
    }
}

// Backgrounds whose luminance leaves a thin shell of readable colours near black, near white or
// both, with own colours far from it; and the slowest pairs of a sweep over greys, primaries and
// secondaries at eight levels against 512 own colours.
struct HardPair {
    const char* name;
    unsigned background;  // #RRGGBB
    unsigned own;
    double goal;
};

constexpr std::array<HardPair, 12> kHardPairs{{
    {"bothShellsAA_navy", 0x767676, 0x000080, 4.5},
    {"bothShellsAA_yellow", 0x767676, 0xFFFF00, 4.5},
    {"whiteShellAAA_black", 0x595959, 0x000000, 7.0},
    {"whiteShellAAA_navy", 0x595959, 0x000080, 7.0},
    {"blackShellAAA_white", 0x959595, 0xFFFFFF, 7.0},
    {"blackShellAAA_cyan", 0x959595, 0x00FFFF, 7.0},
    {"whiteShellAA_red", 0x747474, 0xFF0000, 4.5},
    {"oliveAAA_teal", 0x1F1F00, 0x004949, 7.0},
    {"blueAA_rose", 0x0000DF, 0xB62449, 4.5},
    {"greyAA_mint", 0x8C8C8C, 0x49DBB6, 4.5},
    {"greenAAA_black", 0x003F00, 0x000000, 7.0},
    {"magentaAA_maroon", 0xB400B4, 0x800000, 4.5},
}};

constexpr RoleChannels ChannelsOf(unsigned rgb) { return {int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)}; }

void NearestReadableColorBenchmark(benchmark::State& state, const HardPair& pair)
{
    const RoleChannels own = ChannelsOf(pair.own);
    const RoleChannels background = ChannelsOf(pair.background);
    const ColorValue backgroundValue = UpdateRole(ColorRole::Background, background).colorValue;
    for (auto _ : state) {
        auto nearest = nearestReadableColor(own, backgroundValue, pair.goal);
        benchmark::DoNotOptimize(nearest);
    }
}

// Pages whose links are slowest to move apart from their text, from a sweep over greys,
// primaries and secondaries at nine levels as backgrounds and texts against 26 own colours, and
// the README's page.
struct HardPage {
    const char* name;
    unsigned background;
    unsigned text;
    unsigned own;
};

constexpr std::array<HardPage, 7> kHardPages{{
    {"readme_blue", 0xFFFFF0, 0x000000, 0x0000FF},
    {"darkGrey_redText_black", 0x1F1F1F, 0xFF0000, 0x000000},
    {"red_darkGreenText_black", 0x8C0000, 0x003F00, 0x000000},
    {"grey_greenText_black", 0x3F3F3F, 0x005F00, 0x000000},
    {"teal_navyText_black", 0x005F5F, 0x00008C, 0x000000},
    {"navy_purpleText_black", 0x00008C, 0x9F009F, 0x000000},
    {"black_sliver_white", 0x000000, 0xD2D2D2, 0xFFFFFF},
}};

void NearestReadableApartColorBenchmark(benchmark::State& state, const HardPage& page)
{
    const ColorValue background = colorValueOf(ChannelsOf(page.background));
    const ColorValue text = colorValueOf(ChannelsOf(page.text));
    for (auto _ : state) {
        auto nearest = nearestReadableApartColor(ChannelsOf(page.own), background, text, kReadableRatio, kApartRatio);
        benchmark::DoNotOptimize(nearest);
    }
}

// The photograph, counted once for every benchmark that needs it.
const PicturePixels& Photo()
{
    static const PicturePixels kPhoto = [] {
        PicturePixels pixels;
        for (int y = 0; y < bench::kPhotoSide; ++y) {
            for (int x = 0; x < bench::kPhotoSide; ++x) {
                const bench::PhotoPixel pixel = bench::photoPixel(x, y);
                pixels.add(pixel.red, pixel.green, pixel.blue, pixel.alpha);
            }
        }
        return pixels;
    }();
    return kPhoto;
}

// Over the photograph, and over a picture of black and white alone, which leaves a narrow band of
// greys between them.
struct HardPicture {
    const char* name;
    bool photo;
    unsigned own;
};

constexpr std::array<HardPicture, 4> kHardPictures{{
    {"photo_black", true, 0x000000},
    {"photo_white", true, 0xFFFFFF},
    {"photo_orange", true, 0xFF8000},
    {"blackAndWhite_navy", false, 0x000080},
}};

void NearestReadableOverPictureBenchmark(benchmark::State& state, const HardPicture& hard)
{
    PicturePixels blackAndWhite;
    blackAndWhite.add(0, 0, 0, 0xFF);
    blackAndWhite.add(0xFF, 0xFF, 0xFF, 0xFF);
    const PictureContrast picture(hard.photo ? Photo() : blackAndWhite, colorValueOf({255, 255, 255}));
    for (auto _ : state) {
        auto nearest = nearestReadableOverPicture(ChannelsOf(hard.own), picture, kReadableRatio);
        benchmark::DoNotOptimize(nearest);
    }
}

// Every figure of a page with the photograph imported, as a drag of a Text bar changes it: the
// picture's figures of the new Text colour come from what the import measured.
void TextChangeBenchmark(benchmark::State& state)
{
    const PictureContrast picture(Photo(), colorValueOf({255, 255, 240}));
    PageColors page{
        {RoleChannels{255, 255, 240}, RoleChannels{0, 0, 0}, RoleChannels{0, 0, 255}, RoleChannels{128, 0, 128}}};
    int red = 0;
    for (auto _ : state) {
        page[ColorRole::Text] = RoleChannels{red++ % 256, 64, 32};
        PageReadability figures = readabilityOf(page, &picture);
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(TextChangeBenchmark)->Name("pictureFigures/textChange")->Unit(benchmark::kMicrosecond);

// The same as a Background bar moves: the feathered edges are measured again over each new colour.
void BackgroundChangeBenchmark(benchmark::State& state)
{
    PictureContrast picture(Photo(), colorValueOf({255, 255, 255}));
    PageColors page{
        {RoleChannels{255, 255, 240}, RoleChannels{0, 0, 0}, RoleChannels{0, 0, 255}, RoleChannels{128, 0, 128}}};
    int red = 0;
    for (auto _ : state) {
        const RoleChannels background{red++ % 256, 255, 240};
        page[ColorRole::Background] = background;
        picture.showThrough(colorValueOf(background));
        PageReadability figures = readabilityOf(page, &picture);
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(BackgroundChangeBenchmark)->Name("pictureFigures/backgroundChange")->Unit(benchmark::kMillisecond);

// Page code of about 10 kB as users paste it: a whole page, a style sheet, and texts that keep the
// readers busiest (character references in every value, a comment or a string at every turn).
constexpr std::size_t kPageTextSize = 10 * 1024;

std::string Repeated(std::string_view opening, std::string_view unit, std::string_view closing)
{
    std::string text(opening);
    while (text.size() + unit.size() + closing.size() <= kPageTextSize)
        text += unit;
    return text + std::string(closing);
}

const std::array<PastedText, 5> kPageTexts{{
    {"htmlPage",
     Repeated("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Our trip &amp; more</title>\n"
              "<style>\nbody { font-family: serif; margin: 0 auto; max-width: 40em }\n"
              "a:link { color: #1E90FF } a:visited { color: rgb(128 0 128) } /* links */\n"
              "h1, h2 { color: hsl(210deg 50% 30%) !important }\n</style>\n"
              "<script>var greet = \"<body text=red>\"; if (a < b && c > d) { go(); }</script></head>\n"
              "<body bgcolor=\"#FFFFF0\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" "
              "background=\"images/sky.gif\" onload=\"start()\">\n",
              "<p class=\"note\">We walked from <a href=\"https://example.com/?a=1&amp;b=2\" title='The "
              "&quot;old&quot; road'>the bridge</a> to the lake &mdash; <!-- a comment --> caf&eacute; &#x2014; "
              "<img src=\"lake.jpg\" alt=\"Lake\" width=320 height=240></p>\n",
              "</body></html>\n")},
    {"styleSheet",
     Repeated("body { background: #FFFFF0 url(\"images/sky.gif\") no-repeat top left / cover; color: #000 }\n",
              "/* a section */ .menu > li:hover, #main .item[data-x=\"1\"] { color: rgba(30, 144, 255, 1); "
              "background-color: hsl(0.5turn 40% 50%); border: 1px solid #ccc !important; "
              "font: italic bold 12px/30px Georgia, serif; content: \"\\201C\" }\n"
              "@media (max-width: 600px) { a:link { color: navy } }\n",
              "a:link, a:visited { color: #0000FF }\na:visited { color: purple !important }\n")},
    {"references",
     Repeated("<body background=\"", "&amp;&quot;&#34;&#x22;&eacute;&copy=1&notin;&#128;&bogus;", "\" text=red>")},
    {"comments", Repeated("body { color: red; ", "/* x */ color: /**/ blue /**/ ; ", "}")},
    {"tagLine", Repeated("Paste this code between the <BODY> and </BODY> tags in your web document.\n"
                         "<BG BACKGROUND=\"#FFFFF0\" TEXT=\"#000000\" LINK=\"#0000FF\" BACKGROUND=\"sky.gif\" "
                         "VLINK=\"#FF0000\">\n",
                         "Please check your HTML syntax. This was written for Internet Explorer 3.0\n", "")},
}};

void ReadPageTextBenchmark(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        std::string_view pasted = text;
        benchmark::DoNotOptimize(pasted);
        PageText read = readPageText(pasted);
        benchmark::DoNotOptimize(read);
    }
}

// One benchmark for each row of the three tables; a tenth of a second each is plenty for a steady
// median and keeps the thirty of them short.
constexpr double kFamilyMinimumSeconds = 0.1;

// A search's benchmarks, one for each hard case, in milliseconds.
template <typename Case, std::size_t count>
void registerSearches(const char* family, const std::array<Case, count>& cases,
                      void (*search)(benchmark::State&, const Case&))
{
    for (const Case& hard : cases) {
        benchmark::RegisterBenchmark((std::string(family) + "/" + hard.name).c_str(), search, hard)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(kFamilyMinimumSeconds);
    }
}

const bool kRegistered = [] {
    for (const PastedText& pasted : kPastedTexts) {
        benchmark::RegisterBenchmark((std::string("parseCssColor/") + pasted.name).c_str(), ParseCssColorBenchmark,
                                     pasted.text)
            ->MinTime(kFamilyMinimumSeconds);
    }
    for (const PastedText& pasted : kPageTexts) {
        benchmark::RegisterBenchmark((std::string("readPageText/") + pasted.name).c_str(), ReadPageTextBenchmark,
                                     pasted.text)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(kFamilyMinimumSeconds);
    }
    registerSearches("nearestReadableColor", kHardPairs, NearestReadableColorBenchmark);
    registerSearches("nearestReadableApartColor", kHardPages, NearestReadableApartColorBenchmark);
    registerSearches("nearestReadableOverPicture", kHardPictures, NearestReadableOverPictureBenchmark);
    return true;
}();

}  // namespace
}  // namespace tintwell
