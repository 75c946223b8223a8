// A window of another program on the X display, as a page in a browser beside Tintwell would be:
// a patch of one colour, or of two (the upper half and the lower half), at a place of its own.
//
//   colour_patch [--draws-late MS] X Y WIDTH HEIGHT RRGGBB [RRGGBB]
//
// Its client area stands at X, Y on the screen, whatever frame the window manager puts around it.
// Its window has no background of its own, as a browser's has none: what the server uncovers keeps
// the pixels it had until the patch has drawn itself anew. With --draws-late it does so MS
// milliseconds after it is told, as a busy program does. It answers the window manager's pings
// after it has handled the events before them, drawing included, and prints "drawn X Y WIDTH
// HEIGHT" (its place on the screen) each time it has drawn itself and the server has done so. It
// runs until it is ended; a display of 24-bit true colour is taken for granted.

#include "xcb_client.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

struct Patch {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t upper = 0;
    std::uint32_t lower = 0;
    std::chrono::milliseconds lateBy{0};
};

int usage()
{
    std::fputs("usage: colour_patch [--draws-late MS] X Y WIDTH HEIGHT RRGGBB [RRGGBB]\n", stderr);
    return 2;
}

// ICCCM's WM_NORMAL_HINTS: the place and size as the user's, and static gravity, by which the place
// is the client area's own.
void placeAt(xcb_connection_t* connection, xcb_window_t window, const Patch& patch)
{
    constexpr std::uint32_t kUserPosition = 1;
    constexpr std::uint32_t kUserSize = 2;
    constexpr std::uint32_t kGravity = 1 << 9;
    std::uint32_t hints[18] = {kUserPosition | kUserSize | kGravity, std::uint32_t(patch.x), std::uint32_t(patch.y),
                               std::uint32_t(patch.width), std::uint32_t(patch.height)};
    hints[17] = XCB_GRAVITY_STATIC;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        18, hints);
}

void draw(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root, xcb_gcontext_t gc, const Patch& patch)
{
    const auto half = std::uint16_t(patch.height / 2);
    const xcb_rectangle_t halves[] = {
        {0, 0, std::uint16_t(patch.width), half},
        {0, std::int16_t(half), std::uint16_t(patch.width), std::uint16_t(patch.height - half)}};
    for (const auto& [colour, rectangle] : {std::pair{patch.upper, halves[0]}, std::pair{patch.lower, halves[1]}}) {
        xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &colour);
        xcb_poly_fill_rectangle(connection, window, gc, 1, &rectangle);
    }
    // The reply comes once the server has drawn.
    const Owned<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (place)
        std::printf("drawn %d %d %d %d\n", place->dst_x, place->dst_y, patch.width, patch.height);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Patch patch;
    if (arguments.size() >= 2 && arguments[0] == "--draws-late") {
        patch.lateBy = std::chrono::milliseconds(std::atoi(arguments[1].c_str()));
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() != 5 && arguments.size() != 6)
        return usage();
    patch.x = std::atoi(arguments[0].c_str());
    patch.y = std::atoi(arguments[1].c_str());
    patch.width = std::atoi(arguments[2].c_str());
    patch.height = std::atoi(arguments[3].c_str());
    patch.upper = std::uint32_t(std::strtoul(arguments[4].c_str(), nullptr, 16));
    patch.lower = arguments.size() == 6 ? std::uint32_t(std::strtoul(arguments[5].c_str(), nullptr, 16)) : patch.upper;
    if (patch.width <= 0 || patch.height <= 0)
        return usage();

    xcb_connection_t* connection = openDisplay("colour_patch");
    if (!connection)
        return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, std::int16_t(patch.x),
                      std::int16_t(patch.y), std::uint16_t(patch.width), std::uint16_t(patch.height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK,
                      values);
    const std::string_view title = "Colour patch";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::uint32_t(title.size()), title.data());
    constexpr char kClass[] = "colour_patch\0Colour_patch";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass,
                        kClass);
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &ping);
    placeAt(connection, window, patch);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, nullptr);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    while (const Owned<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
        switch (event->response_type & 0x7F) {
        case XCB_EXPOSE:
            if (reinterpret_cast<const xcb_expose_event_t*>(event.get())->count == 0) {
                std::this_thread::sleep_for(patch.lateBy);
                draw(connection, window, screen->root, gc, patch);
            }
            break;
        case XCB_CLIENT_MESSAGE: {
            auto answer = *reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (answer.type == protocols && answer.data.data32[0] == ping) {
                answer.response_type = XCB_CLIENT_MESSAGE;
                answer.window = screen->root;
                xcb_send_event(connection, 0, screen->root,
                               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                               reinterpret_cast<const char*>(&answer));
                xcb_flush(connection);
            }
            break;
        }
        default: break;
        }
    }
    return 0;
}
