#pragma once
// Where the drill's chance comes from. The run has one generator, seeded once from the clock; tests
// put a scripted source in its place so every draw is known.

#include <cstdint>
#include <random>

namespace quiz {

class TRandomSource {
public:
  virtual ~TRandomSource() = default;
  // A uniformly distributed integer from 0 to n - 1; n is at least 1.
  virtual int Random(int n) = 0;
};

class TClockSeededRandom final : public TRandomSource {
public:
  explicit TClockSeededRandom(std::uint32_t seed);
  int Random(int n) override;

private:
  std::mt19937 Engine;
};

// The time of day of the system clock in UTC, in milliseconds since midnight: the run's seed.
std::uint32_t MillisecondsSinceUtcMidnight();

} // namespace quiz
