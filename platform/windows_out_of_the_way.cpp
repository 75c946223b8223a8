#include "platform/windows_out_of_the_way.h"

#include "platform/x11_connection.h"
#include "platform/x11_screen_clearing.h"

#include <QApplication>
#include <optional>

namespace tintwell {

namespace {

std::vector<QWidget*> windowsShown()
{
    std::vector<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->isMinimized())
            shown.push_back(widget);
    }
    return shown;
}

// Where the window system tells nothing of the order of windows, the active one is taken as the
// topmost.
std::vector<std::size_t> activeOnTop(const std::vector<QWidget*>& windows, const QWidget* active)
{
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < windows.size(); ++index) {
        if (windows[index] != active)
            order.push_back(index);
    }
    for (std::size_t index = 0; index < windows.size(); ++index) {
        if (windows[index] == active)
            order.push_back(index);
    }
    return order;
}

}  // namespace

WindowsOutOfTheWay::WindowsOutOfTheWay(ClosedTest closed)
    : closed_(std::move(closed)),
      active_(QApplication::activeWindow())
{
    const std::vector<QWidget*> shown = windowsShown();
    std::optional<X11ScreenClearing> clearing;
    if (xcbConnection())
        clearing.emplace(shown);
    for (const std::size_t index : clearing ? clearing->stacking() : activeOnTop(shown, active_))
        hidden_.emplace_back(shown[index]);
    for (QWidget* window : hidden_)
        window->hide();
    // The window system has been told, and on X11 the server has unmapped them.
    QGuiApplication::sync();
    if (clearing)
        clearing->waitUntilClear();
}

WindowsOutOfTheWay::~WindowsOutOfTheWay()
{
    // Shown from the bottom up, each takes its place above the ones before.
    for (QWidget* window : hidden_) {
        if (window && !closed_(*window))
            window->show();
    }
    if (active_ && active_->isVisible())
        active_->activateWindow();
}

}  // namespace tintwell
