#pragma once

// Context menus for controls whose design gives them none: opened by a right click, by the Menu
// key or by Shift+F10 while the control has the focus.

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <span>

class QMenu;
class QWidget;

namespace tintwell {

// One command of a context menu, or a separator where it has no text.
struct MenuItem {
    QString text;
    std::function<void()> command = {};
    // The keys that give the command beside the menu; the menu shows the first.
    QList<QKeySequence> keys = {};
    bool enabled = true;
};

inline const MenuItem kMenuSeparator{};

// One of several choices of which one holds at a time, checked where it does.
struct MenuChoice {
    QString text;
    bool checked;
    std::function<void()> command;
};

// Builds a menu of the items for the window, in the window's font and named for screen readers.
// The menu is destroyed once it has closed; a command runs after that, from the event loop, so
// that nothing of the menu is left on the screen or on the stack while the command works.
QMenu* newContextMenu(QWidget& window, const QString& accessibleName, std::span<const MenuItem> items);

// Adds to the menu, after a separator, a submenu of the choices, named by its title; its commands
// run as the menu's own do.
void addChoices(QMenu& menu, QWidget& window, const QString& title, std::span<const MenuChoice> choices);

// Opens the menu that a control names for a point of it: under the pointer for a right click, at
// the control for the keyboard. A control may name no menu for some of its points.
class ContextMenuOpener final : public QObject {
    Q_OBJECT
public:
    // The menu for a point in the control's coordinates, or null for none.
    using MenuAt = std::function<QMenu*(QPoint)>;

    using QObject::QObject;

    void attach(QWidget* control, MenuAt menuAt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu the control names for the point, opened at global; null for none. A control's own
    // menu, such as a text box's, gives way to the one attached here.
    QMenu* open(QWidget* control, QPoint local, QPoint global);

    QHash<const QObject*, MenuAt> menus_;
};

}  // namespace tintwell
