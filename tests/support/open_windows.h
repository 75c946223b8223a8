#pragma once

// The program's windows as a test finds them, and the end of a closed window.

#include "platform/desktop_services.h"
#include "platform/form_window.h"

#include <QApplication>
#include <QList>

namespace tintwell::testing {

// The visible top-level windows of the program, of one kind or all.
template <typename Window = FormWindow>
QList<Window*> openWindows()
{
    QList<Window*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            open.append(window);
    }
    return open;
}

// The visible windows of one form: none, or the one.
QList<FormWindow*> openWindowsOf(Form form);

// The windows that CloseForm has given up are destroyed once control returns to the event loop.
inline void returnToEventLoop() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace tintwell::testing
