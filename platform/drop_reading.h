#pragma once

#include "platform/clipboard_offer.h"
#include "platform/desktop_services.h"

#include <QList>
#include <memory>
#include <utility>

class QMimeData;

namespace tintwell {

// What a drop gave in the formats its target takes, each format's bytes as its owner gave them
// (a text in UTF-8).
struct TakenDrop {
    DropRead outcome = DropRead::NoAnswer;
    QList<std::pair<QString, QByteArray>> data;
};

// Reads from the drop's offer what a target of the kind takes, each format asked once: a colour
// as colour tools exchange it, else as text; a text; a local picture file, else a picture's bytes.
TakenDrop takeDrop(ClipboardOffer& offer, DropKind kind);

// What was taken, held in this program's memory and read as Qt's drop data is.
std::unique_ptr<QMimeData> mimeDataOf(const TakenDrop& taken);

}  // namespace tintwell
