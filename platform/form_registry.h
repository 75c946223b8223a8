#pragma once

#include "platform/desktop_services.h"
#include "platform/form_window.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;

namespace tintwell {

using FormFactory = std::function<std::unique_ptr<FormWindow>(DesktopServices&)>;

// Holds each of the program's windows at most once, builds them on demand and ends the program
// when the last one has closed.
class FormRegistry final : public QObject {
    Q_OBJECT
public:
    explicit FormRegistry(DesktopServices& services);
    ~FormRegistry() override;

    void setFactory(Form form, FormFactory factory);

    // The loaded window, or null.
    FormWindow* window(Form form) const;

    void show(Form form);
    void close(Form form);
    // Whether the window is one that has closed and waits to be destroyed.
    bool isClosed(const QWidget& window) const;

    // While a hold lasts, a window that closes is hidden at once but destroyed only once the last
    // hold has ended. A modal prompt runs an event loop inside the handler that opened it, and a
    // window closed from that loop must outlive the handler still running in it.
    class DestructionHold {
    public:
        explicit DestructionHold(FormRegistry& registry);
        ~DestructionHold();
        DestructionHold(const DestructionHold&) = delete;
        DestructionHold& operator=(const DestructionHold&) = delete;

    private:
        FormRegistry& registry_;
    };

signals:
    // Emitted once the last loaded window has closed.
    void allClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        FormFactory factory;
        QPointer<FormWindow> window;
        Qt::WindowStates designedState;
    };

    // Tells the program's windows when the window manager announces a new frame around one.
    class FrameAnnouncements final : public QAbstractNativeEventFilter {
    public:
        FrameAnnouncements(FormRegistry& registry, xcb_connection_t* connection);
        bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    private:
        FormRegistry& registry_;
        std::uint32_t frameExtents_ = 0;  // the atom of the announcement
    };

    Slot& slot(Form form);
    const Slot& slot(Form form) const;
    bool anyLoaded() const;
    void destroyClosed();

    DesktopServices& services_;
    std::array<Slot, kForms.size()> slots_;
    // Closed windows whose deferred destruction has not run yet; destroyed with the registry at
    // the latest.
    QList<QPointer<FormWindow>> closing_;
    int destructionHolds_ = 0;
    std::unique_ptr<FrameAnnouncements> frameAnnouncements_;
};

}  // namespace tintwell
