// The draw that asks more often what a learner misses: the boxes an answer moves an element to, the
// one draw of the random source over the weights, and the measured figure with a seeded generator.

#include "support/ScriptedRandom.h"

#include "quiz/ElementTable.h"
#include "quiz/ReviewDraw.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <random>
#include <set>

using namespace quiz;

namespace {

constexpr int Sodium = 11;
constexpr int Potassium = 19;

TEST(ReviewDraw, AMissSendsAnElementToTheFirstBoxAndARightAnswerMovesItUpOne) {
  TLeitnerBoxes boxes;
  struct {
    bool Right;
    int Box;
  } const steps[] = {{true, 2}, {true, 3}, {true, 4}, {true, 5}, {true, 5}, {false, 1}, {true, 2}, {false, 1}};
  for (const auto& step : steps) {
    boxes.Answer(Sodium, step.Right);
    EXPECT_EQ(boxes.Box(Sodium), step.Box);
  }
  // Each box down doubles the weight; others stay where they were, in the first box.
  EXPECT_EQ(boxes.Weight(Sodium), 16);
  EXPECT_EQ(boxes.Box(Potassium), 1);
  boxes.Answer(Potassium, true);
  EXPECT_EQ(boxes.Weight(Potassium), 8);
  for (int i = 0; i < 4; ++i) {
    boxes.Answer(Potassium, true);
  }
  EXPECT_EQ(boxes.Weight(Potassium), 1);
  // No element: nothing changes.
  boxes.Answer(0, false);
  boxes.Answer(ElementCount + 1, false);
}

TEST(ReviewDraw, IsOneDrawOverTheWeightsLeavingOutTheLastElement) {
  TLeitnerBoxes boxes;
  for (int index = 1; index <= ElementCount; ++index) {
    for (int i = 0; i < 4; ++i) {
      boxes.Answer(index, true);
    }
  }
  boxes.Answer(Sodium, false);
  // Weights: 1 for every element but sodium, 16 for sodium. Without a last element the total is
  // 32 + 16 = 48; draws 0 to 9 are hydrogen to neon, 10 to 25 sodium, 26 magnesium.
  TScriptedRandom random;
  random.Push({0, 9, 10, 25, 26, 47});
  EXPECT_EQ(DrawReviewIndex(random, 0, boxes), 1);
  EXPECT_EQ(DrawReviewIndex(random, 0, boxes), 10);
  EXPECT_EQ(DrawReviewIndex(random, 0, boxes), Sodium);
  EXPECT_EQ(DrawReviewIndex(random, 0, boxes), Sodium);
  EXPECT_EQ(DrawReviewIndex(random, 0, boxes), 12);
  EXPECT_EQ(DrawReviewIndex(random, 0, boxes), ElementCount);
  // With sodium asked last its weight is out: the total is 32, and the draw 10 is magnesium.
  random.Push({10, 31});
  EXPECT_EQ(DrawReviewIndex(random, Sodium, boxes), 12);
  EXPECT_EQ(DrawReviewIndex(random, Sodium, boxes), ElementCount);
  EXPECT_TRUE(random.Exhausted());
  // A draw beyond the total is refused by the scripted source: the total was exactly 32.
  random.Push({32});
  EXPECT_THROW(DrawReviewIndex(random, Sodium, boxes), std::logic_error);
}

TEST(ReviewDraw, MissedElementsComeFourTimesAsOftenAsTheOthersAndNoneTwiceInARow) {
  // Five missed answers each for sodium and potassium, five right for every other element.
  TLeitnerBoxes boxes;
  for (int index = 1; index <= ElementCount; ++index) {
    for (int i = 0; i < 5; ++i) {
      boxes.Answer(index, index != Sodium && index != Potassium);
    }
  }
  TClockSeededRandom random(20240601);
  std::array<int, ElementCount + 1> drawn{};
  int last = 0;
  for (int draw = 0; draw < 200; ++draw) {
    const int index = DrawReviewIndex(random, last, boxes);
    ASSERT_NE(index, last);
    ++drawn[static_cast<std::size_t>(index)];
    last = index;
  }
  const double missed = (drawn[Sodium] + drawn[Potassium]) / 2.0;
  const double others = (200.0 - drawn[Sodium] - drawn[Potassium]) / (ElementCount - 2);
  EXPECT_GE(missed, 4 * others) << "sodium " << drawn[Sodium] << ", potassium " << drawn[Potassium]
                                << ", the others on average " << others;
}

TEST(ReviewDraw, EveryElementStaysPossible) {
  // However the boxes stand, each element keeps a weight: over many draws every one comes.
  TLeitnerBoxes boxes;
  for (int index = 2; index <= ElementCount; ++index) {
    boxes.Answer(index, false);
  }
  for (int i = 0; i < 10; ++i) {
    boxes.Answer(1, true);
  }
  std::mt19937 seeds(7);
  TClockSeededRandom random(seeds());
  std::set<int> seen;
  int last = 0;
  for (int draw = 0; draw < 20000; ++draw) {
    last = DrawReviewIndex(random, last, boxes);
    seen.insert(last);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(ElementCount));
}

} // namespace
