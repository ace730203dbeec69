#pragma once
// Texts made from numbers: the score line of the status bar and the two-decimal texts used for the
// flash interval and result percentages.

#include <cstdint>
#include <string>

namespace quiz {

// "3 / 4 = 75%": right answers, answers given and the percentage, rounded half to even. The product
// correct x 100 is taken in 32-bit wrapping arithmetic. Empty while nothing was attempted.
std::string ScoreText(std::int32_t correctCount, std::int32_t attemptedCount);

// value in fixed notation with exactly two decimals and the given separator, halves rounded away from
// zero on the value's 18 significant digits (so 0.125 gives 0.13 and 3.125 gives 3.13).
std::string FixedTwoDecimals(double value, char decimalSeparator);

} // namespace quiz
