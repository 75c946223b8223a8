#pragma once

#include <QIcon>

namespace tintwell {

// The program's icon, which every window carries.
QIcon programIcon();

}  // namespace tintwell
