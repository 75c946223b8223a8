#pragma once

#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>

namespace tintwell {

// The time of the last drop that another program made on this program's windows: a drop's data
// is given for the drop's own time, which Qt keeps to itself.
class X11DropTime final : public QAbstractNativeEventFilter {
public:
    // Watches the program's own connection from now on, for as long as it lives.
    explicit X11DropTime(xcb_connection_t& connection);
    ~X11DropTime() override;
    X11DropTime(const X11DropTime&) = delete;
    X11DropTime& operator=(const X11DropTime&) = delete;

    // The server's time of the last drop; the current time before any.
    xcb_timestamp_t last() const { return last_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    xcb_atom_t xdndDrop_;
    xcb_timestamp_t last_ = XCB_CURRENT_TIME;
};

}  // namespace tintwell
