#pragma once

#include <QRegion>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;
struct xcb_connection_t;

namespace tintwell {

// What the X server tells of the program's windows leaving the screen, heard on a connection of the
// program's own, so that Qt's handling of its own connection stays as it is. A hidden window is
// unmapped at once, but its frame stays on the screen until the window manager has taken it down,
// and what it uncovers shows the windows beneath only once their programs have drawn them anew.
class X11ScreenClearing {
public:
    // Notes the windows' frames and where they stand, before the windows are hidden.
    explicit X11ScreenClearing(const std::vector<QWidget*>& windows);
    ~X11ScreenClearing();
    X11ScreenClearing(const X11ScreenClearing&) = delete;
    X11ScreenClearing& operator=(const X11ScreenClearing&) = delete;

    // The indexes of the windows from the bottom of the stack to the top; one that the window
    // manager is still to put on the screen goes on top.
    const std::vector<std::size_t>& stacking() const { return stacking_; }

    // Once the windows have been hidden: returns when the server has taken their frames off the
    // screen and the programs of the windows they uncovered have answered a ping sent after that,
    // or once a while has passed, whichever comes first.
    void waitUntilClear();

private:
    struct Atoms {
        std::uint32_t wmState = 0;
        std::uint32_t wmProtocols = 0;
        std::uint32_t ping = 0;
    };

    std::uint32_t frameOf(std::uint32_t window) const;
    std::uint32_t clientIn(std::uint32_t frame, int depth) const;
    bool answersPings(std::uint32_t client) const;
    void noteWindowsBeneath(const std::vector<std::uint32_t>& stack, std::size_t topmost, const QRegion& covered);
    // Takes the server's events until settled() holds, for a while at most.
    void hear(std::chrono::milliseconds within, const std::function<bool()>& settled);
    void takeEvents();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    Atoms atoms_;
    std::vector<std::size_t> stacking_;
    // The frames not yet off the screen, and the windows beneath whose programs have not answered.
    std::vector<std::uint32_t> standing_;
    std::vector<std::uint32_t> beneath_;
};

}  // namespace tintwell
