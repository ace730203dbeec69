/*
 * Sets a widget's font and text colour, and picks an edge colour by comparing grey levels; the two
 * functions share nothing.
 */
#include "Looks.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace platform {

void SetLook(QWidget* widget, const char* family, int pixelHeight, std::optional<QColor> colour, bool underline) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelHeight);
  font.setUnderline(underline);
  widget->setFont(font);
  // With no colour given the palette is left alone, so a colour set earlier stays.
  if (colour) {
    QPalette palette = widget->palette();
    // The disabled look stays the style's, so a disabled control looks disabled.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, role, *colour);
      }
    }
    widget->setPalette(palette);
  }
}

QColor EdgeColour(const QPalette& palette, std::initializer_list<QColor> beside) {
  const auto shows = [&beside](const QColor& edge) {
    // Beside a grey of 240, white (255) differs by 15 and fails, while 200 differs by 40 and
    // passes. With nothing beside, the first candidate wins.
    return std::ranges::all_of(
        beside, [&edge](const QColor& next) { return std::abs(qGray(edge.rgb()) - qGray(next.rgb())) >= 24; });
  };
  for (const QPalette::ColorRole role : {QPalette::Light, QPalette::Button, QPalette::Mid}) {
    const QColor candidate = palette.color(QPalette::Active, role);
    if (shows(candidate)) {
      return candidate;
    }
  }
  // The last resort is returned without the test.
  return palette.color(QPalette::Active, QPalette::Dark);
}

} // namespace platform
