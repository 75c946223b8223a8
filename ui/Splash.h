#pragma once

#include "platform/desktop_services.h"
#include "ui/fixed_border_window.h"

class QTimer;

namespace tintwell {

// The start-up window: the product's name, the logo, the maker and the maker's web address.
// Three seconds after it is loaded it opens the main window, whose Load closes it.
class Splash final : public FixedBorderWindow {
    Q_OBJECT
public:
    explicit Splash(DesktopServices& services, QWidget* parent = nullptr);

    void Load() override;

private:
    DesktopServices& services_;
    QTimer* Timer1;
};

}  // namespace tintwell
