#include "ResultsSort.h"

#include "quiz/Percent.h"

#include "letters/FoldAZ.h"
#include "storage/OleDate.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr TNumberKey None = std::numeric_limits<std::int64_t>::min();

// The digits of a pass of the radix sort: at most 2,048 of them, whose counts and places stay in the
// nearest cache.
constexpr int MostDigitBits = 11;
constexpr std::size_t MostDigits = std::size_t{1} << MostDigitBits;

std::int64_t FloorDivide(std::int64_t value, std::int64_t by) {
  const std::int64_t quotient = value / by;
  return quotient * by > value ? quotient - 1 : quotient;
}

// Characters from..from + 7 of a name as one big-endian word, a to z as capitals, zeros past its end.
std::uint64_t NameWord(std::string_view name, std::size_t from) {
  std::array<unsigned char, 8> folded{};
  for (std::size_t i = from; i < std::min(name.size(), from + 8); ++i) {
    folded[i - from] = static_cast<unsigned char>(letters::FoldAZ(name[i]));
  }
  std::uint64_t value = 0;
  std::memcpy(&value, folded.data(), sizeof value);
  return std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
}

// Calls use with the function that gives a row's key for the column, made once for all the rows.
template <class Use>
void WithKeyOf(const TResultRows& rows, TResultColumn column, std::int64_t datePrecisionMs, const Use& use) {
  switch (column) {
  case colDate:
    // The moment cut to what its text shows: dates that read the same compare equal.
    use([&rows, datePrecisionMs](std::size_t row) {
      const auto decoded = storage::DecodeOleDate(rows.Date(row));
      return decoded ? FloorDivide(decoded->Day * storage::MsPerDay + decoded->Ms, datePrecisionMs) : None;
    });
    break;
  case colName:
    use([&rows](std::size_t row) { return TNumberKey{rows.NameId(row)}; });
    break;
  case colCorrect:
    use([&rows](std::size_t row) { return TNumberKey{rows.Correct(row)}; });
    break;
  case colAttempted:
    use([&rows](std::size_t row) { return TNumberKey{rows.Attempted(row)}; });
    break;
  default:
    use([&rows](std::size_t row) {
      return quiz::PercentOf(rows.Correct(row), rows.Attempted(row)).Hundredths().value_or(None);
    });
  }
}

// count items cut into chunks, for the parts of a team to take one at a time (InParts.h): several
// for each part, so that a part on a busy core takes fewer, and few enough that each chunk's counts
// stay in the cache.
class TChunks {
public:
  TChunks(std::size_t count, std::size_t parts)
      : Count(count), Chunks(parts == 1 ? 1 : std::clamp<std::size_t>(count / SmallestChunk, parts, 8 * parts)) {}
  std::size_t Size() const { return Chunks; }
  std::size_t First(std::size_t chunk) const { return Count * chunk / Chunks; }
  std::size_t Last(std::size_t chunk) const { return Count * (chunk + 1) / Chunks; }

private:
  static constexpr std::size_t SmallestChunk = std::size_t{1} << 14;
  std::size_t Count;
  std::size_t Chunks;
};

// Sorts count keys by their bits low to low + bits - 1, keeping keys of the same bits in their order:
// a radix sort of as few passes as those bits need, each taking two steps of steps, from step on.
// make(i) gives the i-th key, which the first pass puts at from; the passes move the keys between
// from and to, and it returns where they ended, unless finishing: then the last pass hands each key
// to finish(place, key) instead. Every part of a team calls it at once; counts has room for
// MostDigits counts of each chunk, and moves for a flag.
template <class Make, class Finish, class Sync>
std::uint64_t* RadixSort(std::uint64_t* from, std::uint64_t* to, std::size_t count, int low, int bits,
                         const TChunks& chunks, parts::TChunkedSteps& steps, std::size_t step, std::size_t part,
                         const Sync& sync, std::vector<std::uint32_t>& counts, bool& moves, const Make& make,
                         bool finishing, const Finish& finish) {
  const int passes = std::max(1, (bits + MostDigitBits - 1) / MostDigitBits);
  const int width = (bits + passes - 1) / passes;
  const std::size_t digits = std::size_t{1} << width;
  const std::uint64_t mask = digits - 1;
  for (int pass = 0; pass < passes; ++pass, step += 2) {
    const int shift = low + pass * width;
    steps.Step(step, chunks.Size(), [&](std::size_t chunk) {
      std::uint32_t* const mine = counts.data() + chunk * MostDigits;
      std::fill_n(mine, digits, 0);
      for (std::size_t i = chunks.First(chunk); i < chunks.Last(chunk); ++i) {
        const std::uint64_t key = pass == 0 ? make(i) : from[i];
        from[i] = key;
        ++mine[(key >> shift) & mask];
      }
    });
    sync();
    // Each chunk's keys of a digit go after every key of a lower digit and after the keys of the same
    // digit in the chunks before it: the counts become those places. A pass in which every key has
    // the same digit moves nothing.
    if (part == 0) {
      std::uint32_t start = 0;
      moves = true;
      for (std::size_t digit = 0; digit < digits; ++digit) {
        const std::uint32_t first = start;
        for (std::size_t chunk = 0; chunk < chunks.Size(); ++chunk) {
          const std::uint32_t its = counts[chunk * MostDigits + digit];
          counts[chunk * MostDigits + digit] = start;
          start += its;
        }
        moves = moves && start - first != count;
      }
    }
    sync();
    const bool last = finishing && pass == passes - 1;
    steps.Step(step + 1, chunks.Size(), [&](std::size_t chunk) {
      std::uint32_t* const place = counts.data() + chunk * MostDigits;
      for (std::size_t i = chunks.First(chunk); i < chunks.Last(chunk); ++i) {
        const std::uint64_t key = from[i];
        if (!moves) {
          if (last) {
            finish(i, key);
          }
        } else if (last) {
          finish(place[(key >> shift) & mask]++, key);
        } else {
          to[place[(key >> shift) & mask]++] = key;
        }
      }
    });
    // Every part has moved its keys before any counts again.
    sync();
    if (moves) {
      std::swap(from, to);
    }
  }
  return from;
}

} // namespace

std::uint64_t* SortWords(std::uint64_t* words, std::uint64_t* scratch, std::size_t count, int low, int bits) {
  if (count < 2 || bits <= 0) {
    return words;
  }
  const std::size_t wanted = parts::PartsFor(count);
  const TChunks chunks(count, wanted);
  std::vector<std::uint32_t> counts(chunks.Size() * MostDigits);
  const int passes = (bits + MostDigitBits - 1) / MostDigitBits;
  parts::TChunkedSteps steps(static_cast<std::size_t>(2 * passes));
  bool moves = false;
  std::uint64_t* ended = words;
  parts::Together(wanted, [&](std::size_t part, std::size_t, const auto& sync) {
    std::uint64_t* const end = RadixSort(
        words, scratch, count, low, bits, chunks, steps, 0, part, sync, counts, moves,
        [words](std::size_t i) { return words[i]; }, false, [](std::size_t, std::uint64_t) {});
    if (part == 0) {
      ended = end;
    }
  });
  return ended;
}

TNameKey NameKeyOf(std::string_view name) {
  return {NameWord(name, 0), NameWord(name, 8), static_cast<std::uint32_t>(NameWord(name, 16) >> 32),
          static_cast<std::uint8_t>(name.size())};
}

TResultsSort::TSpan TResultsSort::TakeKeys(const TRowOrder& order, TResultColumn column) {
  const std::size_t count = order.size();
  Keys.resize(count);
  Moved.resize(count);
  const std::size_t wanted = parts::PartsFor(count);
  const TChunks chunks(count, wanted);
  // Each chunk's lowest and highest key, and its lowest but the one that stands for none.
  struct TChunkSpan {
    TNumberKey Lowest = std::numeric_limits<TNumberKey>::max();
    TNumberKey LowestReal = std::numeric_limits<TNumberKey>::max();
    TNumberKey Highest = std::numeric_limits<TNumberKey>::min();
  };
  std::vector<TChunkSpan> spans(chunks.Size());
  parts::TChunkedSteps steps(2);
  WithKeyOf(Rows, column, DatePrecisionMs, [&](const auto& keyOf) {
    parts::Together(wanted, [&](std::size_t, std::size_t, const auto& sync) {
      // The keys are made going through the rows as stored, which reads them in order, and then put in
      // view order: reading only the keys at random takes less time than reading the rows so.
      steps.Step(0, chunks.Size(), [&](std::size_t chunk) {
        TChunkSpan span;
        for (std::size_t row = chunks.First(chunk); row < chunks.Last(chunk); ++row) {
          const TNumberKey key = keyOf(row);
          Moved[row] = static_cast<std::uint64_t>(key);
          span.Lowest = std::min(span.Lowest, key);
          span.LowestReal = key != None ? std::min(span.LowestReal, key) : span.LowestReal;
          span.Highest = std::max(span.Highest, key);
        }
        spans[chunk] = span;
      });
      sync();
      steps.Step(1, chunks.Size(), [&](std::size_t chunk) {
        for (std::size_t position = chunks.First(chunk); position < chunks.Last(chunk); ++position) {
          Keys[position] = Moved[order[position]];
        }
      });
    });
  });
  TChunkSpan all;
  for (const TChunkSpan& span : spans) {
    all = {std::min(all.Lowest, span.Lowest), std::min(all.LowestReal, span.LowestReal),
           std::max(all.Highest, span.Highest)};
  }
  return count == 0 ? TSpan{0, 0, 0} : TSpan{all.Lowest, all.LowestReal, all.Highest};
}

void TResultsSort::SortBy(TRowOrder& order, TResultColumn column, const TNumberBias& bias) {
  // No date or no percentage goes below every key; the way decides which end that is.
  const std::uint64_t span = static_cast<std::uint64_t>(bias.Highest) - static_cast<std::uint64_t>(bias.LowestReal);
  const auto biased = [&bias, span](TNumberKey key) -> std::uint64_t {
    if (key == None) {
      return bias.Descending ? span + 1 : 0;
    }
    return bias.Descending ? static_cast<std::uint64_t>(bias.Highest) - static_cast<std::uint64_t>(key)
                           : static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(bias.LowestReal) + 1;
  };
  WithKeyOf(Rows, column, DatePrecisionMs, [&](const auto& keyOf) {
    SortByValues(
        order, span + 1, [&](std::size_t row) { return biased(keyOf(row)); },
        [&](std::uint64_t key) { return biased(static_cast<TNumberKey>(key)); });
  });
}

void TResultsSort::SortBy(TRowOrder& order, TResultColumn, const std::vector<std::uint32_t>& nameRanks) {
  const std::uint64_t largest = nameRanks.empty() ? 0 : *std::max_element(nameRanks.begin(), nameRanks.end());
  SortByValues(
      order, largest, [&](std::size_t row) -> std::uint64_t { return nameRanks[Rows.NameId(row)]; },
      [&](std::uint64_t key) -> std::uint64_t { return nameRanks[key]; });
}

template <class ValueOfRow, class ValueOfKey>
void TResultsSort::SortByValues(TRowOrder& order, std::uint64_t largest, const ValueOfRow& valueOfRow,
                                const ValueOfKey& valueOfKey) {
  const std::size_t count = order.size();
  if (count < 2 || largest == 0) {
    return;
  }
  // Each key is a row's value above the row's number: a value of more bits than the rest of the key
  // holds is sorted in rounds, its lowest bits first, each round keeping the order of the one before
  // for rows whose bits agree.
  const int rowBits = std::max(1, static_cast<int>(std::bit_width(count - 1)));
  const std::uint64_t rowMask = (std::uint64_t{1} << rowBits) - 1;
  const int roundBits = 64 - rowBits;
  const int valueBits = static_cast<int>(std::bit_width(largest));
  const int rounds = (valueBits + roundBits - 1) / roundBits;
  Moved.resize(count);
  const std::size_t wanted = parts::PartsFor(count);
  const TChunks chunks(count, wanted);
  std::vector<std::uint32_t> counts(chunks.Size() * MostDigits);
  const int passes = (std::min(roundBits, valueBits) + MostDigitBits - 1) / MostDigitBits;
  parts::TChunkedSteps steps(static_cast<std::size_t>(2 * passes * rounds));
  bool moves = false;
  parts::Together(wanted, [&](std::size_t part, std::size_t, const auto& sync) {
    // The passes move the keys between Keys and Moved; the last pass of the last round puts the rows
    // in their new order in order.
    std::uint64_t* from = Keys.data();
    std::uint64_t* to = Moved.data();
    std::size_t step = 0;
    for (int round = 0; round < rounds; ++round) {
      const int shift = round * roundBits;
      const int bits = std::min(roundBits, valueBits - shift);
      const std::uint64_t bitsMask = (std::uint64_t{1} << bits) - 1;
      const auto keyOf = [&](std::uint64_t value, std::uint64_t row) {
        return ((value >> shift) & bitsMask) << rowBits | row;
      };
      // The first round finds each row's key taken in view order; later ones the rows as the round
      // before left them.
      const auto make = [&](std::size_t position) {
        if (round == 0) {
          return keyOf(valueOfKey(from[position]), order[position]);
        }
        const std::uint64_t row = from[position] & rowMask;
        return keyOf(valueOfRow(row), row);
      };
      const auto finish = [&order, rowMask](std::size_t position, std::uint64_t key) {
        order[position] = static_cast<std::uint32_t>(key & rowMask);
      };
      std::uint64_t* const end = RadixSort(from, to, count, rowBits, bits, chunks, steps, step, part, sync, counts,
                                           moves, make, round + 1 == rounds, finish);
      step += static_cast<std::size_t>(2 * ((bits + MostDigitBits - 1) / MostDigitBits));
      to = end == from ? to : from;
      from = end;
    }
  });
}
