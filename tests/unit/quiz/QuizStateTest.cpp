// The state of a run: its two counts only grow, and wrap at 32 bits rather than overflow.

#include "quiz/QuizState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace quiz;

namespace {

TEST(QuizState, CountsOnlyGrowAndWrapInsteadOfOverflowing) {
  TQuizState state;
  state.CountAttempt();
  state.CountAttempt();
  state.CountCorrect();
  EXPECT_EQ(state.AttemptedCount, 2);
  EXPECT_EQ(state.CorrectCount, 1);
  state.AttemptedCount = std::numeric_limits<std::int32_t>::max();
  state.CountAttempt();
  EXPECT_EQ(state.AttemptedCount, std::numeric_limits<std::int32_t>::min());
}

} // namespace
