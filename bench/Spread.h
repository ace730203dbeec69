#pragma once
// How the benchmarks report: each measure is taken in rounds, in the same rounds as its floor, and
// each round gives a ratio; what counts is the median ratio, and the middle half of the rounds' ratios
// (from the first quartile to the third) shows how far a busy machine moved them.

#include "Seconds.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// The value below which a share q of the values lie (the nearest rank).
inline double Quantile(std::vector<double> values, double q) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

struct TSpread {
  double Median = 0;
  double Low = 0;
  double High = 0;
};

inline TSpread SpreadOf(const std::vector<double>& values) {
  return {Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75)};
}

// Each round's measure over its floor.
inline std::vector<double> Ratios(const std::vector<double>& measures, const std::vector<double>& floors) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < std::min(measures.size(), floors.size()); ++i) {
    ratios.push_back(measures[i] / floors[i]);
  }
  return ratios;
}

// "1.23x (middle half 1.20x to 1.27x)".
inline void PrintSpread(const TSpread& spread) {
  std::printf("%.2fx (middle half %.2fx to %.2fx)", spread.Median, spread.Low, spread.High);
}

} // namespace bench
