#pragma once
// A stored run's percentage, formed in this one place for all that shows, sorts, charts or exports
// it: the right answers times 100, in 32-bit wrapping arithmetic as percentages have always been
// formed, over the answers given. Its texts have two decimals, halves rounded away from zero; a run
// without answers has no percentage.

#include "quiz/Score.h"

#include <cstdint>
#include <optional>

struct TPercent {
  std::int32_t Numerator = 0;
  std::int32_t Denominator = 0;

  // In hundredths, as its two-decimal text shows it: sorting by this is sorting by the text read back.
  std::optional<std::int64_t> Hundredths() const { return quiz::Hundredths(Numerator, Denominator); }
};

inline TPercent PercentOf(std::int32_t correct, std::int32_t attempted) {
  return {quiz::TimesHundred(correct), attempted};
}
