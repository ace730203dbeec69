/*
 * Applies a font, and a text colour if one is given, to a single widget.
 */
#include "Looks.h"

#include <QWidget>

namespace platform {

void SetLook(QWidget* widget, const char* family, int pixelHeight, std::optional<QColor> colour, bool underline) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelHeight);
  font.setUnderline(underline);
  widget->setFont(font);
  if (colour) {
    QPalette palette = widget->palette();
    // Labels, edit fields and buttons draw their text with different roles, so all three get the
    // colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(role, *colour);
    }
    widget->setPalette(palette);
  }
}

} // namespace platform
