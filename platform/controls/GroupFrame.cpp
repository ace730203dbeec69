/*
 * Draws the frame first, then blanks the part of it behind the caption and writes the caption
 * there, shadow beneath text. The colours come from the palette's Active group, so a disabled box
 * looks the same.
 */
#include "GroupFrame.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace platform {

void PaintGroupFrame(QWidget& box, const QString& caption, const std::optional<TCaptionShadow>& shadow) {
  QPainter painter(&box);
  const QPalette colours = box.palette();
  const QFontMetrics metrics(box.font());
  const int captionHeight = metrics.height();

  // A dark line with a light one just inside and below it.
  const QRect frame = box.rect().adjusted(0, captionHeight / 2, -2, -2);
  // A caption 16 high puts the frame's top line at 8, mid-caption. The 2 pixels taken off the
  // right leave the light copy's edge on the last column.
  painter.setPen(colours.color(QPalette::Active, QPalette::Dark));
  painter.drawRect(frame);
  painter.setPen(colours.color(QPalette::Active, QPalette::Light));
  painter.drawRect(frame.translated(1, 1));

  if (caption.isEmpty()) {
    return;
  }
  const QRect text(8, 0, metrics.horizontalAdvance(caption) + 4, captionHeight);
  // The larger offset, whatever its sign.
  const int reach = shadow ? std::max(std::abs(shadow->Dx), std::abs(shadow->Dy)) : 0;
  painter.fillRect(text.adjusted(-2, 0, reach, reach), colours.color(QPalette::Active, QPalette::Window));
  if (shadow) {
    painter.setPen(shadow->Colour);
    painter.drawText(text.translated(shadow->Dx, shadow->Dy), Qt::AlignCenter, caption);
  }
  painter.setPen(colours.color(QPalette::Active, QPalette::WindowText));
  painter.drawText(text, Qt::AlignCenter, caption);
}

} // namespace platform
