// A learner's figures for each element, from the answers stored under the learner's name: how often
// each was asked and answered right, the share of right answers, and the elements missed most.

#include "results/ElementFigures.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(ElementFigures, TalliesByElementGiveSharesAndTheMostMissed) {
  const std::vector<storage::TElementTally> tallies = {{"Na", 9, 7}, {"K", 8, 2},  {"H", 3, 3},    {"Li", 10, 9},
                                                       {"Au", 8, 2}, {"Cl", 2, 1}, {"Xx", 100, 0}, {"Na", 1, 0}};
  const auto figures = FiguresOf(tallies);
  const TElementFigure& sodium = figures[10];
  EXPECT_EQ(sodium, (TElementFigure{11, 10, 7}));
  EXPECT_EQ(figures[1], (TElementFigure{2, 0, 0}));
  const struct {
    TElementFigure Figure;
    std::optional<int> Share;
  } shares[] = {
      {{1, 3, 3}, 100}, {{1, 8, 2}, 25}, {{1, 2, 1}, 50}, {{1, 3, 1}, 33},
      {{1, 3, 2}, 67},  {{1, 8, 1}, 13}, {{1, 0, 0}, {}}, {{1, 1, 0}, 0},
  };
  for (const auto& share : shares) {
    EXPECT_EQ(SharePercent(share.Figure), share.Share) << share.Figure.Right << " of " << share.Figure.Asked;
  }
  // Six misses each for potassium and gold, of eight answers each: in the table's order; then
  // sodium's three.
  const std::vector<TElementFigure> missed = MostMissed(figures, 3);
  ASSERT_EQ(missed.size(), 3U);
  EXPECT_EQ(missed[0].Index, 19);
  EXPECT_EQ(missed[1].Index, 21);
  EXPECT_EQ(missed[2].Index, 11);
  // One miss each for lithium and chlorine: chlorine's is half of its answers, lithium's a tenth.
  const std::vector<TElementFigure> all = MostMissed(figures, 10);
  ASSERT_EQ(all.size(), 5U);
  EXPECT_EQ(all[3].Index, 17);
  EXPECT_EQ(all[4].Index, 3);
  EXPECT_TRUE(MostMissed(FiguresOf({{"H", 5, 5}}), 3).empty());
}

} // namespace
