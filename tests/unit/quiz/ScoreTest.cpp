// The score line of the status bar: right answers, answers given and their percentage rounded half
// to even, the product wrapping in 32 bits as it always has.

#include "quiz/Score.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace quiz;

namespace {

TEST(Score, TextRoundsHalfToEven) {
  const struct {
    std::int32_t Correct;
    std::int32_t Attempted;
    const char* Expected;
  } cases[] = {
      {3, 4, "3 / 4 = 75%"},
      {1, 8, "1 / 8 = 12%"}, // 12.5
      {3, 8, "3 / 8 = 38%"}, // 37.5
      {5, 8, "5 / 8 = 62%"}, // 62.5
      {7, 8, "7 / 8 = 88%"}, // 87.5
      {2, 3, "2 / 3 = 67%"}, // rounded, not truncated
      {1, 3, "1 / 3 = 33%"},
      {0, 1, "0 / 1 = 0%"},
      {1, 1, "1 / 1 = 100%"},
      {1, 200, "1 / 200 = 0%"}, // 0.5
      {3, 200, "3 / 200 = 2%"}, // 1.5
      {0, 0, ""},
      // The product is a 32-bit one and wraps, as it always has.
      {21474837, 21474837, "21474837 / 21474837 = -100%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScoreText(c.Correct, c.Attempted), c.Expected) << c.Correct << "/" << c.Attempted;
  }
}

} // namespace
