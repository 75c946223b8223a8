/*
 * Narrows the visible form windows to one form, matching each object name against the name the
 * recorder uses.
 */
#include "open_windows.h"

#include "recording_desktop_services.h"

namespace tintwell::testing {

QList<FormWindow*> openWindowsOf(Form form)
{
    QList<FormWindow*> open;
    for (FormWindow* window : openWindows()) {
        if (window->objectName() == RecordingDesktopServices::formName(form))
            open.append(window);
    }
    return open;
}

}  // namespace tintwell::testing
