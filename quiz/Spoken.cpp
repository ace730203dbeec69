/*
 * Builds the phrases to be spoken from the arguments alone, keeping no state.
 */
#include "Spoken.h"

#include "Percent.h"

namespace quiz {

std::string SpokenSymbol(std::string_view symbol) {
  std::string spoken;
  for (const char letter : symbol) {
    // The separator goes before each letter but the first, so "Cl" gives "capital C, l" with
    // nothing trailing.
    if (!spoken.empty()) {
      spoken += ", ";
    }
    if (letter >= 'A' && letter <= 'Z') {
      spoken += "capital ";
    }
    spoken += letter;
  }
  return spoken;
}

std::string SpokenScore(std::int32_t correctCount, std::int32_t attemptedCount) {
  if (attemptedCount <= 0) {
    return {};
  }
  return std::to_string(correctCount) + " of " + std::to_string(attemptedCount) + ", " +
         std::to_string(ScorePercent(correctCount, attemptedCount)) + "%";
}

} // namespace quiz
