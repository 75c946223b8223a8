#pragma once

// Control kinds the windows share that Qt has no widget for: rectangles and lines drawn on a
// window, a status line that shows one text, and kinds that Qt's own need to behave otherwise.

#include "model/page_code.h"

#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>
#include <optional>

namespace tintwell {

// The window's control of that name and kind, the one way the windows look up a control by name.
// A control missing from the window is a fault of the program's own design tables: it stops the
// program, naming the window, the kind and the control.
template <typename Control>
Control* findControl(const QWidget& window, const QString& name,
                     Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    auto* control = window.findChild<Control*>(name, options);
    if (!control) {
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), Control::staticMetaObject.className(),
               qPrintable(name));
    }
    return control;
}

// Gives the widget's palette one colour in every colour group.
void setPaletteColor(QWidget* widget, QPalette::ColorRole role, QColor color);

// A page's colour as Qt draws it, and the channels of one Qt gives.
inline QColor toQColor(RoleChannels channels) { return {channels.red, channels.green, channels.blue}; }
inline RoleChannels channelsOf(const QColor& color) { return {color.red(), color.green(), color.blue()}; }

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

// A straight horizontal or vertical line between two points of its parent, given in pixels. Like
// a rectangle it takes no mouse input.
class LineControl final : public QWidget {
    Q_OBJECT
public:
    LineControl(QPoint from, QPoint to, QColor color, int width, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// A horizontal scroll bar whose keys move it as a desktop user expects: left and up by the arrow
// step toward the minimum, right and down toward the maximum, Page Up and Page Down by the page
// step, Home and End to the ends. (Qt's own horizontal bar turns the arrows round.)
//
// It raises Scroll for every value the thumb takes while it is dragged, and Change for every
// other change of value and once more when a drag that moved the thumb ends. A press and release
// of the thumb that moves nothing raises neither.
//
// Settled follows a change once the user lets go: at once for a change made while no key or
// mouse button is held on the bar, else when the key or button is released (a held key repeats,
// a held button on an arrow or the track steps again and again). A screen reader is told what
// follows from the new value once, not at every step. The X server's repeat of a held key sends a
// release before each press, both at one time, which Qt tells apart from a real release only when
// the press has come in already; when it comes in later, HeldOn says that the last settling was
// none, and the hold goes on.
class ChannelScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit ChannelScrollBar(QWidget* parent);

    // What a screen reader says of the bar beyond its name and value, when the bar takes the
    // focus and in its where-am-I. Setting it tells screen readers nothing: what changes is
    // announced once, by whoever changes it.
    QString description() const { return description_; }
    void setDescription(const QString& description) { description_ = description; }

signals:
    void Scroll();
    void Change();
    void Settled();
    void HeldOn();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void hold();
    void letGo();

    QString description_;
    bool movedWhileDown_ = false;
    bool held_ = false;
    bool changedWhileHeld_ = false;
    // The key whose release last let go, and the X server's time of it.
    std::optional<std::pair<int, quint64>> letGoBy_;
};

// A single-line box the user can select and copy from but not change.
class LockedBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit LockedBox(QWidget* parent);

    // The text is selected because Tab came to the box, and the user has selected nothing since.
    // Screen readers are not told of that selection: Qt makes it before it tells them of the
    // focus, and Orca then presents it as if in the box the focus leaves, and the box it comes to
    // in part; leaving the box would say that the text is unselected.
    bool selectedByTab() const { return selectedByTab_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool selectedByTab_ = false;
};

// A framed box that holds other controls and takes the focus as a whole; a screen reader knows
// it as a panel.
class PanelFrame final : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// A swatch: a colour, its palette's window colour, in a frame. The colour fills the inside of the
// frame alone, so that none of it shows past the frame where a fractional scale rounds the edges
// of the two apart.
class Swatch final : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A table of figures that follow the user's work as it happens: a screen reader reads them where
// the user goes in the table, and is not told of every change.
class FiguresTable final : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;

    // The whole table, headers and all, without scroll bars.
    QSize sizeHint() const override;
};

// A command button that Enter presses as well as Space, as on every dialog users know.
class CommandButton final : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// What the status line shows, as screen readers meet it: a message inside the status bar that
// appears anew with every new text.
class StatusMessage final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

// One text across the whole width, and nothing else: no panels, no temporary messages, no
// status tips. Every new text is announced to screen readers, whoever writes it; so is what
// announce() is given, which the line does not show.
class StatusLine final : public QFrame {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);
    void announce(const QString& announcement);
    QString announcement() const { return announcement_; }

    // Where the text is drawn, in the line's own coordinates.
    QRect textRect() const;
    StatusMessage* message() const { return message_; }
    StatusMessage* announcer() const { return announcer_; }

signals:
    // Screen readers are told this, shown or not.
    void announced(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tellScreenReaders(StatusMessage* message, const QString& text);

    QString text_;
    QString announcement_;
    StatusMessage* message_;
    StatusMessage* announcer_;
};

}  // namespace tintwell
