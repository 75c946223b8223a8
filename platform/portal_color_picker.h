#pragma once

#include "platform/desktop_services.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

class QEventLoop;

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

// One pick's answer from the portal, which ends the pick's event loop; QtDBus delivers signals to
// slots only.
class PortalAnswer final : public QObject {
    Q_OBJECT
public:
    explicit PortalAnswer(QEventLoop& loop);

    // Ends the wait with this pick, unless it has ended already.
    void end(ScreenPick pick);
    bool ended() const { return ended_; }
    ScreenPick pick() const { return pick_; }

public slots:
    // The request's Response: 0 picked, with the colour among the results; 1 cancelled.
    void response(uint response, const QVariantMap& results);

private:
    QEventLoop& loop_;
    bool ended_ = false;
    ScreenPick pick_;
};

}  // namespace tintwell
