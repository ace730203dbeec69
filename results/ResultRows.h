#pragma once
// The rows of the results view, kept compactly: 16 bytes a stored run, its name a number in a table
// of the distinct names, and the run in progress apart, after them, with its full counts. A results
// file's records are decoded straight into the rows, a block of records at a time, with no call or
// text per record; the rows' memory is kept from one filling to the next, so that a view opened
// again makes none. Their order and texts are for others (ResultsSort, the results model).

#include "NameTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace storage {
struct TResultRec;
}

// A stored run as a row.
struct TStoredRow {
  double Date;
  std::uint16_t Correct;
  std::uint16_t Attempted;
  std::uint32_t Name;
};
static_assert(sizeof(TStoredRow) == 16, "a row takes 16 bytes");

class TResultRows final {
public:
  // Takes every row away, keeping their memory.
  void Clear();
  // Adds every whole record of the results file at path, in file order, read as storage::ReadResults
  // reads it and failing as it fails, the rows read before a failure kept.
  void AddFile(const std::string& path);
  // Adds one stored run.
  void Add(const storage::TResultRec& record);
  // Adds the run in progress, which is no stored run: its counts in full, not cut to 16 bits, its date,
  // and the name "You". It stays after the stored runs.
  void AddRunInProgress(std::int32_t correctCount, std::int32_t attemptedCount, double date);

  // Every row, the run in progress included.
  std::size_t Size() const { return Count + (HasRun ? 1 : 0); }
  bool IsRunInProgress(std::size_t row) const { return HasRun && row == Count; }

  double Date(std::size_t row) const { return row < Count ? Rows[row].Date : Run.Date; }
  std::int32_t Correct(std::size_t row) const { return row < Count ? Rows[row].Correct : Run.Correct; }
  std::int32_t Attempted(std::size_t row) const { return row < Count ? Rows[row].Attempted : Run.Attempted; }
  std::uint32_t NameId(std::size_t row) const { return row < Count ? Rows[row].Name : Run.Name; }
  std::string_view Name(std::size_t row) const { return Names.Name(NameId(row)); }
  const TNameTable& NameTable() const { return Names; }

private:
  struct TRun {
    double Date = 0;
    std::int32_t Correct = 0;
    std::int32_t Attempted = 0;
    std::uint32_t Name = 0;
  };
  // Room for at least count stored rows, those there kept.
  void Reserve(std::size_t count);

  std::unique_ptr<TStoredRow[]> Rows;
  std::size_t Capacity = 0;
  std::size_t Count = 0;
  TNameTable Names;
  TRun Run;
  bool HasRun = false;
};
