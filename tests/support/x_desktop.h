#pragma once

// The X desktop as another of its clients sees it (a window list, a pager): what the server and the
// window manager say of a window, asked on a connection of the test's own.

#include <QList>
#include <QProcess>
#include <QRect>
#include <QWidget>
#include <cstdint>

struct xcb_connection_t;

namespace tintwell::testing {

class XDesktop {
public:
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool connected() const;

    // Whether the window stands on the screen: it and its frame are viewable.
    bool onScreen(const QWidget& window) const;
    // The window that holds it among the root's children: the window manager's frame around it, or
    // the window itself when it has none; and whether such a window, or any other, is viewable.
    std::uint32_t frameOf(const QWidget& window) const;
    bool viewable(std::uint32_t window) const;
    // Whether the window manager has the window maximised both ways.
    bool maximised(const QWidget& window) const;
    // The window's outer area, frame included, as the window manager placed it.
    QRect frameArea(const QWidget& window) const;
    // Whether the window manager names the window as the active one.
    bool active(const QWidget& window) const;
    // The windows, of those given, that the window manager lists, from the bottom of the stack up.
    QList<const QWidget*> stacking(const QList<const QWidget*>& windows) const;

private:
    QList<std::uint32_t> rootList(const char* property) const;
    std::uint32_t atom(const char* name) const;

    xcb_connection_t* connection_;
    std::uint32_t root_ = 0;
};

// A window of another program beneath the program's, drawn by colour_patch: the upper half in one
// colour, the lower half in another. It stands where it is told and draws itself late when told.
class ColourPatch {
public:
    ~ColourPatch();

    // Starts it and waits until it has drawn itself; false if it did not.
    bool start(QRect place, QRgb upper, QRgb lower, int drawsLateMs = 0);
    // Its client area on the screen.
    QRect place() const { return place_; }

private:
    QProcess process_;
    QRect place_;
};

}  // namespace tintwell::testing
