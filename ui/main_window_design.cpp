/*
 * Describes the main window as constant tables, and derives from them the names, spoken names and
 * hints of the bars and value boxes. Controls refer to one another by name across the tables, so a
 * rename must reach each table that repeats the name. Channels are numbered red 0, green 1, blue 2
 * throughout, and the arrays indexed by channel rely on that order. The accessors return views of
 * these tables without copying. The tables hold strings built at program start, so static
 * initialisers in other files must not read them.
 */
#include "ui/main_window_design.h"

#include "ui/frmRudezavi.h"

namespace tintwell::design {

using namespace Qt::StringLiterals;

namespace {

// The colours in these tables are 0xRRGGBB with a zero alpha byte. That suits addLabel, which
// converts them with QColor::fromRgb and so gets an opaque colour; QColor::fromRgba would make the
// same values fully transparent.
constexpr QRgb kWhite = 0xFFFFFF;

// The preview's texts and the import box's caption name fonts of their own.
constexpr FontDesign kPreviewFont{kSerif, 18, FontStyle::BoldItalic};
constexpr FontDesign kImportBoxCaptionFont{kSerif, 12, FontStyle::Bold};

// One entry for each colour role, with positions in window coordinates except for the swatch. The
// three bar tops run red, green, blue, and the two separators lie in the gaps between bars: in the
// first group the red bar starts at 900 and is 195 high, so it ends at 1095, the line is at 1140
// and the green bar starts at 1200. Moving a bar therefore means moving its separators and frame
// too. The preview and fragmentLabel fields repeat names from kLabels. Designated initialisers
// must keep the order in which the struct declares its fields.
const std::array<ColorGroupDesign, 4> kColorGroups{{
    {
        .role = ColorRole::Background,
        .suffix = u""_s,
        .caption = {.name = u"lblBG"_s, .place = {kGroupCaptionLeft, 540, 1635, 255}, .text = u"Background Color"_s},
        .columnCaptions = {u"Label11"_s, u"lblGreen_1"_s, u"lblBlue_1"_s},
        .columnCaptionTop = 540,
        .groupFrame = {u"Shape4"_s, {kGroupFrameLeft, 840, kGroupFrameWidth, 975}, 0xC00000},
        .mouseArea = {.name = u"Backarea"_s,
                      .place = {60, 840, 3375, 975},
                      .fill = kWhite,
                      .accessibleName = u"Background group"_s,
                      .hint = u"Use these scroll bars to adjust Background Color."_s},
        .rowCaptions = {u"lblRed_0"_s, u"lblGreen_0"_s, u"lblBlue_0"_s},
        .barTops = {900, 1200, 1500},
        .pageSteps = {30, 35, 35},
        .rowSeparators = {{{u"Line7_0"_s, {kRowSeparatorLeft, 1140}, {kRowSeparatorRight, 1140}, kRowSeparatorColor},
                           {u"Line7_1"_s, {kRowSeparatorLeft, 1440}, {kRowSeparatorRight, 1440}, kRowSeparatorColor}}},
        .decimalFrame = {u"Shape1"_s, {kValueFrameLeft, 840, kValueFrameWidth, 435}, 0xFF0000},
        .decimalCaption = u"Label5_0"_s,
        .decimalCaptionTop = 900,
        .decimalBoxTop = 900,
        .decimalBoxHeight = 285,
        .hexFrame = {u"Shape2"_s, {kValueFrameLeft, 1320, kValueFrameWidth, kHexFrameHeight}, 0xFF0000},
        .hexCaption = u"Label6_0"_s,
        .hexCaptionTop = 1440,
        .hexBoxTop = 1380,
        .rightAligned = true,
        .preview = u"lblScreen"_s,
        .swatch = {u"Picture1"_s, {1200, 60, 735, 255}, u"Background swatch"_s},
        .fragmentLabel = u"lblBgformat"_s,
    },
    {
        .role = ColorRole::Text,
        .suffix = u"2"_s,
        .caption = {.name = u"Label1"_s, .place = {kGroupCaptionLeft, 2040, 975, 255}, .text = u"Text Color"_s},
        .columnCaptions = {u"Label9"_s, u"lblGreen_5"_s, u"lblBlue_5"_s},
        .columnCaptionTop = 2040,
        .groupFrame = {u"Shape8"_s, {kGroupFrameLeft, 2340, kGroupFrameWidth, 1035}, 0x0000FF, kWhite},
        .mouseArea = {.name = u"Textarea"_s,
                      .place = {60, 2340, 3315, 1035},
                      .opaqueDefault = true,
                      .accessibleName = u"Text group"_s,
                      .hint = u"Use the scroll bars to adjust Text Color."_s},
        .rowCaptions = {u"lblRed_1"_s, u"lblGreen_2"_s, u"lblBlue_2"_s},
        .barTops = {2460, 2760, 3060},
        .pageSteps = {30, 30, 35},
        .rowSeparators = {{{u"Line8"_s, {kRowSeparatorLeft, 2700}, {kRowSeparatorRight, 2700}, kRowSeparatorColor},
                           {u"Line9"_s, {kRowSeparatorLeft, 3000}, {kRowSeparatorRight, 3000}, kRowSeparatorColor}}},
        .decimalFrame = {u"Shape7"_s, {kValueFrameLeft, 2340, kValueFrameWidth, 495}, 0x0000FF},
        .decimalCaption = u"Label5_1"_s,
        .decimalCaptionTop = 2520,
        .decimalBoxTop = 2400,
        .decimalBoxHeight = 315,
        .hexFrame = {u"Shape11"_s, {kValueFrameLeft, 2880, kValueFrameWidth, kHexFrameHeight}, 0x0000FF},
        .hexCaption = u"Label6_1"_s,
        .hexCaptionTop = 3060,
        .hexBoxTop = 2940,
        .rightAligned = false,
        .preview = u"lblScreentext"_s,
        .swatch = {u"Picture2"_s, {1200, 420, 735, 255}, u"Text swatch"_s},
        .fragmentLabel = u"lblTextformat"_s,
    },
    {
        .role = ColorRole::Link,
        .suffix = u"3"_s,
        .caption = {.name = u"lblAlink"_s, .place = {kGroupCaptionLeft, 3660, 1035, 195}, .text = u"Link Color"_s},
        .columnCaptions = {u"Label10"_s, u"lblGreen_6"_s, u"lblBlue_6"_s},
        .columnCaptionTop = 3600,
        .groupFrame = {u"Shape9"_s, {kGroupFrameLeft, 3900, kGroupFrameWidth, 1035}, 0x008000},
        .mouseArea = {.name = u"Linkarea"_s,
                      .place = {60, 3900, 3375, 975},
                      .fill = kWhite,
                      .accessibleName = u"Link group"_s,
                      .hint = u"Use the scroll bars to adjust Link Color."_s},
        .rowCaptions = {u"lblRed_2"_s, u"lblGreen_3"_s, u"lblBlue_3"_s},
        .barTops = {4020, 4320, 4620},
        .pageSteps = {30, 35, 35},
        .rowSeparators = {{{u"Line10"_s, {kRowSeparatorLeft, 4260}, {kRowSeparatorRight, 4260}, kRowSeparatorColor},
                           {u"Line11"_s, {kRowSeparatorLeft, 4560}, {kRowSeparatorRight, 4560}, kRowSeparatorColor}}},
        .decimalFrame = {u"Shape12"_s, {kValueFrameLeft, 3900, kValueFrameWidth, 495}, 0x008000},
        .decimalCaption = u"Label5_2"_s,
        .decimalCaptionTop = 4080,
        .decimalBoxTop = 3960,
        .decimalBoxHeight = 315,
        .hexFrame = {u"Shape13"_s, {kValueFrameLeft, 4440, kValueFrameWidth, kHexFrameHeight}, 0x008000},
        .hexCaption = u"Label6_2"_s,
        .hexCaptionTop = 4620,
        .hexBoxTop = 4500,
        .rightAligned = false,
        .preview = u"lblScreenAlink"_s,
        .swatch = {u"Picture3"_s, {1200, 780, 735, 255}, u"Link swatch"_s},
        .fragmentLabel = u"lblLinkformat"_s,
    },
    {
        .role = ColorRole::Vlink,
        .suffix = u"4"_s,
        .caption = {.name = u"Label2"_s,
                    .place = {kGroupCaptionLeft, 5280, 930, 195},
                    .text = u"Vlink Color"_s,
                    .fitsText = true},
        .columnCaptions = {u"Label12"_s, u"lblGreen_7"_s, u"lblBlue_7"_s},
        .columnCaptionTop = 5220,
        .groupFrame = {u"Shape10"_s, {kGroupFrameLeft, 5520, kGroupFrameWidth, 1035}, 0xFFFF00},
        .mouseArea = {.name = u"Vlinkarea"_s,
                      .place = {60, 5520, 3375, 1035},
                      .fill = kWhite,
                      .accessibleName = u"Vlink group"_s,
                      .hint = u"Use the scroll bars to adjust Vlink Color."_s},
        .rowCaptions = {u"lblRed_3"_s, u"lblGreen_4"_s, u"lblBlue_4"_s},
        .barTops = {5640, 5940, 6240},
        .pageSteps = {30, 35, 30},
        .rowSeparators = {{{u"Line12"_s, {kRowSeparatorLeft, 5880}, {kRowSeparatorRight, 5880}, kRowSeparatorColor},
                           {u"Line13"_s, {kRowSeparatorLeft, 6180}, {kRowSeparatorRight, 6180}, kRowSeparatorColor}}},
        .decimalFrame = {u"Shape14"_s, {kValueFrameLeft, 5520, kValueFrameWidth, 495}, 0xFFFF00},
        .decimalCaption = u"Label5_3"_s,
        .decimalCaptionTop = 5700,
        .decimalBoxTop = 5580,
        .decimalBoxHeight = 315,
        .hexFrame = {u"Shape15"_s, {kValueFrameLeft, 6060, kValueFrameWidth, kHexFrameHeight}, 0xFFFF00},
        .hexCaption = u"Label6_3"_s,
        .hexCaptionTop = 6240,
        .hexBoxTop = 6120,
        .rightAligned = false,
        .preview = u"lblScreenVlink"_s,
        .swatch = {u"Picture4"_s, {1200, 1140, 735, 255}, u"Vlink swatch"_s},
        .fragmentLabel = u"lblVlinkformat"_s,
    },
}};

// Indexed by channel, like the column positions in the header. A width has to fit before the next
// column: green starts at 4980 and is 615 wide, so it ends at 5595, short of blue at 5880. The
// text does double duty, as the visible caption and, in lower case, as part of the names a screen
// reader announces.
const std::array<ChannelCaption, 3> kChannelCaptions{{
    {u"Red"_s, 495, 0xFF0000, u"Red Decimal Value."_s, u"Red Hexadecimal Value."_s},
    {u"Green"_s, 615, 0x008000, u"Green Decimal Value."_s, u"Green Hexadecimal Value."_s},
    {u"Blue"_s, 495, 0x0000FF, u"Blue Decimal Value."_s, u"Blue Hexadecimal Value."_s},
}};

// A bar's name is its channel's prefix followed by its group's suffix, so "hsbGreen" and "3" give
// "hsbGreen3". kTabOrder spells out the finished names, so a changed prefix or suffix must be
// carried over there by hand.
const std::array<QString, 3> kBarPrefixes{u"hsbRed"_s, u"hsbGreen"_s, u"hsbBlue"_s};
// The names built from these prefixes and the hexadecimal ones below also stand written out in
// kTabOrder and in the hint table, which do not follow a change made here.
const std::array<QString, 3> kDecimalBoxPrefixes{u"Rval"_s, u"Gval"_s, u"Bval"_s};
const std::array<QString, 3> kHexBoxPrefixes{u"Rhex"_s, u"Ghex"_s, u"Bhex"_s};

// Each row holds a pointer to a member function, so a click needs a window object to call it on,
// and a handler must take no arguments and return nothing. Taking the address needs the complete
// class, which is why this file includes the window's header while the design header only declares
// the class. The handlers must also be accessible from outside the class.
const ButtonDesign kButtons[] = {
    {u"cmdCopy"_s,
     u"Copy"_s,
     {60, 0, 735, 420},
     u"Click here to Copy HTML code to Clipboard."_s,
     &frmRudezavi::cmdCopy_Click},
    {u"cmdImport"_s,
     u"Import"_s,
     {960, 0, 735, 435},
     u"Click to Import Background Picture from the Clipboard."_s,
     &frmRudezavi::cmdImport_Click},
    {u"cmdPrint"_s, u"Print"_s, {1860, 0, 675, 435}, u"Click to Print HTML code."_s, &frmRudezavi::cmdPrint_Click},
    {u"About"_s, u"About"_s, {2700, 0, 735, 420}, u"Click for About Screen."_s, &frmRudezavi::About_Click},
    {u"cmdHelp"_s, u"Help"_s, {3600, 0, 735, 420}, u"Click for Help"_s, &frmRudezavi::cmdHelp_Click},
    {u"cmdClose"_s, u"Exit"_s, {4500, 0, 735, 420}, u"Click to Close."_s, &frmRudezavi::cmdClose_Click},
};

// The colour fields work together in addLabel. A label with a textColor but neither a fill nor
// onDesignedGround, such as Nameclick, gets the design palette's window colour painted behind it,
// so its text does not depend on the desktop's ground. onDesignedGround prevents that:
// lblScreenAlink stays transparent and shows lblScreen beneath it. A label marked so without a
// textColor, such as lblScreentext, takes the design palette's text colour instead of the
// desktop's. The labels belonging to the colour groups are not listed here but come from
// kColorGroups and kChannelCaptions.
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

// Lighter than kRowSeparatorColor, which divides the bars inside a group; this one divides the
// groups and the value columns.
constexpr QRgb kSeparatorColor = 0xE0E0E0;

// The lines run through gaps left by the other tables, so they must move with them. Line1 at 1980
// lies between the first group's frame, which ends at 840 + 975 = 1815, and the next group's
// caption at 2040. Line4 at 4860 lies between the red value boxes, which end at 4140 + 615 = 4755,
// and the green ones at 4980. The width of 2 overrides the default of 1 that the row separators
// keep.
const LineDesign kLines[] = {
    {u"Line6"_s, {60, 480}, {6540, 480}, kWhite, 2},
    {u"Line1"_s, {60, 1980}, {6540, 1980}, kSeparatorColor, 2},
    {u"Line2"_s, {60, 3540}, {6540, 3540}, kSeparatorColor, 2},
    {u"Line3"_s, {120, 5160}, {6600, 5160}, kSeparatorColor, 2},
    {u"Line4"_s, {4860, 480}, {4860, 7380}, kSeparatorColor, 2},
    {u"Line5"_s, {5700, 480}, {5700, 6900}, kSeparatorColor, 2},
};

// Names each of the 84 labels, shapes and lines from the tables above once; a new one needs a
// place here as well. The order decides what stays visible, because some of these controls are
// opaque. The four mouse areas come last so that their grounds lie behind the frames and captions
// of their groups. Shape8 is filled white, so it must stay above Textarea but below Line8, Line9
// and its row captions. In the same way the preview texts precede lblScreen and the code fragments
// precede lblCode.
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

// Lists 44 controls: 12 bars, 24 value boxes, the six buttons, the import box and the graphic name
// box. The order does not follow the layout. The first group's bars lead straight to the Exit
// button and then to that group's boxes, while the other three groups have all their bars first
// and their boxes afterwards, group by group.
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

// Returns the table itself, so references to its entries stay valid while the program runs. Its
// order is Background, Text, Link, Vlink.
const std::array<ColorGroupDesign, 4>& colorGroups() { return kColorGroups; }

const std::array<ChannelCaption, 3>& channelCaptions() { return kChannelCaptions; }

namespace {

// "Text green", as a screen reader names the green bar of the Text group.
QString roleChannel(const ColorGroupDesign& group, std::size_t channel)
{
    // The index is not checked, so channel must be 0, 1 or 2. QString::toLower ignores the user's
    // locale, so the spoken name is the same on every desktop.
    return QString::fromUtf8(roleName(group.role)) + u' ' + kChannelCaptions[channel].text.toLower();
}

}  // namespace

// Takes the group's entry rather than its number, since both the suffix and the role are needed.
// The result owns its strings and does not depend on the entry afterwards.
ChannelControlDesign barDesign(const ColorGroupDesign& group, std::size_t channel)
{
    // The hint stays empty for a bar; the hint about using the scroll bars belongs to the group's
    // mouseArea.
    return {kBarPrefixes[channel] + group.suffix, roleChannel(group, channel)};
}

ChannelControlDesign decimalBoxDesign(const ColorGroupDesign& group, std::size_t channel)
{
    // For the Text group and channel 2 this gives the name "Bval2", the spoken name "Text blue
    // decimal value" and the hint "Blue Decimal Value.". The hint leaves out the group, so the
    // same channel's boxes share it in all four groups.
    return {kDecimalBoxPrefixes[channel] + group.suffix, roleChannel(group, channel) + u" decimal value"_s,
            kChannelCaptions[channel].decimalHint};
}

ChannelControlDesign hexBoxDesign(const ColorGroupDesign& group, std::size_t channel)
{
    // Built like the decimal box, from the other prefix and hint: the Text group and channel 0
    // give "Rhex2" with "Red Hexadecimal Value.".
    return {kHexBoxPrefixes[channel] + group.suffix, roleChannel(group, channel) + u" hexadecimal value"_s,
            kChannelCaptions[channel].hexHint};
}

// This span and those below take their length from the array, so a row added to a table reaches
// callers without a count to update. They point into constant tables and never dangle while the
// program runs.
std::span<const ButtonDesign> buttons() { return kButtons; }

std::span<const LabelDesign> labels() { return kLabels; }

std::span<const LineDesign> lines() { return kLines; }

std::span<const QString> windowlessStacking() { return kWindowlessStacking; }

std::span<const QString> tabOrder() { return kTabOrder; }

}  // namespace tintwell::design
