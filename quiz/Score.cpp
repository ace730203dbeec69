/*
 * Joins the counts and their percentage into one line, returning early so that no percentage of
 * zero attempts is taken.
 */
#include "Score.h"

#include "Percent.h"

namespace quiz {

std::string ScoreText(std::int32_t correctCount, std::int32_t attemptedCount) {
  if (attemptedCount <= 0) {
    return {};
  }
  return std::to_string(correctCount) + " / " + std::to_string(attemptedCount) + " = " +
         std::to_string(ScorePercent(correctCount, attemptedCount)) + "%";
}

} // namespace quiz
