#pragma once

#include <span>
#include <string_view>

namespace tintwell {

// A control of the main window and the hint the status line shows while the pointer moves over it.
struct Hint {
    std::string_view control;
    std::string_view text;
};

// The fixed table of hints: 37 controls, 19 texts.
std::span<const Hint> HintTable();

}  // namespace tintwell
