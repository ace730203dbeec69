#pragma once
// The program's icon, at every size it is drawn in.

#include <QIcon>

namespace resources {

QIcon ProgramIcon();

} // namespace resources
