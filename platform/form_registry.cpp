#include "platform/form_registry.h"

#include "platform/x11_connection.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPixmapCache>
#include <algorithm>
#include <xcb/xcb.h>

namespace tintwell {

namespace {

// What of a window's states is its design's: not whether it is minimised or active.
Qt::WindowStates designedPart(const QWidget& window)
{
    return window.windowState() & ~(Qt::WindowMinimized | Qt::WindowActive);
}

// Brings a minimised window back as it first showed, maximised or not. Qt's way of changing a
// window's states takes each of them off and puts the wanted ones on again: the window manager
// restores a maximised window and maximises it once more, and the window may for a moment be told
// that it is restored. On X11 a window that has kept its designed states while minimised only needs
// to be mapped again.
void bringBack(QWidget& window, Qt::WindowStates designedState)
{
    const Qt::WindowStates kept = designedPart(window);
    xcb_connection_t* connection = xcbConnection();
    if (kept == designedState && connection) {
        xcb_map_window(connection, static_cast<xcb_window_t>(window.winId()));
        xcb_flush(connection);
    } else {
        window.setWindowState(designedState);
    }
}

}  // namespace

FormRegistry::FormRegistry(DesktopServices& services) : services_(services)
{
    if (xcb_connection_t* connection = xcbConnection()) {
        frameAnnouncements_ = std::make_unique<FrameAnnouncements>(*this, connection);
        qGuiApp->installNativeEventFilter(frameAnnouncements_.get());
    }
}

FormRegistry::~FormRegistry()
{
    for (Slot& entry : slots_)
        delete entry.window.data();
    for (const QPointer<FormWindow>& window : closing_)
        delete window.data();
}

void FormRegistry::setFactory(Form form, FormFactory factory) { slot(form).factory = std::move(factory); }

FormWindow* FormRegistry::window(Form form) const { return slot(form).window.data(); }

void FormRegistry::show(Form form)
{
    Slot& entry = slot(form);
    if (entry.window) {
        // A minimised window comes back as it first showed, maximised or not, in front.
        if (entry.window->isMinimized())
            bringBack(*entry.window, entry.designedState);
        entry.window->show();
        entry.window->raise();
        entry.window->activateWindow();
        return;
    }
    if (!entry.factory)
        return;

    // Registered before Load runs, so that Load can already size, move or close windows.
    entry.window = entry.factory(services_).release();
    entry.window->installEventFilter(this);
    // The style keeps drawn parts of controls in the pixmap cache under keys that name their
    // palettes, and a window builds its palettes anew each time it opens: once it is gone, its
    // entries are never drawn again. Left to Qt's own limit, they pile up: 1,000 openings of About
    // and Help hold 8 MB more of heap than dropping them with each window (make bench, growth).
    connect(entry.window, &QObject::destroyed, this, [] { QPixmapCache::clear(); });
    entry.window->Load();
    // Load may have closed the window it belongs to.
    if (entry.window) {
        entry.designedState = designedPart(*entry.window);
        entry.window->show();
    }
}

void FormRegistry::close(Form form)
{
    Slot& entry = slot(form);
    FormWindow* window = entry.window.data();
    if (!window)
        return;

    entry.window.clear();
    window->removeEventFilter(this);
    window->hide();
    closing_.removeAll(nullptr);
    closing_.append(window);
    // The caller may be one of the window's own handlers, still on the stack.
    if (destructionHolds_ == 0)
        window->deleteLater();
    if (!anyLoaded())
        emit allClosed();
}

bool FormRegistry::isClosed(const QWidget& window) const
{
    return std::any_of(closing_.begin(), closing_.end(),
                       [&window](const QPointer<FormWindow>& closed) { return closed == &window; });
}

bool FormRegistry::eventFilter(QObject* watched, QEvent* event)
{
    // A window closed by the desktop (its title bar, the window manager) closes as CloseForm does.
    if (event->type() == QEvent::Close) {
        for (std::size_t index = 0; index < slots_.size(); ++index) {
            if (slots_[index].window == watched) {
                close(static_cast<Form>(index));
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

FormRegistry::FrameAnnouncements::FrameAnnouncements(FormRegistry& registry, xcb_connection_t* connection)
    : registry_(registry),
      frameExtents_(internedAtom(connection, "_NET_FRAME_EXTENTS"))
{
}

// The window manager announces a window's frame in the window's _NET_FRAME_EXTENTS. Qt reads it
// after this filter has seen the change, so the window is told from the event loop, by then.
bool FormRegistry::FrameAnnouncements::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* change = xcbEventOf<xcb_property_notify_event_t>(eventType, message, XCB_PROPERTY_NOTIFY);
    if (!change || change->atom != frameExtents_)
        return false;
    for (const Slot& entry : registry_.slots_) {
        if (entry.window && entry.window->internalWinId() == change->window)
            QMetaObject::invokeMethod(entry.window, &FormWindow::frameChanged, Qt::QueuedConnection);
    }
    return false;
}

FormRegistry::DestructionHold::DestructionHold(FormRegistry& registry) : registry_(registry)
{
    ++registry_.destructionHolds_;
}

FormRegistry::DestructionHold::~DestructionHold()
{
    if (--registry_.destructionHolds_ == 0)
        registry_.destroyClosed();
}

void FormRegistry::destroyClosed()
{
    for (const QPointer<FormWindow>& window : std::as_const(closing_)) {
        if (window)
            window->deleteLater();
    }
}

FormRegistry::Slot& FormRegistry::slot(Form form) { return slots_[static_cast<std::size_t>(form)]; }

const FormRegistry::Slot& FormRegistry::slot(Form form) const { return slots_[static_cast<std::size_t>(form)]; }

bool FormRegistry::anyLoaded() const
{
    for (const Slot& entry : slots_) {
        if (entry.window)
            return true;
    }
    return false;
}

}  // namespace tintwell
