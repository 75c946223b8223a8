#pragma once

// The design of the main window: every control's name, place and look, in twips. The window
// builds itself from these tables; nothing here runs.

#include "model/page_code.h"
#include "ui/twips.h"

#include <QRgb>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tintwell::design {

constexpr QRgb rgb(unsigned hex) { return 0xFF000000u | hex; }

struct TwipPoint {
    int x = 0;
    int y = 0;
};

enum class Face { Window, PreviewItalic, ImportBoxCaption };

struct LabelDesign {
    std::string_view name;
    twips::Rect place;
    std::string_view text;
    std::optional<QRgb> textColor = {};  // unset: the default text colour
    std::optional<QRgb> fill = {};       // set: an opaque label with this background
    bool opaqueDefault = false;          // opaque with the default background
    Face face = Face::Window;
    bool centred = false;
    bool border = false;
    bool sizedToText = false;
};

struct ShapeDesign {
    std::string_view name;
    twips::Rect place;
    QRgb border;
    std::optional<QRgb> fill = {};
};

struct LineDesign {
    std::string_view name;
    TwipPoint from;
    TwipPoint to;
    QRgb color;
    int width = 1;
};

struct ButtonDesign {
    std::string_view name;
    std::string_view caption;
    twips::Rect place;
};

inline constexpr int kBorderWidth = 2;

// Everything by which the four colour groups differ; the rest of a group is common to all four.
struct ColorGroupDesign {
    ColorRole role;
    std::string_view suffix;  // behind the names of the group's bars and boxes: "", "2", "3", "4"
    LabelDesign caption;
    std::array<std::string_view, 3> columnCaptions;  // over the red, green and blue columns
    int columnCaptionTop;
    ShapeDesign groupFrame;
    LabelDesign mouseArea;
    std::array<std::string_view, 3> rowCaptions;  // beside the red, green and blue bars
    std::array<int, 3> barTops;
    std::array<int, 3> pageSteps;
    std::array<LineDesign, 2> rowSeparators;
    ShapeDesign decimalFrame;
    std::string_view decimalCaption;
    int decimalCaptionTop;
    int decimalBoxTop;
    int decimalBoxHeight;
    ShapeDesign hexFrame;
    std::string_view hexCaption;
    int hexCaptionTop;
    int hexBoxTop;
    bool rightAligned;
    // The role's targets outside the group.
    std::string_view preview;
    std::string_view swatch;
    std::string_view fragmentLabel;
};

const std::array<ColorGroupDesign, 4>& colorGroups();

// The channel captions: "Red", "Green" and "Blue", their sizes and colours.
struct ChannelCaption {
    std::string_view text;
    int width;
    QRgb color;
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
inline constexpr QRgb kRowSeparatorColor = rgb(0xC0C0C0);

// The bars' and boxes' names in a group: the channel prefix and the group's suffix.
QString barName(const ColorGroupDesign& group, std::size_t channel);
QString decimalBoxName(const ColorGroupDesign& group, std::size_t channel);
QString hexBoxName(const ColorGroupDesign& group, std::size_t channel);

// The controls outside the colour groups.
std::span<const ButtonDesign> buttons();
std::span<const LabelDesign> labels();
std::span<const LineDesign> lines();

struct TextBoxDesign {
    std::string_view name;
    twips::Rect place;
};
inline constexpr TextBoxDesign kGraphicNameBox{"Text1", {6720, 2460, 2715, 315}};
inline constexpr std::string_view kGraphicNameStartText = ".gif  files here.";
inline constexpr QRgb kGraphicNameColor = rgb(0x808080);
inline constexpr TextBoxDesign kHiddenTagBox{"txtHTML", {3360, 5040, 555, 285}};

// The import box and what it holds, the latter in the box's own client coordinates.
inline constexpr twips::Rect kImportBoxPlace{6765, 3135, 2010, 1515};
inline constexpr twips::Rect kImageViewPlace{0, 0, 1995, 1575};
inline constexpr std::array<twips::Rect, 4> kSwatchPlaces{
    {{1200, 60, 735, 255}, {1200, 420, 735, 255}, {1200, 780, 735, 255}, {1200, 1140, 735, 255}}};

inline constexpr int kStatusLineHeight = 285;

// The window itself.
inline constexpr std::string_view kCaption = "Quillmark...Tintwell  ver.2.2 ";
inline constexpr TwipPoint kDesignPlace{-60, 540};
inline constexpr int kClientWidth = 9660;
inline constexpr int kClientHeight = 6945;

// Stacking of the windowless controls, topmost first. Every windowed control lies above them.
std::span<const std::string_view> windowlessStacking();

// The controls that take the focus, in Tab order; after the last comes the first again.
std::span<const std::string_view> tabOrder();

}  // namespace tintwell::design
