#pragma once

#include "platform/desktop_services.h"
#include "platform/form_window.h"

class QPushButton;

namespace tintwell {

// The Help window: the user help as one picture in a frame, opened maximised. Its Exit button is
// the only way to close it.
class frmHelp final : public FormWindow {
    Q_OBJECT
public:
    explicit frmHelp(DesktopServices& services, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void frameChanged() override;

private:
    DesktopServices& services_;
    QPushButton* cmdExit;
    bool restoredFromMaximised_ = false;
};

}  // namespace tintwell
