#pragma once
// The outline of a picture as one-pixel-high rectangles: every run of pixels in a row whose colour
// differs from the key colour (the colour of the top-left pixel) becomes one rectangle, in row order
// and, within a row, from left to right. Neighbouring pixels of different non-key colours lie in one
// run. A run still open at the end of its row reaches to the picture's right edge. Pure logic: the
// pixels come through a query, and the rectangles go into storage of fixed capacity.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace components {

// Left and top belong to the rectangle, right and bottom do not.
struct TOutlineRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool operator==(const TOutlineRect&) const = default;
};

// Storage for the rectangles of one outline, set up once with its capacity and never written past.
class TOutlineStore final {
public:
  static constexpr std::size_t DefaultCapacity = 25'000;

  explicit TOutlineStore(std::size_t capacity = DefaultCapacity)
      : Capacity(capacity), Rects(std::make_unique<TOutlineRect[]>(capacity)) {}

  // False, and nothing stored, once the storage is full: the outline has overflowed.
  bool Add(const TOutlineRect& rect);
  std::span<const TOutlineRect> Stored() const { return {Rects.get(), Count}; }
  bool Overflowed() const { return Overflow; }

private:
  std::size_t Capacity;
  std::unique_ptr<TOutlineRect[]> Rects;
  std::size_t Count = 0;
  bool Overflow = false;
};

// The colour of the pixel in column x and row y (row 0 at the top), compared exactly.
using TPixelQuery = std::function<std::uint32_t(int x, int y)>;

// Scans a width x height picture, moving every rectangle by (offsetX, offsetY). The scan stops at the
// first rectangle that does not fit; the store then says it overflowed.
void ScanOutline(int width, int height, const TPixelQuery& pixel, int offsetX, int offsetY, TOutlineStore& store);

} // namespace components
