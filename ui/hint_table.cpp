#include "ui/hint_table.h"

#include <array>

namespace tintwell {

namespace {

constexpr std::string_view kRedDecimal = "Red Decimal Value.";
constexpr std::string_view kGreenDecimal = "Green Decimal Value.";
constexpr std::string_view kBlueDecimal = "Blue Decimal Value.";
constexpr std::string_view kRedHex = "Red Hexadecimal Value.";
constexpr std::string_view kGreenHex = "Green Hexadecimal Value.";
constexpr std::string_view kBlueHex = "Blue Hexadecimal Value.";

constexpr std::array<Hint, 37> kHints{{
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
    {"Rval", kRedDecimal},
    {"Rval2", kRedDecimal},
    {"Rval3", kRedDecimal},
    {"Rval4", kRedDecimal},
    {"Gval", kGreenDecimal},
    {"Gval2", kGreenDecimal},
    {"Gval3", kGreenDecimal},
    {"Gval4", kGreenDecimal},
    {"Bval", kBlueDecimal},
    {"Bval2", kBlueDecimal},
    {"Bval3", kBlueDecimal},
    {"Bval4", kBlueDecimal},
    {"Rhex", kRedHex},
    {"Rhex2", kRedHex},
    {"Rhex3", kRedHex},
    {"Rhex4", kRedHex},
    {"Ghex", kGreenHex},
    {"Ghex2", kGreenHex},
    {"Ghex3", kGreenHex},
    {"Ghex4", kGreenHex},
    {"Bhex", kBlueHex},
    {"Bhex2", kBlueHex},
    {"Bhex3", kBlueHex},
    {"Bhex4", kBlueHex},
}};

}  // namespace

std::span<const Hint> HintTable() { return kHints; }

}  // namespace tintwell
