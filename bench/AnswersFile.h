#pragma once
// The answers files the benchmarks read: runs of twenty answers of random elements, right three times
// in four, on dates over a year, in both tests and two ways of asking, stored in large transactions
// so that a file of a million answers is made in seconds.

#include "storage/AnswersDb.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace bench {

// Stores answers first to last - 1, answer i in run i / 20, run r the learner learnerOf(r)'s; the
// random choices come from seed.
template <class LearnerOf>
void StoreAnswers(const std::string& path, std::size_t first, std::size_t last, std::uint32_t seed,
                  LearnerOf&& learnerOf) {
  static const char* const Symbols[] = {"H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na",
                                        "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca", "Au", "Ag",
                                        "Sn", "Cu", "Br", "Pb", "Ni", "Co", "Fe", "Zn", "Kr", "I",  "Hg"};
  constexpr std::size_t RunAnswers = 20;
  constexpr std::size_t BatchAnswers = 50'000;
  std::mt19937 random(seed);
  std::vector<storage::TAnswerRec> batch;
  for (std::size_t answer = first; answer < last; ++answer) {
    const std::size_t run = answer / RunAnswers;
    const std::string symbol = Symbols[random() % std::size(Symbols)];
    const bool right = random() % 4 != 0;
    char time[32];
    std::snprintf(time, sizeof time, "2024-%02zu-%02zu %02zu:%02zu:00.000", 1 + run % 12, 1 + run % 28, run % 24,
                  run % 60);
    batch.push_back({time, learnerOf(run), run % 2 ? "names" : "symbols", run % 3 == 0 ? "text box" : "drop down",
                     symbol, right ? symbol : "Xx", right, static_cast<std::int64_t>(500 + random() % 5000)});
    if (batch.size() == BatchAnswers || answer + 1 == last) {
      storage::StoreAnswers(path, batch);
      batch.clear();
    }
  }
}

} // namespace bench
