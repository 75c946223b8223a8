#pragma once

// The Readable items of a role's colour menu: each finds the nearest colour that reaches its goal
// and says on the status line what it did.

#include "model/page_colors.h"
#include "model/picture_contrast.h"

#include <QString>
#include <optional>
#include <span>

namespace tintwell {

// What an item does: the role's new colour, none where the role keeps its own, and what the status
// line says of it.
struct ReadableOutcome {
    std::optional<RoleChannels> color;
    QString status;
};

struct ReadableItem {
    QString text;
    bool (*offeredFor)(ColorRole role);
    // The role starts from the colour a browser shows for it. The picture is measured over the page's
    // background; null while the Import Box holds none.
    ReadableOutcome (*outcome)(const PageColors& page, ColorRole role, const QString& caption,
                               const PictureContrast* picture);
};

// In the order the menus list them.
std::span<const ReadableItem> readableItems();

}  // namespace tintwell
