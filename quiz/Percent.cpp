/*
 * Rounds ratios of integers to whole numbers and writes them as decimal text. Scores round ties to
 * even, hundredths round them away from zero, and both go through Rounded.
 */
#include "Percent.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace quiz {

namespace {

enum class TTies { ToEven, AwayFromZero };

// numerator / denominator rounded to a whole number; denominator is not 0. In 64 bits nothing a
// 32-bit numerator times 100 can give overflows, and the remainder test is exact.
std::int64_t Rounded(std::int64_t numerator, std::int64_t denominator, TTies ties) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const std::int64_t quotient = numerator / denominator;
  const std::int64_t twiceRest = 2 * std::llabs(numerator % denominator);
  const bool half = twiceRest == denominator;
  // Twice the remainder against the denominator tells which side of a half it lies. 100 / 8 leaves
  // 4, a tie at 12, which is even and stays; 300 / 8 ties at 37 and becomes 38.
  const bool away = twiceRest > denominator || (half && (ties == TTies::AwayFromZero || quotient % 2 != 0));
  if (!away) {
    return quotient;
  }
  // The sign comes from the numerator, since a quotient of 0 has none: -2 / 3 gives 0 and must
  // become -1.
  return numerator < 0 ? quotient - 1 : quotient + 1;
}

} // namespace

std::int64_t ScorePercent(std::int32_t correctCount, std::int32_t attemptedCount) {
  return Rounded(TimesHundred(correctCount), attemptedCount, TTies::ToEven);
}

std::optional<std::int64_t> WideHundredths(std::int32_t numerator, std::int32_t denominator) {
  if (denominator == 0) {
    return std::nullopt;
  }
  return Rounded(std::int64_t{numerator} * 100, denominator, TTies::AwayFromZero);
}

std::string TwoDecimals(std::int32_t numerator, std::int32_t denominator, std::string_view decimalSeparator) {
  // Sized for the longest text, then cut to what was written, which is nothing for a zero
  // denominator.
  std::string text(24 + decimalSeparator.size(), '\0');
  text.resize(
      static_cast<std::size_t>(WriteTwoDecimals(text.data(), numerator, denominator, decimalSeparator) - text.data()));
  return text;
}

char* WriteTwoDecimals(char* out, std::int32_t numerator, std::int32_t denominator, std::string_view decimalSeparator) {
  const auto hundredths = Hundredths(numerator, denominator);
  if (!hundredths) {
    return out;
  }
  // The sign is written apart from the digits, or -5 hundredths would lose it in the whole part 0
  // instead of giving -0.05. For 313 the digits are 3, then 1 and 3.
  const std::int64_t size = std::llabs(*hundredths);
  if (*hundredths < 0) {
    *out++ = '-';
  }
  out = std::to_chars(out, out + 20, size / 100).ptr;
  out = std::copy(decimalSeparator.begin(), decimalSeparator.end(), out);
  *out++ = static_cast<char>('0' + size / 10 % 10);
  *out++ = static_cast<char>('0' + size % 10);
  return out;
}

} // namespace quiz
