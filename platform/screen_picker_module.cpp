/*
 * Each entry point runs one pick on a temporary picker and writes the outcome through a pointer
 * that must not be null.
 */
#include "platform/screen_picker_module.h"

#include "platform/portal_color_picker.h"
#include "platform/screen_color_picker.h"

void tintwell_pick_on_x11(tintwell::ScreenPick* pick) { *pick = tintwell::ScreenColorPicker().pick(); }

void tintwell_pick_through_portal(tintwell::ScreenPick* pick)
{
    *pick = tintwell::PortalColorPicker(QDBusConnection::sessionBus()).pick();
}
