/*
 * Builds a fixed table pairing control names with hint texts when the program starts, and hands it
 * out as a read-only view. A caller finds a control's hint by comparing names. The view owns
 * nothing, and its strings exist only once this file's constants are initialised, so another
 * file's static initialiser must not count on them.
 */
#include "ui/hint_table.h"

#include <array>

namespace tintwell {

using namespace Qt::StringLiterals;

namespace {

// These six texts must stay above kHints, which copies them: constants in one file are initialised
// from top to bottom.
const QString kRedDecimal = u"Red Decimal Value."_s;
const QString kGreenDecimal = u"Green Decimal Value."_s;
const QString kBlueDecimal = u"Blue Decimal Value."_s;
const QString kRedHex = u"Red Hexadecimal Value."_s;
const QString kGreenHex = u"Green Hexadecimal Value."_s;
const QString kBlueHex = u"Blue Hexadecimal Value."_s;

// The count is part of the type: a surplus row fails to compile, but a dropped one leaves an empty
// Hint at the end. The three channels' decimal and hexadecimal boxes in four groups make 24 of the
// 37 rows.
const std::array<Hint, 37> kHints{{
    {u"cmdCopy"_s, u"Click here to Copy HTML code to Clipboard."_s},
    {u"cmdImport"_s, u"Click to Import Background Picture from the Clipboard."_s},
    {u"cmdPrint"_s, u"Click to Print HTML code."_s},
    {u"About"_s, u"Click for About Screen."_s},
    {u"cmdHelp"_s, u"Click for Help"_s},
    {u"cmdClose"_s, u"Click to Close."_s},
    {u"lblScreen"_s, u"This area displays adjustable colors."_s},
    {u"lblCode"_s, u"This box previews the HTML code for the colors."_s},
    {u"GraphicBox1"_s, u"Import graphics from Clipboard to this area."_s},
    {u"Backarea"_s, u"Use these scroll bars to adjust Background Color."_s},
    {u"Textarea"_s, u"Use the scroll bars to adjust Text Color."_s},
    {u"Linkarea"_s, u"Use the scroll bars to adjust Link Color."_s},
    {u"Vlinkarea"_s, u"Use the scroll bars to adjust Vlink Color."_s},
    {u"Rval"_s, kRedDecimal},
    {u"Rval2"_s, kRedDecimal},
    {u"Rval3"_s, kRedDecimal},
    {u"Rval4"_s, kRedDecimal},
    {u"Gval"_s, kGreenDecimal},
    {u"Gval2"_s, kGreenDecimal},
    {u"Gval3"_s, kGreenDecimal},
    {u"Gval4"_s, kGreenDecimal},
    {u"Bval"_s, kBlueDecimal},
    {u"Bval2"_s, kBlueDecimal},
    {u"Bval3"_s, kBlueDecimal},
    {u"Bval4"_s, kBlueDecimal},
    {u"Rhex"_s, kRedHex},
    {u"Rhex2"_s, kRedHex},
    {u"Rhex3"_s, kRedHex},
    {u"Rhex4"_s, kRedHex},
    {u"Ghex"_s, kGreenHex},
    {u"Ghex2"_s, kGreenHex},
    {u"Ghex3"_s, kGreenHex},
    {u"Ghex4"_s, kGreenHex},
    {u"Bhex"_s, kBlueHex},
    {u"Bhex2"_s, kBlueHex},
    {u"Bhex3"_s, kBlueHex},
    {u"Bhex4"_s, kBlueHex},
}};

}  // namespace

std::span<const Hint> HintTable() { return kHints; }

}  // namespace tintwell
