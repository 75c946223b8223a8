// How long the program that has the keyboard focus takes to show a key's effect, on the display
// DISPLAY names:
//
//   key-repaint-probe X Y RRGGBB TIMEOUT_MS
//
// sends the Right arrow key to the window with the input focus and reads the screen's pixel at X, Y
// until it shows the colour RRGGBB. Prints "ms N", the milliseconds from the key to the colour, and
// exits 0; exits 1 when the colour has not come within TIMEOUT_MS, printing the colour seen.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

constexpr std::uint32_t kRightKeysym = 0xff53;

template <class Reply>
struct Owned {
    Reply* reply;
    ~Owned() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

xcb_keycode_t keycodeOf(xcb_connection_t* connection, std::uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const Owned<xcb_get_keyboard_mapping_reply_t> mapping{xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, std::uint8_t(count)), nullptr)};
    if (!mapping)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.reply);
    for (int code = 0; code < count; ++code) {
        for (int column = 0; column < mapping->keysyms_per_keycode; ++column) {
            if (keysyms[code * mapping->keysyms_per_keycode + column] == keysym)
                return xcb_keycode_t(setup->min_keycode + code);
        }
    }
    return 0;
}

void sendKey(xcb_connection_t* connection, xcb_window_t root, xcb_window_t focus, xcb_keycode_t code)
{
    for (const std::uint8_t kind : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        xcb_key_press_event_t event{};
        event.response_type = kind;
        event.detail = code;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = focus;
        event.child = XCB_NONE;
        event.same_screen = 1;
        xcb_send_event(connection, 1, focus,
                       kind == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

// The screen's colour at the point, as 0xRRGGBB (a 24-bit screen keeps 32 bits a pixel, blue first).
std::uint32_t pixelAt(xcb_connection_t* connection, xcb_window_t root, int x, int y)
{
    const Owned<xcb_get_image_reply_t> image{xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(x), std::int16_t(y), 1, 1, ~0u),
        nullptr)};
    if (!image || xcb_get_image_data_length(image.reply) < 3)
        return 0xFFFFFFFF;
    const std::uint8_t* data = xcb_get_image_data(image.reply);
    return std::uint32_t(data[2]) << 16 | std::uint32_t(data[1]) << 8 | data[0];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fputs("usage: key-repaint-probe X Y RRGGBB TIMEOUT_MS\n", stderr);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const auto wanted = std::uint32_t(std::strtoul(argv[3], nullptr, 16));
    const std::chrono::milliseconds timeout(std::atoi(argv[4]));
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(xcb_connect(nullptr, nullptr),
                                                                             &xcb_disconnect);
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection)) {
        std::fputs("key-repaint-probe: cannot open the display\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const Owned<xcb_get_input_focus_reply_t> focus{
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)};
    const xcb_keycode_t code = keycodeOf(connection, kRightKeysym);
    if (!focus || code == 0) {
        std::fputs("key-repaint-probe: no focus or no Right key\n", stderr);
        return 2;
    }

    const auto sent = std::chrono::steady_clock::now();
    sendKey(connection, root, focus->focus, code);
    std::uint32_t seen = 0;
    for (;;) {
        seen = pixelAt(connection, root, x, y);
        const auto now = std::chrono::steady_clock::now();
        const auto elapsed = std::chrono::duration<double, std::milli>(now - sent).count();
        if (seen == wanted) {
            std::printf("ms %.1f\n", elapsed);
            return 0;
        }
        if (now - sent > timeout) {
            std::printf("timeout %.1f seen %06X\n", elapsed, seen);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
