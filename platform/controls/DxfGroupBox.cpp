/*
 * A group box that leaves its painting to PaintGroupFrame, each setter storing its value and
 * asking for a repaint.
 */
#include "DxfGroupBox.h"

#include "GroupFrame.h"

namespace platform {

DxfGroupBox::DxfGroupBox(QWidget* parent) : QGroupBox(parent) {}

void DxfGroupBox::SetShadowColor(const QColor& colour) {
  Shadow = colour;
  update();
}

void DxfGroupBox::SetShadowSize(int size) {
  Size = size;
  update();
}

void DxfGroupBox::SetShadowPos(TShadowPos pos) {
  Pos = pos;
  update();
}

void DxfGroupBox::paintEvent(QPaintEvent*) {
  // Right and down are positive: spTopRight with size 1 gives dx 1, dy -1.
  const int dx = (Pos == spTopRight || Pos == spBottomRight) ? Size : -Size;
  const int dy = (Pos == spBottomLeft || Pos == spBottomRight) ? Size : -Size;
  PaintGroupFrame(*this, title(), TCaptionShadow{Shadow, dx, dy});
}

} // namespace platform
