/*
 * Adds stored tallies up per element of the table, then derives the share of right answers and a
 * ranking of the elements missed most. Shares are compared and rounded in integers, so ties are
 * exact.
 */
#include "ElementFigures.h"

#include "quiz/ElementTable.h"

#include <algorithm>

std::array<TElementFigure, quiz::ElementCount> FiguresOf(const std::vector<storage::TElementTally>& tallies) {
  std::array<TElementFigure, quiz::ElementCount> figures{};
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    figures[static_cast<std::size_t>(index - 1)].Index = index;
  }
  for (const storage::TElementTally& tally : tallies) {
    // A symbol the lookup answers with 0 is left out; tallies that share a symbol are added
    // together.
    if (const int index = quiz::ElementIndexOfSymbol(tally.Element); index != 0) {
      TElementFigure& figure = figures[static_cast<std::size_t>(index - 1)];
      figure.Asked += tally.Asked;
      figure.Right += tally.Right;
    }
  }
  return figures;
}

std::optional<int> SharePercent(const TElementFigure& figure) {
  if (figure.Asked <= 0) {
    return std::nullopt;
  }
  // Adding half the divisor rounds halves up: 1 right of 8 is 208 / 16 = 13.
  return static_cast<int>((200 * figure.Right + figure.Asked) / (2 * figure.Asked));
}

std::vector<TElementFigure> MostMissed(const std::array<TElementFigure, quiz::ElementCount>& figures,
                                       std::size_t count) {
  std::vector<TElementFigure> missed;
  std::copy_if(figures.begin(), figures.end(), std::back_inserter(missed),
               [](const TElementFigure& figure) { return figure.Missed() > 0; });
  // Of two missed as often, the one missed in a greater share of its answers: a.Missed() / a.Asked
  // above b.Missed() / b.Asked, in integers.
  std::stable_sort(missed.begin(), missed.end(), [](const TElementFigure& a, const TElementFigure& b) {
    // Missed 2 of 4 comes before 2 of 10, as 2 * 10 is above 2 * 4; full ties keep table order.
    return a.Missed() != b.Missed() ? a.Missed() > b.Missed() : a.Missed() * b.Asked > b.Missed() * a.Asked;
  });
  // The smaller of the two, since resize would otherwise pad the list with empty figures.
  missed.resize(std::min(missed.size(), count));
  return missed;
}
