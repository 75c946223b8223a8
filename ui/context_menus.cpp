#include "ui/context_menus.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace tintwell {

namespace {

QAction* addCommand(QMenu& menu, QWidget& window, const QString& text, const std::function<void()>& command)
{
    QAction* action = menu.addAction(text);
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, command] { QTimer::singleShot(0, &window, command); });
    return action;
}

}  // namespace

QMenu* newContextMenu(QWidget& window, const QString& accessibleName, std::span<const MenuItem> items)
{
    auto* menu = new QMenu(&window);
    // A menu is a window of its own and takes no font from the window it belongs to unless told.
    menu->setFont(window.font());
    menu->setAccessibleName(accessibleName);
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    for (const MenuItem& item : items) {
        if (item.text.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = addCommand(*menu, window, item.text, item.command);
        action->setEnabled(item.enabled);
        action->setShortcuts(item.keys);
        // Desktops that hide keys in context menus would hide what the menu is there to teach.
        action->setShortcutVisibleInContextMenu(true);
    }
    return menu;
}

void addChoices(QMenu& menu, QWidget& window, const QString& title, std::span<const MenuChoice> choices)
{
    menu.addSeparator();
    QMenu* submenu = menu.addMenu(title);
    submenu->setFont(window.font());
    submenu->setAccessibleName(title);
    auto* group = new QActionGroup(submenu);
    for (const MenuChoice& choice : choices) {
        QAction* action = addCommand(*submenu, window, choice.text, choice.command);
        action->setCheckable(true);
        action->setChecked(choice.checked);
        group->addAction(action);
    }
}

void ContextMenuOpener::attach(QWidget* control, MenuAt menuAt)
{
    menus_.insert(control, std::move(menuAt));
    control->installEventFilter(this);
}

bool ContextMenuOpener::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    const bool fromKeyboard =
        (event->type() == QEvent::ContextMenu
         && static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse)
        || (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F10
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::ShiftModifier);
    if (control && fromKeyboard) {
        // At the control, just below it, as menus opened from the keyboard appear.
        QMenu* menu = open(control, control->rect().center(), control->mapToGlobal(control->rect().bottomLeft()));
        // From the keyboard, the first item is chosen at once, as in every desktop menu: the keys
        // go on from there, and a screen reader says where the user is.
        if (menu && !menu->actions().isEmpty())
            menu->setActiveAction(menu->actions().constFirst());
        return menu;
    }
    if (control && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        return open(control, request->pos(), request->globalPos());
    }
    return QObject::eventFilter(watched, event);
}

QMenu* ContextMenuOpener::open(QWidget* control, QPoint local, QPoint global)
{
    const auto menuAt = menus_.constFind(control);
    if (menuAt == menus_.cend())
        return nullptr;
    QMenu* menu = (*menuAt)(local);
    if (!menu)
        return nullptr;
    // Qt gives the focus back to the control without a word to assistive technology, and a
    // screen reader would name only the window, or nothing, on the way back from the menu.
    QObject::connect(menu, &QMenu::aboutToHide, control, [control] {
        QTimer::singleShot(0, control, [control] {
            if (!control->hasFocus())
                return;
            QAccessibleEvent focusBack(control, QAccessible::Focus);
            QAccessible::updateAccessibility(&focusBack);
        });
    });
    menu->popup(global);
    return menu;
}

}  // namespace tintwell
