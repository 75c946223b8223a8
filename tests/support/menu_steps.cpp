/*
 * Drives a window's context menus and scroll bars from test code. A right click is delivered as an
 * event and answered with the popup open afterwards; choosing finds an item by its text and
 * presses Return on it. Bars are found by object name and set directly, without input events.
 */
#include "menu_steps.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

namespace tintwell::testing {

QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QStringList itemsOf(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

QAction* itemOf(const QMenu* menu, const QString& item)
{
    const QList<QAction*> actions = menu->actions();
    // The match is exact, so a mnemonic's ampersand counts; of equal texts the first wins.
    const auto action = std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->text() == item; });
    return action == actions.end() ? nullptr : *action;
}

QMenu* rightClick(QWidget* control, std::optional<QPoint> at)
{
    const QPoint point = at.value_or(control->rect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, control->mapToGlobal(point));
    // sendEvent returns only after the handler has, so a menu run with exec() would block here
    // until closed.
    QApplication::sendEvent(control, &event);
    return openMenu();
}

void choose(QMenu* menu, const QString& item)
{
    // A failed check returns from this function only; the caller runs on.
    QVERIFY2(menu, qPrintable(QStringLiteral("no menu to choose %1 from").arg(item)));
    QAction* action = itemOf(menu, item);
    QVERIFY2(action, qPrintable(item));
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!openMenu());
    // The command runs from the event loop once the menu has gone.
    QCoreApplication::processEvents();
}

void setBars(const QWidget& window, const QString& suffix, int red, int green, int blue)
{
    const int values[] = {red, green, blue};
    const char* names[] = {"hsbRed", "hsbGreen", "hsbBlue"};
    for (int channel = 0; channel < 3; ++channel) {
        auto* bar = window.findChild<QScrollBar*>(QLatin1String(names[channel]) + suffix);
        QVERIFY2(bar, names[channel]);
        bar->setValue(values[channel]);
    }
}

}  // namespace tintwell::testing
