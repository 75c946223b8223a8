// Another program that drags data onto a window, as XDND (version 5) has it, without a toolkit, on
// the display DISPLAY names:
//
//   drag-source --at X,Y --type MIME --file PATH [--type MIME --file PATH ...] [--silent]
//
// It finds the window that takes drops (XdndAware) at the root point X, Y, offers it the types,
// each with the contents of its file, moves there with the copy action and, once the window says it
// takes the drop, drops and prints "dropped"; when the window refuses it leaves and prints
// "refused". It answers every request for the drag's data, before the drop and after it, or with
// --silent never does. When the window has finished the drop it prints "finished accepted ACTION"
// or "finished refused". It runs until it is ended: the data stays on offer after the drop, as a
// toolkit's drag source keeps it for a while.

#include "xcb_client.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t kVersion = 5;
// XdndEnter carries this many types itself; more go in XdndTypeList.
constexpr std::size_t kTypesInEnter = 3;

struct Offer {
    std::string type;
    std::string data;
};

struct Options {
    int x = 0;
    int y = 0;
    std::vector<Offer> offers;
    bool silent = false;
};

[[noreturn]] void usage()
{
    std::fputs("usage: drag-source --at X,Y --type MIME --file PATH [--type MIME --file PATH ...] [--silent]\n",
               stderr);
    std::exit(2);
}

std::string contents(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "drag-source: cannot read %s\n", path);
        std::exit(2);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Options parse(int argc, char** argv)
{
    Options options;
    bool placed = false;
    for (int at = 1; at < argc; ++at) {
        const std::string_view option = argv[at];
        if (option == "--at" && at + 1 < argc) {
            placed = std::sscanf(argv[++at], "%d,%d", &options.x, &options.y) == 2;
        } else if (option == "--type" && at + 3 < argc && std::string_view(argv[at + 2]) == "--file") {
            options.offers.push_back({argv[at + 1], contents(argv[at + 3])});
            at += 3;
        } else if (option == "--silent") {
            options.silent = true;
        } else {
            usage();
        }
    }
    if (!placed || options.offers.empty())
        usage();
    return options;
}

std::string atomName(xcb_connection_t* connection, xcb_atom_t atom)
{
    const Owned<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    return reply ? std::string(xcb_get_atom_name_name(reply.get()),
                               std::size_t(xcb_get_atom_name_name_length(reply.get())))
                 : std::string("None");
}

// A time the server gave: that of a change of one of the window's properties.
xcb_timestamp_t serverTime(xcb_connection_t* connection, xcb_window_t window)
{
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    while (const Owned<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
    }
    return XCB_CURRENT_TIME;
}

// The XDND version of a window that takes drops; 0 for one that takes none.
std::uint32_t awareVersion(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t aware)
{
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, aware, XCB_ATOM_ATOM, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

struct Target {
    xcb_window_t window = XCB_NONE;
    std::uint32_t version = 0;
};

// The window that takes drops at the root point, found as the pointer would be, from the root down
// through the windows that hold the point (a window manager's frame holds the program's window).
Target targetAt(xcb_connection_t* connection, xcb_window_t root, int x, int y, xcb_atom_t aware)
{
    xcb_window_t window = root;
    while (true) {
        const Owned<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, root, window, std::int16_t(x), std::int16_t(y)),
            nullptr));
        if (!reply || reply->child == XCB_NONE)
            return {};
        window = reply->child;
        if (const std::uint32_t version = awareVersion(connection, window, aware))
            return {window, version};
    }
}

void sendMessage(xcb_connection_t* connection, xcb_window_t to, xcb_atom_t type,
                 const std::array<std::uint32_t, 5>& data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = to;
    message.type = type;
    std::memcpy(message.data.data32, data.data(), sizeof message.data.data32);
    xcb_send_event(connection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

void answer(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
            const std::vector<Offer>& offers, const std::vector<xcb_atom_t>& types, xcb_atom_t targets)
{
    xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    const auto offered = std::find(types.begin(), types.end(), request.target);
    if (request.target == targets) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                            std::uint32_t(types.size()), types.data());
    } else if (offered != types.end()) {
        const std::string& data = offers[std::size_t(offered - types.begin())].data;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                            std::uint32_t(data.size()), data.data());
    } else {
        property = XCB_NONE;
    }
    notifySelection(connection, request, property);
    xcb_flush(connection);
}

void say(const std::string& line)
{
    std::puts(line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    xcb_connection_t* connection = openDisplay("drag-source");
    if (!connection)
        return 1;
    // Each piece of data goes in one property, as a drop of a colour or a small picture needs.
    const std::size_t largest = std::size_t(xcb_get_maximum_request_length(connection)) * 4 - 64;
    for (const Offer& offer : options.offers) {
        if (offer.data.size() > largest) {
            std::fprintf(stderr, "drag-source: the data for %s is over %zu bytes\n", offer.type.c_str(), largest);
            return 2;
        }
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto named = [connection](std::string_view name) { return atom(connection, name); };
    const xcb_atom_t selection = named("XdndSelection");
    const xcb_atom_t targets = named("TARGETS");
    std::vector<xcb_atom_t> types;
    for (const Offer& offer : options.offers)
        types.push_back(named(offer.type));

    const Target target = targetAt(connection, root, options.x, options.y, named("XdndAware"));
    if (target.window == XCB_NONE) {
        std::fprintf(stderr, "drag-source: no window takes drops at %d,%d\n", options.x, options.y);
        return 1;
    }
    const xcb_window_t source = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_timestamp_t time = serverTime(connection, source);
    xcb_set_selection_owner(connection, source, selection, time);
    const Owned<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!owner || owner->owner != source) {
        std::fputs("drag-source: could not take the drag's selection\n", stderr);
        return 1;
    }

    if (types.size() > kTypesInEnter)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, source, named("XdndTypeList"), XCB_ATOM_ATOM, 32,
                            std::uint32_t(types.size()), types.data());
    std::array<std::uint32_t, 5> enter{source, std::min(kVersion, target.version) << 24
                                                   | (types.size() > kTypesInEnter ? 1u : 0u)};
    for (std::size_t index = 0; index < std::min(types.size(), kTypesInEnter); ++index)
        enter[2 + index] = types[index];
    sendMessage(connection, target.window, named("XdndEnter"), enter);
    const xcb_atom_t copy = named("XdndActionCopy");
    sendMessage(connection, target.window, named("XdndPosition"),
                {source, 0, std::uint32_t(options.x) << 16 | std::uint32_t(options.y), time, copy});

    const xcb_atom_t status = named("XdndStatus");
    const xcb_atom_t finished = named("XdndFinished");
    bool answered = false;
    while (const Owned<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
        const std::uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_SELECTION_REQUEST && !options.silent) {
            const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
            if (request.selection == selection)
                answer(connection, request, options.offers, types, targets);
        } else if (kind == XCB_CLIENT_MESSAGE) {
            const auto& message = *reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (message.data.data32[0] != target.window)
                continue;
            if (message.type == status && !answered) {
                answered = true;
                const bool takes = message.data.data32[1] & 1;
                sendMessage(connection, target.window, named(takes ? "XdndDrop" : "XdndLeave"),
                            {source, 0, takes ? time : 0});
                say(takes ? "dropped" : "refused");
            } else if (message.type == finished) {
                say(message.data.data32[1] & 1 ? "finished accepted " + atomName(connection, message.data.data32[2])
                                               : "finished refused");
            }
        }
    }
    return 0;
}
