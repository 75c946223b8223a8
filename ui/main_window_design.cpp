#include "ui/main_window_design.h"

namespace tintwell::design {

namespace {

constexpr QRgb kWhite = rgb(0xFFFFFF);

const std::array<ColorGroupDesign, 4> kColorGroups{{
    {
        .role = ColorRole::Background,
        .suffix = "",
        .caption = {.name = "lblBG", .place = {kGroupCaptionLeft, 540, 1635, 255}, .text = "Background Color"},
        .columnCaptions = {"Label11", "lblGreen_1", "lblBlue_1"},
        .columnCaptionTop = 540,
        .groupFrame = {"Shape4", {kGroupFrameLeft, 840, kGroupFrameWidth, 975}, rgb(0xC00000)},
        .mouseArea = {.name = "Backarea", .place = {60, 840, 3375, 975}, .text = "", .fill = kWhite},
        .rowCaptions = {"lblRed_0", "lblGreen_0", "lblBlue_0"},
        .barTops = {900, 1200, 1500},
        .pageSteps = {30, 35, 35},
        .rowSeparators = {{{"Line7_0", {kRowSeparatorLeft, 1140}, {kRowSeparatorRight, 1140}, kRowSeparatorColor},
                           {"Line7_1", {kRowSeparatorLeft, 1440}, {kRowSeparatorRight, 1440}, kRowSeparatorColor}}},
        .decimalFrame = {"Shape1", {kValueFrameLeft, 840, kValueFrameWidth, 435}, rgb(0xFF0000)},
        .decimalCaption = "Label5_0",
        .decimalCaptionTop = 900,
        .decimalBoxTop = 900,
        .decimalBoxHeight = 285,
        .hexFrame = {"Shape2", {kValueFrameLeft, 1320, kValueFrameWidth, kHexFrameHeight}, rgb(0xFF0000)},
        .hexCaption = "Label6_0",
        .hexCaptionTop = 1440,
        .hexBoxTop = 1380,
        .rightAligned = true,
        .preview = "lblScreen",
        .swatch = "Picture1",
        .fragmentLabel = "lblBgformat",
    },
    {
        .role = ColorRole::Text,
        .suffix = "2",
        .caption = {.name = "Label1", .place = {kGroupCaptionLeft, 2040, 975, 255}, .text = "Text Color"},
        .columnCaptions = {"Label9", "lblGreen_5", "lblBlue_5"},
        .columnCaptionTop = 2040,
        .groupFrame = {"Shape8", {kGroupFrameLeft, 2340, kGroupFrameWidth, 1035}, rgb(0x0000FF), kWhite},
        .mouseArea = {.name = "Textarea", .place = {60, 2340, 3315, 1035}, .text = "", .opaqueDefault = true},
        .rowCaptions = {"lblRed_1", "lblGreen_2", "lblBlue_2"},
        .barTops = {2460, 2760, 3060},
        .pageSteps = {30, 30, 35},
        .rowSeparators = {{{"Line8", {kRowSeparatorLeft, 2700}, {kRowSeparatorRight, 2700}, kRowSeparatorColor},
                           {"Line9", {kRowSeparatorLeft, 3000}, {kRowSeparatorRight, 3000}, kRowSeparatorColor}}},
        .decimalFrame = {"Shape7", {kValueFrameLeft, 2340, kValueFrameWidth, 495}, rgb(0x0000FF)},
        .decimalCaption = "Label5_1",
        .decimalCaptionTop = 2520,
        .decimalBoxTop = 2400,
        .decimalBoxHeight = 315,
        .hexFrame = {"Shape11", {kValueFrameLeft, 2880, kValueFrameWidth, kHexFrameHeight}, rgb(0x0000FF)},
        .hexCaption = "Label6_1",
        .hexCaptionTop = 3060,
        .hexBoxTop = 2940,
        .rightAligned = false,
        .preview = "lblScreentext",
        .swatch = "Picture2",
        .fragmentLabel = "lblTextformat",
    },
    {
        .role = ColorRole::Link,
        .suffix = "3",
        .caption = {.name = "lblAlink", .place = {kGroupCaptionLeft, 3660, 1035, 195}, .text = "Link Color"},
        .columnCaptions = {"Label10", "lblGreen_6", "lblBlue_6"},
        .columnCaptionTop = 3600,
        .groupFrame = {"Shape9", {kGroupFrameLeft, 3900, kGroupFrameWidth, 1035}, rgb(0x008000)},
        .mouseArea = {.name = "Linkarea", .place = {60, 3900, 3375, 975}, .text = "", .fill = kWhite},
        .rowCaptions = {"lblRed_2", "lblGreen_3", "lblBlue_3"},
        .barTops = {4020, 4320, 4620},
        .pageSteps = {30, 35, 35},
        .rowSeparators = {{{"Line10", {kRowSeparatorLeft, 4260}, {kRowSeparatorRight, 4260}, kRowSeparatorColor},
                           {"Line11", {kRowSeparatorLeft, 4560}, {kRowSeparatorRight, 4560}, kRowSeparatorColor}}},
        .decimalFrame = {"Shape12", {kValueFrameLeft, 3900, kValueFrameWidth, 495}, rgb(0x008000)},
        .decimalCaption = "Label5_2",
        .decimalCaptionTop = 4080,
        .decimalBoxTop = 3960,
        .decimalBoxHeight = 315,
        .hexFrame = {"Shape13", {kValueFrameLeft, 4440, kValueFrameWidth, kHexFrameHeight}, rgb(0x008000)},
        .hexCaption = "Label6_2",
        .hexCaptionTop = 4620,
        .hexBoxTop = 4500,
        .rightAligned = false,
        .preview = "lblScreenAlink",
        .swatch = "Picture3",
        .fragmentLabel = "lblLinkformat",
    },
    {
        .role = ColorRole::Vlink,
        .suffix = "4",
        .caption = {.name = "Label2",
                    .place = {kGroupCaptionLeft, 5280, 930, 195},
                    .text = "Vlink Color",
                    .sizedToText = true},
        .columnCaptions = {"Label12", "lblGreen_7", "lblBlue_7"},
        .columnCaptionTop = 5220,
        .groupFrame = {"Shape10", {kGroupFrameLeft, 5520, kGroupFrameWidth, 1035}, rgb(0xFFFF00)},
        .mouseArea = {.name = "Vlinkarea", .place = {60, 5520, 3375, 1035}, .text = "", .fill = kWhite},
        .rowCaptions = {"lblRed_3", "lblGreen_4", "lblBlue_4"},
        .barTops = {5640, 5940, 6240},
        .pageSteps = {30, 35, 30},
        .rowSeparators = {{{"Line12", {kRowSeparatorLeft, 5880}, {kRowSeparatorRight, 5880}, kRowSeparatorColor},
                           {"Line13", {kRowSeparatorLeft, 6180}, {kRowSeparatorRight, 6180}, kRowSeparatorColor}}},
        .decimalFrame = {"Shape14", {kValueFrameLeft, 5520, kValueFrameWidth, 495}, rgb(0xFFFF00)},
        .decimalCaption = "Label5_3",
        .decimalCaptionTop = 5700,
        .decimalBoxTop = 5580,
        .decimalBoxHeight = 315,
        .hexFrame = {"Shape15", {kValueFrameLeft, 6060, kValueFrameWidth, kHexFrameHeight}, rgb(0xFFFF00)},
        .hexCaption = "Label6_3",
        .hexCaptionTop = 6240,
        .hexBoxTop = 6120,
        .rightAligned = false,
        .preview = "lblScreenVlink",
        .swatch = "Picture4",
        .fragmentLabel = "lblVlinkformat",
    },
}};

const std::array<ChannelCaption, 3> kChannelCaptions{{
    {"Red", 495, rgb(0xFF0000)},
    {"Green", 615, rgb(0x008000)},
    {"Blue", 495, rgb(0x0000FF)},
}};

constexpr std::array<std::string_view, 3> kBarPrefixes{"hsbRed", "hsbGreen", "hsbBlue"};
constexpr std::array<std::string_view, 3> kDecimalBoxPrefixes{"Rval", "Gval", "Bval"};
constexpr std::array<std::string_view, 3> kHexBoxPrefixes{"Rhex", "Ghex", "Bhex"};

QString joined(std::string_view prefix, std::string_view suffix)
{
    return QString::fromLatin1(prefix.data(), qsizetype(prefix.size()))
           + QString::fromLatin1(suffix.data(), qsizetype(suffix.size()));
}

const ButtonDesign kButtons[] = {
    {"cmdCopy", "Copy", {60, 0, 735, 420}},     {"cmdImport", "Import", {960, 0, 735, 435}},
    {"cmdPrint", "Print", {1860, 0, 675, 435}}, {"About", "About", {2700, 0, 735, 420}},
    {"cmdHelp", "Help", {3600, 0, 735, 420}},   {"cmdClose", "Exit", {4500, 0, 735, 420}},
};

const LabelDesign kLabels[] = {
    // Preview screen.
    {.name = "Label7",
     .place = {7200, 0, 1530, 195},
     .text = "Background Color",
     .textColor = rgb(0x0000FF),
     .opaqueDefault = true,
     .sizedToText = true},
    {.name = "lblScreen", .place = {6720, 180, 2655, 1875}, .text = "", .fill = kWhite, .border = true},
    {.name = "lblScreentext",
     .place = {6900, 360, 2115, 435},
     .text = "Text Color",
     .face = Face::PreviewItalic,
     .centred = true},
    {.name = "lblScreenAlink",
     .place = {7140, 840, 1695, 495},
     .text = "Link Color",
     .textColor = rgb(0x000000),
     .face = Face::PreviewItalic,
     .centred = true},
    {.name = "lblScreenVlink", .place = {7080, 1320, 1875, 435}, .text = "Vlink Color", .face = Face::PreviewItalic},
    // Graphic name and import box.
    {.name = "Nameclick",
     .place = {6720, 2220, 2715, 255},
     .text = "Click  to add graphic name.",
     .textColor = kWhite,
     .border = true},
    {.name = "Label8",
     .place = {7380, 2835, 1215, 240},
     .text = "Import Box ",
     .textColor = rgb(0xC00000),
     .face = Face::ImportBoxCaption},
    {.name = "lblBack", .place = {8820, 3285, 615, 255}, .text = "Bkgrnd"},
    {.name = "lbltext", .place = {8820, 3660, 435, 255}, .text = "Text"},
    {.name = "lblLink", .place = {8880, 4020, 495, 255}, .text = "Link"},
    {.name = "lblVlink", .place = {8880, 4380, 495, 255}, .text = "Vlink"},
    // Code preview.
    {.name = "Label4",
     .place = {7440, 4860, 1185, 195},
     .text = "Code Preview",
     .textColor = rgb(0xFFFF00),
     .opaqueDefault = true,
     .sizedToText = true},
    {.name = "lblCode", .place = {6720, 5040, 2775, 1575}, .text = "", .fill = kWhite, .border = true},
    {.name = "lblBgformat", .place = {6780, 5100, 2655, 255}, .text = ""},
    {.name = "lblTextformat", .place = {6780, 5400, 2655, 255}, .text = ""},
    {.name = "lblLinkformat", .place = {6780, 5700, 2655, 255}, .text = ""},
    {.name = "lblVlinkformat", .place = {6780, 6000, 2655, 255}, .text = ""},
    {.name = "lblgifformat", .place = {6780, 6300, 2655, 255}, .text = ""},
};

constexpr QRgb kSeparatorColor = rgb(0xE0E0E0);

const LineDesign kLines[] = {
    {"Line6", {60, 480}, {6540, 480}, kWhite, 2},
    {"Line1", {60, 1980}, {6540, 1980}, kSeparatorColor, 2},
    {"Line2", {60, 3540}, {6540, 3540}, kSeparatorColor, 2},
    {"Line3", {120, 5160}, {6600, 5160}, kSeparatorColor, 2},
    {"Line4", {4860, 480}, {4860, 7380}, kSeparatorColor, 2},
    {"Line5", {5700, 480}, {5700, 6900}, kSeparatorColor, 2},
};

constexpr std::string_view kWindowlessStacking[] = {
    "Line13",      "Line12",     "Line11",       "Line10",         "Line9",          "Line8",         "Line7_1",
    "Line7_0",     "Line6",      "lblgifformat", "Nameclick",      "Label8",         "lblVlink",      "lblLink",
    "lbltext",     "lblBack",    "lblBlue_7",    "lblBlue_6",      "lblBlue_5",      "lblGreen_7",    "lblGreen_6",
    "lblGreen_5",  "Label12",    "Label10",      "Label9",         "lblVlinkformat", "lblLinkformat", "lblTextformat",
    "lblBgformat", "lblCode",    "Label7",       "lblScreenVlink", "lblScreenAlink", "lblScreentext", "Label6_3",
    "Label6_2",    "Label6_1",   "Label5_3",     "Label5_2",       "Label5_1",       "Line3",         "Line2",
    "Line1",       "Label1",     "lblScreen",    "lblGreen_1",     "Shape15",        "Shape14",       "Shape13",
    "Shape12",     "Shape11",    "Shape7",       "Label2",         "lblAlink",       "lblBlue_4",     "lblBlue_3",
    "lblBlue_2",   "lblGreen_4", "lblGreen_3",   "lblGreen_2",     "lblRed_3",       "lblRed_2",      "lblRed_1",
    "Shape10",     "Shape9",     "Shape8",       "lblBlue_1",      "Label11",        "lblBG",         "Shape4",
    "Label4",      "Label6_0",   "Label5_0",     "Shape2",         "Shape1",         "lblBlue_0",     "lblGreen_0",
    "lblRed_0",    "Line4",      "Line5",        "Backarea",       "Textarea",       "Linkarea",      "Vlinkarea",
};

constexpr std::string_view kTabOrder[] = {
    "hsbRed",   "hsbGreen", "hsbBlue",   "cmdClose", "Rval",      "Gval",       "Bval",     "Rhex",    "Ghex",
    "Bhex",     "About",    "cmdHelp",   "cmdCopy",  "hsbRed2",   "hsbGreen2",  "hsbBlue2", "hsbRed3", "hsbGreen3",
    "hsbBlue3", "hsbRed4",  "hsbGreen4", "hsbBlue4", "Rval2",     "Gval2",      "Bval2",    "Rhex2",   "Ghex2",
    "Bhex2",    "Rval3",    "Gval3",     "Bval3",    "Rhex3",     "Ghex3",      "Bhex3",    "Rval4",   "Gval4",
    "Bval4",    "Rhex4",    "Ghex4",     "Bhex4",    "cmdImport", "Graphicbox", "cmdPrint", "Text1",
};

}  // namespace

const std::array<ColorGroupDesign, 4>& colorGroups() { return kColorGroups; }

const std::array<ChannelCaption, 3>& channelCaptions() { return kChannelCaptions; }

QString barName(const ColorGroupDesign& group, std::size_t channel)
{
    return joined(kBarPrefixes[channel], group.suffix);
}

QString decimalBoxName(const ColorGroupDesign& group, std::size_t channel)
{
    return joined(kDecimalBoxPrefixes[channel], group.suffix);
}

QString hexBoxName(const ColorGroupDesign& group, std::size_t channel)
{
    return joined(kHexBoxPrefixes[channel], group.suffix);
}

std::span<const ButtonDesign> buttons() { return kButtons; }

std::span<const LabelDesign> labels() { return kLabels; }

std::span<const LineDesign> lines() { return kLines; }

std::span<const std::string_view> windowlessStacking() { return kWindowlessStacking; }

std::span<const std::string_view> tabOrder() { return kTabOrder; }

}  // namespace tintwell::design
