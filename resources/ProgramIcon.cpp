/*
 * Gathers every listed picture file into one icon, each registered under its square size.
 */
#include "ProgramIcon.h"

#include "resources/PictureNames.h"

namespace resources {

QIcon ProgramIcon() {
  QIcon icon;
  for (const pictures::TIcon& file : pictures::Icons) {
    icon.addFile(QLatin1String(file.Path), QSize(file.Size, file.Size));
  }
  return icon;
}

} // namespace resources
