#pragma once

#include "platform/desktop_services.h"
#include "ui/fixed_border_window.h"

class QPlainTextEdit;
class QPushButton;

namespace tintwell {

// The About window: name and version, maker, logo, web address, a disclaimer the user may edit
// for as long as the window is open, and the rights notice. "Okay" closes it.
class frmAbout final : public FixedBorderWindow {
    Q_OBJECT
public:
    explicit frmAbout(DesktopServices& services, QWidget* parent = nullptr);

    void Load() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DesktopServices& services_;
    QPlainTextEdit* Text1;
    QPushButton* Command1;
};

}  // namespace tintwell
