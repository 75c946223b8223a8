#include "ui/fixed_border_window.h"

#include <QPainter>

namespace tintwell {

namespace {

constexpr int kFrameWidth = 1;

}  // namespace

FixedBorderWindow::FixedBorderWindow(QSize outerSize, QWidget* parent)
    : FormWindow(parent, Qt::Window | Qt::FramelessWindowHint),
      client_(new QWidget(this))
{
    setFixedSize(outerSize);
    // Never shown on the window, which has no title bar: the desktop's window lists name it so.
    setWindowTitle(QStringLiteral("Tintwell"));
    client_->setGeometry(rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth));
}

void FixedBorderWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), kFrameWidth));
    painter.drawRect(rect().adjusted(0, 0, -kFrameWidth, -kFrameWidth));
}

}  // namespace tintwell
