#pragma once
// The look of a group box as the program's forms were drawn: an etched frame with the caption on its
// top edge near the left, in the active colours whether or not the box is enabled.

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace platform {

struct TCaptionShadow {
  QColor Colour;
  int Dx = 0;
  int Dy = 0;
};

// The caption is drawn in the shadow colour moved by (Dx, Dy) first, when there is a shadow.
void PaintGroupFrame(QWidget& box, const QString& caption, const std::optional<TCaptionShadow>& shadow);

} // namespace platform
