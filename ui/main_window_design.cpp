/*
 * Describes the main window as data: where controls stand, what they are called, and their texts,
 * colours and hints. The colour groups are worked out from a table of particulars and one common
 * layout on the first call of colorGroups(); the other tables are fixed and handed out as they
 * are. Control names tie the tables together: a group points at its preview and code labels by
 * name, and the tab order repeats names that the bar and box functions join from a prefix and the
 * group's suffix. The QStrings are filled at start-up, so static initialisers in other files must
 * not call in here.
 */
#include "ui/main_window_design.h"

namespace tintwell::design {

using namespace Qt::StringLiterals;

namespace {

// Colours are written as 0xRRGGBB with no alpha byte; addLabel reads them through QColor::fromRgb,
// which ignores alpha and gives an opaque colour.
constexpr QRgb kWhite = 0xFFFFFF;

// The preview's texts and the import box's caption name fonts of their own.
constexpr FontDesign kPreviewFont{kSerif, 18, FontStyle::BoldItalic};
constexpr FontDesign kImportBoxCaptionFont{kSerif, 12, FontStyle::Bold};

// What a colour group's design gives beyond what its role and the common layout say: its controls'
// names, the figures in which the four groups differ, and its hint. colorGroupOf places the rest.
struct GroupNames {
    // kGroupParticulars fills these members by position, and nearly all are strings, so a changed
    // order here would still compile and give controls each other's names. The numbers within the
    // names follow no group or row: lblGreen_1 heads the Background's green column, while
    // lblGreen_2 stands beside the Text group's green bar.
    QString caption;
    std::array<QString, 3> columnCaptions;  // over the red, green and blue columns
    QString groupFrame;
    QString mouseArea;
    std::array<QString, 3> rowCaptions;  // beside the red, green and blue bars
    std::array<QString, 2> rowSeparators;
    QString decimalFrame;
    QString decimalCaption;
    QString hexFrame;
    QString hexCaption;
    // Only a reference: the label itself, with its place and font, is the entry of this name in
    // kLabels. The same goes for fragmentLabel, so a label renamed there must be renamed here too.
    QString preview;
    QString swatch;
    QString fragmentLabel;
};

// Where the bars and the value frames stand in their group: the Background's group is the
// shorter one, the other three share the taller layout.
struct GroupRows {
    // Measured from the top of the group's frame, as is decimalCaptionBelowFrame.
    int firstBarBelowFrame;
    // Also decides where the hexadecimal frame begins, so a change here moves that frame with its
    // caption and box.
    int decimalFrameHeight;
    int decimalBoxHeight;
    int decimalCaptionBelowFrame;
    // Measured from the top of the hexadecimal frame, not of the group's frame.
    int hexCaptionBelowFrame;
};
// With the Background's frame at 840, the first bar stands at 900, the decimal caption at 900 and
// the hexadecimal caption at 1320 + 120 = 1440.
constexpr GroupRows kShortRows{60, 435, 285, 60, 120};
// With the Text group's frame at 2340, the first bar stands at 2460, the decimal caption at 2520
// and the hexadecimal caption at 2880 + 180 = 3060.
constexpr GroupRows kTallRows{120, 495, 315, 180, 180};

// One row of the table from which colorGroupOf builds a group. The table names these members in
// its initialisers, and C++ requires such names to come in the order of declaration, so moving a
// member here means moving it in all four rows.
struct GroupParticulars {
    // More than a label: its numeric value also sets the group's name suffix and the place of its
    // swatch.
    ColorRole role;
    GroupNames names;
    QRgb frameColor;
    QRgb valueFrameColor;
    int frameTop;
    int frameHeight;
    bool whiteFrame;  // the group's frame, rather than its mouse area, holds the white ground
    twips::Rect caption;
    // When set, addLabel sizes the label to its text, so only the left and top of the caption's
    // rectangle count. For the Vlink group, the 930 by 195 is then given up.
    bool captionFitsText;
    int mouseAreaWidth;  // the mouse area lies at the frame's top left
    int mouseAreaHeight;
    // In the order red, green, blue, like every array of three in this file.
    std::array<int, 3> pageSteps;
    GroupRows rows;
    bool rightAligned;
    QString hint;
};

// clang-format off
const std::array<GroupParticulars, 4> kGroupParticulars{{
    {.role = ColorRole::Background,
     .names = {u"lblBG"_s, {u"Label11"_s, u"lblGreen_1"_s, u"lblBlue_1"_s}, u"Shape4"_s, u"Backarea"_s,
               {u"lblRed_0"_s, u"lblGreen_0"_s, u"lblBlue_0"_s}, {u"Line7_0"_s, u"Line7_1"_s}, u"Shape1"_s,
               u"Label5_0"_s, u"Shape2"_s, u"Label6_0"_s, u"lblScreen"_s, u"Picture1"_s, u"lblBgformat"_s},
     .frameColor = 0xC00000, .valueFrameColor = 0xFF0000, .frameTop = 840, .frameHeight = 975, .whiteFrame = false,
     .caption = {kGroupCaptionLeft, 540, 1635, 255}, .captionFitsText = false,
     .mouseAreaWidth = 3375, .mouseAreaHeight = 975, .pageSteps = {30, 35, 35}, .rows = kShortRows,
     .rightAligned = true, .hint = u"Use these scroll bars to adjust Background Color."_s},
    {.role = ColorRole::Text,
     .names = {u"Label1"_s, {u"Label9"_s, u"lblGreen_5"_s, u"lblBlue_5"_s}, u"Shape8"_s, u"Textarea"_s,
               {u"lblRed_1"_s, u"lblGreen_2"_s, u"lblBlue_2"_s}, {u"Line8"_s, u"Line9"_s}, u"Shape7"_s,
               u"Label5_1"_s, u"Shape11"_s, u"Label6_1"_s, u"lblScreentext"_s, u"Picture2"_s, u"lblTextformat"_s},
     .frameColor = 0x0000FF, .valueFrameColor = 0x0000FF, .frameTop = 2340, .frameHeight = 1035, .whiteFrame = true,
     .caption = {kGroupCaptionLeft, 2040, 975, 255}, .captionFitsText = false,
     .mouseAreaWidth = 3315, .mouseAreaHeight = 1035, .pageSteps = {30, 30, 35}, .rows = kTallRows,
     .rightAligned = false, .hint = u"Use the scroll bars to adjust Text Color."_s},
    {.role = ColorRole::Link,
     .names = {u"lblAlink"_s, {u"Label10"_s, u"lblGreen_6"_s, u"lblBlue_6"_s}, u"Shape9"_s, u"Linkarea"_s,
               {u"lblRed_2"_s, u"lblGreen_3"_s, u"lblBlue_3"_s}, {u"Line10"_s, u"Line11"_s}, u"Shape12"_s,
               u"Label5_2"_s, u"Shape13"_s, u"Label6_2"_s, u"lblScreenAlink"_s, u"Picture3"_s, u"lblLinkformat"_s},
     .frameColor = 0x008000, .valueFrameColor = 0x008000, .frameTop = 3900, .frameHeight = 1035, .whiteFrame = false,
     .caption = {kGroupCaptionLeft, 3660, 1035, 195}, .captionFitsText = false,
     .mouseAreaWidth = 3375, .mouseAreaHeight = 975, .pageSteps = {30, 35, 35}, .rows = kTallRows,
     .rightAligned = false, .hint = u"Use the scroll bars to adjust Link Color."_s},
    {.role = ColorRole::Vlink,
     .names = {u"Label2"_s, {u"Label12"_s, u"lblGreen_7"_s, u"lblBlue_7"_s}, u"Shape10"_s, u"Vlinkarea"_s,
               {u"lblRed_3"_s, u"lblGreen_4"_s, u"lblBlue_4"_s}, {u"Line12"_s, u"Line13"_s}, u"Shape14"_s,
               u"Label5_3"_s, u"Shape15"_s, u"Label6_3"_s, u"lblScreenVlink"_s, u"Picture4"_s, u"lblVlinkformat"_s},
     .frameColor = 0xFFFF00, .valueFrameColor = 0xFFFF00, .frameTop = 5520, .frameHeight = 1035, .whiteFrame = false,
     .caption = {kGroupCaptionLeft, 5280, 930, 195}, .captionFitsText = true,
     .mouseAreaWidth = 3375, .mouseAreaHeight = 1035, .pageSteps = {30, 35, 30}, .rows = kTallRows,
     .rightAligned = false, .hint = u"Use the scroll bars to adjust Vlink Color."_s},
}};
// clang-format on

// The common layout of a group: the column captions stand a row above the frame, the bars a row
// apart with a separator under each of the first two, the hexadecimal frame just under the decimal
// one, and each value box a little below its frame's top. The swatches stand in a column.
ColorGroupDesign colorGroupOf(const GroupParticulars& group)
{
    // Relies on the roles being numbered from 0 in the order of the groups; the suffix and the
    // swatch's top both come from this number.
    const auto index = static_cast<int>(group.role);
    const GroupNames& names = group.names;
    // The namespace is needed: the variable being declared already hides the function of the same
    // name, so a bare roleName here would mean the variable itself.
    const QString roleName = QString::fromUtf8(tintwell::roleName(group.role));
    // Serves both as the distance between bars and as the height of the caption row above the
    // frame: the Background's column captions stand at 840 - 300 = 540.
    const int rowStep = 300;
    std::array<int, 3> barTops{};
    // For the Link group, with its frame at 3900, this gives 4020, 4320 and 4620.
    for (int row = 0; row < 3; ++row)
        barTops[row] = group.frameTop + group.rows.firstBarBelowFrame + row * rowStep;
    // Takes row 0 or 1 only, since there are two separator names, and reads barTops, which must be
    // filled before the call. The line falls 240 below its bar's top and so 60 above the next bar:
    // the Background's first one is at 900 + 240 = 1140, with the second bar at 1200.
    const auto rowSeparator = [&](int row) {
        const int y = barTops[row] + 240;
        return LineDesign{names.rowSeparators[row],
                          {kRowSeparatorLeft, y},
                          {kRowSeparatorRight, y},
                          kRowSeparatorColor};
    };
    // Leaves a gap of 45 under the decimal frame. For the Background that is 840 + 435 + 45 =
    // 1320, and for the Text group 2340 + 495 + 45 = 2880.
    const int hexFrameTop = group.frameTop + group.rows.decimalFrameHeight + 45;
    const int valueBoxBelowFrame = 60;
    // Exactly one of the group's frame and its mouse area is filled white. Where the frame is, as
    // in the Text group, the mouse area has no fill and is marked opaqueDefault instead, taking
    // the default background.
    const std::optional<QRgb> frameFill = group.whiteFrame ? std::optional<QRgb>(kWhite) : std::nullopt;
    const std::optional<QRgb> mouseAreaFill = group.whiteFrame ? std::nullopt : std::optional<QRgb>(kWhite);
    // The first group's suffix is empty and the others count from 2, so the same prefix gives
    // hsbRed, hsbRed2, hsbRed3 and hsbRed4, as kTabOrder spells them. The swatches' tops follow
    // the same index in steps of 360: 60, 420, 780 and 1140.
    return {
        .role = group.role,
        .suffix = index == 0 ? QString() : QString::number(index + 1),
        .caption = {.name = names.caption,
                    .place = group.caption,
                    .text = QString::fromUtf8(roleFacts(group.role).caption),
                    .fitsText = group.captionFitsText},
        .columnCaptions = names.columnCaptions,
        .columnCaptionTop = group.frameTop - rowStep,
        .groupFrame = {names.groupFrame,
                       {kGroupFrameLeft, group.frameTop, kGroupFrameWidth, group.frameHeight},
                       group.frameColor,
                       frameFill},
        .mouseArea = {.name = names.mouseArea,
                      .place = {kGroupFrameLeft, group.frameTop, group.mouseAreaWidth, group.mouseAreaHeight},
                      .fill = mouseAreaFill,
                      .opaqueDefault = group.whiteFrame,
                      .accessibleName = roleName + u" group"_s,
                      .hint = group.hint},
        .rowCaptions = names.rowCaptions,
        .barTops = barTops,
        .pageSteps = group.pageSteps,
        .rowSeparators = {rowSeparator(0), rowSeparator(1)},
        .decimalFrame = {names.decimalFrame,
                         {kValueFrameLeft, group.frameTop, kValueFrameWidth, group.rows.decimalFrameHeight},
                         group.valueFrameColor},
        .decimalCaption = names.decimalCaption,
        .decimalCaptionTop = group.frameTop + group.rows.decimalCaptionBelowFrame,
        .decimalBoxTop = group.frameTop + valueBoxBelowFrame,
        .decimalBoxHeight = group.rows.decimalBoxHeight,
        .hexFrame = {names.hexFrame,
                     {kValueFrameLeft, hexFrameTop, kValueFrameWidth, kHexFrameHeight},
                     group.valueFrameColor},
        .hexCaption = names.hexCaption,
        .hexCaptionTop = hexFrameTop + group.rows.hexCaptionBelowFrame,
        .hexBoxTop = hexFrameTop + valueBoxBelowFrame,
        .rightAligned = group.rightAligned,
        .preview = names.preview,
        .swatch = {names.swatch, {1200, 60 + 360 * index, 735, 255}, roleName + u" swatch"_s},
        .fragmentLabel = names.fragmentLabel,
    };
}

// The position is the channel number, shared with the three prefix arrays below. The text is used
// twice: as it stands here, and in lower case within the accessible names that roleChannel makes.
const std::array<ChannelCaption, 3> kChannelCaptions{{
    {u"Red"_s, 495, 0xFF0000, u"Red Decimal Value."_s, u"Red Hexadecimal Value."_s},
    {u"Green"_s, 615, 0x008000, u"Green Decimal Value."_s, u"Green Hexadecimal Value."_s},
    {u"Blue"_s, 495, 0x0000FF, u"Blue Decimal Value."_s, u"Blue Hexadecimal Value."_s},
}};

// A group's suffix is added to each prefix, so hsbGreen becomes hsbGreen3 in the Link group. A
// prefix changed here or in the next two arrays must be changed in kTabOrder as well, which holds
// the finished names.
const std::array<QString, 3> kBarPrefixes{u"hsbRed"_s, u"hsbGreen"_s, u"hsbBlue"_s};
const std::array<QString, 3> kDecimalBoxPrefixes{u"Rval"_s, u"Gval"_s, u"Bval"_s};
const std::array<QString, 3> kHexBoxPrefixes{u"Rhex"_s, u"Ghex"_s, u"Bhex"_s};

// The buttons form one row at the top, with their places set by hand: Copy ends at 60 + 735 = 795
// and Import begins at 960, so a button made wider than its gap would cover its neighbour. Each
// name also appears in kTabOrder.
const ButtonDesign kButtons[] = {
    {u"cmdCopy"_s, u"Copy"_s, {60, 0, 735, 420}, u"Click here to Copy HTML code to Clipboard."_s, ButtonCommand::Copy},
    {u"cmdImport"_s,
     u"Import"_s,
     {960, 0, 735, 435},
     u"Click to Import Background Picture from the Clipboard."_s,
     ButtonCommand::Import},
    {u"cmdPrint"_s, u"Print"_s, {1860, 0, 675, 435}, u"Click to Print HTML code."_s, ButtonCommand::Print},
    {u"About"_s, u"About"_s, {2700, 0, 735, 420}, u"Click for About Screen."_s, ButtonCommand::About},
    {u"cmdHelp"_s, u"Help"_s, {3600, 0, 735, 420}, u"Click for Help"_s, ButtonCommand::Help},
    {u"cmdClose"_s, u"Exit"_s, {4500, 0, 735, 420}, u"Click to Close."_s, ButtonCommand::Close},
};

// Holds the labels that stand outside the groups' common layout; the groups' own captions are in
// colorGroups(). A label that lies on a white box and sets no text colour needs onDesignedGround,
// or addLabel leaves its text to the desktop's palette, which may be light. Labels without a text
// here carry an accessible name instead, as a screen reader would otherwise have nothing to
// announce.
const LabelDesign kLabels[] = {
    // Preview screen; its three texts lie on the white screen.
    {.name = u"Label7"_s,
     .place = {7200, 0, 1530, 195},
     .text = u"Background Color"_s,
     .textColor = 0x0000FF,
     .opaqueDefault = true,
     .fitsText = true},
    {.name = u"lblScreen"_s,
     .place = {6720, 180, 2655, 1875},
     .fill = kWhite,
     .border = true,
     .accessibleName = u"Preview screen"_s,
     .hint = u"This area displays adjustable colors."_s},
    {.name = u"lblScreentext"_s,
     .place = {6900, 360, 2115, 435},
     .text = u"Text Color"_s,
     .font = kPreviewFont,
     .alignment = Qt::AlignHCenter,
     .onDesignedGround = true},
    {.name = u"lblScreenAlink"_s,
     .place = {7140, 840, 1695, 495},
     .text = u"Link Color"_s,
     .textColor = 0x000000,
     .font = kPreviewFont,
     .alignment = Qt::AlignHCenter,
     .onDesignedGround = true},
    {.name = u"lblScreenVlink"_s,
     .place = {7080, 1320, 1875, 435},
     .text = u"Vlink Color"_s,
     .font = kPreviewFont,
     .onDesignedGround = true},
    // Graphic name and import box.
    {.name = u"Nameclick"_s,
     .place = {6720, 2220, 2715, 255},
     .text = u"Click  to add graphic name."_s,
     .textColor = kWhite,
     .border = true},
    {.name = u"Label8"_s,
     .place = {7380, 2835, 1215, 240},
     .text = u"Import Box "_s,
     .textColor = 0xC00000,
     .font = kImportBoxCaptionFont},
    {.name = u"lblBack"_s, .place = {8820, 3285, 615, 255}, .text = u"Bkgrnd"_s},
    {.name = u"lbltext"_s, .place = {8820, 3660, 435, 255}, .text = u"Text"_s},
    {.name = u"lblLink"_s, .place = {8880, 4020, 495, 255}, .text = u"Link"_s},
    {.name = u"lblVlink"_s, .place = {8880, 4380, 495, 255}, .text = u"Vlink"_s},
    // Code preview; its fragments lie on the white box.
    {.name = u"Label4"_s,
     .place = {7440, 4860, 1185, 195},
     .text = u"Code Preview"_s,
     .textColor = 0xFFFF00,
     .opaqueDefault = true,
     .fitsText = true},
    {.name = u"lblCode"_s,
     .place = {6720, 5040, 2775, 1575},
     .fill = kWhite,
     .border = true,
     .accessibleName = u"Code preview"_s,
     .hint = u"This box previews the HTML code for the colors."_s},
    {.name = u"lblBgformat"_s,
     .place = {6780, 5100, 2655, 255},
     .onDesignedGround = true,
     .accessibleName = u"Background code"_s},
    {.name = u"lblTextformat"_s,
     .place = {6780, 5400, 2655, 255},
     .onDesignedGround = true,
     .accessibleName = u"Text code"_s},
    {.name = u"lblLinkformat"_s,
     .place = {6780, 5700, 2655, 255},
     .onDesignedGround = true,
     .accessibleName = u"Link code"_s},
    {.name = u"lblVlinkformat"_s,
     .place = {6780, 6000, 2655, 255},
     .onDesignedGround = true,
     .accessibleName = u"Vlink code"_s},
    {.name = u"lblgifformat"_s,
     .place = {6780, 6300, 2655, 255},
     .onDesignedGround = true,
     .accessibleName = u"Graphic code"_s},
};

constexpr QRgb kSeparatorColor = 0xE0E0E0;

// The first four lines run across and the last two down. Their places do not follow the groups:
// Line1 at 1980 fits between the bottom of the Background's frame, 840 + 975 = 1815, and the Text
// group's column captions at 2340 - 300 = 2040. Moving a group means moving these by hand.
const LineDesign kLines[] = {
    {u"Line6"_s, {60, 480}, {6540, 480}, kWhite, 2},
    {u"Line1"_s, {60, 1980}, {6540, 1980}, kSeparatorColor, 2},
    {u"Line2"_s, {60, 3540}, {6540, 3540}, kSeparatorColor, 2},
    {u"Line3"_s, {120, 5160}, {6600, 5160}, kSeparatorColor, 2},
    {u"Line4"_s, {4860, 480}, {4860, 7380}, kSeparatorColor, 2},
    {u"Line5"_s, {5700, 480}, {5700, 6900}, kSeparatorColor, 2},
};

// Names the labels, the lines and each group's frames, captions and mouse area, but no swatch,
// button, bar or value box. The order carries meaning: the preview texts come before lblScreen and
// the code fragments before lblCode, the boxes they lie on. A label or line added to the tables
// above needs a place here too.
const QString kWindowlessStacking[] = {
    u"Line13"_s,    u"Line12"_s,         u"Line11"_s,         u"Line10"_s,        u"Line9"_s,       u"Line8"_s,
    u"Line7_1"_s,   u"Line7_0"_s,        u"Line6"_s,          u"lblgifformat"_s,  u"Nameclick"_s,   u"Label8"_s,
    u"lblVlink"_s,  u"lblLink"_s,        u"lbltext"_s,        u"lblBack"_s,       u"lblBlue_7"_s,   u"lblBlue_6"_s,
    u"lblBlue_5"_s, u"lblGreen_7"_s,     u"lblGreen_6"_s,     u"lblGreen_5"_s,    u"Label12"_s,     u"Label10"_s,
    u"Label9"_s,    u"lblVlinkformat"_s, u"lblLinkformat"_s,  u"lblTextformat"_s, u"lblBgformat"_s, u"lblCode"_s,
    u"Label7"_s,    u"lblScreenVlink"_s, u"lblScreenAlink"_s, u"lblScreentext"_s, u"Label6_3"_s,    u"Label6_2"_s,
    u"Label6_1"_s,  u"Label5_3"_s,       u"Label5_2"_s,       u"Label5_1"_s,      u"Line3"_s,       u"Line2"_s,
    u"Line1"_s,     u"Label1"_s,         u"lblScreen"_s,      u"lblGreen_1"_s,    u"Shape15"_s,     u"Shape14"_s,
    u"Shape13"_s,   u"Shape12"_s,        u"Shape11"_s,        u"Shape7"_s,        u"Label2"_s,      u"lblAlink"_s,
    u"lblBlue_4"_s, u"lblBlue_3"_s,      u"lblBlue_2"_s,      u"lblGreen_4"_s,    u"lblGreen_3"_s,  u"lblGreen_2"_s,
    u"lblRed_3"_s,  u"lblRed_2"_s,       u"lblRed_1"_s,       u"Shape10"_s,       u"Shape9"_s,      u"Shape8"_s,
    u"lblBlue_1"_s, u"Label11"_s,        u"lblBG"_s,          u"Shape4"_s,        u"Label4"_s,      u"Label6_0"_s,
    u"Label5_0"_s,  u"Shape2"_s,         u"Shape1"_s,         u"lblBlue_0"_s,     u"lblGreen_0"_s,  u"lblRed_0"_s,
    u"Line4"_s,     u"Line5"_s,          u"Backarea"_s,       u"Textarea"_s,      u"Linkarea"_s,    u"Vlinkarea"_s,
};

// The order is not that of the layout: Exit follows the Background's bars, and the bars of the
// other three groups come together before any of their value boxes. Graphicbox and Text1 stand in
// none of the tables above.
const QString kTabOrder[] = {
    u"hsbRed"_s,    u"hsbGreen"_s, u"hsbBlue"_s, u"cmdClose"_s,  u"Rval"_s,     u"Gval"_s,      u"Bval"_s,
    u"Rhex"_s,      u"Ghex"_s,     u"Bhex"_s,    u"About"_s,     u"cmdHelp"_s,  u"cmdCopy"_s,   u"hsbRed2"_s,
    u"hsbGreen2"_s, u"hsbBlue2"_s, u"hsbRed3"_s, u"hsbGreen3"_s, u"hsbBlue3"_s, u"hsbRed4"_s,   u"hsbGreen4"_s,
    u"hsbBlue4"_s,  u"Rval2"_s,    u"Gval2"_s,   u"Bval2"_s,     u"Rhex2"_s,    u"Ghex2"_s,     u"Bhex2"_s,
    u"Rval3"_s,     u"Gval3"_s,    u"Bval3"_s,   u"Rhex3"_s,     u"Ghex3"_s,    u"Bhex3"_s,     u"Rval4"_s,
    u"Gval4"_s,     u"Bval4"_s,    u"Rhex4"_s,   u"Ghex4"_s,     u"Bhex4"_s,    u"cmdImport"_s, u"Graphicbox"_s,
    u"cmdPrint"_s,  u"Text1"_s,
};

}  // namespace

const std::array<ColorGroupDesign, 4>& colorGroups()
{
    // Built once, on the first call, which C++ makes safe across threads; the reference returned
    // stays valid until the program ends.
    static const std::array<ColorGroupDesign, 4> groups = [] {
        std::array<ColorGroupDesign, 4> designs{};
        for (std::size_t index = 0; index < designs.size(); ++index) {
            // Checked in debug builds only. The rows must keep the order of kColorRoles, because a
            // group's position comes from the table while its suffix and swatch come from its
            // role.
            Q_ASSERT(kGroupParticulars[index].role == kColorRoles[index]);
            designs[index] = colorGroupOf(kGroupParticulars[index]);
        }
        return designs;
    }();
    return groups;
}

const std::array<ChannelCaption, 3>& channelCaptions() { return kChannelCaptions; }

namespace {

// "Text green", as a screen reader names the green bar of the Text group.
QString roleChannel(const ColorGroupDesign& group, std::size_t channel)
{
    // The channel must be 0, 1 or 2, as nothing checks it. Only the channel's word is put in lower
    // case; the role's name keeps its capital.
    return QString::fromUtf8(roleName(group.role)) + u' ' + kChannelCaptions[channel].text.toLower();
}

}  // namespace

// For the Text group and channel 1 this gives the name hsbGreen2 and the accessible name "Text
// green". No hint is set for a bar.
ChannelControlDesign barDesign(const ColorGroupDesign& group, std::size_t channel)
{
    return {kBarPrefixes[channel] + group.suffix, roleChannel(group, channel)};
}

// For the Background and channel 0 this gives the name Rval, as that group's suffix is empty, and
// the hint "Red Decimal Value.", which is the same in every group.
ChannelControlDesign decimalBoxDesign(const ColorGroupDesign& group, std::size_t channel)
{
    return {kDecimalBoxPrefixes[channel] + group.suffix, roleChannel(group, channel) + u" decimal value"_s,
            kChannelCaptions[channel].decimalHint};
}

// Works as decimalBoxDesign does, with the hexadecimal prefix and hint: channel 2 of the Vlink
// group is named Bhex4.
ChannelControlDesign hexBoxDesign(const ColorGroupDesign& group, std::size_t channel)
{
    return {kHexBoxPrefixes[channel] + group.suffix, roleChannel(group, channel) + u" hexadecimal value"_s,
            kChannelCaptions[channel].hexHint};
}

// This span and those below look into the static tables without copying them, so they stay valid
// as long as the program runs.
std::span<const ButtonDesign> buttons() { return kButtons; }

std::span<const LabelDesign> labels() { return kLabels; }

// Leaves out the separators between a group's bars, which come with the group from colorGroups().
std::span<const LineDesign> lines() { return kLines; }

std::span<const QString> windowlessStacking() { return kWindowlessStacking; }

std::span<const QString> tabOrder() { return kTabOrder; }

}  // namespace tintwell::design
