#include "ui/center_on_screen.h"

#include <cmath>

namespace tintwell {

int centeredOffset(float difference)
{
    // nearbyint rounds halves to even in the default rounding mode, which the program never
    // changes; integer division then truncates toward zero, so -75 gives -37.
    const auto whole = static_cast<int>(std::nearbyint(difference));
    return whole / 2;
}

void CenterOnScreen(DesktopServices& services, Form form)
{
    const TwipSize screen = services.ScreenSize();
    const TwipSize window = services.FormSize(form);
    services.MoveForm(form, centeredOffset(screen.width - window.width), centeredOffset(screen.height - window.height));
}

}  // namespace tintwell
