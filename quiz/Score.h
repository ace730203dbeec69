#pragma once
// The score line of the status bar: right answers, answers given and their percentage.

#include <cstdint>
#include <string>

namespace quiz {

// "3 / 4 = 75%": right answers, answers given and the percentage, rounded half to even. The product
// correct x 100 is taken in 32-bit wrapping arithmetic. Empty while nothing was attempted.
std::string ScoreText(std::int32_t correctCount, std::int32_t attemptedCount);

} // namespace quiz
