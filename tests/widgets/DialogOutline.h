#pragma once
// The outline of the name dialog's picture as the tests know it, from the table the picture is drawn
// from rather than scanned, and the region its rectangles cover.

#include "components/OutlineScan.h"
#include "tools/ShieldOutline.h"

#include <QRegion>

#include <vector>

inline std::vector<components::TOutlineRect> ExpectedDialogOutline() {
  std::vector<components::TOutlineRect> rects;
  for (const TShieldRun& run : ShieldRuns) {
    for (int row = run.FirstRow; row <= run.LastRow; ++row) {
      rects.push_back({run.FirstColumn, row, run.LastColumn + 1, row + 1});
    }
  }
  return rects;
}

inline QRegion RegionOf(const std::vector<components::TOutlineRect>& rects, QPoint offset = {}) {
  QRegion region;
  for (const auto& rect : rects) {
    region += QRect(QPoint(rect.Left, rect.Top) + offset, QPoint(rect.Right - 1, rect.Bottom - 1) + offset);
  }
  return region;
}
