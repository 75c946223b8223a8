/*
 * Looks at the test's windows from outside Qt, by asking the X server over a separate connection,
 * and runs a helper program that draws a patch of colour. Most queries start from a widget's
 * window id; those about position climb to the outermost window around it, while those about
 * activation and stacking read lists the window manager keeps on the root window. Each query waits
 * for its reply, and a failed one gives an empty or false result.
 */
#include "x_desktop.h"

#include "platform/x11_connection.h"

#include <QTest>
#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace tintwell::testing {

namespace {

// winId() creates the native window if the widget has none yet.
xcb_window_t idOf(const QWidget& window) { return xcb_window_t(window.winId()); }

}  // namespace

XDesktop::XDesktop() : connection_(xcb_connect(nullptr, nullptr))
{
    // The setup data can be read only on a working connection, so connected() must be checked
    // before other queries.
    if (connected())
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

XDesktop::~XDesktop() { xcb_disconnect(connection_); }

bool XDesktop::connected() const { return xcb_connection_has_error(connection_) == 0; }

std::uint32_t XDesktop::atom(const char* name) const { return internedAtom(connection_, name); }

std::uint32_t XDesktop::frameOf(const QWidget& window) const
{
    xcb_window_t current = idOf(window);
    while (true) {
        const XcbOwned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, current), nullptr));
        if (!tree)
            return XCB_NONE;
        // Climbs until the parent is the root. If window A sits in B and B in the root, the answer
        // is B; a window the manager has not wrapped is its own frame.
        if (tree->parent == root_)
            return current;
        current = tree->parent;
    }
}

bool XDesktop::viewable(std::uint32_t window) const
{
    const XcbOwned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // Viewable asks more than mapped: a mapped window inside an unmapped one does not count.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// When no frame is found, frameOf gives XCB_NONE, whose attributes cannot be read, so the window
// counts as not on screen.
bool XDesktop::onScreen(const QWidget& window) const { return viewable(idOf(window)) && viewable(frameOf(window)); }

bool XDesktop::maximised(const QWidget& window) const
{
    const XcbOwned<xcb_get_property_reply_t> state(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, idOf(window), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
        nullptr));
    if (!state)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(state.get()));
    // The length is in bytes: 8 bytes make two atoms of 4.
    const QList<xcb_atom_t> states(atoms, atoms + xcb_get_property_value_length(state.get()) / sizeof(xcb_atom_t));
    // A window stretched in one direction only is not maximised.
    return states.contains(atom("_NET_WM_STATE_MAXIMIZED_VERT"))
           && states.contains(atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

QRect XDesktop::frameArea(const QWidget& window) const
{
    const XcbOwned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, frameOf(window)), nullptr));
    // X gives a position relative to the parent; the frame's parent is the root, so this is a
    // place on the screen.
    return geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height) : QRect();
}

QList<std::uint32_t> XDesktop::rootList(const char* property) const
{
    const XcbOwned<xcb_get_property_reply_t> list(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, atom(property), XCB_ATOM_WINDOW, 0, 1024), nullptr));
    if (!list)
        return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    return QList<std::uint32_t>(windows, windows + xcb_get_property_value_length(list.get()) / sizeof(xcb_window_t));
}

bool XDesktop::active(const QWidget& window) const
{
    // The whole list must match, so an empty or missing property means not active.
    return rootList("_NET_ACTIVE_WINDOW") == QList<std::uint32_t>{idOf(window)};
}

QList<const QWidget*> XDesktop::stacking(const QList<const QWidget*>& windows) const
{
    QList<const QWidget*> stacked;
    // The window manager lists windows from bottom to top, and the result keeps that order.
    // Windows it does not list are left out.
    for (const std::uint32_t id : rootList("_NET_CLIENT_LIST_STACKING")) {
        for (const QWidget* window : windows) {
            if (idOf(*window) == id)
                stacked.append(window);
        }
    }
    return stacked;
}

ColourPatch::~ColourPatch()
{
    process_.kill();
    process_.waitForFinished();
}

bool ColourPatch::start(QRect place, QRgb upper, QRgb lower, int drawsLateMs)
{
    // Masks off the alpha and pads to six digits: opaque blue, 0xFF0000FF, becomes 0000ff.
    const auto colour = [](QRgb rgb) {
        return QString::number(rgb & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0'));
    };
    // Ends with the test, even when the test itself is killed.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(QStringLiteral(COLOUR_PATCH),
                   {QStringLiteral("--draws-late"), QString::number(drawsLateMs), QString::number(place.x()),
                    QString::number(place.y()), QString::number(place.width()), QString::number(place.height()),
                    colour(upper), colour(lower)});
    // qWaitFor keeps the test's own event loop running while the patch is awaited.
    if (!process_.waitForStarted() || !QTest::qWaitFor([this] { return process_.canReadLine(); }, 10000))
        return false;
    const QList<QByteArray> drawn = process_.readLine().trimmed().split(' ');
    if (drawn.size() != 5 || drawn[0] != "drawn")
        return false;
    // Keeps the place the helper reports, not the one asked for: "drawn 10 20 300 200" gives a 300
    // by 200 area at 10, 20.
    place_ = QRect(drawn[1].toInt(), drawn[2].toInt(), drawn[3].toInt(), drawn[4].toInt());
    return true;
}

}  // namespace tintwell::testing
