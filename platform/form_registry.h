#pragma once

#include "platform/desktop_services.h"
#include "platform/form_window.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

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

signals:
    // Emitted once the last loaded window has closed.
    void allClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        FormFactory factory;
        QPointer<FormWindow> window;
    };

    Slot& slot(Form form);
    const Slot& slot(Form form) const;
    bool anyLoaded() const;

    DesktopServices& services_;
    std::array<Slot, 4> slots_;
    // Closed windows whose deferred destruction has not run yet; destroyed with the registry at
    // the latest.
    QList<QPointer<FormWindow>> closing_;
};

}  // namespace tintwell
