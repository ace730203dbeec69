#include "ResultsSort.h"

#include "Percent.h"

#include "letters/FoldAZ.h"
#include "storage/OleDate.h"

#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr std::int64_t Lowest = std::numeric_limits<std::int64_t>::min();

std::int64_t FloorDivide(std::int64_t value, std::int64_t by) {
  const std::int64_t quotient = value / by;
  return quotient * by > value ? quotient - 1 : quotient;
}

// Characters from..from + 7 of a name as one big-endian word, a to z as capitals, zeros past its end.
std::uint64_t NameWord(const TResultRow& row, std::size_t from) {
  std::array<unsigned char, 8> folded{};
  for (std::size_t i = from; i < std::min<std::size_t>(row.NameLength, from + 8); ++i) {
    folded[i - from] = static_cast<unsigned char>(letters::FoldAZ(row.Name[i]));
  }
  std::uint64_t value = 0;
  std::memcpy(&value, folded.data(), sizeof value);
  return std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
}

} // namespace

TResultRow RowOf(const storage::TResultRec& record) {
  TResultRow row;
  row.Date = record.Date;
  row.Correct = record.Correct;
  row.Attempted = record.Attempted;
  row.NameLength = static_cast<std::uint8_t>(std::min(record.Name.size(), row.Name.size()));
  std::memcpy(row.Name.data(), record.Name.data(), row.NameLength);
  return row;
}

TNameKey TResultsSort::NameKey(std::uint32_t row) const {
  const TResultRow& result = Rows[row];
  return {NameWord(result, 0), NameWord(result, 8), static_cast<std::uint32_t>(NameWord(result, 16) >> 32),
          result.NameLength};
}

TNamePrefix TResultsSort::NamePrefix(std::uint32_t row) const { return {NameWord(Rows[row], 0)}; }

std::vector<std::uint32_t> TResultsSort::PositionsOfRows(const TRowOrder& order) {
  std::vector<std::uint32_t> positions(order.size());
  parts::For(order.size(), [&](std::size_t first, std::size_t last) {
    for (auto position = static_cast<std::uint32_t>(first); position < last; ++position) {
      positions[order[position]] = position;
    }
  });
  return positions;
}

TNumberKey TResultsSort::NumberKey(const TResultRow& row, TResultColumn column) const {
  switch (column) {
  case colDate: {
    // The moment cut to what its text shows: dates that read the same compare equal.
    const auto decoded = storage::DecodeOleDate(row.Date);
    return decoded ? FloorDivide(decoded->Day * storage::MsPerDay + decoded->Ms, DatePrecisionMs) : Lowest;
  }
  case colCorrect:
    return row.Correct;
  case colAttempted:
    return row.Attempted;
  default:
    return PercentOf(row.Correct, row.Attempted).Hundredths().value_or(Lowest);
  }
}

TResultsSort::TEntries<TNumberKey> TResultsSort::NumberKeys(const TRowOrder& order, TResultColumn column) const {
  const std::vector<std::uint32_t> positions = PositionsOfRows(order);
  TEntries<TNumberKey> entries(Rows.size());
  parts::For(Rows.size(), [&](std::size_t first, std::size_t last) {
    for (auto index = static_cast<std::uint32_t>(first); index < last; ++index) {
      entries[index] = {NumberKey(Rows[index], column), positions[index], index};
    }
  });
  return entries;
}
