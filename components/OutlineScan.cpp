/*
 * Scans each row for runs that differ from the corner pixel and hands each closed run to the
 * store, whose refusal ends the scan.
 */
#include "OutlineScan.h"

namespace components {

bool TOutlineStore::Add(const TOutlineRect& rect) {
  if (Count == Capacity) {
    // Nothing resets this or Count, so each outline needs a fresh store.
    Overflow = true;
    return false;
  }
  Rects[Count++] = rect;
  return true;
}

void ScanOutline(int width, int height, const TPixelQuery& pixel, int offsetX, int offsetY, TOutlineStore& store) {
  if (width <= 0 || height <= 0) {
    return;
  }
  const std::uint32_t key = pixel(0, 0);
  for (int y = 0; y < height; ++y) {
    int runStart = -1;
    for (int x = 0; x <= width; ++x) {
      // The extra step at x == width counts as key without querying a pixel, closing an open run:
      // width 5, run from 3, gives Left 3, Right 5.
      const bool isKey = x == width || pixel(x, y) == key;
      if (runStart < 0 && !isKey) {
        runStart = x;
      } else if (runStart >= 0 && isKey) {
        if (!store.Add({runStart + offsetX, y + offsetY, x + offsetX, y + offsetY + 1})) {
          return;
        }
        runStart = -1;
      }
    }
  }
}

} // namespace components
