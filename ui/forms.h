#pragma once

#include "platform/desktop_services.h"
#include "platform/form_registry.h"

namespace tintwell {

class QtDesktopServices;

// How the window is built: its design, before its Load.
FormFactory FactoryOf(Form form);

// Tells the services how to build each of the program's four windows.
void RegisterForms(QtDesktopServices& services);

}  // namespace tintwell
