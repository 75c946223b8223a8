#pragma once

#include "platform/desktop_services.h"

namespace tintwell {

// Where a window stands along one axis when it is centred: the difference between the screen's
// extent and the window's, rounded to a whole twip (halves to the even neighbour), then halved
// with the remainder dropped. A window larger than the screen gets a negative offset.
int centeredOffset(float difference);

// Moves the window, size unchanged, to the middle of the screen.
void CenterOnScreen(DesktopServices& services, Form form);

}  // namespace tintwell
