/*
 * Moves elements between boxes as answers come in and draws the next one by walking the table
 * through their weights.
 */
#include "ReviewDraw.h"

#include <algorithm>

namespace quiz {

void TLeitnerBoxes::Answer(int index, bool right) {
  if (index < 1 || index > ElementCount) {
    return;
  }
  std::uint8_t& box = Boxes[static_cast<std::size_t>(index)];
  box = right ? static_cast<std::uint8_t>(std::min(box + 1, ReviewBoxes)) : std::uint8_t{1};
}

int DrawReviewIndex(TRandomSource& random, int lastElementIndex, const TLeitnerBoxes& boxes) {
  int total = 0;
  for (int index = 1; index <= ElementCount; ++index) {
    total += index == lastElementIndex ? 0 : boxes.Weight(index);
  }
  int draw = random.Random(total);
  for (int index = 1; index <= ElementCount; ++index) {
    if (index == lastElementIndex) {
      continue;
    }
    // With weights 16 and 8 first, a draw of 15 falls to -1 on the first element; 16 leaves 0 and
    // goes on to the second.
    draw -= boxes.Weight(index);
    if (draw < 0) {
      return index;
    }
  }
  // Not reached: the draw is below the total.
  return ElementCount;
}

} // namespace quiz
