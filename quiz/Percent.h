#pragma once
// Percentages and the numbers shown with two decimals, in this one place for all that shows, sorts,
// charts or exports them: the score's whole percentage, a stored run's percentage, and the
// two-decimal texts of the flash interval and of result percentages. Every rounding is done exactly
// on the integers the numbers come from, never on a double, and no text goes through the C
// library's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quiz {

// count x 100 in 32-bit wrapping arithmetic, as percentages have always been formed.
inline std::int32_t TimesHundred(std::int32_t count) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) * 100U);
}

// The score's percentage, right answers x 100 (wrapping) over answers given, rounded half to even;
// attemptedCount is above 0.
std::int64_t ScorePercent(std::int32_t correctCount, std::int32_t attemptedCount);

// numerator / denominator in hundredths, halves rounded away from zero: the number a two-decimal
// text shows, so that sorting by it is sorting by the text read back. Nothing for a zero denominator.
// Inline, as the results' sort and exports take one for every record.
std::optional<std::int64_t> WideHundredths(std::int32_t numerator, std::int32_t denominator);
inline std::optional<std::int64_t> Hundredths(std::int32_t numerator, std::int32_t denominator) {
  // A stored run's counts are below 65,536, and so its numerator at most 6,553,500: twice it times
  // 100, plus the denominator, stays within 32 bits, and half-up rounding is one narrow division of
  // that by twice the denominator, much quicker than the wide one.
  constexpr std::int32_t MostCount = 65'535;
  if (numerator >= 0 && numerator <= MostCount * 100 && denominator > 0 && denominator <= MostCount) {
    const auto over = static_cast<std::uint32_t>(denominator);
    return (static_cast<std::uint32_t>(numerator) * 200U + over) / (2U * over);
  }
  return WideHundredths(numerator, denominator);
}

// numerator / denominator in fixed notation with exactly two decimals, halves rounded away from zero,
// with the given decimal separator (UTF-8) and no grouping: 1 / 32 x 100 gives 3.13, 105 / 1000
// gives 0.11. Empty for a zero denominator.
std::string TwoDecimals(std::int32_t numerator, std::int32_t denominator, std::string_view decimalSeparator);
// The same text written at out, which has room for 24 bytes and the separator; returns its end.
char* WriteTwoDecimals(char* out, std::int32_t numerator, std::int32_t denominator, std::string_view decimalSeparator);

// A stored run's percentage: the right answers times 100, in 32-bit wrapping arithmetic as
// percentages have always been formed, over the answers given. A run without answers has none.
struct TPercent {
  std::int32_t Numerator = 0;
  std::int32_t Denominator = 0;

  // In hundredths, as its two-decimal text shows it: sorting by this is sorting by the text read back.
  std::optional<std::int64_t> Hundredths() const { return quiz::Hundredths(Numerator, Denominator); }
};

inline TPercent PercentOf(std::int32_t correct, std::int32_t attempted) { return {TimesHundred(correct), attempted}; }

} // namespace quiz
