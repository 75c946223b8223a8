#pragma once

// The design of the main window: every control's name, place and look, in twips. The window
// builds itself from these tables; nothing here runs.

#include "model/page_code.h"
#include "platform/twips.h"
#include "ui/labels.h"

#include <QRgb>
#include <QString>
#include <array>
#include <optional>
#include <span>

namespace tintwell::design {

constexpr QRgb rgb(unsigned hex) { return 0xFF000000u | hex; }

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

struct ButtonDesign {
    QString name;
    QString caption;
    twips::Rect place;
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
    QString swatch;
    twips::Rect swatchPlace;  // in the import box's client coordinates
    QString fragmentLabel;
};

const std::array<ColorGroupDesign, 4>& colorGroups();

// The channel captions: "Red", "Green" and "Blue", their sizes and colours.
struct ChannelCaption {
    QString text;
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
    QString name;
    twips::Rect place;
};
inline const TextBoxDesign kGraphicNameBox{QStringLiteral("Text1"), {6720, 2460, 2715, 315}};
inline const QString kGraphicNameStartText = QStringLiteral(".gif  files here.");
inline constexpr QRgb kGraphicNameColor = rgb(0x808080);
inline const TextBoxDesign kHiddenTagBox{QStringLiteral("txtHTML"), {3360, 5040, 555, 285}};

// The import box and what it holds, the latter in the box's own client coordinates.
inline constexpr twips::Rect kImportBoxPlace{6765, 3135, 2010, 1515};
inline constexpr twips::Rect kImageViewPlace{0, 0, 1995, 1575};

inline constexpr int kStatusLineHeight = 285;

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
