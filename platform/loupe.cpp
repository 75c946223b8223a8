#include "platform/loupe.h"

#include <QEvent>
#include <QPainter>

namespace tintwell {

namespace {

constexpr int kMagnifiedSide = Loupe::kPixelsAcross * Loupe::kCellSize;
constexpr int kBorder = 1;
constexpr int kTextPadding = 2;

}  // namespace

Loupe::Loupe(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(tr("Colour under the pointer"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

QString Loupe::colorText(QColor color) { return color.name(QColor::HexRgb).toUpper(); }

int Loupe::textHeight() const { return fontMetrics().height() + 2 * kTextPadding; }

QSize Loupe::sizeHint() const
{
    const int side = kMagnifiedSide + 2 * kBorder;
    return {qMax(side, fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD")) + 4 * kTextPadding),
            side + textHeight()};
}

void Loupe::showAround(const QImage& picture, QPoint pixel)
{
    const QColor color = picture.valid(pixel) ? QColor(picture.pixel(pixel)) : QColor(Qt::black);
    picture_ = picture;
    pixel_ = pixel;
    update();
    if (color == color_)
        return;
    color_ = color;
    // Told to a screen reader that follows the loupe, which hears the new colour.
    setAccessibleDescription(colorText(color_));
}

void Loupe::changeEvent(QEvent* event)
{
    // The loupe follows the application's font: its colour text needs room.
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
    QWidget::changeEvent(event);
}

void Loupe::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect magnified((width() - kMagnifiedSide) / 2, kBorder, kMagnifiedSide, kMagnifiedSide);
    painter.fillRect(rect(), palette().window());
    painter.fillRect(magnified, Qt::black);

    // The pixels around the middle one that lie inside the picture, each cell one pixel.
    const int reach = kPixelsAcross / 2;
    const QRect around(pixel_ - QPoint(reach, reach), QSize(kPixelsAcross, kPixelsAcross));
    const QRect inside = around.intersected(picture_.rect());
    if (!inside.isEmpty()) {
        const QPoint cell = (inside.topLeft() - around.topLeft()) * kCellSize;
        painter.drawImage(QRect(magnified.topLeft() + cell, inside.size() * kCellSize), picture_, inside);
    }

    // The middle pixel in a black and a white frame, to be seen on any colour.
    const QRect middle(magnified.topLeft() + QPoint(reach, reach) * kCellSize, QSize(kCellSize, kCellSize));
    painter.setPen(Qt::black);
    painter.drawRect(middle.adjusted(-2, -2, 1, 1));
    painter.setPen(Qt::white);
    painter.drawRect(middle.adjusted(-1, -1, 0, 0));

    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect text(0, magnified.bottom() + 1, width(), height() - magnified.bottom() - 1);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter, colorText(color_));
}

}  // namespace tintwell
