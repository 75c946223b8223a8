#pragma once

// The main window on the recording fake of the desktop services, at its design size and not
// shown, as a window test builds it afresh for each test; its controls found by name.

#include "platform/twips.h"
#include "recording_desktop_services.h"
#include "ui/controls.h"
#include "ui/frmRudezavi.h"

#include <QTest>
#include <memory>

namespace tintwell::testing {

inline std::unique_ptr<frmRudezavi> newMainWindow(DesktopServices& services)
{
    auto window = std::make_unique<frmRudezavi>(services);
    window->setWindowState(Qt::WindowNoState);
    window->resize(twips::size(9660, 6945));
    return window;
}

struct MainWindowUnderTest {
    RecordingDesktopServices services;
    std::unique_ptr<frmRudezavi> window;

    // A window as at start, on services that have recorded nothing, in place of any before.
    void renew()
    {
        window.reset();
        services = RecordingDesktopServices{};
        window = newMainWindow(services);
    }

    // Renewed and shown, active as a user finds it; whether it became active.
    bool renewShown()
    {
        renew();
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }

    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return findControl<T>(*window, name);
    }

    QString statusText() const { return control<StatusLine>(QStringLiteral("StatusBar1"))->text(); }
};

}  // namespace tintwell::testing
