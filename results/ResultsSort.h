#pragma once
// The order of the results view's rows by one column, in plain C++. The caller's compare function
// decides the order of the column's keys, and it is asked exactly that: which way two keys of the
// column go, and, for names, the order of the distinct names among themselves. The rows are then
// sorted by whole numbers made of those answers, with the row's number in their low bits, by a
// stable radix sort on as many threads as pay (InParts.h), so that rows that compare equal keep the
// order they had. The texts shown are the results model's business.
//
// Keys where stored records can be odd: a date that is not a finite number or falls outside the
// years 100 to 9999 sorts as older than every date; a record whose Attempted is 0 sorts below every
// percentage.

#include "ResultRows.h"
#include "threads/InParts.h"

#include <algorithm>
#include <cstdint>
#include <vector>

enum TResultColumn { colDate, colName, colCorrect, colAttempted, colPercent, ColumnCount };

// The view's order: for each position in the view, the number of its row.
using TRowOrder = std::vector<std::uint32_t>;

// A row's sort key: a number for dates (cut to what their text shows), counts and percentages (in
// hundredths, as shown); the lowest number stands for no date or no percentage.
using TNumberKey = std::int64_t;
// A name's 20 characters, a to z as capitals, as big-endian words with zeros after the name, then
// its length: comparing the words in turn is comparing the characters, with a name that begins the
// other first.
struct TNameKey {
  std::uint64_t First = 0;
  std::uint64_t Second = 0;
  std::uint32_t Third = 0;
  std::uint8_t Length = 0;
};
TNameKey NameKeyOf(std::string_view name);

// Sorts count words by their bits low to low + bits - 1, keeping words whose bits agree in their
// order: a radix sort on as many threads as pay. scratch has room for count words; the words end in
// one of the two, whose start it returns.
std::uint64_t* SortWords(std::uint64_t* words, std::uint64_t* scratch, std::size_t count, int low, int bits);

// The column's first-click order of two keys: negative when the first goes first. Dates and numbers:
// the later or larger first. Names: by each character's code, and a name that begins the other first.
inline int CompareKeys(TNumberKey first, TNumberKey second) { return first > second ? -1 : first < second ? 1 : 0; }
inline int CompareKeys(const TNameKey& first, const TNameKey& second) {
  if (first.First != second.First) {
    return first.First < second.First ? -1 : 1;
  }
  if (first.Second != second.Second) {
    return first.Second < second.Second ? -1 : 1;
  }
  if (first.Third != second.Third) {
    return first.Third < second.Third ? -1 : 1;
  }
  return first.Length < second.Length ? -1 : first.Length > second.Length ? 1 : 0;
}

// Sorts the order of the rows by a column. datePrecisionMs is the step of the time the date texts
// show (1000 when they show seconds): dates in the same step compare equal. The memory a sort takes,
// 16 bytes a row, is kept for the next.
class TResultsSort final {
public:
  TResultsSort(const TResultRows& rows, std::int64_t datePrecisionMs) : Rows(rows), DatePrecisionMs(datePrecisionMs) {}
  void SetDatePrecision(std::int64_t datePrecisionMs) { DatePrecisionMs = datePrecisionMs; }

  // compare(key1, key2) decides the order of two keys, negative when the first goes first, and must
  // order the keys of a column as numbers or texts are ordered, one way or the other; with many
  // distinct names it is called from several threads at once (InParts.h), so it must change nothing.
  // order holds every row once; it is changed only once the sort has succeeded, so a failure leaves it
  // as it was.
  template <class Compare> void Sort(TRowOrder& order, TResultColumn column, Compare&& compare) {
    const TSpan span = TakeKeys(order, column);
    if (column == colName) {
      SortBy(order, column, NameRanks(compare));
      return;
    }
    // Keys all the same are in order already; otherwise the column's way is the way of its lowest key
    // and its highest.
    if (span.Lowest == span.Highest) {
      return;
    }
    const int way = compare(span.Lowest, span.Highest);
    if (way != 0) {
      SortBy(order, column, TNumberBias{span.LowestReal, span.Highest, way > 0});
    }
  }

private:
  // The lowest and highest key of a column, and the lowest but the one for none.
  struct TSpan {
    TNumberKey Lowest;
    TNumberKey LowestReal;
    TNumberKey Highest;
  };
  // How a column's keys become numbers from 0 up, in the order the compare function gave: the larger
  // first (Descending) or the smaller first.
  struct TNumberBias {
    TNumberKey LowestReal;
    TNumberKey Highest;
    bool Descending;
  };

  // Each row's key, in view order, into the sort's memory: for names, the name's number.
  TSpan TakeKeys(const TRowOrder& order, TResultColumn column);

  // The place of each distinct name among them all, the first 0, names that compare equal sharing one.
  template <class Compare> std::vector<std::uint32_t> NameRanks(Compare& compare) const {
    const TNameTable& names = Rows.NameTable();
    struct TEntry {
      TNameKey Key;
      std::uint32_t Id;
    };
    std::vector<TEntry> entries(names.Size());
    for (std::uint32_t id = 0; id < entries.size(); ++id) {
      entries[id] = {NameKeyOf(names.Name(id)), id};
    }
    parts::Sort(entries.data(), entries.data() + entries.size(),
                [&compare](const TEntry& a, const TEntry& b) { return compare(a.Key, b.Key) < 0; });
    std::vector<std::uint32_t> ranks(entries.size());
    std::uint32_t rank = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
      rank += compare(entries[i - 1].Key, entries[i].Key) != 0 ? 1 : 0;
      ranks[entries[i].Id] = rank;
    }
    return ranks;
  }

  // Sorts the keys taken and writes the new order: numbers by their bias, names by their ranks.
  void SortBy(TRowOrder& order, TResultColumn column, const TNumberBias& bias);
  void SortBy(TRowOrder& order, TResultColumn column, const std::vector<std::uint32_t>& nameRanks);
  // Sorts the rows by their values, from 0 to largest: valueOfKey(key) for a key taken, valueOfRow(row)
  // for a row.
  template <class ValueOfRow, class ValueOfKey>
  void SortByValues(TRowOrder& order, std::uint64_t largest, const ValueOfRow& valueOfRow,
                    const ValueOfKey& valueOfKey);

  const TResultRows& Rows;
  std::int64_t DatePrecisionMs;
  // Each row's key, and room for the keys moved by a pass of the radix sort.
  std::vector<std::uint64_t> Keys;
  std::vector<std::uint64_t> Moved;
};
