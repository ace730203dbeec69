#pragma once
// The mean of runs' percentages, and the mean change from one group of runs to another, computed
// exactly from the runs' counts and rounded once, to hundredths of a point with halves away from
// zero. A run's own percentage is rounded for show; a mean or a difference of those rounded figures
// can be a hundredth off (1/3 then 2/3 is a change of 33.33 points, not 66.67 - 33.33 = 33.34).

#include <cstdint>
#include <span>

struct TRunCounts {
  std::uint16_t Correct = 0;
  // Above 0.
  std::uint16_t Attempted = 0;
};

// The mean of the runs' percentages in hundredths; runs is not empty.
std::int64_t MeanHundredths(std::span<const TRunCounts> runs);
// The mean of later[i]'s percentage less earlier[i]'s, in hundredths; both hold the same number of
// runs, at least one.
std::int64_t MeanChangeHundredths(std::span<const TRunCounts> earlier, std::span<const TRunCounts> later);
