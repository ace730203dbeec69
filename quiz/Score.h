#pragma once
// Texts made from numbers: the score line of the status bar and the two-decimal texts used for the
// flash interval and result percentages.

#include <cstdint>
#include <optional>
#include <string>

namespace quiz {

// count x 100 in 32-bit wrapping arithmetic, as percentages have always been formed.
std::int32_t TimesHundred(std::int32_t count);

// "3 / 4 = 75%": right answers, answers given and the percentage, rounded half to even. The product
// correct x 100 is taken in 32-bit wrapping arithmetic. Empty while nothing was attempted.
std::string ScoreText(std::int32_t correctCount, std::int32_t attemptedCount);

// value in fixed notation with exactly two decimals and the given separator, halves rounded away from
// zero on the value's 18 significant digits (so 0.125 gives 0.13 and 3.125 gives 3.13). Empty for a
// value that is not a finite number.
std::string FixedTwoDecimals(double value, char decimalSeparator);

// The number FixedTwoDecimals shows, in hundredths: the same rounding, so that sorting by it is
// sorting by the text read back. Nothing for values that are not finite or have 15 digits or more
// before the point.
std::optional<std::int64_t> RoundedHundredths(double value);

} // namespace quiz
