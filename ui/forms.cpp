/*
 * Ties each window's enumerator to a function that builds its class and hands these pairs to the
 * desktop services.
 */
#include "ui/forms.h"

#include "platform/qt_desktop_services.h"
#include "ui/Splash.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmRudezavi.h"

#include <memory>

namespace tintwell {

namespace {

template <typename Window>
std::unique_ptr<FormWindow> build(DesktopServices& services)
{
    return std::make_unique<Window>(services);
}

}  // namespace

FormFactory FactoryOf(Form form)
{
    // The function is returned, not called: no window is built until the factory runs.
    switch (form) {
    case Form::Splash: return build<Splash>;
    case Form::frmRudezavi: return build<frmRudezavi>;
    case Form::frmAbout: return build<frmAbout>;
    case Form::frmHelp: return build<frmHelp>;
    }
    // Only a value without a case above gets this empty factory.
    return {};
}

void RegisterForms(QtDesktopServices& services)
{
    for (const FormEntry& entry : kForms)
        services.registerForm(entry.form, FactoryOf(entry.form));
}

}  // namespace tintwell
