#pragma once

// The page as a value: what the window's controls hold, read out in one piece, so that whatever
// works on the whole page (the copies in other forms, the contrast, undo) works on a value.

#include "model/page_code.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

struct PageColors {
    // Each role's colour; nothing while its role update has never run.
    std::array<std::optional<RoleChannels>, kColorRoles.size()> colors = {};
    // The graphic file name as the user answered it; nothing while none was ever entered. An empty
    // answer is a name entered, which gives no graphic fragment.
    std::optional<std::string> graphicName = {};

    std::optional<RoleChannels>& operator[](ColorRole role) { return colors[static_cast<std::size_t>(role)]; }
    const std::optional<RoleChannels>& operator[](ColorRole role) const
    {
        return colors[static_cast<std::size_t>(role)];
    }

    friend bool operator==(const PageColors&, const PageColors&) = default;
};

// How the user is told of the graphic name, beside the roles' captions.
inline constexpr std::string_view kGraphicNameCaption = "graphic name";

// The five fragments the page's code preview shows for the value.
PageCode pageCodeOf(const PageColors& page);

// The colour a browser shows for the role: the page's own where set, else the browser's default.
RoleChannels colorInBrowser(const PageColors& page, ColorRole role);

}  // namespace tintwell
