#pragma once

// Checks of how a control looks, against the design that the tests restate (design.h).

#include <QImage>
#include <QString>

class QFont;
class QWidget;

namespace tintwell::testing {

struct FontLook {
    QString family;
    double points;
    bool bold;
    bool italic;
};

// Empty when the font is the design's: its family, its size in points taken at 96 dpi, its style,
// and the face that stands in for the family on a Linux desktop. Otherwise what it is instead.
QString fontMismatch(const QFont& font, const FontLook& look);

// What the widget and its children draw themselves, on a transparent ground: nothing of what lies
// beneath the widget shows.
QImage drawnBy(QWidget& widget);

// How many pixels of the image have the colour.
int pixelsOfColour(const QImage& image, const QColor& colour);

}  // namespace tintwell::testing
