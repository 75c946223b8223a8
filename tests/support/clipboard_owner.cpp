// A clipboard owner that misbehaves as the end-to-end tests ask, on the display DISPLAY names. It
// takes the CLIPBOARD selection, prints "ready" once it holds it, and then:
//
//   clipboard-owner silent
//       never answers a request.
//   clipboard-owner text SIZE [--hint BYTES] [--then exit|change AFTER]
//       offers a plain text (UTF8_STRING) of SIZE blanks, made as it goes, never held whole: in
//       increments (INCR) of 64 KiB when it is over 256 KiB, announced as BYTES long (SIZE unless
//       told); with --then, once AFTER bytes have gone, it exits, or another window of it takes
//       the clipboard and the transfer goes on from the old one.
//
// It runs until it is ended.

#include "xcb_client.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A text of exactly this size may still go in one piece. A smaller one goes in increments too when
// --hint differs from its size or --then is given.
constexpr std::uint64_t kLargestAtOnce = 256 * 1024;
constexpr std::uint64_t kIncrement = 64 * 1024;

// The defaults describe the silent mode, in which the other fields are not used. Sizes and AFTER
// are in bytes.
struct Options {
    bool silent = true;
    std::uint64_t size = 0;
    std::uint64_t hint = 0;
    enum class Then { Nothing, Exit, Change } then = Then::Nothing;
    std::uint64_t after = 0;
};

[[noreturn]] void usage()
{
    std::fputs("usage: clipboard-owner silent | text SIZE [--hint BYTES] [--then exit|change AFTER]\n", stderr);
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options options;
    if (argc < 2)
        usage();
    const std::string mode = argv[1];
    if (mode == "silent" && argc == 2)
        return options;
    if (mode != "text" || argc < 3)
        usage();
    options.silent = false;
    options.size = std::strtoull(argv[2], nullptr, 10);
    // Starts out equal to the size, so a hint that differs later shows that another length is to
    // be announced.
    options.hint = options.size;
    for (int at = 3; at < argc; ++at) {
        const std::string option = argv[at];
        // An option is taken only if all its values follow. "--then exit" at the end of the line
        // lacks AFTER and so ends in usage().
        if (option == "--hint" && at + 1 < argc) {
            options.hint = std::strtoull(argv[++at], nullptr, 10);
        } else if (option == "--then" && at + 2 < argc) {
            const std::string then = argv[++at];
            // An unknown word ends the program inside usage(). The value after the comma is never
            // reached and only gives the expression its type.
            options.then = then == "exit"     ? Options::Then::Exit
                           : then == "change" ? Options::Then::Change
                                              : (usage(), options.then);
            options.after = std::strtoull(argv[++at], nullptr, 10);
        } else {
            usage();
        }
    }
    return options;
}

// The window is never mapped: it exists because a selection must be owned by a window. An
// input-only window needs no depth, border or visual of its own.
xcb_window_t newWindow(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    return window;
}

// One transfer in increments, to one requestor's property.
struct Transfer {
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    xcb_atom_t type = XCB_NONE;
    std::uint64_t sent = 0;
    // True while no transfer runs, so that property changes are ignored until a request starts
    // one. There is a single Transfer, and a new request in increments overwrites it.
    bool done = true;
};

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    xcb_connection_t* connection = openDisplay("clipboard-owner");
    if (!connection)
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t clipboard = atom(connection, "CLIPBOARD");
    const xcb_atom_t targets = atom(connection, "TARGETS");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const xcb_atom_t incr = atom(connection, "INCR");
    const xcb_window_t window = newWindow(connection, root);
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    // Taking a selection brings no reply, so the server is asked who owns it now. The answer also
    // proves that the request has been carried out before "ready" is printed.
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
    if (!owner || owner->owner != window) {
        std::fputs("clipboard-owner: could not take the clipboard\n", stderr);
        return 1;
    }
    std::free(owner);
    std::puts("ready");
    // Output to a pipe is buffered, and the program goes on to wait for events. Without the flush,
    // a test reading the pipe would not see "ready".
    std::fflush(stdout);

    // Holds enough for either way of sending: 100 bytes asked for give a buffer of 65536, 100000
    // give 100000, and 1000000 give 262144, from which each increment sends the first 64 KiB
    // again.
    const std::vector<char> blanks(std::max(kIncrement, std::min(options.size, kLargestAtOnce)), ' ');
    Transfer transfer;
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        // Drops the top bit, which marks events sent by another client, so that these are
        // recognised by the same numbers.
        const std::uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_SELECTION_REQUEST && !options.silent) {
            const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event);
            // Older clients may name no property. By the X convention, the target's name then
            // serves as the property.
            const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
            if (request.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8};
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                                    2, offered);
                notifySelection(connection, request, property);
            } else if (request.target == utf8 && options.size <= kLargestAtOnce
                       && options.then == Options::Then::Nothing && options.hint == options.size) {
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8, 8,
                                    std::uint32_t(options.size), blanks.data());
                notifySelection(connection, request, property);
            } else if (request.target == utf8) {
                // Asks for property changes on the requestor's window before the answer goes out.
                // The requestor's deletion of the property calls for the next piece, and one that
                // came before this request would go unseen.
                const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &events);
                // The announced length is a 32-bit value, so a hint of 5000000000 goes out as
                // 4294967295 instead of wrapping round.
                const auto announced = std::uint32_t(std::min<std::uint64_t>(options.hint, UINT32_MAX));
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, incr, 32, 1,
                                    &announced);
                notifySelection(connection, request, property);
                // No text has gone yet. The first piece follows when the requestor deletes the
                // announcement.
                transfer = {request.requestor, property, utf8, 0, false};
            } else {
                notifySelection(connection, request, XCB_NONE);
            }
        } else if (kind == XCB_PROPERTY_NOTIFY && !transfer.done) {
            const auto& change = *reinterpret_cast<const xcb_property_notify_event_t*>(event);
            // Writing a piece changes the property as well and is reported here too. Only a
            // deletion means that the requestor has read what was there.
            if (change.window == transfer.requestor && change.atom == transfer.property
                && change.state == XCB_PROPERTY_DELETE) {
                // Looked at before the next piece is sent. With AFTER 100000, the first two
                // deletions send 65536 bytes each, and the third finds 131072 sent and exits.
                if (options.then == Options::Then::Exit && transfer.sent >= options.after) {
                    xcb_disconnect(connection);
                    return 0;
                }
                if (options.then == Options::Then::Change && transfer.sent >= options.after && !changed) {
                    // Another window takes the clipboard; this one goes on as if nothing had happened.
                    xcb_set_selection_owner(connection, newWindow(connection, root), clipboard, XCB_CURRENT_TIME);
                    changed = true;
                }
                // A text of 300000 bytes goes as four pieces of 65536, one of 37856 and an empty
                // one. The empty piece tells the requestor that the text is complete, and only
                // then is the transfer done.
                const std::uint64_t piece = std::min<std::uint64_t>(kIncrement, options.size - transfer.sent);
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.requestor, transfer.property,
                                    transfer.type, 8, std::uint32_t(piece), blanks.data());
                transfer.sent += piece;
                transfer.done = piece == 0;
            }
        }
        std::free(event);
        // Requests wait in a buffer on this side, and waiting for an event does not send them.
        // Without the flush, the requestor and this program could wait for each other.
        xcb_flush(connection);
    }
    return 0;
}
