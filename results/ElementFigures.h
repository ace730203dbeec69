#pragma once
// What a learner knows of each element of the drill, from the answers stored under the learner's
// name: how often each element was asked and answered right, the share of right answers, and the
// elements missed most. Drawing and wording them is the elements window's business.

#include "quiz/ElementTable.h"
#include "storage/AnswersDb.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct TElementFigure {
  // The element's place in the drill's table, 1 to 33.
  int Index = 0;
  std::int64_t Asked = 0;
  std::int64_t Right = 0;

  std::int64_t Missed() const { return Asked - Right; }
  bool operator==(const TElementFigure&) const = default;
};

// The figures of every element of the table, in its order, from the learner's tallies by symbol; a
// symbol that is no element of the table is passed over.
std::array<TElementFigure, quiz::ElementCount> FiguresOf(const std::vector<storage::TElementTally>& tallies);

// The share of right answers in whole percent, halves rounded up; nothing for an element never asked.
std::optional<int> SharePercent(const TElementFigure& figure);

// The elements with the most misses, most first, at most count of them, each missed at least once.
// Of equal counts, the one missed in the greater share of its answers goes first, then the table's
// order.
std::vector<TElementFigure> MostMissed(const std::array<TElementFigure, quiz::ElementCount>& figures,
                                       std::size_t count);
