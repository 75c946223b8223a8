#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tintwell {

// While it lasts, the program's own windows are out of the way of a look at the screen: every
// top-level window of the program on the screen is hidden, and by the time the constructor returns
// the screen shows what lay beneath them, as far as the desktop lets the program know (on X11 it
// waits for that in an event loop of its own, briefly). When it ends, they come back in the same
// place and states and in the same order, and the window that was active is active again; all but
// those closed meanwhile.
class WindowsOutOfTheWay {
public:
    using ClosedTest = std::function<bool(const QWidget&)>;

    // closed tells whether a window was closed while it was out of the way.
    explicit WindowsOutOfTheWay(ClosedTest closed);
    ~WindowsOutOfTheWay();
    WindowsOutOfTheWay(const WindowsOutOfTheWay&) = delete;
    WindowsOutOfTheWay& operator=(const WindowsOutOfTheWay&) = delete;

private:
    ClosedTest closed_;
    // From the bottom of the stack to the top. Qt keeps each one's place and states while it is
    // hidden, and gives them to the window system again when it shows.
    std::vector<QPointer<QWidget>> hidden_;
    QPointer<QWidget> active_;
};

}  // namespace tintwell
