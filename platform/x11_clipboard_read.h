#pragma once

#include "platform/clipboard_offer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <xcb/xcb.h>

namespace tintwell {

// The X11 CLIPBOARD selection, or the data of a drop, read on an X connection of its own, so that
// the program's windows never wait for the selection's owner, another program that may answer late
// or never. Every request waits on this connection alone, up to the read's one deadline or until
// stop is requested; large transfers come in increments (INCR). A transfer ends as not answered
// when the owner goes away or another program takes the selection meanwhile.
class X11ClipboardRead final : public ClipboardOffer {
public:
    using Clock = std::chrono::steady_clock;

    // A drop of another program's: the formats it offers, by the names Qt gives them, and its time.
    struct Drop {
        QStringList formats;
        xcb_timestamp_t time;
    };

    // Connects to the display that DISPLAY names. Given a drop, it reads that drop's data instead of
    // the clipboard's.
    X11ClipboardRead(Clock::time_point deadline, std::stop_token stop, std::optional<Drop> drop = std::nullopt);
    ~X11ClipboardRead() override;
    X11ClipboardRead(const X11ClipboardRead&) = delete;
    X11ClipboardRead& operator=(const X11ClipboardRead&) = delete;

    std::optional<QStringList> formats() override;
    ClipboardData fetch(const QString& format, qsizetype longest) override;

private:
    xcb_atom_t atom(const QString& name) const;
    xcb_window_t currentOwner() const;
    // Asks the owner for the target and takes what it gives.
    ClipboardData request(xcb_atom_t target, qsizetype longest);
    ClipboardData takeProperty(qsizetype size);
    ClipboardData takeIncrements(qsizetype atLeast, qsizetype longest);
    bool ownerKept() const;
    // Waits for an event that accept takes; nullptr at the deadline, on stop, or when the owner's
    // window is gone.
    xcb_generic_event_t* waitFor(bool (*accept)(const xcb_generic_event_t&, const X11ClipboardRead&));

    Clock::time_point deadline_;
    std::stop_token stop_;
    int wake_ = -1;   // readable once stop is requested
    int watch_ = -1;  // the connection and wake_, waited for together
    std::optional<std::stop_callback<std::function<void()>>> onStop_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t selection_ = XCB_NONE;
    std::optional<Drop> drop_;
    xcb_atom_t property_ = XCB_NONE;
    xcb_atom_t incr_ = XCB_NONE;
    xcb_atom_t targets_ = XCB_NONE;
    xcb_window_t owner_ = XCB_NONE;
};

}  // namespace tintwell
