#pragma once

// Colour roles, the role update and the page code: everything the program computes, free of any
// window toolkit.

#include "model/color_space.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tintwell {

// How the tag line opens, before its fragments.
inline constexpr std::string_view kTagOpening = "<BG ";

enum class ColorRole { Background, Text, Link, Vlink };

inline constexpr std::array<ColorRole, 4> kColorRoles{ColorRole::Background, ColorRole::Text, ColorRole::Link,
                                                      ColorRole::Vlink};

// Indexes of the channel arrays in RoleDisplay.
enum Channel : std::size_t { kRed = 0, kGreen = 1, kBlue = 2 };

struct RoleDisplay {
    ColorValue colorValue = 0;
    std::array<std::string, 3> decimalTexts;  // red, green, blue
    std::array<std::string, 3> boxTexts;      // what the three hexadecimal boxes show
    std::string fragment;                     // e.g. TEXT="#FF0800"
};

// Upper-case hexadecimal digits without leading zeros ("0", "F", "10", "FF").
std::string HexText(int value);
// HexText with a "0" in front below 16: always two digits.
std::string HexPair(int value);
// A colour as the page code writes it: "#" and the three channels' HexPairs ("#1E90FF").
std::string colorCode(RoleChannels channels);

// The five fragments in the order the tag line takes them.
struct PageCode {
    std::string background;
    std::string text;
    std::string link;
    std::string graphic;
    std::string vlink;
};

// Everything that sets one colour role apart from the others, for the model and the window alike.
struct RoleFacts {
    std::string_view name;            // "Text": how captions and screen readers name the role
    std::string_view caption;         // "Text Color": the group's caption, which names the role to the user
    std::string_view keyword;         // "TEXT=": what begins the role's fragment
    bool padsBoxes;                   // its hexadecimal boxes show two digits
    std::string PageCode::*fragment;  // the fragment's place in the tag line and on the printed sheet
    std::string_view htmlAttribute;   // "text": the body tag's attribute
    std::string_view cssSelector;     // "body"
    std::string_view cssProperty;     // "color"
    RoleChannels browserDefault;      // what a browser gives a page that leaves the role out
};

const RoleFacts& roleFacts(ColorRole role);

inline std::string_view fragmentKeyword(ColorRole role) { return roleFacts(role).keyword; }
inline std::string_view roleName(ColorRole role) { return roleFacts(role).name; }

RoleDisplay UpdateRole(ColorRole role, RoleChannels channels);

// BACKGROUND="name" for a graphic file name, exactly as typed; empty for an empty name.
std::string GraphicAttribute(std::string_view name);

enum class TagForm { Long, Short };

// The one rule that picks the form, shared by Copy and Print: the long form carries the graphic
// fragment, so it is taken exactly when there is one.
TagForm chooseTagForm(const PageCode& code);

std::string BodyTag(const PageCode& code, TagForm form);

inline constexpr std::size_t kPrintSheetLines = 12;
std::array<std::string, kPrintSheetLines> PrintSheet(const PageCode& code, TagForm form);

}  // namespace tintwell
