#pragma once
// The results files the benchmarks read: runs of random counts on random dates over some eleven
// years, under a few names, as a class's shared copy collects them.

#include "storage/ResultsFile.h"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// Writes count records, record i named nameOf(i, random).
template <class NameOf> void WriteRecords(const std::string& path, std::size_t count, NameOf&& nameOf) {
  std::mt19937 random(42);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    throw std::runtime_error("cannot write " + path);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto attempted = static_cast<std::uint16_t>(10 + random() % 500);
    const std::string name = nameOf(i, random);
    const storage::TResultRec record{name, static_cast<std::uint16_t>(random() % (attempted + 1U)), attempted,
                                     40000.0 + (random() % 4'000'000) / 1000.0};
    const storage::TResultBytes bytes = storage::EncodeResult(record);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
  }
  if (std::fclose(out) != 0) {
    throw std::runtime_error("cannot write " + path);
  }
}

// Fifteen names, picked at random.
inline void WriteRecords(const std::string& path, std::size_t count) {
  static const char* const Names[] = {"Ada",     "grace", "Marie",        "LISE",    "Rosalind",
                                      "Dorothy", "Emmy",  "Chien-Shiung", "Barbara", "Katherine",
                                      "Hedy",    "Mae",   "Jocelyn Bell", "Vera",    "Tu"};
  WriteRecords(path, count, [](std::size_t, std::mt19937& random) { return std::string(Names[random() % 15]); });
}

} // namespace bench
