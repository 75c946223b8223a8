#pragma once

// The design of the main window: every control's name, place and look, in twips, its hint and
// the name a screen reader gives it, and the command a button's click runs. The window builds
// itself from these tables; nothing here runs.

#include "model/page_code.h"
#include "platform/twips.h"
#include "ui/labels.h"

#include <QRgb>
#include <QString>
#include <array>
#include <optional>
#include <span>

namespace tintwell::design {

struct TwipPoint {
    int x = 0;
    int y = 0;
};

struct ShapeDesign {
    QString name;
    twips::Rect place;
    QRgb border;
    std::optional<QRgb> fill = {};
};

struct LineDesign {
    QString name;
    TwipPoint from;
    TwipPoint to;
    QRgb color;
    int width = 1;
};

// What a button's Click runs.
enum class ButtonCommand { Copy, Import, Print, About, Help, Close };

struct ButtonDesign {
    QString name;
    QString caption;
    twips::Rect place;
    QString hint;  // what the status line shows while the pointer moves over the button
    ButtonCommand click;
};

// A control that is neither a label nor a button: its name, its place, the name a screen reader
// announces for it and the hint the status line shows while the pointer moves over it, if any.
struct ControlDesign {
    QString name;
    twips::Rect place;
    QString accessibleName = {};
    QString hint = {};
};

// A bar or value box of a colour group, whose names the design derives from its group and
// channel.
struct ChannelControlDesign {
    QString name;
    QString accessibleName;
    QString hint = {};
};

inline constexpr int kBorderWidth = 2;

// Everything by which the four colour groups differ; the rest of a group is common to all four.
struct ColorGroupDesign {
    ColorRole role;
    QString suffix;  // behind the names of the group's bars and boxes: "", "2", "3", "4"
    LabelDesign caption;
    std::array<QString, 3> columnCaptions;  // over the red, green and blue columns
    int columnCaptionTop;
    ShapeDesign groupFrame;
    LabelDesign mouseArea;
    std::array<QString, 3> rowCaptions;  // beside the red, green and blue bars
    std::array<int, 3> barTops;
    std::array<int, 3> pageSteps;
    std::array<LineDesign, 2> rowSeparators;
    ShapeDesign decimalFrame;
    QString decimalCaption;
    int decimalCaptionTop;
    int decimalBoxTop;
    int decimalBoxHeight;
    ShapeDesign hexFrame;
    QString hexCaption;
    int hexCaptionTop;
    int hexBoxTop;
    bool rightAligned;
    // The role's targets outside the group.
    QString preview;
    ControlDesign swatch;  // placed in the import box's client coordinates
    QString fragmentLabel;
};

const std::array<ColorGroupDesign, 4>& colorGroups();

// The channel captions: "Red", "Green" and "Blue", their sizes and colours, and the hints of the
// channel's value boxes in every group.
struct ChannelCaption {
    QString text;
    int width;
    QRgb color;
    QString decimalHint;
    QString hexHint;
};
const std::array<ChannelCaption, 3>& channelCaptions();

// Column places, red to blue.
inline constexpr std::array<int, 3> kColumnCaptionLefts{4200, 4980, 5880};
inline constexpr std::array<int, 3> kValueBoxLefts{4140, 4980, 5820};
inline constexpr int kValueBoxWidth = 615;
inline constexpr int kHexBoxHeight = 315;
inline constexpr int kCaptionHeight = 255;
inline constexpr int kGroupCaptionLeft = 780;
inline constexpr int kRowCaptionLeft = 180;
inline constexpr twips::Rect kBarPlace{780, 0, 2535, 195};  // top from the group's table
inline constexpr int kGroupFrameLeft = 60;
inline constexpr int kGroupFrameWidth = 3375;
inline constexpr int kRowSeparatorLeft = 180;
inline constexpr int kRowSeparatorRight = 3300;
inline constexpr int kValueFrameLeft = 3480;
inline constexpr int kValueFrameWidth = 3075;
inline constexpr int kHexFrameHeight = 495;
inline constexpr twips::Rect kDecimalCaptionPlace{3660, 0, 360, 195};
inline constexpr twips::Rect kHexCaptionPlace{3660, 0, 345, 195};
inline constexpr QRgb kRowSeparatorColor = 0xC0C0C0;

// The bars and boxes of a group, named by the channel's prefix and the group's suffix, and for
// screen readers by role and channel ("Text green decimal value").
ChannelControlDesign barDesign(const ColorGroupDesign& group, std::size_t channel);
ChannelControlDesign decimalBoxDesign(const ColorGroupDesign& group, std::size_t channel);
ChannelControlDesign hexBoxDesign(const ColorGroupDesign& group, std::size_t channel);

// The controls outside the colour groups.
std::span<const ButtonDesign> buttons();
std::span<const LabelDesign> labels();
std::span<const LineDesign> lines();

inline const ControlDesign kGraphicNameBox{
    QStringLiteral("Text1"), {6720, 2460, 2715, 315}, QStringLiteral("Graphic file name")};
inline const QString kGraphicNameStartText = QStringLiteral(".gif  files here.");
inline constexpr QRgb kGraphicNameColor = 0x808080;
inline const ControlDesign kHiddenTagBox{QStringLiteral("txtHTML"), {3360, 5040, 555, 285}};

// The import box and the image view it holds, the latter in the box's own client coordinates.
inline const ControlDesign kImportBox{
    QStringLiteral("Graphicbox"), {6765, 3135, 2010, 1515}, QStringLiteral("Import box")};
inline const ControlDesign kImageView{QStringLiteral("GraphicBox1"),
                                      {0, 0, 1995, 1575},
                                      QStringLiteral("Imported picture"),
                                      QStringLiteral("Import graphics from Clipboard to this area.")};

// The status line at its place in the design; it keeps to the bottom edge and the full width of
// the window.
inline const ControlDesign kStatusLine{
    QStringLiteral("StatusBar1"), {0, 6660, 9660, 285}, QStringLiteral("Status line")};

// The window itself.
inline const QString kCaption = QStringLiteral("Quillmark...Tintwell  ver.2.2 ");
inline constexpr TwipPoint kDesignPlace{-60, 540};
inline constexpr int kClientWidth = 9660;
inline constexpr int kClientHeight = 6945;

// Stacking of the windowless controls, topmost first. Every windowed control lies above them.
std::span<const QString> windowlessStacking();

// The controls that take the focus, in Tab order; after the last comes the first again.
std::span<const QString> tabOrder();

}  // namespace tintwell::design
