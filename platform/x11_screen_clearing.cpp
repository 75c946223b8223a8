#include "platform/x11_screen_clearing.h"

#include "platform/x11_connection.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <xcb/xcb.h>

namespace tintwell {

namespace {

// How long the window manager may take to take the frames down, and the programs beneath to answer.
constexpr std::chrono::milliseconds kFramesDownWithin{2000};
constexpr std::chrono::milliseconds kRedrawnWithin{1000};

// The frame of a window under a window manager lies a few levels below the root, no deeper.
constexpr int kFrameDepth = 3;

std::vector<xcb_window_t> childrenOf(xcb_connection_t* connection, xcb_window_t window)
{
    const auto tree = xcbOwned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

bool viewable(xcb_connection_t* connection, xcb_window_t window)
{
    const auto attributes =
        xcbOwned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window's outer area in the root's coordinates, border included; it is one of the root's children.
QRect areaOf(xcb_connection_t* connection, xcb_window_t window)
{
    const auto geometry = xcbOwned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return {};
    const int border = geometry->border_width;
    return {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
}

bool isIn(const std::vector<std::uint32_t>& windows, std::uint32_t window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

void drop(std::vector<std::uint32_t>& windows, std::uint32_t window) { std::erase(windows, window); }

}  // namespace

X11ScreenClearing::X11ScreenClearing(const std::vector<QWidget*>& windows)
{
    const OwnX11Connection own = connectToTheDisplay();
    connection_ = own.connection;
    if (own.root == XCB_NONE) {
        // Nothing can be heard: the windows are taken as they come.
        for (std::size_t index = 0; index < windows.size(); ++index)
            stacking_.push_back(index);
        return;
    }
    root_ = own.root;
    atoms_ = {internedAtom(connection_, "WM_STATE"), internedAtom(connection_, "WM_PROTOCOLS"),
              internedAtom(connection_, "_NET_WM_PING")};

    // Heard from now on: the frames coming off the screen, and the programs' answers to pings, which
    // they send to the root. The replies below come after this has taken effect, and so before the
    // windows are hidden.
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);

    const std::vector<xcb_window_t> stack = childrenOf(connection_, root_);  // bottom to top
    std::vector<std::pair<std::size_t, std::size_t>> placed;                 // place in the stack, index
    for (std::size_t index = 0; index < windows.size(); ++index) {
        const xcb_window_t frame = frameOf(xcb_window_t(windows[index]->winId()));
        const auto place = std::find(stack.begin(), stack.end(), frame);
        placed.emplace_back(place == stack.end() ? stack.size() : std::size_t(place - stack.begin()), index);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& one, const auto& other) { return one.first < other.first; });
    QRegion covered;
    std::size_t topmost = 0;
    for (const auto& [place, index] : placed) {
        stacking_.push_back(index);
        if (place < stack.size() && viewable(connection_, stack[place])) {
            standing_.push_back(stack[place]);
            covered += areaOf(connection_, stack[place]);
            topmost = place;
        }
    }
    if (!standing_.empty())
        noteWindowsBeneath(stack, topmost, covered);
}

X11ScreenClearing::~X11ScreenClearing() { xcb_disconnect(connection_); }

// The root's child that holds the window: its frame, or the window itself where no window manager
// frames it.
std::uint32_t X11ScreenClearing::frameOf(std::uint32_t window) const
{
    for (int depth = 0; depth < kFrameDepth; ++depth) {
        const auto tree = xcbOwned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == root_)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

// A program's own window in a frame: the one the window manager has marked with its state.
std::uint32_t X11ScreenClearing::clientIn(std::uint32_t frame, int depth) const
{
    const auto state = xcbOwned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, frame, atoms_.wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        nullptr));
    if (state && state->type != XCB_ATOM_NONE)
        return frame;
    if (depth == kFrameDepth)
        return XCB_NONE;
    for (const xcb_window_t child : childrenOf(connection_, frame)) {
        if (const std::uint32_t client = clientIn(child, depth + 1))
            return client;
    }
    return XCB_NONE;
}

bool X11ScreenClearing::answersPings(std::uint32_t client) const
{
    const auto protocols = xcbOwned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, client, atoms_.wmProtocols, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!protocols || protocols->format != 32)
        return false;
    const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(protocols.get()));
    const auto* end = listed + xcb_get_property_value_length(protocols.get()) / sizeof(xcb_atom_t);
    return std::find(listed, end, atoms_.ping) != end;
}

// The windows of other programs below the topmost of the program's that the program's windows cover
// and whose programs answer pings: the answer to a ping comes after the drawing the program did for
// the events it had before it.
void X11ScreenClearing::noteWindowsBeneath(const std::vector<std::uint32_t>& stack, std::size_t topmost,
                                           const QRegion& covered)
{
    for (std::size_t place = 0; place < topmost; ++place) {
        const xcb_window_t frame = stack[place];
        if (isIn(standing_, frame) || !viewable(connection_, frame) || !covered.intersects(areaOf(connection_, frame)))
            continue;
        const xcb_window_t client = clientIn(frame, 0);
        if (client && answersPings(client))
            beneath_.push_back(client);
    }
}

void X11ScreenClearing::waitUntilClear()
{
    if (!root_)
        return;
    hear(kFramesDownWithin, [this] { return standing_.empty(); });
    // Each program beneath has had the exposures of what was uncovered by now; its answer comes after
    // what it drew for them.
    for (const xcb_window_t client : beneath_) {
        xcb_client_message_event_t ping{};
        ping.response_type = XCB_CLIENT_MESSAGE;
        ping.format = 32;
        ping.window = client;
        ping.type = atoms_.wmProtocols;
        ping.data.data32[0] = atoms_.ping;
        ping.data.data32[1] = XCB_CURRENT_TIME;
        ping.data.data32[2] = client;
        xcb_send_event(connection_, 0, client, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
    }
    xcb_flush(connection_);
    hear(kRedrawnWithin, [this] { return beneath_.empty(); });
}

// Waits in an event loop of its own, for the server's events on the connection or the deadline; the
// user's input waits until the windows are out of the way.
void X11ScreenClearing::hear(std::chrono::milliseconds within, const std::function<bool()>& settled)
{
    const auto done = [&] { return settled() || xcb_connection_has_error(connection_); };
    // Replies may have brought events along, which wait in the connection's queue already.
    takeEvents();
    if (done())
        return;
    QEventLoop loop;
    QSocketNotifier server(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    QObject::connect(&server, &QSocketNotifier::activated, &loop, [&] {
        takeEvents();
        if (done())
            loop.quit();
    });
    QTimer::singleShot(within, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void X11ScreenClearing::takeEvents()
{
    while (const XcbOwned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
        const bool sent = event->response_type & 0x80;
        switch (event->response_type & 0x7F) {
        case XCB_UNMAP_NOTIFY:
            if (!sent)
                drop(standing_, reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get())->window);
            break;
        case XCB_DESTROY_NOTIFY:
            drop(standing_, reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window);
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (message->type == atoms_.wmProtocols && message->format == 32 && message->data.data32[0] == atoms_.ping)
                drop(beneath_, message->data.data32[2]);
            break;
        }
        default: break;
        }
    }
}

}  // namespace tintwell
