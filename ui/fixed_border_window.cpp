#include "ui/fixed_border_window.h"

#include "ui/controls.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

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
    // The frame is drawn in whole device pixels, the outermost of each edge, so that it stays one even,
    // sharp line at any scale: as many device pixels wide as come nearest to its width. It lies on the
    // window's white edge, in the design's text colour rather than a dark desktop's light one.
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const QRect device(QPoint(), (QSizeF(size()) * ratio).toSize());
    const int width = std::max(1, int(std::lround(kFrameWidth * ratio)));
    const QColor colour = designColor(QPalette::WindowText);
    painter.fillRect(QRect(device.left(), device.top(), device.width(), width), colour);
    painter.fillRect(QRect(device.left(), device.bottom() - width + 1, device.width(), width), colour);
    painter.fillRect(QRect(device.left(), device.top(), width, device.height()), colour);
    painter.fillRect(QRect(device.right() - width + 1, device.top(), width, device.height()), colour);
}

}  // namespace tintwell
