#pragma once
// The rows of the results view as a table model, with their texts made only when a row is painted:
// the date in the locale's short date and long time formats, the name, the two counts, and the
// percentage with two decimals. Rows (TResultRows) stay in the order added until sorted
// (TResultsSort); a sort moves the rows as a change of layout, so what the view has selected stays
// selected.
//
// Texts where stored records can be odd: a date that is not a finite number or falls outside the
// years 100 to 9999 shows an empty text; a record whose Attempted is 0 shows an empty percentage; a
// name whose length byte is above 20 shows all 20 characters of its field.

#include "results/ResultsSort.h"

#include <QAbstractTableModel>
#include <QDateTime>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {
class TProgramFiles;
}

class TResultsModel final : public QAbstractTableModel {
  Q_OBJECT
public:
  using enum TResultColumn;
  // Each column's designed width.
  static constexpr int ColumnWidths[ColumnCount] = {160, 114, 80, 80, 80};

  explicit TResultsModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // A refill: between its making and its end the model is being replaced. It ends on every way
  // out, a failure included, and the view then shows the rows added so far, in the order added.
  class TRefill final {
  public:
    explicit TRefill(TResultsModel& model);
    ~TRefill();
    TRefill(const TRefill&) = delete;
    TRefill& operator=(const TRefill&) = delete;
    // Every stored result of the program's results file, as TResultRows::AddFile reads them.
    void AddFrom(const files::TProgramFiles& files);
    void Add(const storage::TResultRec& record) { Model.Rows.Add(record); }
    // The run in progress, which is no stored result: its full counts, not cut to 16 bits, at the
    // given moment. It stays after the stored results.
    void AddRunInProgress(std::int32_t correctCount, std::int32_t attemptedCount, const QDateTime& now);

  private:
    TResultsModel& Model;
  };

  // Sorts the rows by column; compare(key1, key2) decides every comparison (negative: the first row
  // goes first), as TResultsSort describes. Views keep their selection and current row.
  template <class Compare> void Sort(int column, Compare&& compare) {
    const TPersistentRows moved = BeginSort();
    try {
      TakeOrder();
      Sorter.Sort(Order, static_cast<TResultColumn>(column), compare);
    } catch (...) {
      EndSort(moved);
      throw;
    }
    EndSort(moved);
  }

  // The texts as shown, for row (in view order) and column.
  QString Text(int row, int column) const;
  // The row's name as stored, and whether the row is the run in progress rather than a stored run.
  std::string_view StoredName(int row) const;
  bool IsRunInProgress(int row) const;

private:
  // The row at a position of the view.
  std::size_t RowAt(int position) const {
    return Order.empty() ? static_cast<std::size_t>(position) : Order[static_cast<std::size_t>(position)];
  }
  // The order written out, as a sort needs it: until the first, the rows are in the order added.
  void TakeOrder();
  // The persistent indexes of the views and the rows they stand on, taken as a sort begins.
  struct TPersistentRows {
    QModelIndexList Indexes;
    std::vector<std::uint32_t> Rows;
  };
  TPersistentRows BeginSort();
  // Moves each persistent index to where its row now stands and ends the change of layout.
  void EndSort(const TPersistentRows& moved);

  TResultRows Rows;
  TResultsSort Sorter{Rows, 1000};
  // Empty until the first sort.
  TRowOrder Order;
  QString DateFormat;
  QString TimeFormat;
};
