#pragma once

#include "platform/desktop_services.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

class QEventLoop;
class QScreen;

namespace tintwell {

class Loupe;
class ScreenColorPicker;

// One screen's cover while a colour is picked: a frameless window above all others showing the
// screen as it was when picking began, with a crosshair pointer and, while the pointer is on this
// screen, the loupe beside the pointer. Places are in the X server's own pixels, the one measure
// that all screens share whatever their scale; on X11 the pointer stands on whole pixels.
class PickerOverlay final : public QWidget {
    Q_OBJECT
public:
    PickerOverlay(QScreen* screen, QImage snapshot, ScreenColorPicker& picker);

    // The screen's place in server pixels.
    QRect serverArea() const;
    // The colour of a server pixel on this screen as the snapshot shows it; invalid off the screen.
    QColor colorAt(QPoint serverPixel) const;

    // Shows the loupe around the server pixel, beside it and inside the window, or hides it.
    void showLoupe(QPoint serverPixel);
    void hideLoupe();
    Loupe& loupe() const { return *loupe_; }

    // Takes the keyboard and the pointer, also from another program's window, so that all input
    // comes here whatever lies above; false if the desktop would not give them.
    bool takeInput();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage snapshot_;
    QRect serverArea_;
    ScreenColorPicker& picker_;
    Loupe* loupe_;
    Qt::MouseButton pressed_ = Qt::NoButton;
};

// Lets the user pick the colour of any pixel on any screen of an X11 desktop: every screen is
// covered by a PickerOverlay showing its snapshot, so the user sees the screen unchanged. A left
// click or Enter takes the colour under the pointer, the arrow keys move the pointer by one pixel
// of the screen, Escape or a right click cancels.
class ScreenColorPicker {
public:
    ScreenColorPicker();
    ~ScreenColorPicker();
    ScreenColorPicker(const ScreenColorPicker&) = delete;
    ScreenColorPicker& operator=(const ScreenColorPicker&) = delete;

    // Covers the screens and waits in an event loop of its own until the user has picked or
    // cancelled. Unavailable when no screen could be read.
    ScreenPick pick();

    // What the overlays tell. The pointer's place is asked of the server each time it moves.
    void pointerMoved(const PickerOverlay& from);
    void takeUnderPointer();
    // Moves the pointer by a step of server pixels.
    void movePointer(QPoint step);
    void cancel();
    // A key pressed while picking, whichever of the program's windows Qt gives it to.
    void keyPressed(int key);

private:
    PickerOverlay* overlayAt(QPoint serverPixel) const;
    void pointerAt(QPoint serverPixel);
    // The overlay under the pointer shows the loupe and has the input.
    void makeCurrent(PickerOverlay& overlay);
    void finish(ScreenPick result);

    std::vector<std::unique_ptr<PickerOverlay>> overlays_;
    // Takes every key the program gets while picking.
    std::unique_ptr<QObject> keys_;
    // The overlay under the pointer, and the server pixel under it.
    PickerOverlay* current_ = nullptr;
    QPoint pointer_;
    QEventLoop* loop_ = nullptr;
    ScreenPick result_{ScreenPick::Outcome::Cancelled, {}};
};

}  // namespace tintwell
