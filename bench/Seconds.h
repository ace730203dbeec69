#pragma once
// How the benchmarks time a piece of work: in seconds on the steady clock. They run each piece in
// several rounds, interleaved with the floor's, and keep the fastest, so that a busy machine's
// pauses count as little as they can and slow the floor as much as the rest.

#include <algorithm>
#include <chrono>

namespace bench {

template <class F> double Seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times work once more and keeps the faster of that and fastest.
template <class F> void KeepFastest(double& fastest, F&& work) { fastest = std::min(fastest, Seconds(work)); }

} // namespace bench
