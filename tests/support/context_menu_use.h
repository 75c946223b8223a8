#pragma once

// A context menu used as a user uses it: opened by a right click, an item chosen from it.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <optional>

namespace tintwell::testing {

// The open context menu, if any.
inline QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The items' texts in order, a separator's empty.
inline QStringList itemsOf(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

inline QAction* itemOf(const QMenu* menu, const QString& item)
{
    const QList<QAction*> actions = menu->actions();
    const auto action = std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->text() == item; });
    return action == actions.end() ? nullptr : *action;
}

// A right click on the control at the point, its centre by default; the menu it opened.
inline QMenu* rightClick(QWidget* control, std::optional<QPoint> at = std::nullopt)
{
    const QPoint point = at.value_or(control->rect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, control->mapToGlobal(point));
    QApplication::sendEvent(control, &event);
    return openMenu();
}

// Chooses the item as a user does, and returns once its command has run.
inline void choose(QMenu* menu, const QString& item)
{
    QVERIFY2(menu, qPrintable(QStringLiteral("no menu to choose %1 from").arg(item)));
    QAction* action = itemOf(menu, item);
    QVERIFY2(action, qPrintable(item));
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!openMenu());
    // The command runs from the event loop once the menu has gone.
    QCoreApplication::processEvents();
}

}  // namespace tintwell::testing
