// Starts a program and reports how long it took until its first window of a given class (and,
// if asked, title) was mapped and viewable on the X display. The program then runs on until this
// tool's standard input closes, so that a caller can look at it in that state; then it is ended.
//
//   map_timer CLASS [TITLE] -- PROGRAM [ARGUMENTS...]
//
// Prints "pid N" and "mapped SECONDS". Exits non-zero if the window does not show in time.

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(20);

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply)
{
    return {reply, &std::free};
}

struct Wanted {
    std::string_view windowClass;
    std::optional<std::string_view> title;
};

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "map_timer: cannot open the display\n");
            std::exit(2);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // Every window created or mapped anywhere below the root reports to us, frames included.
    void watchSubstructure(xcb_window_t window)
    {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    }

    // A round trip: everything asked so far has taken effect.
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    // True when the window, or a window below it, is the wanted one and can be seen.
    bool showsWanted(xcb_window_t window, const Wanted& wanted, int depth = 0)
    {
        const auto attributes = owned(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return false;
        if (isWanted(window, wanted))
            return true;
        if (depth == 3)
            return false;
        const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
            if (showsWanted(children[index], wanted, depth + 1))
                return true;
        }
        return false;
    }

private:
    std::string property(xcb_window_t window, xcb_atom_t name)
    {
        const auto reply = owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
        if (!reply)
            return {};
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }

    bool isWanted(xcb_window_t window, const Wanted& wanted)
    {
        // WM_CLASS holds the instance and the class, each ended by a zero.
        const std::string names = property(window, XCB_ATOM_WM_CLASS);
        const std::size_t end = names.find('\0');
        if (end == std::string::npos || std::string_view(names).substr(end + 1).find(wanted.windowClass) != 0)
            return false;
        return !wanted.title || property(window, XCB_ATOM_WM_NAME) == *wanted.title;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
};

bool waitForWindow(Display& display, const Wanted& wanted, Clock::time_point deadline)
{
    pollfd events{xcb_get_file_descriptor(display.connection()), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (const auto event = owned(xcb_poll_for_event(display.connection()))) {
            switch (event->response_type & 0x7F) {
            case XCB_CREATE_NOTIFY: {
                const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
                display.watchSubstructure(created->window);
                if (display.showsWanted(created->window, wanted))
                    return true;
                break;
            }
            case XCB_MAP_NOTIFY:
                if (display.showsWanted(reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window, wanted))
                    return true;
                break;
            default: break;
            }
        }
        if (xcb_connection_has_error(display.connection()))
            return false;
        poll(&events, 1, 50);
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::size_t separator = 0;
    while (separator < arguments.size() && arguments[separator] != "--")
        ++separator;
    if (separator < 1 || separator > 2 || separator + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: map_timer CLASS [TITLE] -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const Wanted wanted{arguments[0], separator == 2 ? std::optional(arguments[1]) : std::nullopt};

    Display display;
    display.watchSubstructure(display.root());
    display.sync();

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[separator + 2], nullptr, nullptr, argv + separator + 2, environ) != 0) {
        std::fprintf(stderr, "map_timer: cannot start %s\n", argv[separator + 2]);
        return 2;
    }
    const bool shown = waitForWindow(display, wanted, start + kDeadline);
    const std::chrono::duration<double> elapsed = Clock::now() - start;

    std::printf("pid %d\n", pid);
    if (shown)
        std::printf("mapped %.6f\n", elapsed.count());
    std::fflush(stdout);

    char buffer[256];
    while (shown && read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return shown ? 0 : 1;
}
