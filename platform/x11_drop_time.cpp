/*
 * Picks the timestamp out of XdndDrop messages as they pass through the application's native event
 * filter, and keeps the latest for last().
 */
#include "platform/x11_drop_time.h"

#include "platform/x11_connection.h"

#include <QCoreApplication>

namespace tintwell {

X11DropTime::X11DropTime(xcb_connection_t& connection) : xdndDrop_(internedAtom(&connection, "XdndDrop"))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11DropTime::~X11DropTime()
{
    // Null once the application object is gone, which this filter may outlive.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool X11DropTime::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // A sent message has the top bit set, 0xA1 for 33; xcbEventOf masks it off.
    const auto* client = xcbEventOf<xcb_client_message_event_t>(eventType, message, XCB_CLIENT_MESSAGE);
    // The drop's time is its third value.
    if (client && client->type == xdndDrop_ && client->format == 32)
        last_ = client->data.data32[2];
    // True would keep the drop from Qt.
    return false;
}

}  // namespace tintwell
