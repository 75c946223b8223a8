#pragma once

// The screen picker lives in a module of its own, which the program loads the first time a colour
// is picked from the screen: a program that never picks neither maps its code nor builds any of
// it. The module's entry points carry C names, so that the program can look them up by name.

#include "platform/desktop_services.h"

#include <QtGlobal>

extern "C" {
// Picks from the screens of an X11 desktop, read directly.
Q_DECL_EXPORT void tintwell_pick_on_x11(tintwell::ScreenPick* pick);
// Picks through the desktop portal's colour picker on the session bus, as on Wayland.
Q_DECL_EXPORT void tintwell_pick_through_portal(tintwell::ScreenPick* pick);
}

namespace tintwell {

using ScreenPickEntry = decltype(&tintwell_pick_on_x11);
inline constexpr char kPickOnX11[] = "tintwell_pick_on_x11";
inline constexpr char kPickThroughPortal[] = "tintwell_pick_through_portal";

}  // namespace tintwell
