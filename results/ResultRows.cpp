/*
 * Fills one array of rows from whole files or single records, names becoming numbers from one
 * shared table. Count ends the filled part; room is made before anything is written past it. The
 * run in progress stays outside the array, so stored runs added later still come before it.
 */
#include "ResultRows.h"

#include "storage/ResultsFile.h"
#include "storage/ResultsReader.h"

#include <algorithm>
#include <vector>

namespace {

// Records read at once: a few hundred kilobytes, which stay in the cache while they are decoded.
constexpr std::size_t BlockRecords = 8192;

} // namespace

void TResultRows::Clear() {
  Count = 0;
  HasRun = false;
  Names.Clear();
}

void TResultRows::Reserve(std::size_t count) {
  if (count <= Capacity) {
    return;
  }
  // Made without zeros: every row is written before it is read.
  auto rows = std::make_unique_for_overwrite<TStoredRow[]>(count);
  std::copy_n(Rows.get(), Count, rows.get());
  Rows = std::move(rows);
  Capacity = count;
}

void TResultRows::AddFile(const std::string& path) {
  storage::TResultsReader reader(path, storage::ResultsFileCapacity);
  const auto records = static_cast<std::size_t>(reader.Records());
  // The block callback writes through a bare pointer without checking Capacity, so all the room
  // must exist first.
  Reserve(Count + records);
  reader.ReadBlocks(0, records, BlockRecords, [this](const std::uint8_t* block, std::size_t count) {
    TStoredRow* row = Rows.get() + Count;
    for (const std::uint8_t* record = block; record < block + count * storage::ResultRecSize;
         record += storage::ResultRecSize, ++row) {
      const storage::TResultNumbers numbers = storage::NumbersOfResult(record);
      *row = {numbers.Date, numbers.Correct, numbers.Attempted, Names.IdOfRecord(record)};
    }
    // Moves on only after a whole block is decoded, so Count never covers unwritten rows.
    Count += count;
  });
  reader.Finish();
}

void TResultRows::Add(const storage::TResultRec& record) {
  if (Count == Capacity) {
    // Reserve allocates exactly what it is asked for; doubling here (0, 16, 32, 64) keeps repeated
    // adds from copying every time.
    Reserve(std::max<std::size_t>(16, 2 * Capacity));
  }
  Rows[Count++] = {record.Date, record.Correct, record.Attempted, Names.IdOf(record.Name)};
}

void TResultRows::AddRunInProgress(std::int32_t correctCount, std::int32_t attemptedCount, double date) {
  Run = {date, correctCount, attemptedCount, Names.IdOf("You")};
  HasRun = true;
}
