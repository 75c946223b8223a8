#pragma once

#include <QWidget>

namespace tintwell {

// A top-level window of the program. Its constructor builds the design; Load runs once the
// window is registered, before it first shows.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void Load() {}

    // The window manager has drawn a new frame around the window, and Qt knows it now.
    virtual void frameChanged() {}
};

}  // namespace tintwell
