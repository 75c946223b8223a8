#pragma once

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

namespace tintwell {

// The program's connection to the X server; null on any other platform, the offscreen one included.
inline xcb_connection_t* xcbConnection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// A connection of its own to the display that DISPLAY names, for work that must not wait on the
// program's, and the root window of its screen: none where it could not connect. Its owner
// disconnects it.
struct OwnX11Connection {
    xcb_connection_t* connection;
    xcb_window_t root;
};
inline OwnX11Connection connectToTheDisplay()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return {connection, XCB_NONE};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screens.rem > 0 && screenNumber > 0; --screenNumber)
        xcb_screen_next(&screens);
    return {connection, screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_NONE)};
}

// A reply or an event from the X server, which libxcb hands over to be freed.
struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using XcbOwned = std::unique_ptr<Reply, XcbFree>;

template <typename Reply>
XcbOwned<Reply> xcbOwned(Reply* reply)
{
    return XcbOwned<Reply>(reply);
}

// The X event that a native event filter is given, as its kind of event; null for another kind or
// for another platform's message.
template <typename Event>
const Event* xcbEventOf(const QByteArray& eventType, void* message, std::uint8_t responseType)
{
    if (eventType != "xcb_generic_event_t")
        return nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    return (event->response_type & 0x7F) == responseType ? static_cast<const Event*>(message) : nullptr;
}

// The atom of the name on the connection; none if the server does not answer.
inline xcb_atom_t internedAtom(xcb_connection_t* connection, std::string_view name)
{
    const XcbOwned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace tintwell
