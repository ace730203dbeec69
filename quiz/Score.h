#pragma once
// Texts made from numbers: the score line of the status bar and the two-decimal texts used for the
// flash interval and result percentages. Every rounding is done exactly on the integers the numbers
// come from, never on a double, and no text goes through the C library's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quiz {

// count x 100 in 32-bit wrapping arithmetic, as percentages have always been formed.
std::int32_t TimesHundred(std::int32_t count);

// "3 / 4 = 75%": right answers, answers given and the percentage, rounded half to even. The product
// correct x 100 is taken in 32-bit wrapping arithmetic. Empty while nothing was attempted.
std::string ScoreText(std::int32_t correctCount, std::int32_t attemptedCount);
// The percentage of that text; attemptedCount is above 0.
std::int64_t ScorePercent(std::int32_t correctCount, std::int32_t attemptedCount);

// numerator / denominator in hundredths, halves rounded away from zero: the number a two-decimal
// text shows, so that sorting by it is sorting by the text read back. Nothing for a zero denominator.
std::optional<std::int64_t> Hundredths(std::int32_t numerator, std::int32_t denominator);

// numerator / denominator in fixed notation with exactly two decimals, halves rounded away from zero,
// with the given decimal separator (UTF-8) and no grouping: 1 / 32 x 100 gives 3.13, 105 / 1000
// gives 0.11. Empty for a zero denominator.
std::string TwoDecimals(std::int32_t numerator, std::int32_t denominator, std::string_view decimalSeparator);
// The same text written at out, which has room for 24 bytes and the separator; returns its end.
char* WriteTwoDecimals(char* out, std::int32_t numerator, std::int32_t denominator, std::string_view decimalSeparator);

} // namespace quiz
