#pragma once
// The draw that asks more often what a learner misses: each element has a box, Leitner's way. A miss
// sends it back to the first box, a right answer moves it up one, up to the last; an element never
// asked starts in the first. The lower its box, the more often an element is drawn: each box down
// doubles its weight. Every element keeps a weight, so every one can still come, and the element
// asked last is never drawn again at once. The described draw (DrawElementIndex) is untouched.

#include "ElementTable.h"
#include "Random.h"

#include <array>
#include <cstdint>

namespace quiz {

inline constexpr int ReviewBoxes = 5;

class TLeitnerBoxes final {
public:
  TLeitnerBoxes() { Boxes.fill(1); }

  // An answer to the element at index (1 to ElementCount); any other index changes nothing.
  void Answer(int index, bool right);
  // The element's box, 1 to ReviewBoxes.
  int Box(int index) const { return Boxes.at(static_cast<std::size_t>(index)); }
  // How often the element is drawn against the others: 2 to the power of the boxes above its own.
  int Weight(int index) const { return 1 << (ReviewBoxes - Box(index)); }

  bool operator==(const TLeitnerBoxes&) const = default;

private:
  // By the table's index; entry 0 stands for no element.
  std::array<std::uint8_t, ElementCount + 1> Boxes{};
};

// The boxes of a learner's answers in each test: names, then symbols.
using TTestBoxes = std::array<TLeitnerBoxes, 2>;

// An element other than the one asked last (0: none yet), each weighed by its box: one draw of the
// random source over the sum of the weights.
int DrawReviewIndex(TRandomSource& random, int lastElementIndex, const TLeitnerBoxes& boxes);

} // namespace quiz
