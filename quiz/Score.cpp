#include "Score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace quiz {

namespace {

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}
} // namespace

std::int32_t TimesHundred(std::int32_t count) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) * 100U);
}

std::string ScoreText(std::int32_t correctCount, std::int32_t attemptedCount) {
  if (attemptedCount <= 0) {
    return {};
  }
  // nearbyint rounds in the current mode, which is to nearest with ties to even unless changed.
  const long double quotient =
      static_cast<long double>(TimesHundred(correctCount)) / static_cast<long double>(attemptedCount);
  const auto percent = static_cast<long long>(std::nearbyintl(quotient));
  return std::to_string(correctCount) + " / " + std::to_string(attemptedCount) + " = " + std::to_string(percent) + "%";
}

namespace {

// The value's digits down to the hundredths, rounded half away from zero on its 18 significant
// digits, without a sign: exact for any finite value, but slow.
std::string HundredthsDigits(double value) {
  // 18 significant digits, correctly rounded from the binary value: d.ddddddddddddddddde+XX.
  char scientific[48];
  std::snprintf(scientific, sizeof scientific, "%.17e", std::fabs(value));
  std::string digits;
  const char* p = scientific;
  for (; *p != 'e'; ++p) {
    if (*p != '.') {
      digits += *p;
    }
  }
  const int exponent = std::atoi(p + 1);
  // The digits stand for 0.d1d2... x 10^(exponent + 1); keep those down to the hundredths.
  const int kept = exponent + 3;
  std::string hundredths;
  if (kept >= 0) {
    hundredths = digits.substr(0, static_cast<std::size_t>(std::min<int>(kept, static_cast<int>(digits.size()))));
    hundredths.append(static_cast<std::size_t>(std::max<int>(0, kept - static_cast<int>(digits.size()))), '0');
    const bool roundUp = kept < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(kept)] >= '5';
    if (roundUp) {
      Increment(hundredths);
    }
  }
  const auto firstNonZero = hundredths.find_first_not_of('0');
  return firstNonZero == std::string::npos ? std::string("0") : hundredths.substr(firstNonZero);
}

std::string WithPoint(std::string hundredths, bool negative, char decimalSeparator) {
  const bool zero = hundredths == "0";
  if (hundredths.size() < 3) {
    hundredths.insert(0, 3 - hundredths.size(), '0');
  }
  std::string text = negative && !zero ? "-" : "";
  text += hundredths.substr(0, hundredths.size() - 2);
  text += decimalSeparator;
  text += hundredths.substr(hundredths.size() - 2);
  return text;
}

} // namespace

std::optional<std::int64_t> RoundedHundredths(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e14) {
    return std::nullopt;
  }
  // With a 64-bit mantissa the product of a double and 100 is exact, so only values within a hair
  // of a half need the digit-by-digit rounding.
  static_assert(std::numeric_limits<long double>::digits >= 60, "long double holds a double times 100 exactly");
  const long double scaled = static_cast<long double>(std::fabs(value)) * 100.0L;
  const long double whole = std::floor(scaled);
  const long double fraction = scaled - whole;
  std::int64_t hundredths = 0;
  if (std::fabs(fraction - 0.5L) < 1e-6L) {
    hundredths = std::stoll(HundredthsDigits(value));
  } else {
    hundredths = static_cast<std::int64_t>(whole) + (fraction > 0.5L ? 1 : 0);
  }
  return std::signbit(value) ? -hundredths : hundredths;
}

std::string FixedTwoDecimals(double value, char decimalSeparator) {
  if (!std::isfinite(value)) {
    return {};
  }
  if (const auto hundredths = RoundedHundredths(value)) {
    return WithPoint(std::to_string(*hundredths < 0 ? -*hundredths : *hundredths), *hundredths < 0, decimalSeparator);
  }
  return WithPoint(HundredthsDigits(value), std::signbit(value), decimalSeparator);
}

} // namespace quiz
