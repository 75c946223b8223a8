#include "ui/controls.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace tintwell {

void setPaletteColor(QWidget* widget, QPalette::ColorRole role, QColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

QColor designColor(QPalette::ColorRole role) { return QApplication::style()->standardPalette().color(role); }

ShapeControl::ShapeControl(QColor border, int borderWidth, std::optional<QColor> fill, QWidget* parent)
    : QWidget(parent),
      border_(border),
      borderWidth_(borderWidth),
      fill_(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = rect();
    if (fill_)
        painter.fillRect(box, *fill_);
    // The border lies inside the box: a w-pixel border covers the outermost w pixels.
    const int w = borderWidth_;
    painter.fillRect(QRect(box.left(), box.top(), box.width(), w), border_);
    painter.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), border_);
    painter.fillRect(QRect(box.left(), box.top(), w, box.height()), border_);
    painter.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), border_);
}

namespace {

// The box a line of the given width covers, the line running along its middle.
QRect lineBox(QPoint from, QPoint to, int width)
{
    const QRect span = QRect(from, to).normalized();
    const int before = width / 2;
    const int after = width - 1 - before;
    if (from.y() == to.y())
        return span.adjusted(0, -before, 0, after);
    if (from.x() == to.x())
        return span.adjusted(-before, 0, after, 0);
    // Every line of the designs runs along one axis.
    qFatal("The line from (%d, %d) to (%d, %d) runs along neither axis", from.x(), from.y(), to.x(), to.y());
}

}  // namespace

LineControl::LineControl(QPoint from, QPoint to, QColor color, int width, QWidget* parent)
    : QWidget(parent),
      color_(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(lineBox(from, to, width));
}

void LineControl::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), color_); }

ChannelScrollBar::ChannelScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    connect(this, &QScrollBar::sliderPressed, this, [this] { movedWhileDown_ = false; });
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (!isSliderDown())
            emit Change();
        else {
            movedWhileDown_ = true;
            emit Scroll();
        }
        if (held_)
            changedWhileHeld_ = true;
        else
            emit Settled();
    });
    connect(this, &QScrollBar::sliderReleased, this, [this] {
        if (std::exchange(movedWhileDown_, false))
            emit Change();
    });
}

void ChannelScrollBar::hold() { held_ = true; }

void ChannelScrollBar::letGo()
{
    held_ = false;
    if (std::exchange(changedWhileHeld_, false))
        emit Settled();
}

void ChannelScrollBar::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        // Only a release that settled a change can turn out to have been a repeat's.
        const bool settles = changedWhileHeld_;
        letGo();
        if (settles)
            letGoBy_ = std::pair(event->key(), event->timestamp());
    }
    QScrollBar::keyReleaseEvent(event);
}

void ChannelScrollBar::mousePressEvent(QMouseEvent* event)
{
    hold();
    QScrollBar::mousePressEvent(event);
}

void ChannelScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    if (event->buttons() == Qt::NoButton)
        letGo();
}

// A key or button released elsewhere never reaches the bar.
void ChannelScrollBar::focusOutEvent(QFocusEvent* event)
{
    letGo();
    QScrollBar::focusOutEvent(event);
}

void ChannelScrollBar::keyPressEvent(QKeyEvent* event)
{
    if (std::exchange(letGoBy_, std::nullopt) == std::pair(event->key(), event->timestamp()))
        emit HeldOn();
    hold();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
    case Qt::Key_Right:
    case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
    case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
    case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
    case Qt::Key_Home: triggerAction(SliderToMinimum); break;
    case Qt::Key_End: triggerAction(SliderToMaximum); break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    event->accept();
}

void Swatch::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(contentsRect(), palette().color(QPalette::Window));
    QFrame::paintEvent(event);
}

LockedBox::LockedBox(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    // A new box has never told where its caret is; it would tell at the first focus, before the
    // focus itself, and Orca would then take the focus as told and present nothing.
    setCursorPosition(0);
    connect(this, &QLineEdit::selectionChanged, this, [this] { selectedByTab_ = false; });
}

void LockedBox::focusInEvent(QFocusEvent* event)
{
    const bool fromTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    const bool selectedBefore = hasSelectedText();
    QLineEdit::focusInEvent(event);
    if (fromTab && !selectedBefore && hasSelectedText())
        selectedByTab_ = true;
}

QSize FiguresTable::sizeHint() const
{
    // A header given a width of its own keeps to it.
    int width = std::max(verticalHeader()->sizeHint().width(), verticalHeader()->minimumWidth()) + 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column)
        width += columnWidth(column);
    int height = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    return {width, height};
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // A held key presses once: a repeat would print or copy again and again.
    if (!event->isAutoRepeat())
        animateClick();
    event->accept();
}

StatusLine::StatusLine(QWidget* parent)
    : QFrame(parent),
      message_(new StatusMessage(this)),
      announcer_(new StatusMessage(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // A status bar covers whatever lies beneath it.
    setAutoFillBackground(true);
}

void StatusLine::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
    tellScreenReaders(message_, text_);
}

void StatusLine::announce(const QString& announcement)
{
    announcement_ = announcement;
    tellScreenReaders(announcer_, announcement_);
}

void StatusLine::tellScreenReaders(StatusMessage* message, const QString& text)
{
    // The message is renamed, which makes screen readers forget the name they keep, and appears
    // once more, which they announce.
    QAccessibleEvent renamed(message, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(message, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(text);
}

QRect StatusLine::textRect() const { return contentsRect().adjusted(3, 0, -3, 0); }

void StatusLine::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

}  // namespace tintwell
