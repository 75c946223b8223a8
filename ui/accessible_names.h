#pragma once

#include <QList>
#include <QString>

namespace tintwell {

// A control of the main window and the name a screen reader announces for it.
struct AccessibleName {
    QString control;
    QString name;
};

// The names of the main window's controls that no caption of their own names: the colour groups'
// bars, value boxes, swatches and areas by role and channel ("Text green decimal value"), the
// preview screen, the code preview, the graphic name box, the import box and the status line.
// Buttons and captions are named by their own texts.
QList<AccessibleName> AccessibleNames();

}  // namespace tintwell
