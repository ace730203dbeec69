#include "RunStore.h"

#include "Randomness.h"
#include "ResultsFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace storage {

namespace {

// Writes the records of the runs waiting in the answers file, the fresh run's last, under results's
// lock, and marks them. The fresh run (if any) came into being under that lock, so its record cannot
// be in results.dat yet; the others' are looked for first.
std::size_t Complete(TResultsAppend& results, const std::string& answersPath, const std::string* fresh) {
  std::vector<TRunRec> waiting = RunsAwaitingRecords(answersPath);
  std::stable_partition(waiting.begin(), waiting.end(),
                        [fresh](const TRunRec& run) { return !fresh || run.Id != *fresh; });
  const auto searched = static_cast<std::size_t>(std::count_if(
      waiting.begin(), waiting.end(), [fresh](const TRunRec& run) { return !fresh || run.Id != *fresh; }));
  std::vector<TResultBytes> records;
  records.reserve(waiting.size());
  for (const TRunRec& run : waiting) {
    records.push_back(run.Record);
  }
  if (!records.empty()) {
    results.AppendMissing(records, searched);
  }
  results.Finish();
  for (const TRunRec& run : waiting) {
    try {
      MarkRecorded(answersPath, run.Id);
    } catch (const TAnswersError&) {
      // The record is in results.dat: the next completion finds it there and marks the run.
    }
  }
  return waiting.size();
}

} // namespace

std::string NewRunId() {
  std::array<std::uint8_t, 16> bytes{};
  FillRandom(bytes.data(), bytes.size());
  // The version (4, random) and the variant (RFC 4122) in their bits.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0FU) | 0x40U);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3FU) | 0x80U);
  constexpr char Hex[] = "0123456789abcdef";
  std::string id;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      id += '-';
    }
    id += Hex[bytes[i] >> 4];
    id += Hex[bytes[i] & 0x0FU];
  }
  return id;
}

void StoreRunAsOne(const std::string& resultsPath, const std::string& answersPath, const TRunRec& run,
                   const std::vector<TAnswerRec>& answers) {
  // The results file's lock first, so that no other copy writes this run's record meanwhile; where it
  // cannot be had, the run is stored all the same, to wait for its record.
  std::optional<TResultsAppend> results;
  std::optional<TInOutError> resultsFailed;
  try {
    results.emplace(resultsPath);
  } catch (const TInOutError& error) {
    resultsFailed = error;
  }
  // A run the answers file had already (a store tried again) may have its record in results.dat: it
  // is looked for there like every other waiting run.
  const bool fresh = StoreRun(answersPath, run, answers);
  if (resultsFailed) {
    throw *resultsFailed;
  }
  Complete(*results, answersPath, fresh ? &run.Id : nullptr);
}

std::size_t CompleteWaitingRuns(const std::string& resultsPath, const std::string& answersPath) {
  if (RunsAwaitingRecords(answersPath).empty()) {
    return 0;
  }
  TResultsAppend results(resultsPath);
  return Complete(results, answersPath, nullptr);
}

} // namespace storage
