#pragma once

#include "platform/desktop_services.h"
#include "platform/form_window.h"

class QPushButton;

namespace tintwell {

namespace help {
class HelpPicture;
}

// The Help window: the user help as one picture in a frame, opened maximised. Its Exit button, or
// Escape, closes it. A screen reader reads the picture's rows as text.
class frmHelp final : public FormWindow {
    Q_OBJECT
public:
    explicit frmHelp(DesktopServices& services, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void frameChanged() override;

private:
    DesktopServices& services_;
    help::HelpPicture* Image1;
    QPushButton* cmdExit;
    bool restoredFromMaximised_ = false;
};

}  // namespace tintwell
