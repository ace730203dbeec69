#pragma once
// How the benchmarks time a piece of work: the fastest of several runs, in seconds on the steady
// clock, so that a busy machine's pauses count as little as they can.

#include <algorithm>
#include <chrono>

namespace bench {

template <class F> double Fastest(int runs, F&& work) {
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

} // namespace bench
