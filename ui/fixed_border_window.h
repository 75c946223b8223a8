#pragma once

#include "platform/form_window.h"

#include <QSize>

namespace tintwell {

// A window without a title bar, of a fixed size, framed by a single line one pixel wide that it
// draws itself. Its controls go into client(), the area inside the frame, which is where the
// design's coordinates start.
class FixedBorderWindow : public FormWindow {
    Q_OBJECT
public:
    // outerSize includes the frame.
    FixedBorderWindow(QSize outerSize, QWidget* parent);

protected:
    QWidget* client() const { return client_; }

    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* client_;
};

}  // namespace tintwell
