#pragma once

#include <QIcon>

namespace tintwell {

// The program's icon, which every window carries.
QIcon ProgramIcon();

}  // namespace tintwell
