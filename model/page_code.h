#pragma once

// Colour roles, the role update and the page code: everything the program computes, free of any
// window toolkit.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tintwell {

enum class ColorRole { Background, Text, Link, Vlink };

inline constexpr std::array<ColorRole, 4> kColorRoles{ColorRole::Background, ColorRole::Text, ColorRole::Link,
                                                      ColorRole::Vlink};

// The red, green and blue positions of a role's three scroll bars, each 0..255.
struct RoleChannels {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// red + 256 * green + 65536 * blue: red in the low byte, as the desktop takes colours.
using ColorValue = std::uint32_t;

// A short text held inline, so that a role update allocates nothing. Longest use: the Background
// fragment, BACKGROUND="#RRGGBB" (20 characters).
class ShortText {
public:
    static constexpr std::size_t kCapacity = 23;

    constexpr ShortText() = default;
    constexpr std::string_view view() const { return {chars_.data(), size_}; }
    constexpr operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    constexpr bool operator==(std::string_view other) const { return view() == other; }

    // One copy and one size update: a loop over chars_[size_++] reloads size_ for every character,
    // as a char store may alias it.
    constexpr void append(std::string_view text)
    {
        std::copy(text.begin(), text.end(), chars_.begin() + size_);
        size_ = static_cast<unsigned char>(size_ + text.size());
    }

private:
    std::array<char, kCapacity> chars_{};
    unsigned char size_ = 0;
};

// Indexes of the channel arrays in RoleDisplay.
enum Channel : std::size_t { kRed = 0, kGreen = 1, kBlue = 2 };

struct RoleDisplay {
    ColorValue colorValue = 0;
    std::array<ShortText, 3> decimalTexts;  // red, green, blue
    std::array<ShortText, 3> boxTexts;      // what the three hexadecimal boxes show
    ShortText fragment;                     // e.g. TEXT="#FF0800"
};

// Upper-case hexadecimal digits without leading zeros ("0", "F", "10", "FF").
ShortText HexText(int value);
// HexText with a "0" in front below 16: always two digits.
ShortText HexPair(int value);

std::string_view Keyword(ColorRole role);
// The role's name as the window's captions give it: "Background", "Text", "Link", "Vlink".
std::string_view RoleName(ColorRole role);

RoleDisplay UpdateRole(ColorRole role, RoleChannels channels);

// The five fragments in the order the tag line takes them.
struct PageCode {
    std::string background;
    std::string text;
    std::string link;
    std::string graphic;
    std::string vlink;
};

// BACKGROUND="name" for a graphic file name, exactly as typed; empty for an empty name.
std::string GraphicAttribute(std::string_view name);

enum class TagForm { Long, Short };

// The one rule that picks the form, shared by Copy and Print: the long form carries the graphic
// fragment, so it is taken exactly when there is one.
TagForm ChooseTagForm(const PageCode& code);

std::string BodyTag(const PageCode& code, TagForm form);

inline constexpr std::size_t kPrintSheetLines = 12;
std::array<std::string, kPrintSheetLines> PrintSheet(const PageCode& code, TagForm form);

}  // namespace tintwell
