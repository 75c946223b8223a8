#pragma once

#include "platform/desktop_services.h"

#include <QDBusConnection>

namespace tintwell {

// Picks a colour through the desktop portal's colour picker, for desktops where the program may
// not read the screen itself (Wayland): the portal shows its own picker and answers with the
// colour, or with the user's cancel.
//
// The wait has no time limit, since the user may take long to pick; it ends as Unavailable when
// the portal leaves the bus without answering, and as Cancelled, with the portal's request
// closed, when the program quits meanwhile.
class PortalColorPicker {
public:
    explicit PortalColorPicker(QDBusConnection bus);

    // Asks the portal and waits for its answer in an event loop of its own: Unavailable when
    // there is no bus or no portal, or the portal fails.
    ScreenPick pick();

private:
    QDBusConnection bus_;
};

}  // namespace tintwell
