#pragma once

// A user's steps with the main window's context menus and bars, as the widget tests take them.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace tintwell::testing {

// The context menu that is open, if any.
QMenu* openMenu();

// The items' texts in order, a separator's empty.
QStringList itemsOf(const QMenu* menu);

// The menu's item of the text, or null.
QAction* itemOf(const QMenu* menu, const QString& item);

// A right click on the control, at its centre unless told: the menu it opens, if any.
QMenu* rightClick(QWidget* control, std::optional<QPoint> at = std::nullopt);

// Chooses the item as a user does, and returns once its command has run. A menu missing, or an
// item missing from it, fails the test.
void choose(QMenu* menu, const QString& item);

// The three bars of the role whose controls carry the suffix, set to the channels.
void setBars(const QWidget& window, const QString& suffix, int red, int green, int blue);

}  // namespace tintwell::testing
