#include "ExactMean.h"

#include <algorithm>
#include <vector>

namespace {

// A number too large for 64 bits: the product of up to ten counts of answers and more. Only what
// the means need: multiplying by a small number, adding, taking away a smaller number, comparing.
class TWide final {
public:
  explicit TWide(std::uint64_t value = 0) {
    for (; value != 0; value >>= 32) {
      Limbs.push_back(static_cast<std::uint32_t>(value));
    }
  }

  TWide& operator*=(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : Limbs) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) {
      Limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    Trim();
    return *this;
  }

  TWide& operator+=(const TWide& other) {
    Limbs.resize(std::max(Limbs.size(), other.Limbs.size()), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < Limbs.size(); ++i) {
      carry += std::uint64_t{Limbs[i]} + (i < other.Limbs.size() ? other.Limbs[i] : 0);
      Limbs[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) {
      Limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    return *this;
  }

  // other is at most this.
  TWide& operator-=(const TWide& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < Limbs.size(); ++i) {
      std::int64_t difference = std::int64_t{Limbs[i]} - (i < other.Limbs.size() ? other.Limbs[i] : 0) - borrow;
      borrow = difference < 0 ? 1 : 0;
      Limbs[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
    return *this;
  }

  friend bool operator<(const TWide& a, const TWide& b) {
    if (a.Limbs.size() != b.Limbs.size()) {
      return a.Limbs.size() < b.Limbs.size();
    }
    return std::lexicographical_compare(a.Limbs.rbegin(), a.Limbs.rend(), b.Limbs.rbegin(), b.Limbs.rend());
  }

private:
  void Trim() {
    while (!Limbs.empty() && Limbs.back() == 0) {
      Limbs.pop_back();
    }
  }

  // Least significant first, no zero at the top.
  std::vector<std::uint32_t> Limbs;
};

constexpr std::uint32_t HundredthsPerWhole = 10'000;
// Above every percentage a run can hold, 100 x 65,535 over 1, in hundredths.
constexpr std::uint64_t AboveEveryPercentage = std::uint64_t{HundredthsPerWhole} * 65'536;

struct TTerm {
  TRunCounts Run;
  bool TakenAway = false;
};

// The sum of the terms' percentages, each 10000 x Correct / Attempted in hundredths and taken away
// where the term says, over count, rounded half away from zero. All over one denominator, the
// product of every count of answers, so that nothing is rounded before the end.
std::int64_t RoundedMean(const std::vector<TTerm>& terms, std::uint32_t count) {
  TWide denominator(count);
  TWide added;
  TWide takenAway;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    denominator *= terms[i].Run.Attempted;
    TWide term(std::uint64_t{HundredthsPerWhole} * terms[i].Run.Correct);
    for (std::size_t j = 0; j < terms.size(); ++j) {
      if (j != i) {
        term *= terms[j].Run.Attempted;
      }
    }
    (terms[i].TakenAway ? takenAway : added) += term;
  }
  const bool negative = added < takenAway;
  TWide difference = negative ? takenAway : added;
  difference -= negative ? added : takenAway;
  // Rounded half away from zero, difference / denominator is the largest r with
  // r x 2 x denominator <= 2 x difference + denominator.
  TWide limit = difference;
  limit *= 2;
  limit += denominator;
  TWide step = denominator;
  step *= 2;
  std::uint64_t low = 0;
  std::uint64_t high = AboveEveryPercentage;
  while (low + 1 < high) {
    const std::uint64_t middle = (low + high) / 2;
    TWide reached = step;
    reached *= static_cast<std::uint32_t>(middle);
    (limit < reached ? high : low) = middle;
  }
  const auto rounded = static_cast<std::int64_t>(low);
  return negative ? -rounded : rounded;
}

} // namespace

std::int64_t MeanHundredths(std::span<const TRunCounts> runs) {
  std::vector<TTerm> terms;
  for (const TRunCounts& run : runs) {
    terms.push_back({run});
  }
  return RoundedMean(terms, static_cast<std::uint32_t>(runs.size()));
}

std::int64_t MeanChangeHundredths(std::span<const TRunCounts> earlier, std::span<const TRunCounts> later) {
  std::vector<TTerm> terms;
  for (const TRunCounts& run : later) {
    terms.push_back({run});
  }
  for (const TRunCounts& run : earlier) {
    terms.push_back({run, true});
  }
  return RoundedMean(terms, static_cast<std::uint32_t>(later.size()));
}
