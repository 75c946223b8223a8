#pragma once

// A colour as HTML's presentational attributes (bgcolor, text, link, vlink) give it: read by the
// HTML standard's rules for parsing a legacy colour value, which make a colour of almost any text,
// as every browser does.

#include "model/page_code.h"

#include <optional>
#include <string_view>

namespace tintwell {

// The colour of an attribute value (UTF-8, character references already decoded); nothing where a
// browser takes none: an empty value or "transparent".
std::optional<RoleChannels> parseLegacyColor(std::string_view value);

}  // namespace tintwell
