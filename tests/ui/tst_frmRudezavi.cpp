#include "design_look.h"
#include "platform/twips.h"
#include "recording_desktop_services.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/frmRudezavi.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

using tintwell::Form;
using tintwell::frmRudezavi;
using tintwell::testing::RecordingDesktopServices;
using Call = RecordingDesktopServices::Call;

namespace {

const QString kOpeningText =
    QStringLiteral("Use Scroll Bars to adjust Screen Color. Use Copy Button to paste values to Clipboard.");

struct Place {
    const char* name;
    int left, top, width, height;
};

// The tables below restate the main window's design on purpose, rather than read it from the
// program, so that a change of the program's design shows here.

// Every control's design place in twips; inside the import box, in the box's client coordinates.
// Labels sized to their text are listed by their left and top only (width and height 0).
constexpr Place kPlaces[] = {
    {"cmdCopy", 60, 0, 735, 420},
    {"cmdImport", 960, 0, 735, 435},
    {"cmdPrint", 1860, 0, 675, 435},
    {"About", 2700, 0, 735, 420},
    {"cmdHelp", 3600, 0, 735, 420},
    {"cmdClose", 4500, 0, 735, 420},
    {"lblBG", 780, 540, 1635, 255},
    {"Label1", 780, 2040, 975, 255},
    {"lblAlink", 780, 3660, 1035, 195},
    {"Label2", 780, 5280, 0, 0},
    {"Label11", 4200, 540, 495, 255},
    {"lblGreen_1", 4980, 540, 615, 255},
    {"lblBlue_1", 5880, 540, 495, 255},
    {"Label9", 4200, 2040, 495, 255},
    {"lblGreen_5", 4980, 2040, 615, 255},
    {"lblBlue_5", 5880, 2040, 495, 255},
    {"Label10", 4200, 3600, 495, 255},
    {"lblGreen_6", 4980, 3600, 615, 255},
    {"lblBlue_6", 5880, 3600, 495, 255},
    {"Label12", 4200, 5220, 495, 255},
    {"lblGreen_7", 4980, 5220, 615, 255},
    {"lblBlue_7", 5880, 5220, 495, 255},
    {"Shape4", 60, 840, 3375, 975},
    {"Shape8", 60, 2340, 3375, 1035},
    {"Shape9", 60, 3900, 3375, 1035},
    {"Shape10", 60, 5520, 3375, 1035},
    {"Backarea", 60, 840, 3375, 975},
    {"Textarea", 60, 2340, 3315, 1035},
    {"Linkarea", 60, 3900, 3375, 975},
    {"Vlinkarea", 60, 5520, 3375, 1035},
    {"lblRed_0", 180, 900, 495, 255},
    {"lblGreen_0", 180, 1200, 615, 255},
    {"lblBlue_0", 180, 1500, 495, 255},
    {"lblRed_1", 180, 2460, 495, 255},
    {"lblGreen_2", 180, 2760, 615, 255},
    {"lblBlue_2", 180, 3060, 495, 255},
    {"lblRed_2", 180, 4020, 495, 255},
    {"lblGreen_3", 180, 4320, 615, 255},
    {"lblBlue_3", 180, 4620, 495, 255},
    {"lblRed_3", 180, 5640, 495, 255},
    {"lblGreen_4", 180, 5940, 615, 255},
    {"lblBlue_4", 180, 6240, 495, 255},
    {"hsbRed", 780, 900, 2535, 195},
    {"hsbGreen", 780, 1200, 2535, 195},
    {"hsbBlue", 780, 1500, 2535, 195},
    {"hsbRed2", 780, 2460, 2535, 195},
    {"hsbGreen2", 780, 2760, 2535, 195},
    {"hsbBlue2", 780, 3060, 2535, 195},
    {"hsbRed3", 780, 4020, 2535, 195},
    {"hsbGreen3", 780, 4320, 2535, 195},
    {"hsbBlue3", 780, 4620, 2535, 195},
    {"hsbRed4", 780, 5640, 2535, 195},
    {"hsbGreen4", 780, 5940, 2535, 195},
    {"hsbBlue4", 780, 6240, 2535, 195},
    {"Shape1", 3480, 840, 3075, 435},
    {"Shape7", 3480, 2340, 3075, 495},
    {"Shape12", 3480, 3900, 3075, 495},
    {"Shape14", 3480, 5520, 3075, 495},
    {"Shape2", 3480, 1320, 3075, 495},
    {"Shape11", 3480, 2880, 3075, 495},
    {"Shape13", 3480, 4440, 3075, 495},
    {"Shape15", 3480, 6060, 3075, 495},
    {"Label5_0", 3660, 900, 0, 0},
    {"Label5_1", 3660, 2520, 0, 0},
    {"Label5_2", 3660, 4080, 0, 0},
    {"Label5_3", 3660, 5700, 0, 0},
    {"Label6_0", 3660, 1440, 0, 0},
    {"Label6_1", 3660, 3060, 0, 0},
    {"Label6_2", 3660, 4620, 0, 0},
    {"Label6_3", 3660, 6240, 0, 0},
    {"Rval", 4140, 900, 615, 285},
    {"Gval", 4980, 900, 615, 285},
    {"Bval", 5820, 900, 615, 285},
    {"Rval2", 4140, 2400, 615, 315},
    {"Gval2", 4980, 2400, 615, 315},
    {"Bval2", 5820, 2400, 615, 315},
    {"Rval3", 4140, 3960, 615, 315},
    {"Gval3", 4980, 3960, 615, 315},
    {"Bval3", 5820, 3960, 615, 315},
    {"Rval4", 4140, 5580, 615, 315},
    {"Gval4", 4980, 5580, 615, 315},
    {"Bval4", 5820, 5580, 615, 315},
    {"Rhex", 4140, 1380, 615, 315},
    {"Ghex", 4980, 1380, 615, 315},
    {"Bhex", 5820, 1380, 615, 315},
    {"Rhex2", 4140, 2940, 615, 315},
    {"Ghex2", 4980, 2940, 615, 315},
    {"Bhex2", 5820, 2940, 615, 315},
    {"Rhex3", 4140, 4500, 615, 315},
    {"Ghex3", 4980, 4500, 615, 315},
    {"Bhex3", 5820, 4500, 615, 315},
    {"Rhex4", 4140, 6120, 615, 315},
    {"Ghex4", 4980, 6120, 615, 315},
    {"Bhex4", 5820, 6120, 615, 315},
    {"Label7", 7200, 0, 0, 0},
    {"lblScreen", 6720, 180, 2655, 1875},
    {"lblScreentext", 6900, 360, 2115, 435},
    {"lblScreenAlink", 7140, 840, 1695, 495},
    {"lblScreenVlink", 7080, 1320, 1875, 435},
    {"Nameclick", 6720, 2220, 2715, 255},
    {"Text1", 6720, 2460, 2715, 315},
    {"Label8", 7380, 2835, 1215, 240},
    {"Graphicbox", 6765, 3135, 2010, 1515},
    {"lblBack", 8820, 3285, 615, 255},
    {"lbltext", 8820, 3660, 435, 255},
    {"lblLink", 8880, 4020, 495, 255},
    {"lblVlink", 8880, 4380, 495, 255},
    {"Picture1", 1200, 60, 735, 255},
    {"Picture2", 1200, 420, 735, 255},
    {"Picture3", 1200, 780, 735, 255},
    {"Picture4", 1200, 1140, 735, 255},
    {"GraphicBox1", 0, 0, 1995, 1575},
    {"Label4", 7440, 4860, 0, 0},
    {"lblCode", 6720, 5040, 2775, 1575},
    {"lblBgformat", 6780, 5100, 2655, 255},
    {"lblTextformat", 6780, 5400, 2655, 255},
    {"lblLinkformat", 6780, 5700, 2655, 255},
    {"lblVlinkformat", 6780, 6000, 2655, 255},
    {"lblgifformat", 6780, 6300, 2655, 255},
    {"txtHTML", 3360, 5040, 555, 285},
};

// Lines by their two end points and width in pixels.
struct LinePlace {
    const char* name;
    int x1, y1, x2, y2, width;
};
constexpr LinePlace kLines[] = {
    {"Line6", 60, 480, 6540, 480, 2},      {"Line1", 60, 1980, 6540, 1980, 2},    {"Line2", 60, 3540, 6540, 3540, 2},
    {"Line3", 120, 5160, 6600, 5160, 2},   {"Line4", 4860, 480, 4860, 7380, 2},   {"Line5", 5700, 480, 5700, 6900, 2},
    {"Line7_0", 180, 1140, 3300, 1140, 1}, {"Line7_1", 180, 1440, 3300, 1440, 1}, {"Line8", 180, 2700, 3300, 2700, 1},
    {"Line9", 180, 3000, 3300, 3000, 1},   {"Line10", 180, 4260, 3300, 4260, 1},  {"Line11", 180, 4560, 3300, 4560, 1},
    {"Line12", 180, 5880, 3300, 5880, 1},  {"Line13", 180, 6180, 3300, 6180, 1},
};

// How every control looks.
using tintwell::testing::FontLook;

constexpr FontLook kWindowFont{"MS Sans Serif", 8.25, true, false};
constexpr FontLook kPreviewFont{"Times New Roman", 18, true, true};
constexpr FontLook kImportBoxFont{"Times New Roman", 12, true, false};

// A label on the window's own ground whose text colour the design fixes is filled with the window
// colour of the light palette the design was drawn on: it looks transparent there, and keeps that
// ground on a dark desktop.
enum class Back { Transparent, Default, White, WindowGround };

constexpr QRgb kRed = 0xFF0000, kGreen = 0x008000, kBlue = 0x0000FF;

struct Look {
    const char* name;
    const char* text;
    std::optional<QRgb> textColour = {};  // unset: the desktop's default for the kind of control
    Back back = Back::Transparent;
    FontLook font = kWindowFont;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool border = false;
};

const Look kLooks[] = {
    {.name = "cmdCopy", .text = "Copy", .back = Back::Default},
    {.name = "cmdImport", .text = "Import", .back = Back::Default},
    {.name = "cmdPrint", .text = "Print", .back = Back::Default},
    {.name = "About", .text = "About", .back = Back::Default},
    {.name = "cmdHelp", .text = "Help", .back = Back::Default},
    {.name = "cmdClose", .text = "Exit", .back = Back::Default},
    // Group captions.
    {.name = "lblBG", .text = "Background Color"},
    {.name = "Label1", .text = "Text Color"},
    {.name = "lblAlink", .text = "Link Color"},
    {.name = "Label2", .text = "Vlink Color"},
    // Column captions over the value boxes, then row captions beside the bars.
    {.name = "Label11", .text = "Red", .textColour = kRed, .back = Back::WindowGround},
    {.name = "lblGreen_1", .text = "Green", .textColour = kGreen, .back = Back::WindowGround},
    {.name = "lblBlue_1", .text = "Blue", .textColour = kBlue, .back = Back::WindowGround},
    {.name = "Label9", .text = "Red", .textColour = kRed, .back = Back::WindowGround},
    {.name = "lblGreen_5", .text = "Green", .textColour = kGreen, .back = Back::WindowGround},
    {.name = "lblBlue_5", .text = "Blue", .textColour = kBlue, .back = Back::WindowGround},
    {.name = "Label10", .text = "Red", .textColour = kRed, .back = Back::WindowGround},
    {.name = "lblGreen_6", .text = "Green", .textColour = kGreen, .back = Back::WindowGround},
    {.name = "lblBlue_6", .text = "Blue", .textColour = kBlue, .back = Back::WindowGround},
    {.name = "Label12", .text = "Red", .textColour = kRed, .back = Back::WindowGround},
    {.name = "lblGreen_7", .text = "Green", .textColour = kGreen, .back = Back::WindowGround},
    {.name = "lblBlue_7", .text = "Blue", .textColour = kBlue, .back = Back::WindowGround},
    {.name = "lblRed_0", .text = "Red", .textColour = kRed},
    {.name = "lblGreen_0", .text = "Green", .textColour = kGreen},
    {.name = "lblBlue_0", .text = "Blue", .textColour = kBlue},
    {.name = "lblRed_1", .text = "Red", .textColour = kRed},
    {.name = "lblGreen_2", .text = "Green", .textColour = kGreen},
    {.name = "lblBlue_2", .text = "Blue", .textColour = kBlue},
    {.name = "lblRed_2", .text = "Red", .textColour = kRed},
    {.name = "lblGreen_3", .text = "Green", .textColour = kGreen},
    {.name = "lblBlue_3", .text = "Blue", .textColour = kBlue},
    {.name = "lblRed_3", .text = "Red", .textColour = kRed},
    {.name = "lblGreen_4", .text = "Green", .textColour = kGreen},
    {.name = "lblBlue_4", .text = "Blue", .textColour = kBlue},
    {.name = "Label5_0", .text = "Dec"},
    {.name = "Label5_1", .text = "Dec"},
    {.name = "Label5_2", .text = "Dec"},
    {.name = "Label5_3", .text = "Dec"},
    {.name = "Label6_0", .text = "Hex"},
    {.name = "Label6_1", .text = "Hex"},
    {.name = "Label6_2", .text = "Hex"},
    {.name = "Label6_3", .text = "Hex"},
    // Mouse areas beneath the group frames.
    {.name = "Backarea", .text = "", .back = Back::White},
    {.name = "Textarea", .text = "", .back = Back::Default},
    {.name = "Linkarea", .text = "", .back = Back::White},
    {.name = "Vlinkarea", .text = "", .back = Back::White},
    // Value boxes: the Background group's are right-aligned, the others left-aligned.
    {.name = "Rval", .text = "", .back = Back::Default, .alignment = Qt::AlignRight, .border = true},
    {.name = "Gval", .text = "", .back = Back::Default, .alignment = Qt::AlignRight, .border = true},
    {.name = "Bval", .text = "", .back = Back::Default, .alignment = Qt::AlignRight, .border = true},
    {.name = "Rhex", .text = "", .back = Back::Default, .alignment = Qt::AlignRight, .border = true},
    {.name = "Ghex", .text = "", .back = Back::Default, .alignment = Qt::AlignRight, .border = true},
    {.name = "Bhex", .text = "", .back = Back::Default, .alignment = Qt::AlignRight, .border = true},
    {.name = "Rval2", .text = "", .back = Back::Default, .border = true},
    {.name = "Gval2", .text = "", .back = Back::Default, .border = true},
    {.name = "Bval2", .text = "", .back = Back::Default, .border = true},
    {.name = "Rhex2", .text = "", .back = Back::Default, .border = true},
    {.name = "Ghex2", .text = "", .back = Back::Default, .border = true},
    {.name = "Bhex2", .text = "", .back = Back::Default, .border = true},
    {.name = "Rval3", .text = "", .back = Back::Default, .border = true},
    {.name = "Gval3", .text = "", .back = Back::Default, .border = true},
    {.name = "Bval3", .text = "", .back = Back::Default, .border = true},
    {.name = "Rhex3", .text = "", .back = Back::Default, .border = true},
    {.name = "Ghex3", .text = "", .back = Back::Default, .border = true},
    {.name = "Bhex3", .text = "", .back = Back::Default, .border = true},
    {.name = "Rval4", .text = "", .back = Back::Default, .border = true},
    {.name = "Gval4", .text = "", .back = Back::Default, .border = true},
    {.name = "Bval4", .text = "", .back = Back::Default, .border = true},
    {.name = "Rhex4", .text = "", .back = Back::Default, .border = true},
    {.name = "Ghex4", .text = "", .back = Back::Default, .border = true},
    {.name = "Bhex4", .text = "", .back = Back::Default, .border = true},
    // Preview screen.
    {.name = "Label7", .text = "Background Color", .textColour = kBlue, .back = Back::Default},
    {.name = "lblScreen", .text = "", .back = Back::White, .border = true},
    {.name = "lblScreentext", .text = "Text Color", .font = kPreviewFont, .alignment = Qt::AlignHCenter},
    {.name = "lblScreenAlink",
     .text = "Link Color",
     .textColour = 0x000000,
     .font = kPreviewFont,
     .alignment = Qt::AlignHCenter},
    {.name = "lblScreenVlink", .text = "Vlink Color", .font = kPreviewFont},
    // Graphic name and import box.
    {.name = "Nameclick",
     .text = "Click  to add graphic name.",
     .textColour = 0xFFFFFF,
     .back = Back::WindowGround,
     .border = true},
    {.name = "Text1", .text = ".gif  files here.", .textColour = 0x808080, .back = Back::Default, .border = true},
    {.name = "Label8",
     .text = "Import Box ",
     .textColour = 0xC00000,
     .back = Back::WindowGround,
     .font = kImportBoxFont},
    {.name = "lblBack", .text = "Bkgrnd"},
    {.name = "lbltext", .text = "Text"},
    {.name = "lblLink", .text = "Link"},
    {.name = "lblVlink", .text = "Vlink"},
    {.name = "Graphicbox", .text = nullptr, .back = Back::Default, .border = true},
    {.name = "GraphicBox1", .text = "", .border = true},
    {.name = "Picture1", .text = nullptr, .back = Back::Default, .border = true},
    {.name = "Picture2", .text = nullptr, .back = Back::Default, .border = true},
    {.name = "Picture3", .text = nullptr, .back = Back::Default, .border = true},
    {.name = "Picture4", .text = nullptr, .back = Back::Default, .border = true},
    // Code preview.
    {.name = "Label4", .text = "Code Preview", .textColour = 0xFFFF00, .back = Back::Default},
    {.name = "lblCode", .text = "", .back = Back::White, .border = true},
    {.name = "lblBgformat", .text = ""},
    {.name = "lblTextformat", .text = ""},
    {.name = "lblLinkformat", .text = ""},
    {.name = "lblVlinkformat", .text = ""},
    {.name = "lblgifformat", .text = ""},
    {.name = "StatusBar1", .text = "", .back = Back::Default, .border = true},
};

// The frames and rectangles by their border colour and fill, all with borders 2 pixels wide.
struct ShapeLook {
    const char* name;
    QRgb border;
    std::optional<QRgb> fill = {};
};
constexpr ShapeLook kShapes[] = {
    {"Shape4", 0xC00000},  {"Shape8", 0x0000FF, 0xFFFFFF}, {"Shape9", 0x008000},  {"Shape10", 0xFFFF00},
    {"Shape1", 0xFF0000},  {"Shape2", 0xFF0000},           {"Shape7", 0x0000FF},  {"Shape11", 0x0000FF},
    {"Shape12", 0x008000}, {"Shape13", 0x008000},          {"Shape14", 0xFFFF00}, {"Shape15", 0xFFFF00},
};

struct LineLook {
    const char* name;
    QRgb colour;
};
constexpr LineLook kLineColours[] = {
    {"Line1", 0xE0E0E0},  {"Line2", 0xE0E0E0},   {"Line3", 0xE0E0E0},   {"Line4", 0xE0E0E0},  {"Line5", 0xE0E0E0},
    {"Line6", 0xFFFFFF},  {"Line7_0", 0xC0C0C0}, {"Line7_1", 0xC0C0C0}, {"Line8", 0xC0C0C0},  {"Line9", 0xC0C0C0},
    {"Line10", 0xC0C0C0}, {"Line11", 0xC0C0C0},  {"Line12", 0xC0C0C0},  {"Line13", 0xC0C0C0},
};

// Page steps of the red, green and blue bars of each group.
struct BarLook {
    const char* name;
    int pageStep;
};
constexpr BarLook kBars[] = {
    {"hsbRed", 30},  {"hsbGreen", 35},  {"hsbBlue", 35},  {"hsbRed2", 30}, {"hsbGreen2", 30}, {"hsbBlue2", 35},
    {"hsbRed3", 30}, {"hsbGreen3", 35}, {"hsbBlue3", 35}, {"hsbRed4", 30}, {"hsbGreen4", 35}, {"hsbBlue4", 30},
};

// The 37 controls with a hint and the hint each one shows.
const std::pair<const char*, const char*> kHints[] = {
    {"cmdCopy", "Click here to Copy HTML code to Clipboard."},
    {"cmdImport", "Click to Import Background Picture from the Clipboard."},
    {"cmdPrint", "Click to Print HTML code."},
    {"About", "Click for About Screen."},
    {"cmdHelp", "Click for Help"},
    {"cmdClose", "Click to Close."},
    {"lblScreen", "This area displays adjustable colors."},
    {"lblCode", "This box previews the HTML code for the colors."},
    {"GraphicBox1", "Import graphics from Clipboard to this area."},
    {"Backarea", "Use these scroll bars to adjust Background Color."},
    {"Textarea", "Use the scroll bars to adjust Text Color."},
    {"Linkarea", "Use the scroll bars to adjust Link Color."},
    {"Vlinkarea", "Use the scroll bars to adjust Vlink Color."},
    {"Rval", "Red Decimal Value."},
    {"Rval2", "Red Decimal Value."},
    {"Rval3", "Red Decimal Value."},
    {"Rval4", "Red Decimal Value."},
    {"Gval", "Green Decimal Value."},
    {"Gval2", "Green Decimal Value."},
    {"Gval3", "Green Decimal Value."},
    {"Gval4", "Green Decimal Value."},
    {"Bval", "Blue Decimal Value."},
    {"Bval2", "Blue Decimal Value."},
    {"Bval3", "Blue Decimal Value."},
    {"Bval4", "Blue Decimal Value."},
    {"Rhex", "Red Hexadecimal Value."},
    {"Rhex2", "Red Hexadecimal Value."},
    {"Rhex3", "Red Hexadecimal Value."},
    {"Rhex4", "Red Hexadecimal Value."},
    {"Ghex", "Green Hexadecimal Value."},
    {"Ghex2", "Green Hexadecimal Value."},
    {"Ghex3", "Green Hexadecimal Value."},
    {"Ghex4", "Green Hexadecimal Value."},
    {"Bhex", "Blue Hexadecimal Value."},
    {"Bhex2", "Blue Hexadecimal Value."},
    {"Bhex3", "Blue Hexadecimal Value."},
    {"Bhex4", "Blue Hexadecimal Value."},
};

const QStringList kTabOrder = {
    "hsbRed",   "hsbGreen", "hsbBlue",   "cmdClose", "Rval",      "Gval",       "Bval",     "Rhex",    "Ghex",
    "Bhex",     "About",    "cmdHelp",   "cmdCopy",  "hsbRed2",   "hsbGreen2",  "hsbBlue2", "hsbRed3", "hsbGreen3",
    "hsbBlue3", "hsbRed4",  "hsbGreen4", "hsbBlue4", "Rval2",     "Gval2",      "Bval2",    "Rhex2",   "Ghex2",
    "Bhex2",    "Rval3",    "Gval3",     "Bval3",    "Rhex3",     "Ghex3",      "Bhex3",    "Rval4",   "Gval4",
    "Bval4",    "Rhex4",    "Ghex4",     "Bhex4",    "cmdImport", "Graphicbox", "cmdPrint", "Text1",
};

// Mismatches of one control against its look, empty when it looks as designed.
QStringList mismatches(const QWidget& widget, const Look& look)
{
    QStringList wrong;
    const auto* label = qobject_cast<const QLabel*>(&widget);
    const auto* box = qobject_cast<const QLineEdit*>(&widget);
    const auto* button = qobject_cast<const QPushButton*>(&widget);
    const auto* frame = qobject_cast<const QFrame*>(&widget);

    if (look.text) {
        const QString text = label ? label->text() : box ? box->text() : button ? button->text() : QString();
        if (text != QString::fromUtf8(look.text))
            wrong << QStringLiteral("text \"%1\"").arg(text);
    }

    const QPalette::ColorRole textRole = box ? QPalette::Text : button ? QPalette::ButtonText : QPalette::WindowText;
    const QPalette::ColorRole backRole = box ? QPalette::Base : button ? QPalette::Button : QPalette::Window;
    // A disabled control shows the default colours of a disabled one.
    const QPalette::ColorGroup group = widget.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette defaults = QApplication::palette(&widget);
    const QColor shownText = widget.palette().color(group, textRole);
    const QColor shownBack = widget.palette().color(group, backRole);
    if (shownText != (look.textColour ? QColor::fromRgb(*look.textColour) : defaults.color(group, textRole)))
        wrong << QStringLiteral("text colour %1").arg(shownText.name());
    if (look.back == Back::Transparent) {
        if (widget.autoFillBackground())
            wrong << QStringLiteral("opaque");
    } else if (look.back == Back::WindowGround) {
        if (!widget.autoFillBackground() || shownBack != defaults.color(group, QPalette::Window))
            wrong << QStringLiteral("not on the window's colour: %1").arg(shownBack.name());
    } else {
        if (shownBack != (look.back == Back::White ? QColor(Qt::white) : defaults.color(group, backRole)))
            wrong << QStringLiteral("back colour %1").arg(shownBack.name());
        if (label && !label->autoFillBackground())
            wrong << QStringLiteral("transparent");
    }

    if (const QString font = tintwell::testing::fontMismatch(widget.font(), look.font); !font.isEmpty())
        wrong << font;

    if (label || box) {
        const Qt::Alignment alignment = (label ? label->alignment() : box->alignment()) & Qt::AlignHorizontal_Mask;
        if (alignment != look.alignment)
            wrong << QStringLiteral("alignment %1").arg(int(alignment));
    }
    // A button always draws its own border.
    if (!button) {
        const bool border = box ? box->hasFrame() : frame && frame->frameShape() != QFrame::NoFrame;
        if (border != look.border)
            wrong << (border ? QStringLiteral("a border") : QStringLiteral("no border"));
    }
    return wrong;
}

}  // namespace

class tst_frmRudezavi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tintwell::installFontSubstitutions(); }
    void init();
    void cleanup() { window.reset(); }

    void windowAndControlsLookAsDesigned();
    void shapesAndLinesDrawTheirDesignColours();
    void scrollBarsTakeTheirDesignSettings();
    void controlsStandInTheirDesignPlaces();
    void linesRunBetweenTheirEndPoints();
    void statusLineKeepsToTheBottomEdge();
    void statusLineCoversWhatLiesBeneath();
    void previewShowsTheColoursOfItsRoles();
    void windowedControlsLieAboveWindowlessOnes();
    void pointerReachesTheControlBeneathShapesAndSwatches_data();
    void pointerReachesTheControlBeneathShapesAndSwatches();
    void tabCyclesThroughTheDesignOrder();
    void scrollBarsClampAndPage_data();
    void scrollBarsClampAndPage();
    void valueBoxesAreLocked();
    void loadWritesTheOpeningTextAndClosesTheSplash();
    void roleUpdateTouchesOnlyItsRole();
    void dragUpdatesOnEveryStepAndOnRelease();
    void pressingTheThumbWithoutMovingItRunsNoUpdate();
    void everyHintedControlShowsItsHint();
    void noOtherControlShowsAHint();
    void hintsFollowThePointerAndPersist();
    void copyComposesTheTagLine_data();
    void copyComposesTheTagLine();
    void printSendsTwelveLinesAsOneDocument();
    void graphicNameTakesEveryAnswer();
    void importStretchesThePictureOrKeepsIt();
    void printFailuresAreShownOnTheStatusLine();
    void windowCommandsGoThroughTheServices();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void screenReadersHearTheContrastOfThePreview();
    void screenReadersHearWhatTheCodeAndStatusLinesShow();
    void contrastIsAnnouncedOnceABarSettles();
    void barsDescribeTheContrastOfTheirRole();
    void valueBoxesGiveScreenReadersTheirWholeText();
    void graphicNameBoxAsksOnEnterAndSpace_data();
    void graphicNameBoxAsksOnEnterAndSpace();
    void windowAndStatusLineAreWhatTheyLookLike();
    void unfocusedBoxesKeepTheirTextChangesToThemselves();
    void lookingUpAMissingControlStopsNamingIt();

private:
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        auto* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QString statusText() const;
    void setChannels(const QString& suffix, int red, int green, int blue);
    QPoint centreOf(const QString& name) const;
    void clickNameclick();

    RecordingDesktopServices services;
    std::unique_ptr<frmRudezavi> window;
};

void tst_frmRudezavi::init()
{
    services = RecordingDesktopServices{};
    window = std::make_unique<frmRudezavi>(services);
    window->setWindowState(Qt::WindowNoState);
    window->resize(tintwell::twips::size(9660, 6945));
}

QString tst_frmRudezavi::statusText() const { return control<tintwell::StatusLine>("StatusBar1")->text(); }

void tst_frmRudezavi::setChannels(const QString& suffix, int red, int green, int blue)
{
    control<QScrollBar>("hsbRed" + suffix)->setValue(red);
    control<QScrollBar>("hsbGreen" + suffix)->setValue(green);
    control<QScrollBar>("hsbBlue" + suffix)->setValue(blue);
}

QPoint tst_frmRudezavi::centreOf(const QString& name) const
{
    const QWidget* widget = control(name);
    return widget->mapTo(window.get(), widget->rect().center());
}

void tst_frmRudezavi::clickNameclick() { QTest::mouseClick(control("Nameclick"), Qt::LeftButton, {}, QPoint(5, 5)); }

void tst_frmRudezavi::windowAndControlsLookAsDesigned()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Quillmark...Tintwell  ver.2.2 "));
    QStringList wrong = mismatches(*window, {.name = "frmRudezavi", .text = nullptr, .back = Back::Default});
    for (const Look& look : kLooks) {
        for (const QString& mismatch : mismatches(*control(look.name), look))
            wrong << QStringLiteral("%1: %2").arg(QLatin1String(look.name), mismatch);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // The swatches take neither the focus nor a click; the hidden box is not shown.
    for (const char* name : {"Picture1", "Picture2", "Picture3", "Picture4"})
        QVERIFY2(!control(name)->isEnabled(), name);
    QVERIFY(control("txtHTML")->isHidden());
}

void tst_frmRudezavi::shapesAndLinesDrawTheirDesignColours()
{
    constexpr int borderWidth = 2;
    for (const ShapeLook& shape : kShapes) {
        const QImage drawn = tintwell::testing::drawnBy(*control(shape.name));
        const QPoint centre = drawn.rect().center();
        for (const QPoint point :
             {QPoint(0, 0), QPoint(borderWidth - 1, centre.y()), QPoint(centre.x(), drawn.height() - 1),
              QPoint(drawn.width() - borderWidth, centre.y())})
            QVERIFY2(drawn.pixel(point) == QColor::fromRgb(shape.border).rgba(), shape.name);
        const QRgb inside = shape.fill ? QColor::fromRgb(*shape.fill).rgba() : qRgba(0, 0, 0, 0);
        for (const QPoint point : {QPoint(borderWidth, borderWidth), centre})
            QVERIFY2(drawn.pixel(point) == inside, shape.name);
    }
    for (const LineLook& line : kLineColours) {
        const QImage drawn = tintwell::testing::drawnBy(*control(line.name));
        for (const QPoint point : {QPoint(0, 0), drawn.rect().center(), drawn.rect().bottomRight()})
            QVERIFY2(drawn.pixel(point) == QColor::fromRgb(line.colour).rgba(), line.name);
    }
}

void tst_frmRudezavi::scrollBarsTakeTheirDesignSettings()
{
    for (const BarLook& look : kBars) {
        const auto* bar = control<QScrollBar>(look.name);
        QVERIFY2(bar->orientation() == Qt::Horizontal && bar->minimum() == 0 && bar->maximum() == 255
                     && bar->singleStep() == 1 && bar->pageStep() == look.pageStep && bar->value() == 0,
                 look.name);
    }
}

void tst_frmRudezavi::controlsStandInTheirDesignPlaces()
{
    for (const Place& place : kPlaces) {
        const QWidget* widget = control(place.name);
        const QRect actual = widget->geometry();
        if (place.width == 0) {
            QCOMPARE(actual.topLeft(), tintwell::twips::point(place.left, place.top));
            QVERIFY2(actual.width() > 0 && actual.height() > 0, place.name);
            continue;
        }
        QVERIFY2(actual == tintwell::twips::rect(place.left, place.top, place.width, place.height), place.name);
    }
    // The import box's inside starts within its border, so the image view is cut off there.
    const QWidget* box = control("Graphicbox");
    const QWidget* view = control("GraphicBox1");
    QVERIFY(view->parentWidget()->geometry().right() < view->geometry().right());
    QCOMPARE(view->parentWidget()->geometry(), static_cast<const QFrame*>(box)->contentsRect());
}

void tst_frmRudezavi::linesRunBetweenTheirEndPoints()
{
    for (const LinePlace& line : kLines) {
        const QRect box = control(line.name)->geometry();
        const QRect span = QRect(tintwell::twips::point(line.x1, line.y1), tintwell::twips::point(line.x2, line.y2));
        const bool horizontal = line.y1 == line.y2;
        QVERIFY2((horizontal ? box.height() : box.width()) == line.width, line.name);
        QVERIFY2(horizontal ? box.left() == span.left() && box.right() == span.right()
                            : box.top() == span.top() && box.bottom() == span.bottom(),
                 line.name);
        QVERIFY2(box.contains(span.center()), line.name);
    }
}

void tst_frmRudezavi::statusLineKeepsToTheBottomEdge()
{
    window->show();
    const QWidget* status = control("StatusBar1");
    for (const QSize size : {QSize(644, 463), QSize(1280, 1000), QSize(300, 200)}) {
        window->resize(size);
        QCOMPARE(status->geometry(), QRect(0, size.height() - 19, size.width(), 19));
        QCOMPARE(control("hsbBlue4")->geometry(), tintwell::twips::rect(780, 6240, 2535, 195));
    }
}

void tst_frmRudezavi::statusLineCoversWhatLiesBeneath()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto* status = control<QFrame>("StatusBar1");
    const QColor background = status->palette().color(QPalette::Window);
    // At the design size the lower ends of Line4 and Line5 run into the status line; in a lower
    // window the Vlink and Text groups lie beneath it. Its text is still empty: every pixel inside
    // its border is its own background.
    for (const QSize size : {tintwell::twips::size(9660, 6945), QSize(644, 420), QSize(300, 190)}) {
        window->resize(size);
        const QRect inside = status->contentsRect().translated(status->pos());
        const QImage drawn = window->grab(inside).toImage();
        const int foreign = int(drawn.width() * drawn.height()) - tintwell::testing::pixelsOfColour(drawn, background);
        QVERIFY2(foreign == 0, qPrintable(QStringLiteral("%1 pixels of other controls show through at %2x%3")
                                              .arg(foreign)
                                              .arg(size.width())
                                              .arg(size.height())));
    }
}

void tst_frmRudezavi::previewShowsTheColoursOfItsRoles()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto pixelsOfColour = [&](const char* name, QColor colour) {
        return tintwell::testing::pixelsOfColour(window->grab(control(name)->geometry()).toImage(), colour);
    };
    // A patch of the screen below its three texts, inside its border.
    const auto screenPatch = [&] {
        const QRect patch = tintwell::twips::rect(6840, 1905, 45, 45);
        return window->grab(patch).toImage().pixelColor(1, 1);
    };

    // Before any update: a white screen, "Link Color" in black.
    QCOMPARE(screenPatch(), QColor(Qt::white));
    QVERIFY(pixelsOfColour("lblScreenAlink", Qt::black) > 50);

    setChannels("", 10, 20, 30);
    setChannels("2", 200, 0, 100);
    setChannels("4", 0, 150, 0);
    QCOMPARE(screenPatch(), QColor(10, 20, 30));
    QVERIFY(pixelsOfColour("lblScreentext", QColor(200, 0, 100)) > 50);
    QVERIFY(pixelsOfColour("lblScreenVlink", QColor(0, 150, 0)) > 50);
    QVERIFY(pixelsOfColour("lblScreenAlink", Qt::black) > 50);
    const QRect swatch = control("Picture2")->rect().adjusted(4, 4, -4, -4);
    QCOMPARE(control("Picture2")->grab(swatch).toImage().pixelColor(0, 0), QColor(200, 0, 100));
}

void tst_frmRudezavi::windowedControlsLieAboveWindowlessOnes()
{
    const QStringList windowless = {
        "Line13",    "Line12",         "Line11",         "Line10",        "Line9",       "Line8",
        "Line7_1",   "Line7_0",        "Line6",          "lblgifformat",  "Nameclick",   "Label8",
        "lblVlink",  "lblLink",        "lbltext",        "lblBack",       "lblBlue_7",   "lblBlue_6",
        "lblBlue_5", "lblGreen_7",     "lblGreen_6",     "lblGreen_5",    "Label12",     "Label10",
        "Label9",    "lblVlinkformat", "lblLinkformat",  "lblTextformat", "lblBgformat", "lblCode",
        "Label7",    "lblScreenVlink", "lblScreenAlink", "lblScreentext", "Label6_3",    "Label6_2",
        "Label6_1",  "Label5_3",       "Label5_2",       "Label5_1",      "Line3",       "Line2",
        "Line1",     "Label1",         "lblScreen",      "lblGreen_1",    "Shape15",     "Shape14",
        "Shape13",   "Shape12",        "Shape11",        "Shape7",        "Label2",      "lblAlink",
        "lblBlue_4", "lblBlue_3",      "lblBlue_2",      "lblGreen_4",    "lblGreen_3",  "lblGreen_2",
        "lblRed_3",  "lblRed_2",       "lblRed_1",       "Shape10",       "Shape9",      "Shape8",
        "lblBlue_1", "Label11",        "lblBG",          "Shape4",        "Label4",      "Label6_0",
        "Label5_0",  "Shape2",         "Shape1",         "lblBlue_0",     "lblGreen_0",  "lblRed_0",
        "Line4",     "Line5",          "Backarea",       "Textarea",      "Linkarea",    "Vlinkarea",
    };
    // A window's children are stacked in the order of its list of children, the last one on top.
    QStringList stack;
    for (const QObject* child : window->children()) {
        if (child->isWidgetType())
            stack.append(child->objectName());
    }
    const auto depth = [&](const QString& name) { return stack.indexOf(name); };
    for (qsizetype index = 1; index < windowless.size(); ++index)
        QVERIFY2(depth(windowless[index - 1]) > depth(windowless[index]), qPrintable(windowless[index - 1]));

    qsizetype topWindowless = -1;
    for (const QString& name : windowless)
        topWindowless = std::max(topWindowless, depth(name));
    for (const char* name : {"hsbRed", "Rval", "Bhex4", "cmdCopy", "Text1", "Graphicbox", "StatusBar1"})
        QVERIFY2(depth(name) > topWindowless, qPrintable(name));
    // Inside the import box the swatches lie above the image view.
    const QObjectList inside = control("GraphicBox1")->parentWidget()->children();
    QVERIFY(inside.indexOf(control("Picture1")) > inside.indexOf(control("GraphicBox1")));
}

void tst_frmRudezavi::pointerReachesTheControlBeneathShapesAndSwatches_data()
{
    QTest::addColumn<QPoint>("twipsPoint");
    QTest::addColumn<QString>("reached");
    QTest::newRow("caption inside a group") << QPoint(200, 920) << "lblRed_0";
    QTest::newRow("bare group frame") << QPoint(700, 1700) << "Backarea";
    QTest::newRow("group frame border") << QPoint(1500, 845) << "Backarea";
    QTest::newRow("under the white fill of the Text frame") << QPoint(700, 3200) << "Textarea";
    QTest::newRow("row separator") << QPoint(1000, 1140) << "Backarea";
    QTest::newRow("scroll bar") << QPoint(2000, 1000) << "hsbRed";
    QTest::newRow("swatch") << QPoint(6765 + 1500, 3135 + 200) << "GraphicBox1";
    QTest::newRow("fragment label on the code box") << QPoint(7000, 5150) << "lblBgformat";
    QTest::newRow("bare code box") << QPoint(7000, 6550) << "lblCode";
    QTest::newRow("preview text on the screen") << QPoint(7500, 500) << "lblScreentext";
    QTest::newRow("graphic name box over its caption") << QPoint(7000, 2470) << "Text1";
}

void tst_frmRudezavi::pointerReachesTheControlBeneathShapesAndSwatches()
{
    QFETCH(QPoint, twipsPoint);
    QFETCH(QString, reached);
    const QWidget* found = window->childAt(tintwell::twips::point(twipsPoint.x(), twipsPoint.y()));
    QVERIFY(found);
    QCOMPARE(found->objectName(), reached);
}

void tst_frmRudezavi::tabCyclesThroughTheDesignOrder()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("hsbRed"));
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (qsizetype step = 0; step < kTabOrder.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, kTabOrder + QStringList{"hsbRed"});
}

void tst_frmRudezavi::scrollBarsClampAndPage_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("left arrow at 0") << "hsbRed" << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("right arrow at 255") << "hsbRed" << 255 << int(Qt::Key_Right) << 255;
    QTest::newRow("right arrow steps by 1") << "hsbBlue2" << 7 << int(Qt::Key_Right) << 8;
    QTest::newRow("left arrow steps by 1") << "hsbBlue2" << 7 << int(Qt::Key_Left) << 6;
    QTest::newRow("page from 0, red") << "hsbRed" << 0 << int(Qt::Key_PageDown) << 30;
    QTest::newRow("page from 0, green") << "hsbGreen" << 0 << int(Qt::Key_PageDown) << 35;
    QTest::newRow("page from 0, Text green") << "hsbGreen2" << 0 << int(Qt::Key_PageDown) << 30;
    QTest::newRow("page from 0, Vlink blue") << "hsbBlue4" << 0 << int(Qt::Key_PageDown) << 30;
    QTest::newRow("page from 240 clamps") << "hsbGreen" << 240 << int(Qt::Key_PageDown) << 255;
    QTest::newRow("page back from 10 clamps") << "hsbRed3" << 10 << int(Qt::Key_PageUp) << 0;
}

void tst_frmRudezavi::scrollBarsClampAndPage()
{
    QFETCH(QString, bar);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    auto* scrollBar = control<QScrollBar>(bar);
    auto* decimalBox = control<QLineEdit>(
        QString(bar).remove("hsb").replace("Red", "Rval").replace("Green", "Gval").replace("Blue", "Bval"));
    scrollBar->setValue(start);
    decimalBox->clear();
    QTest::keyClick(scrollBar, Qt::Key(key));
    QCOMPARE(scrollBar->value(), expected);
    // A key that moves the bar runs the role update; one that cannot move it runs nothing.
    QCOMPARE(decimalBox->text(), expected == start ? QString() : QString::number(expected));
}

void tst_frmRudezavi::valueBoxesAreLocked()
{
    setChannels("", 10, 20, 30);
    for (const char* name : {"Rval", "Bhex3", "Text1"}) {
        auto* box = control<QLineEdit>(name);
        const QString before = box->text();
        QTest::keyClicks(box, "99");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), before);
        box->selectAll();
        QCOMPARE(box->selectedText(), before);
        QVERIFY(box->focusPolicy() & Qt::TabFocus);
    }
}

void tst_frmRudezavi::loadWritesTheOpeningTextAndClosesTheSplash()
{
    QCOMPARE(statusText(), QString());
    window->Load();
    QCOMPARE(statusText(), kOpeningText);
    QCOMPARE(services.calls, QList<Call>({{"CloseForm", {"Splash"}}}));
    // No role update at load: the boxes and the code preview stay empty, the designed colours stay.
    for (const char* name : {"Rval", "Rhex", "Bval4", "lblBgformat", "lblVlinkformat", "lblgifformat"}) {
        auto* edit = window->findChild<QLineEdit*>(name);
        QCOMPARE(edit ? edit->text() : control<QLabel>(name)->text(), QString());
    }
    QCOMPARE(control("lblScreen")->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(control("lblScreenAlink")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral(".gif  files here."));
}

void tst_frmRudezavi::roleUpdateTouchesOnlyItsRole()
{
    const QColor swatchDefault = control("Picture2")->palette().color(QPalette::Window);
    // Only the green bar moves: the whole role fills, red and blue showing 0.
    control<QScrollBar>("hsbGreen")->setValue(15);
    QCOMPARE(control<QLineEdit>("Rval")->text(), "0");
    QCOMPARE(control<QLineEdit>("Gval")->text(), "15");
    QCOMPARE(control<QLineEdit>("Bval")->text(), "0");
    QCOMPARE(control<QLineEdit>("Rhex")->text(), "00");
    QCOMPARE(control<QLineEdit>("Ghex")->text(), "0F");
    QCOMPARE(control<QLabel>("lblBgformat")->text(), "BACKGROUND=\"#000F00\"");
    QCOMPARE(control("lblScreen")->palette().color(QPalette::Window), QColor(0, 15, 0));
    QCOMPARE(control("Picture1")->palette().color(QPalette::Window), QColor(0, 15, 0));
    // The other roles are untouched.
    for (const char* name : {"Rval2", "Ghex3", "Bhex4"})
        QCOMPARE(control<QLineEdit>(name)->text(), QString());
    QCOMPARE(control<QLabel>("lblTextformat")->text(), QString());
    QCOMPARE(control("Picture2")->palette().color(QPalette::Window), swatchDefault);

    setChannels("3", 0, 15, 16);
    QCOMPARE(control<QLineEdit>("Rhex3")->text(), "0");
    QCOMPARE(control<QLineEdit>("Ghex3")->text(), "F");
    QCOMPARE(control<QLineEdit>("Bhex3")->text(), "10");
    QCOMPARE(control<QLabel>("lblLinkformat")->text(), "LINK=\"#000F10\"");
    QCOMPARE(control("lblScreenAlink")->palette().color(QPalette::WindowText), QColor(0, 15, 16));
    QCOMPARE(control("Picture3")->palette().color(QPalette::Window), QColor(0, 15, 16));
    QCOMPARE(control<QLineEdit>("Ghex")->text(), "0F");
    QCOMPARE(control<QLabel>("lblBgformat")->text(), "BACKGROUND=\"#000F00\"");
}

void tst_frmRudezavi::dragUpdatesOnEveryStepAndOnRelease()
{
    auto* bar = control<QScrollBar>("hsbRed4");
    auto* red = control<QLineEdit>("Rval4");
    bar->setSliderDown(true);
    QStringList seen;
    for (const int position : {1, 64, 200, 255}) {
        bar->setSliderPosition(position);
        seen.append(red->text());
    }
    QCOMPARE(seen, QStringList({"1", "64", "200", "255"}));
    red->clear();
    bar->setSliderDown(false);
    QCOMPARE(red->text(), "255");
    QCOMPARE(control<QLabel>("lblVlinkformat")->text(), "VLINK=\"#FF0000\"");
    QCOMPARE(control("lblScreenVlink")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void tst_frmRudezavi::pressingTheThumbWithoutMovingItRunsNoUpdate()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* bar = control<QScrollBar>("hsbRed2");
    // At 0 the thumb lies just right of the left arrow button, which is as wide as the bar is high.
    const QPoint thumb(bar->height() + 3, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QVERIFY(bar->isSliderDown());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb);
    QVERIFY(!bar->isSliderDown());
    QCOMPARE(control<QLineEdit>("Rval2")->text(), QString());
    QCOMPARE(control<QLabel>("lblTextformat")->text(), QString());

    // A drag that ends where it began did move the thumb: its release runs the update.
    bar->setSliderDown(true);
    bar->setSliderPosition(9);
    bar->setSliderPosition(0);
    control<QLineEdit>("Rval2")->clear();
    bar->setSliderDown(false);
    QCOMPARE(control<QLineEdit>("Rval2")->text(), "0");
}

void tst_frmRudezavi::everyHintedControlShowsItsHint()
{
    QStringList wrong;
    for (const auto& [name, hint] : kHints) {
        QWidget* hinted = control(name);
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), hinted->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(hinted, &move);
        if (statusText() != QString::fromUtf8(hint))
            wrong << QStringLiteral("%1: \"%2\"").arg(QLatin1String(name), statusText());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void tst_frmRudezavi::noOtherControlShowsAHint()
{
    QSet<QString> hinted;
    for (const auto& [name, hint] : kHints)
        hinted.insert(QLatin1String(name));
    const QString untouched = QStringLiteral("(untouched)");
    QStringList wrong;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (hinted.contains(control->objectName()))
            continue;
        window->findChild<tintwell::StatusLine*>()->setText(untouched);
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), control->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
        if (statusText() != untouched)
            wrong << QStringLiteral("%1: \"%2\"").arg(control->objectName(), statusText());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void tst_frmRudezavi::hintsFollowThePointerAndPersist()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->Load();
    const auto moveTo = [&](QPoint point) { QTest::mouseMove(window.get(), point); };

    // Nothing but a hinted control writes: a bar, a caption, the fragment labels and the bare
    // surface leave the opening text.
    for (const char* name : {"hsbRed", "lblBG", "lblBgformat", "Nameclick", "Text1", "lblScreentext"}) {
        moveTo(centreOf(name));
        QCOMPARE(statusText(), kOpeningText);
    }
    moveTo(centreOf("Rval3"));
    QCOMPARE(statusText(), "Red Decimal Value.");
    moveTo(tintwell::twips::point(6000, 6700));
    QCOMPARE(statusText(), "Red Decimal Value.");

    const QList<std::pair<QString, QString>> visits = {
        {"cmdCopy", "Click here to Copy HTML code to Clipboard."},
        {"Ghex", "Green Hexadecimal Value."},
        {"bare code box", "This box previews the HTML code for the colors."},
        {"Picture3", "Import graphics from Clipboard to this area."},
        {"Textarea", "Use the scroll bars to adjust Text Color."},
        {"Rval", "Red Decimal Value."},
    };
    for (const auto& [name, hint] : visits) {
        if (name == "Textarea")
            moveTo(tintwell::twips::point(700, 3200));
        else if (name == "bare code box")
            moveTo(tintwell::twips::point(7000, 6550));
        else
            moveTo(centreOf(name));
        QCOMPARE(statusText(), hint);
    }
}

void tst_frmRudezavi::copyComposesTheTagLine_data()
{
    QTest::addColumn<QString>("graphicName");
    QTest::addColumn<bool>("colours");
    QTest::addColumn<QString>("tag");
    QTest::newRow("nothing set") << QString() << false << "<BG    >";
    QTest::newRow("all colours") << QString() << true
                                 << "<BG BACKGROUND=\"#0F0000\" TEXT=\"#00FF00\" LINK=\"#0000FF\" VLINK=\"#808080\">";
    QTest::newRow("graphic name") << "sky.gif" << true
                                  << "<BG BACKGROUND=\"#0F0000\" TEXT=\"#00FF00\" LINK=\"#0000FF\" "
                                     "BACKGROUND=\"sky.gif\" VLINK=\"#808080\">";
    QTest::newRow("graphic name alone") << "a \"b\".gif" << false << "<BG    BACKGROUND=\"a \"b\".gif\" >";
}

void tst_frmRudezavi::copyComposesTheTagLine()
{
    QFETCH(QString, graphicName);
    QFETCH(bool, colours);
    QFETCH(QString, tag);
    if (!graphicName.isEmpty()) {
        services.askTextAnswer = graphicName;
        clickNameclick();
    }
    if (colours) {
        setChannels("", 15, 0, 0);
        setChannels("2", 0, 255, 0);
        setChannels("3", 0, 0, 255);
        setChannels("4", 128, 128, 128);
    }
    services.clear();
    QTest::mouseClick(control("cmdCopy"), Qt::LeftButton);
    QTest::mouseClick(control("cmdCopy"), Qt::LeftButton);
    const Call clear{"ClearClipboard", {}};
    const Call set{"SetClipboardText", {tag}};
    QCOMPARE(services.calls, QList<Call>({clear, set, clear, set}));
    QCOMPARE(statusText(), tag);
    QCOMPARE(control<QLineEdit>("txtHTML")->text(), tag);
}

void tst_frmRudezavi::printSendsTwelveLinesAsOneDocument()
{
    setChannels("", 255, 255, 255);
    QTest::mouseClick(control("cmdPrint"), Qt::LeftButton);
    services.askTextAnswer = "sky.gif";
    clickNameclick();
    services.clear();
    const QString statusBefore = statusText();
    QTest::mouseClick(control("cmdPrint"), Qt::LeftButton);

    QCOMPARE(services.calls.size(), 13);
    QCOMPARE(services.calls.last(), Call({"EndPrintDocument", {}}));
    QCOMPARE(services.callsOf("PrintLine").size(), 12);
    QCOMPARE(services.calls[3], Call({"PrintLine", {"<BG BACKGROUND=\"#FFFFFF\"  "}}));
    QCOMPARE(services.calls[4], Call({"PrintLine", {"BACKGROUND=\"sky.gif\" >"}}));
    QCOMPARE(statusText(), statusBefore);
}

void tst_frmRudezavi::graphicNameTakesEveryAnswer()
{
    services.askTextAnswer = "  sky .GIF";
    clickNameclick();
    QCOMPARE(services.callsOf("AskText"),
             QList<Call>({{"AskText", {"Enter graphic file name(.gif or jpeg):", "Graphic file name."}}}));
    QCOMPARE(control<QLineEdit>("Text1")->text(), "  sky .GIF");
    QCOMPARE(control<QLabel>("lblgifformat")->text(), "BACKGROUND=\"  sky .GIF\"");

    services.askTextAnswer.clear();
    clickNameclick();
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(control<QLabel>("lblgifformat")->text(), QString());

    // A name too long for the box shows its beginning.
    const QString longName = QStringLiteral("start-") + QString(300, QLatin1Char('x')) + QStringLiteral(".gif");
    services.askTextAnswer = longName;
    clickNameclick();
    QCOMPARE(control<QLineEdit>("Text1")->text(), longName);
    QCOMPARE(control<QLineEdit>("Text1")->cursorPosition(), 0);

    // Markup in a name is shown as typed, not rendered.
    services.askTextAnswer = "<b>x</b>";
    clickNameclick();
    QCOMPARE(control<QLabel>("lblgifformat")->textFormat(), Qt::PlainText);
}

void tst_frmRudezavi::importStretchesThePictureOrKeepsIt()
{
    QImage picture(400, 50, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    services.clipboardPicture = picture;
    window->Load();
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    auto* view = control<QLabel>("GraphicBox1");
    QCOMPARE(services.callsOf("GetClipboardPicture").size(), 1);
    QVERIFY(view->hasScaledContents());
    QCOMPARE(view->pixmap().size(), view->contentsRect().size() * view->devicePixelRatioF());
    const QImage shown = view->pixmap().toImage();
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::magenta));
    // A picture imported says nothing.
    QCOMPARE(statusText(), kOpeningText);

    // With no picture on the clipboard the box keeps what it showed, and the status line says why.
    services.clipboardPicture = QImage();
    QTest::mouseClick(control("cmdImport"), Qt::LeftButton);
    QCOMPARE(view->pixmap().toImage(), shown);
    QCOMPARE(statusText(), "The clipboard holds no picture.");
}

void tst_frmRudezavi::printFailuresAreShownOnTheStatusLine()
{
    window->Load();
    QTest::mouseClick(control("cmdPrint"), Qt::LeftButton);
    // A document printed changes nothing in the window.
    QCoreApplication::processEvents();
    QCOMPARE(statusText(), kOpeningText);

    services.failPrint(tintwell::PrintFailure::NoPrinter);
    QTRY_COMPARE(statusText(), "Nothing was printed: no printer is set up.");
    services.failPrint(tintwell::PrintFailure::Refused);
    QTRY_COMPARE(statusText(), "Nothing was printed: the printer refused the job.");
    services.failPrint(tintwell::PrintFailure::Interrupted);
    QTRY_COMPARE(statusText(), "Nothing was printed: the printer stopped taking the job.");
}

void tst_frmRudezavi::windowCommandsGoThroughTheServices()
{
    QTest::mouseClick(control("cmdHelp"), Qt::LeftButton);
    QTest::mouseClick(control("About"), Qt::LeftButton);
    QTest::mouseClick(control("cmdClose"), Qt::LeftButton);
    QCOMPARE(services.calls,
             QList<Call>({{"ShowForm", {"frmHelp"}}, {"ShowForm", {"frmAbout"}}, {"CloseForm", {"frmRudezavi"}}}));
}

void tst_frmRudezavi::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("call");
    QTest::newRow("Return on Copy") << "cmdCopy" << int(Qt::Key_Return) << "SetClipboardText";
    QTest::newRow("keypad Enter on Print") << "cmdPrint" << int(Qt::Key_Enter) << "EndPrintDocument";
    QTest::newRow("Return on Import") << "cmdImport" << int(Qt::Key_Return) << "GetClipboardPicture";
    QTest::newRow("Return on About") << "About" << int(Qt::Key_Return) << "ShowForm";
    QTest::newRow("Return on Help") << "cmdHelp" << int(Qt::Key_Return) << "ShowForm";
    QTest::newRow("Return on Exit") << "cmdClose" << int(Qt::Key_Return) << "CloseForm";
}

void tst_frmRudezavi::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, call);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    control(button)->setFocus();
    QTest::keyPress(control(button), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_COMPARE(services.callsOf(call).size(), 1);
    // Held down, the key presses the button once, not again with each repeat.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(control(button), &repeat);
    QTest::qWait(300);
    QCOMPARE(services.callsOf(call).size(), 1);
}

// What a screen reader reads that is not drawn: the end-to-end test reads it over the desktop's
// accessibility bus and hears it change.
void tst_frmRudezavi::screenReadersHearTheContrastOfThePreview()
{
    const QWidget* screen = control("lblScreen");
    // Before any update the preview shows the design's colours: default black texts on white.
    QCOMPARE(screen->toolTip(), "Text 21.00:1 AAA; Link 21.00:1 AAA; Vlink 21.00:1 AAA");
    QCOMPARE(screen->accessibleDescription(), "This area displays adjustable colors. " + screen->toolTip());

    setChannels("2", 0x76, 0x76, 0x76);
    setChannels("4", 0x95, 0x95, 0x95);
    QCOMPARE(screen->toolTip(), "Text 4.54:1 AA; Link 21.00:1 AAA; Vlink 2.99:1 fails");
    QCOMPARE(screen->accessibleDescription(), "This area displays adjustable colors. " + screen->toolTip());

    setChannels("", 1, 0, 0);
    QCOMPARE(screen->toolTip(), "Text 4.61:1 AA; Link 1.00:1 fails; Vlink 7.00:1 AAA");
    // The designed texts stay as they are.
    QCOMPARE(statusText(), QString());
    QCOMPARE(control<QLabel>("lblScreentext")->text(), "Text Color");
}

void tst_frmRudezavi::screenReadersHearWhatTheCodeAndStatusLinesShow()
{
    // A code line is read by its name, which says what it holds.
    QWidget* code = control("lblTextformat");
    QCOMPARE(code->accessibleName(), "Text code");
    control<QScrollBar>("hsbBlue2")->setValue(255);
    QCOMPARE(code->accessibleName(), "Text code: TEXT=\"#0000FF\"");
    QCOMPARE(control("lblBgformat")->accessibleName(), "Background code");

    services.askTextAnswer = "sky.gif";
    clickNameclick();
    QCOMPARE(control("lblgifformat")->accessibleName(), "Graphic code: BACKGROUND=\"sky.gif\"");
    services.askTextAnswer = "";
    clickNameclick();
    QCOMPARE(control("lblgifformat")->accessibleName(), "Graphic code");
}

// A key held on a bar repeats; what follows from the value is told once the key is let go.
void tst_frmRudezavi::contrastIsAnnouncedOnceABarSettles()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* bar = control<QScrollBar>("hsbRed");
    bar->setFocus();
    QSignalSpy told(control<tintwell::StatusLine>("StatusBar1"), &tintwell::StatusLine::announced);
    const auto send = [bar](QEvent::Type type, Qt::Key key, bool repeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(bar, &event);
    };

    send(QEvent::KeyPress, Qt::Key_Right, false);
    for (int repeat = 0; repeat < 29; ++repeat) {
        send(QEvent::KeyRelease, Qt::Key_Right, true);
        send(QEvent::KeyPress, Qt::Key_Right, true);
    }
    QCOMPARE(bar->value(), 30);
    QCOMPARE(told.size(), 0);
    send(QEvent::KeyRelease, Qt::Key_Right, false);
    // Black texts on #1E0000: all three ratios and verdicts of the Background at once.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.takeFirst().value(0).toString(),
             "Text 1.05 to 1, fails; Link 1.05 to 1, fails; Vlink 1.05 to 1, fails");

    // A change that moves no figure is not told; one that does is told at once when nothing is
    // held, with the figure of the role alone for Text, Link and Vlink.
    auto* text = control<QScrollBar>("hsbBlue2");
    text->setValue(1);
    QCOMPARE(told.size(), 0);
    text->setValue(255);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.takeFirst().value(0).toString(), "Text 2.31 to 1, fails");

    // A press in the track steps again and again until the button is let go.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() - bar->height() - 4, bar->height() / 2));
    QTRY_VERIFY(bar->value() > 90);
    QCOMPARE(told.size(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() - bar->height() - 4, bar->height() / 2));
    QCOMPARE(told.size(), 1);
    QVERIFY(told.takeFirst().value(0).toString().startsWith("Text "));
}

void tst_frmRudezavi::barsDescribeTheContrastOfTheirRole()
{
    const auto description = [this](const char* name) {
        return QAccessible::queryAccessibleInterface(control(name))->text(QAccessible::Description);
    };
    QCOMPARE(description("hsbGreen"), "Text 21.00 to 1, AAA; Link 21.00 to 1, AAA; Vlink 21.00 to 1, AAA");
    // White on white, grey on white and the design's black on white.
    setChannels("", 255, 255, 255);
    setChannels("2", 255, 255, 255);
    setChannels("3", 0x76, 0x76, 0x76);
    QCOMPARE(description("hsbRed"), "Text 1.00 to 1, fails; Link 4.54 to 1, AA; Vlink 21.00 to 1, AAA");
    QCOMPARE(description("hsbBlue2"), "Text 1.00 to 1, fails");
    QCOMPARE(description("hsbGreen3"), "Link 4.54 to 1, AA");
    QCOMPARE(description("hsbRed4"), "Vlink 21.00 to 1, AAA");
    // A scroll bar still, with its value for a screen reader.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(control("hsbGreen3"));
    QCOMPARE(bar->role(), QAccessible::ScrollBar);
    QCOMPARE(bar->text(QAccessible::Name), "Link green");
    QCOMPARE(bar->valueInterface()->currentValue().toInt(), 0x76);
    QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 255);
    bar->valueInterface()->setCurrentValue(200);
    QCOMPARE(control<QScrollBar>("hsbGreen3")->value(), 200);
}

void tst_frmRudezavi::valueBoxesGiveScreenReadersTheirWholeText()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    setChannels("", 255, 0, 0);
    QWidget* box = control("Rval");
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = reader->textInterface();
    QVERIFY(text);
    QCOMPARE(reader->role(), QAccessible::EditableText);
    QVERIFY(reader->state().readOnly);
    QCOMPARE(text->text(0, text->characterCount()), "255");
    // One run of attributes over the whole text: Orca reads a line up to the end of its last run.
    int start = -1;
    int end = -1;
    text->attributes(2, &start, &end);
    QCOMPARE(QPair(start, end), QPair(0, 3));

    // Tab selects the text, and screen readers are not told of it; what the user selects they are.
    control("Bhex")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control("Bhex"), Qt::Key_Backtab);
    QTest::keyClick(control("Ghex"), Qt::Key_Backtab);
    QTest::keyClick(control("Rhex"), Qt::Key_Backtab);
    QTest::keyClick(control("Bval"), Qt::Key_Backtab);
    QTest::keyClick(control("Gval"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(control<QLineEdit>("Rval")->selectedText(), "255");
    QCOMPARE(text->selectionCount(), 0);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(2, 3));

    // Each character where it is drawn, measured from the caret.
    box->repaint();
    const QRect first = text->characterRect(0);
    const QRect last = text->characterRect(2);
    QVERIFY(box->rect().translated(box->mapToGlobal(QPoint(0, 0))).contains(first));
    QVERIFY(last.left() > first.left());
    QCOMPARE(text->offsetAtPoint(last.center()), 2);
    QCOMPARE(text->offsetAtPoint(last.topLeft()), 2);
    QCOMPARE(text->offsetAtPoint(first.topLeft()), 0);
}

void tst_frmRudezavi::graphicNameBoxAsksOnEnterAndSpace_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void tst_frmRudezavi::graphicNameBoxAsksOnEnterAndSpace()
{
    QFETCH(int, key);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* box = control<QLineEdit>("Text1");
    QCOMPARE(box->accessibleDescription(), "Press Enter or Space to add graphic name.");
    box->setFocus();
    services.askTextAnswer = "sky.gif";
    QTest::keyPress(box, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // As a click on Nameclick: the prompt, the box and the fragment.
    QCOMPARE(services.callsOf("AskText").size(), 1);
    QCOMPARE(box->text(), "sky.gif");
    QCOMPARE(control<QLabel>("lblgifformat")->text(), "BACKGROUND=\"sky.gif\"");
    QCOMPARE(control("lblgifformat")->accessibleName(), "Graphic code: BACKGROUND=\"sky.gif\"");
    // Held, the key asks once; other keys and the key with Ctrl ask nothing.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(box, &repeat);
    QTest::keyClick(box, Qt::Key_A);
    QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(services.callsOf("AskText").size(), 1);
    QCOMPARE(box->text(), "sky.gif");
}

void tst_frmRudezavi::windowAndStatusLineAreWhatTheyLookLike()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), "Quillmark...Tintwell  ver.2.2 ");
    QCOMPARE(QAccessible::queryAccessibleInterface(control("Graphicbox"))->role(), QAccessible::Grouping);
    QCOMPARE(control("Graphicbox")->accessibleDescription(), "Import graphics from Clipboard to this area.");

    window->Load();
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(control("StatusBar1"));
    QCOMPARE(line->role(), QAccessible::StatusBar);
    QCOMPARE(line->text(QAccessible::Name), "Status line");
    QCOMPARE(line->childCount(), 2);
    // The text it shows, as a message in it, where it is drawn; and what it announces unseen.
    QAccessibleInterface* shown = line->child(0);
    QCOMPARE(shown->role(), QAccessible::Notification);
    QCOMPARE(shown->text(QAccessible::Name), kOpeningText);
    QCOMPARE(line->indexOfChild(shown), 0);
    QVERIFY(line->rect().contains(shown->rect()));
    QCOMPARE(line->childAt(shown->rect().center().x(), shown->rect().center().y()), shown);
    QAccessibleInterface* unseen = line->child(1);
    QCOMPARE(unseen->role(), QAccessible::Notification);
    QVERIFY(unseen->state().invisible);
    QCOMPARE(unseen->parent(), line);
    QSignalSpy told(control<tintwell::StatusLine>("StatusBar1"), &tintwell::StatusLine::announced);
    QTest::mouseClick(control("cmdCopy"), Qt::LeftButton);
    QCOMPARE(shown->text(QAccessible::Name), statusText());
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.takeFirst().value(0).toString(), statusText());
    control<QScrollBar>("hsbRed")->setValue(255);
    QCOMPARE(unseen->text(QAccessible::Name), "Text 5.25 to 1, AA; Link 5.25 to 1, AA; Vlink 5.25 to 1, AA");
    QCOMPARE(shown->text(QAccessible::Name), statusText());
}

void tst_frmRudezavi::unfocusedBoxesKeepTheirTextChangesToThemselves()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    using tintwell::screenReadersHear;
    QWidget* box = control("Rval");
    QWidget* bar = control("hsbRed");
    bar->setFocus();
    const QAccessibleTextUpdateEvent changed(box, 0, QString(), QStringLiteral("30"));
    const QAccessibleTextCursorEvent moved(box, 2);
    const QAccessibleValueChangeEvent value(bar, 30);
    const QAccessibleEvent named(control("lblBgformat"), QAccessible::NameChanged);
    QVERIFY(!screenReadersHear(changed));
    QVERIFY(!screenReadersHear(moved));
    QVERIFY(screenReadersHear(value));
    QVERIFY(screenReadersHear(named));
    // The box with the focus is heard, and so is any text that is no locked box.
    box->setFocus();
    QVERIFY(screenReadersHear(changed));
    QVERIFY(screenReadersHear(moved));
    QVERIFY(!screenReadersHear(QAccessibleTextCursorEvent(control("Text1"), 0)));
    QLineEdit other(window.get());
    QVERIFY(screenReadersHear(QAccessibleTextCursorEvent(&other, 0)));
}

// A lookup that fails stops the program, which QtTest can watch only from outside: the test runs
// itself once more for each lookup, which the child finds in this variable as the kind and the
// name asked for.
constexpr char kLookUp[] = "TINTWELL_LOOK_UP";

void tst_frmRudezavi::lookingUpAMissingControlStopsNamingIt()
{
    if (const QStringList asked = qEnvironmentVariable(kLookUp).split(u' '); asked.size() == 2) {
        const QString& name = asked[1];
        if (asked[0] == "QLabel")
            tintwell::findControl<QLabel>(*window, name);
        else if (asked[0] == "child")
            tintwell::findControl<QWidget>(*window, name, Qt::FindDirectChildrenOnly);
        else
            tintwell::findControl<QWidget>(*window, name);
        return;
    }

    struct Lookup {
        const char* asked;
        const char* failure;  // null: the control is found
    };
    const Lookup lookups[] = {
        {"QWidget lblNoSuch", "frmRudezavi has no QWidget named lblNoSuch"},
        {"QLabel hsbRed", "frmRudezavi has no QLabel named hsbRed"},
        // The image view lies inside the import box, not on the window itself.
        {"child GraphicBox1", "frmRudezavi has no QWidget named GraphicBox1"},
        {"QLabel lblScreen", nullptr},
        {"QWidget GraphicBox1", nullptr},
    };
    for (const auto& [asked, failure] : lookups) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kLookUp), QLatin1String(asked));
        environment.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("lookingUpAMissingControlStopsNamingIt")});
        QVERIFY2(child.waitForFinished(-1), asked);
        const QString output = QString::fromLocal8Bit(child.readAll());
        const bool stopped = child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0;
        if (failure) {
            QVERIFY2(stopped, asked);
            QVERIFY2(output.contains(QLatin1String(failure)),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(asked), output)));
        } else {
            QVERIFY2(!stopped, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(asked), output)));
        }
    }
}

QTEST_MAIN(tst_frmRudezavi)
#include "tst_frmRudezavi.moc"
