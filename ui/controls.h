#pragma once

// Control kinds the windows share that Qt has no widget for: rectangles and lines drawn on a
// window, and a status line that shows one text.

#include <QColor>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <optional>

namespace tintwell {

// Gives the widget's palette one colour in every colour group.
void setPaletteColor(QWidget* widget, QPalette::ColorRole role, QColor color);

// The colour of the role in the light palette the windows were designed on: the desktop style's own
// standard palette, which a light desktop uses as it stands. Where a design fixes the colour of a
// text or of its ground and leaves the other to the desktop, the other comes from here, so that the
// pair reads as designed on a dark desktop too.
QColor designColor(QPalette::ColorRole role);

// A rectangle: a solid border of a colour and width, drawn inside its box, and an optional fill.
// It takes no mouse input; the pointer reaches whatever lies beneath.
class ShapeControl final : public QWidget {
    Q_OBJECT
public:
    ShapeControl(QColor border, int borderWidth, std::optional<QColor> fill, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_;
    int borderWidth_;
    std::optional<QColor> fill_;
};

// A straight line between two points of its parent, given in pixels. Like a rectangle it takes
// no mouse input.
class LineControl final : public QWidget {
    Q_OBJECT
public:
    LineControl(QPoint from, QPoint to, QColor color, int width, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
    QColor color_;
    int width_;
};

// A horizontal scroll bar whose keys move it as a desktop user expects: left and up by the arrow
// step toward the minimum, right and down toward the maximum, Page Up and Page Down by the page
// step, Home and End to the ends. (Qt's own horizontal bar turns the arrows round.)
//
// It raises Scroll for every value the thumb takes while it is dragged, and Change for every
// other change of value and once more when a drag that moved the thumb ends. A press and release
// of the thumb that moves nothing raises neither.
class ChannelScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit ChannelScrollBar(QWidget* parent);

signals:
    void Scroll();
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool movedWhileDown_ = false;
};

// A swatch: a colour, its palette's window colour, in a frame. The colour fills the inside of the
// frame alone, so that none of it shows past the frame where a fractional scale rounds the edges
// of the two apart.
class Swatch final : public QFrame {
    Q_OBJECT
public:
    explicit Swatch(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A command button that Enter presses as well as Space, as on every dialog users know.
class CommandButton final : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// One text across the whole width, and nothing else: no panels, no temporary messages, no
// status tips.
class StatusLine final : public QFrame {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace tintwell
