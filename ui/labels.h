#pragma once

// Labels as every window's design gives them, and the one way the windows build them.

#include "platform/twips.h"
#include "ui/fonts.h"

#include <QRgb>
#include <QString>
#include <optional>

class QLabel;
class QWidget;

namespace tintwell {

struct LabelDesign {
    QString name;
    twips::Rect place;
    QString text = {};
    std::optional<QRgb> textColor = {};   // unset: the default text colour
    std::optional<QRgb> fill = {};        // set: an opaque label with this background
    bool opaqueDefault = false;           // an opaque label with the default background
    std::optional<FontDesign> font = {};  // unset: the window's font
    Qt::Alignment alignment = Qt::AlignLeft;
    bool border = false;
    // A transparent label lies on its window's ground, whose colour the desktop gives, unless it lies
    // on a ground of the design's own colour: a white box, or a white window.
    bool onDesignedGround = false;
    // A label that fits its text takes the size of its one line of text; any other keeps its
    // design size and wraps its words, at blanks only, within its width.
    bool fitsText = false;
    // The name a screen reader announces, for a label whose text does not name it.
    QString accessibleName = {};
    // What the main window's status line shows while the pointer moves over the label.
    QString hint = {};
};

// The label of the design, on the parent. Its text stands as given: markup is shown as typed.
QLabel* addLabel(const LabelDesign& design, QWidget* parent);

}  // namespace tintwell
