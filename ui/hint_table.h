#pragma once

#include <QString>
#include <span>

namespace tintwell {

// A control of the main window and the hint the status line shows while the pointer moves over it.
struct Hint {
    QString control;
    QString text;
};

// The fixed table of hints: 37 controls, 19 texts.
std::span<const Hint> HintTable();

}  // namespace tintwell
