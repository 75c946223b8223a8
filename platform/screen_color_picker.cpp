#include "platform/screen_color_picker.h"

#include "platform/loupe.h"
#include "platform/x11_connection.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <xcb/xcb.h>

namespace tintwell {

namespace {

// The loupe's distance from the pointer, right and down unless that leaves the screen.
constexpr QPoint kLoupeOffset{24, 24};

// How often, and how far apart, an overlay tries to take the input that another holds.
constexpr int kInputTries = 50;
constexpr std::chrono::milliseconds kInputRetry{20};

// The pointer and its moves as the X server has them, in its own pixels. Qt tells a pointer's
// place in the program's pixels, rounded, and places the pointer on them: at a scale above 1 that
// misses every other pixel of the screen.
std::optional<QPoint> serverPointer(const QWidget& window)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection)
        return std::nullopt;
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, xcb_window_t(window.winId())), nullptr),
        &std::free);
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPoint(reply->root_x, reply->root_y);
}

// Moves the pointer to a pixel of the window, in server pixels from its top left corner.
void warpServerPointer(const QWidget& window, QPoint pixel)
{
    if (xcb_connection_t* connection = xcbConnection()) {
        xcb_warp_pointer(connection, XCB_NONE, xcb_window_t(window.winId()), 0, 0, 0, 0, int16_t(pixel.x()),
                         int16_t(pixel.y()));
        xcb_flush(connection);
    }
}

}  // namespace

PickerOverlay::PickerOverlay(QScreen* screen, QImage snapshot, ScreenColorPicker& picker)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint),
      snapshot_(std::move(snapshot)),
      // Qt keeps a screen's origin in server pixels and scales only its size.
      serverArea_(screen->geometry().topLeft(), snapshot_.size()),
      picker_(picker),
      loupe_(new Loupe(this))
{
    setWindowTitle(tr("Pick a colour from the screen"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(tr("Move the pointer, or press the arrow keys, to the colour you want; click or press "
                                "Enter to take it. Escape or a right click cancels."));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusProxy(loupe_);
    // The pointer may land on the loupe before it moves away: the overlay hears of it all the same.
    loupe_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setScreen(screen);
    setGeometry(screen->geometry());
    loupe_->hide();
}

QRect PickerOverlay::serverArea() const { return serverArea_; }

QColor PickerOverlay::colorAt(QPoint serverPixel) const
{
    const QPoint pixel = serverPixel - serverArea_.topLeft();
    return snapshot_.valid(pixel) ? QColor(snapshot_.pixel(pixel)) : QColor();
}

void PickerOverlay::showLoupe(QPoint serverPixel)
{
    const QPoint pixel = serverPixel - serverArea_.topLeft();
    loupe_->showAround(snapshot_, pixel);
    const QPoint pointer = (QPointF(pixel) / snapshot_.devicePixelRatio()).toPoint();
    const QSize size = loupe_->size();
    QPoint place = pointer + kLoupeOffset;
    if (place.x() + size.width() > width())
        place.setX(pointer.x() - kLoupeOffset.x() - size.width());
    if (place.y() + size.height() > height())
        place.setY(pointer.y() - kLoupeOffset.y() - size.height());
    place.setX(std::clamp(place.x(), 0, qMax(0, width() - size.width())));
    place.setY(std::clamp(place.y(), 0, qMax(0, height() - size.height())));
    loupe_->move(place);
    loupe_->show();
}

void PickerOverlay::hideLoupe() { loupe_->hide(); }

bool PickerOverlay::takeInput()
{
    activateWindow();
    loupe_->setFocus();
    QWindow* window = windowHandle();
    return window && window->setKeyboardGrabEnabled(true) && window->setMouseGrabEnabled(true);
}

void PickerOverlay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = snapshot_.devicePixelRatio();
    const QRectF area = event->rect();
    painter.drawImage(area, snapshot_, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

// While this window has the pointer, it hears of the pointer on every screen.
void PickerOverlay::enterEvent(QEnterEvent* event)
{
    picker_.pointerMoved(*this);
    QWidget::enterEvent(event);
}

void PickerOverlay::mouseMoveEvent(QMouseEvent*) { picker_.pointerMoved(*this); }

void PickerOverlay::mousePressEvent(QMouseEvent* event) { pressed_ = event->button(); }

void PickerOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts when its button comes up: the window that had the press must still be there
    // for its release, or Qt would still think the button held. A release without a press here,
    // such as that of the click that started the pick, does nothing.
    if (event->button() != std::exchange(pressed_, Qt::NoButton))
        return;
    if (event->button() == Qt::LeftButton) {
        picker_.pointerMoved(*this);
        picker_.takeUnderPointer();
    } else if (event->button() == Qt::RightButton)
        picker_.cancel();
}

// The overlay holds the keyboard, so the desktop sends every key to the program; but Qt gives a
// key to the window it thinks active, which another window of the program, shown or raised by the
// window manager meanwhile, may have become. So while picking, every key is the picker's, wherever
// it goes, and no shortcut or default button of another window takes it.
class PickerKeys final : public QObject {
public:
    explicit PickerKeys(ScreenColorPicker& picker) : picker_(picker) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride: event->accept(); return true;
        case QEvent::KeyPress: picker_.keyPressed(static_cast<QKeyEvent*>(event)->key()); return true;
        case QEvent::KeyRelease: return true;
        default: return QObject::eventFilter(watched, event);
        }
    }

private:
    ScreenColorPicker& picker_;
};

ScreenColorPicker::ScreenColorPicker() = default;

ScreenColorPicker::~ScreenColorPicker() = default;

ScreenPick ScreenColorPicker::pick()
{
    // A pick starts from a menu that has only just closed: what it uncovered is drawn anew before
    // the screen is read. The window system hands over what it has to say, among it the parts of
    // this program's windows that the menu exposed, which are repainted as they come; the
    // reading, asked after the repaints, is answered after them.
    QGuiApplication::sync();
    for (QScreen* screen : QGuiApplication::screens()) {
        QImage snapshot = screen->grabWindow(0).toImage();
        if (!snapshot.isNull())
            overlays_.push_back(std::make_unique<PickerOverlay>(screen, std::move(snapshot), *this));
    }
    if (overlays_.empty())
        return {};

    const QPointer<QWidget> cameFrom = QApplication::activeWindow();
    keys_ = std::make_unique<PickerKeys>(*this);
    qApp->installEventFilter(keys_.get());
    for (const auto& overlay : overlays_)
        overlay->show();
    pointerMoved(*overlays_.front());
    if (!current_)
        makeCurrent(*overlays_.front());

    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;

    keys_.reset();
    overlays_.clear();
    current_ = nullptr;
    // The overlays had the keyboard; the window the user came from gets it back.
    if (cameFrom)
        cameFrom->activateWindow();
    return result_;
}

PickerOverlay* ScreenColorPicker::overlayAt(QPoint serverPixel) const
{
    for (const auto& overlay : overlays_) {
        if (overlay->serverArea().contains(serverPixel))
            return overlay.get();
    }
    return nullptr;
}

void ScreenColorPicker::makeCurrent(PickerOverlay& overlay)
{
    if (current_ == &overlay)
        return;
    if (current_)
        current_->hideLoupe();
    current_ = &overlay;
    if (overlay.takeInput())
        return;
    // The keyboard or the pointer may still be held by the menu the pick was started from, or by
    // another program; such grabs end within moments.
    auto* retry = new QTimer(&overlay);
    retry->setInterval(kInputRetry);
    QObject::connect(retry, &QTimer::timeout, &overlay,
                     [this, retry, target = &overlay, tries = kInputTries]() mutable {
                         if (current_ != target || target->takeInput() || --tries == 0)
                             retry->deleteLater();
                     });
    retry->start();
}

void ScreenColorPicker::pointerMoved(const PickerOverlay& from)
{
    if (const std::optional<QPoint> pointer = serverPointer(from))
        pointerAt(*pointer);
}

void ScreenColorPicker::pointerAt(QPoint serverPixel)
{
    PickerOverlay* overlay = overlayAt(serverPixel);
    if (!overlay)
        return;
    makeCurrent(*overlay);
    pointer_ = serverPixel;
    overlay->showLoupe(serverPixel);
}

void ScreenColorPicker::takeUnderPointer()
{
    const QColor color = current_ ? current_->colorAt(pointer_) : QColor();
    if (color.isValid())
        finish({ScreenPick::Outcome::Picked, color});
}

void ScreenColorPicker::movePointer(QPoint step)
{
    if (!current_)
        return;
    const QPoint target = pointer_ + step;
    warpServerPointer(*current_, target - current_->serverArea().topLeft());
    // Shown at once rather than when the pointer's move comes back from the desktop: a key pressed
    // right after this one must find the pointer where this one put it.
    pointerAt(target);
}

void ScreenColorPicker::cancel() { finish({ScreenPick::Outcome::Cancelled, {}}); }

void ScreenColorPicker::keyPressed(int key)
{
    switch (key) {
    case Qt::Key_Left: movePointer({-1, 0}); break;
    case Qt::Key_Right: movePointer({1, 0}); break;
    case Qt::Key_Up: movePointer({0, -1}); break;
    case Qt::Key_Down: movePointer({0, 1}); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: takeUnderPointer(); break;
    case Qt::Key_Escape: cancel(); break;
    default: break;
    }
}

void ScreenColorPicker::finish(ScreenPick result)
{
    result_ = result;
    if (loop_)
        loop_->quit();
}

}  // namespace tintwell
