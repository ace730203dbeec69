#pragma once
// The rows of the results view, kept compactly (about 40 bytes a row, no object per row), with
// their texts made only when a row is painted: the date in the locale's short date and long time
// formats, the name, the two counts, and the percentage with two decimals. Rows stay in the order
// added until sorted; a sort prepares each row's key once and leaves every comparison to the
// caller's compare function.
//
// Choices where stored records can be odd: a date that is not a finite number or falls outside the
// years 100 to 9999 shows an empty text and sorts as older than every date; a record whose Attempted
// is 0 shows an empty percentage and sorts below every percentage; a name whose length byte is above
// 20 shows all 20 characters of its field.

#include "storage/ResultsFile.h"

#include <QAbstractTableModel>
#include <QDateTime>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct TResultRow {
  double Date = 0;
  std::int32_t Correct = 0;
  std::int32_t Attempted = 0;
  std::uint8_t NameLength = 0;
  std::array<char, storage::NameCapacity> Name{};
};

TResultRow RowOf(const storage::TResultRec& record);
// The run in progress: its full counts, not cut to 16 bits, at the given moment.
TResultRow RunRow(std::int32_t correctCount, std::int32_t attemptedCount, const QDateTime& now);

class TResultsModel final : public QAbstractTableModel {
  Q_OBJECT
public:
  enum TColumn { colDate, colName, colCorrect, colAttempted, colPercent, ColumnCount };

  explicit TResultsModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // A refill: between its making and its end the model is being replaced. It ends on every way
  // out, a failure included, and the view then shows the rows added so far, in the order added.
  class TRefill final {
  public:
    explicit TRefill(TResultsModel& model, std::size_t expectedRows = 0);
    ~TRefill();
    TRefill(const TRefill&) = delete;
    TRefill& operator=(const TRefill&) = delete;
    void Add(const TResultRow& row) { Model.Rows.push_back(row); }

  private:
    TResultsModel& Model;
  };

  // A row's sort key: a number for dates (cut to what their text shows), counts and percentages
  // (in hundredths, as shown); the name with a to z as capitals, and its length, for names.
  using TNumberKey = std::int64_t;
  // The 20 characters as big-endian words, zeros after the name, then its length: comparing the
  // words in turn is comparing the characters, with a name that begins the other first.
  struct TNameKey {
    std::uint64_t First = 0;
    std::uint64_t Second = 0;
    std::uint32_t Third = 0;
    std::uint8_t Length = 0;
  };

  // The column's first-click order of two keys: negative when the first goes first. Dates and
  // numbers: the later or larger first. Names: by each character's code, and a name that begins
  // the other first.
  static int CompareKeys(TNumberKey first, TNumberKey second) { return first > second ? -1 : first < second ? 1 : 0; }
  // The first eight characters of a name, the same way.
  struct TNamePrefix {
    std::uint64_t First = 0;
  };
  static int CompareKeys(TNamePrefix first, TNamePrefix second) {
    return first.First < second.First ? -1 : first.First > second.First ? 1 : 0;
  }
  static int CompareKeys(const TNameKey& first, const TNameKey& second) {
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

  // Sorts the rows by column: each row's key is made once, and compare(key1, key2) decides every
  // comparison (negative: the first row goes first). Rows that compare equal keep their order.
  template <class Compare> void Sort(int column, Compare&& compare) {
    if (column == colName) {
      SortByName(compare);
    } else {
      SortBy(NumberKeys(column), compare);
    }
  }

  // The texts as shown, for row (in view order) and column.
  QString Text(int row, int column) const;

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
  // in the view comes from this inverse of Order.
  std::vector<std::uint32_t> PositionsOfRows() const;
  TEntries<TNumberKey> NumberKeys(int column) const;

  // Ties go by the present position, so this in-place sort, which needs no second buffer of a
  // million entries, leaves equal rows in their order.
  template <class TKey, class Compare> static void SortEntries(TEntries<TKey>& entries, Compare& compare) {
    std::sort(entries.begin(), entries.end(), [&compare](const auto& a, const auto& b) {
      const int order = compare(a.Key, b.Key);
      return order != 0 ? order < 0 : a.Position < b.Position;
    });
  }

  template <class TKey> void TakeOrder(const TEntries<TKey>& entries) {
    beginResetModel();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      Order[i] = entries[i].Row;
    }
    endResetModel();
  }

  template <class TKey, class Compare> void SortBy(TEntries<TKey> entries, Compare& compare) {
    SortEntries(entries, compare);
    TakeOrder(entries);
  }

  // Names sort first by their first eight characters, in small entries; only rows that agree on
  // those and differ further on are sorted again by the whole name.
  template <class Compare> void SortByName(Compare& compare) {
    const std::vector<std::uint32_t> positions = PositionsOfRows();
    TEntries<TNamePrefix> entries(Rows.size());
    std::vector<std::uint8_t> lengths(Rows.size());
    for (std::uint32_t row = 0; row < Rows.size(); ++row) {
      entries[row] = {NamePrefix(row), positions[row], row};
      lengths[row] = Rows[row].NameLength;
    }
    SortEntries(entries, compare);
    for (std::size_t start = 0; start < entries.size();) {
      std::size_t end = start + 1;
      const std::uint8_t length = lengths[entries[start].Row];
      const TNameKey first = NameKey(entries[start].Row);
      bool differ = false;
      for (; end < entries.size() && entries[end].Key.First == entries[start].Key.First; ++end) {
        // Names of the same length that agree on eight characters and have no more are equal.
        const std::uint8_t other = lengths[entries[end].Row];
        differ = differ || other != length || (other > 8 && compare(NameKey(entries[end].Row), first) != 0);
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
    TakeOrder(entries);
  }

  std::vector<TResultRow> Rows;
  std::vector<std::uint32_t> Order; // view row to index in Rows
  QString DateFormat;
  QString TimeFormat;
  std::int64_t DatePrecisionMs = 1000;
};
