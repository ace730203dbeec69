/*
 * Draws from one seeded engine and supplies a clock reading to seed it.
 */
#include "Random.h"

#include <chrono>

namespace quiz {

TClockSeededRandom::TClockSeededRandom(std::uint32_t seed) : Engine(seed) {}

int TClockSeededRandom::Random(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Engine); }

std::uint32_t MillisecondsSinceUtcMidnight() {
  using namespace std::chrono;
  const auto now = floor<milliseconds>(system_clock::now());
  // At most 86,399,999, so it fits 32 bits.
  return static_cast<std::uint32_t>((now - floor<days>(now)).count());
}

} // namespace quiz
