#pragma once

#include <QFont>
#include <QString>

namespace tintwell {

// The windows name the fonts they were designed with; this maps them to the metric-compatible
// faces a Linux desktop has.
void InstallFontSubstitutions();

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

// A design font: its point size is taken at 96 dpi, like every other measure of the windows, so
// text keeps its place among the controls whatever dpi the desktop reports.
QFont designFont(const QString& family, double points, FontStyle style);

}  // namespace tintwell
