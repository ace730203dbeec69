#pragma once
// The rows of the results view and their order by one column, in plain C++. A sort makes each row's
// key once and leaves every comparison of two keys to the caller's compare function; rows that
// compare equal keep the order they had. The texts shown are the results model's business.
//
// Keys where stored records can be odd: a date that is not a finite number or falls outside the
// years 100 to 9999 sorts as older than every date; a record whose Attempted is 0 sorts below every
// percentage.

#include "InParts.h"

#include "storage/ResultsFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// One row, kept compactly: about 40 bytes, no object or text per row.
struct TResultRow {
  double Date = 0;
  std::int32_t Correct = 0;
  std::int32_t Attempted = 0;
  std::uint8_t NameLength = 0;
  std::array<char, storage::NameCapacity> Name{};
};

// A stored record's row; a name whose length byte is above 20 takes all 20 characters of its field.
TResultRow RowOf(const storage::TResultRec& record);

enum TResultColumn { colDate, colName, colCorrect, colAttempted, colPercent, ColumnCount };

// The view's order: for each position in the view, the index of its row.
using TRowOrder = std::vector<std::uint32_t>;

// A row's sort key: a number for dates (cut to what their text shows), counts and percentages (in
// hundredths, as shown).
using TNumberKey = std::int64_t;
// The first eight characters of a name, a to z as capitals, as one big-endian word with zeros after
// the name.
struct TNamePrefix {
  std::uint64_t First = 0;
};
// All 20 characters the same way, then the name's length: comparing the words in turn is comparing
// the characters, with a name that begins the other first.
struct TNameKey {
  std::uint64_t First = 0;
  std::uint64_t Second = 0;
  std::uint32_t Third = 0;
  std::uint8_t Length = 0;
};

// The column's first-click order of two keys: negative when the first goes first. Dates and numbers:
// the later or larger first. Names: by each character's code, and a name that begins the other first.
inline int CompareKeys(TNumberKey first, TNumberKey second) { return first > second ? -1 : first < second ? 1 : 0; }
inline int CompareKeys(TNamePrefix first, TNamePrefix second) {
  return first.First < second.First ? -1 : first.First > second.First ? 1 : 0;
}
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
// show (1000 when they show seconds): dates in the same step compare equal.
class TResultsSort final {
public:
  TResultsSort(const std::vector<TResultRow>& rows, std::int64_t datePrecisionMs)
      : Rows(rows), DatePrecisionMs(datePrecisionMs) {}

  // compare(key1, key2) decides every comparison, negative when the first row goes first; with many
  // rows it is called from several threads at once (InParts.h), so it must change nothing. order is
  // changed only once the sort has succeeded, so a failure leaves it as it was.
  template <class Compare> void Sort(TRowOrder& order, TResultColumn column, Compare&& compare) const {
    if (column == colName) {
      SortByName(order, compare);
    } else {
      TEntries<TNumberKey> entries = NumberKeys(order, column);
      SortEntries(entries, compare);
      TakeOrder(entries, order);
    }
  }

private:
  // Each row's key with the row and its present position in the view.
  template <class TKey> struct TEntry {
    TKey Key;
    std::uint32_t Position;
    std::uint32_t Row;
  };
  template <class TKey> using TEntries = std::vector<TEntry<TKey>>;

  TNameKey NameKey(std::uint32_t row) const;
  TNamePrefix NamePrefix(std::uint32_t row) const;
  // Keys are made going through the rows as stored, which reads memory in order; each row's position
  // in the view comes from this inverse of the order.
  static std::vector<std::uint32_t> PositionsOfRows(const TRowOrder& order);
  TNumberKey NumberKey(const TResultRow& row, TResultColumn column) const;
  TEntries<TNumberKey> NumberKeys(const TRowOrder& order, TResultColumn column) const;

  // Ties go by the present position, so this in-place sort, which needs no second buffer of a
  // million entries, leaves equal rows in their order.
  template <class TKey, class Compare> static void SortEntries(TEntries<TKey>& entries, Compare& compare) {
    const auto goesFirst = [&compare](const TEntry<TKey>& a, const TEntry<TKey>& b) {
      const int order = compare(a.Key, b.Key);
      return order != 0 ? order < 0 : a.Position < b.Position;
    };
    parts::Sort(entries.data(), entries.data() + entries.size(), goesFirst);
  }

  // On this thread alone: nothing here can fail halfway, so the order changes whole or not at all.
  template <class TKey> static void TakeOrder(const TEntries<TKey>& entries, TRowOrder& order) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      order[i] = entries[i].Row;
    }
  }

  // Names sort first by their first eight characters, in small entries; only rows that agree on
  // those and differ further on are sorted again by the whole name.
  template <class Compare> void SortByName(TRowOrder& order, Compare& compare) const {
    const std::vector<std::uint32_t> positions = PositionsOfRows(order);
    TEntries<TNamePrefix> entries(Rows.size());
    std::vector<std::uint8_t> lengths(Rows.size());
    parts::For(Rows.size(), [&](std::size_t first, std::size_t last) {
      for (auto row = static_cast<std::uint32_t>(first); row < last; ++row) {
        entries[row] = {NamePrefix(row), positions[row], row};
        lengths[row] = Rows[row].NameLength;
      }
    });
    SortEntries(entries, compare);
    for (std::size_t start = 0; start < entries.size();) {
      std::size_t end = start + 1;
      const std::uint8_t length = lengths[entries[start].Row];
      const TNameKey first = NameKey(entries[start].Row);
      bool differ = false;
      for (; end < entries.size() && entries[end].Key.First == entries[start].Key.First; ++end) {
        // Names of the same length that agree on eight characters and have no more are equal, and so
        // are names of the same characters.
        const std::uint32_t row = entries[end].Row;
        const std::uint8_t other = lengths[row];
        differ = differ || other != length ||
                 (other > 8 && Rows[row].Name != Rows[entries[start].Row].Name && compare(NameKey(row), first) != 0);
      }
      if (differ) {
        TEntries<TNameKey> run;
        run.reserve(end - start);
        for (std::size_t i = start; i < end; ++i) {
          run.push_back({NameKey(entries[i].Row), entries[i].Position, entries[i].Row});
        }
        SortEntries(run, compare);
        for (std::size_t i = start; i < end; ++i) {
          entries[i].Row = run[i - start].Row;
        }
      }
      start = end;
    }
    TakeOrder(entries, order);
  }

  const std::vector<TResultRow>& Rows;
  std::int64_t DatePrecisionMs;
};
