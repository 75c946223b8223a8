#pragma once

// What screen readers are told of the program's own controls beyond what Qt tells by itself:
// the windows as frames and dialogs, the locked boxes' whole text, the status line as a status
// bar whose messages are announced, the import box as a panel, the help as text, and decoration
// left out.

class QAccessibleEvent;
class QWidget;

namespace tintwell {

// Makes the program's controls known to screen readers as above. Every window calls it before
// it builds its controls; it takes effect once.
void installAccessibility();

// Whether screen readers are told of the event. They are told of every one but the text changes
// of locked boxes that do not have the focus and the changes of a table of figures.
bool screenReadersHear(const QAccessibleEvent& event);

// Leaves the widget out of what screen readers see of its parent: for decoration that repeats
// what another control says, such as a drop shadow.
void hideFromScreenReaders(QWidget* decoration);

}  // namespace tintwell
