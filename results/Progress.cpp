/*
 * Turns stored records into one learner's dated runs and works out the figures told of them. A
 * collector filters records by name, passes each match through RunOf, and either keeps the run or
 * counts it as left out; Finish then hands the runs over sorted by moment. MovingAverage,
 * ProgressByDay and Summarise rely on that order, and ProgressByDay also needs the average made
 * from the same runs.
 */
#include "Progress.h"

#include "ExactMean.h"
#include "ResultsSort.h"
#include "quiz/Percent.h"
#include "threads/InParts.h"

#include "letters/Blanks.h"
#include "letters/FoldAZ.h"
#include "storage/OleDate.h"
#include "storage/ResultsReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <mutex>
#include <utility>

bool SameLearner(std::string_view first, std::string_view second) {
  return letters::SameTextAZ(WithoutBlanks(first), WithoutBlanks(second));
}

std::int64_t DayOf(std::int64_t moment) {
  const std::int64_t day = moment / storage::MsPerDay;
  // Division truncates towards zero, so a negative moment part way through a day would land a day
  // late. Moment -1 gives quotient 0, and 0 > -1 steps it down to day -1; exactly -MsPerDay stays
  // at -1.
  return day * storage::MsPerDay > moment ? day - 1 : day;
}

// The folding here has to agree with the comparison in SameLearner, or equal keys and matching
// names would part ways.
std::string LearnerKey(std::string_view name) {
  std::string key(WithoutBlanks(name));
  for (char& c : key) {
    c = letters::FoldAZ(c);
  }
  return key;
}

void TProgressCollector::Add(const storage::TResultRec& record) {
  // Name lost its blanks in the constructor, so only the record's side is stripped here.
  if (letters::SameTextAZ(WithoutBlanks(record.Name), Name)) {
    AddRun({record.Correct, record.Attempted, record.Date});
  }
}

void TProgressCollector::Add(const storage::TResultBytes& bytes) { AddRecord(bytes.data()); }

void TProgressCollector::AddRecord(const std::uint8_t* record) {
  if (letters::SameTextAZ(WithoutBlanks(storage::NameOfResult(record)), Name)) {
    AddRun(storage::NumbersOfResult(record));
  }
}

void TProgressCollector::AddFile(const std::string& path) {
  storage::TResultsReader reader(path, storage::ResultsFileCapacity);
  // Each part gathers the runs of its records, which then follow each other in the file's order.
  std::mutex gathering;
  // Each part is kept with the number of its first record, as parts may finish in any order.
  std::vector<std::pair<std::uint64_t, TProgress>> parts;
  parts::For(static_cast<std::size_t>(reader.Records()), [&](std::size_t first, std::size_t last) {
    // A collector of its own lets each part add runs without locking; the lock below covers only
    // handing them over.
    TProgressCollector part(Name);
    constexpr std::size_t BlockRecords = 8192;
    reader.ReadBlocks(first, last, BlockRecords, [&part](const std::uint8_t* records, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) {
        part.AddRecord(records + i * storage::ResultRecSize);
      }
    });
    const std::lock_guard lock(gathering);
    parts.emplace_back(first, std::move(part.Gathered));
  });
  reader.Finish();
  // Merging starts only once reading has finished, so a failure thrown before this leaves Gathered
  // as it was.
  std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [first, part] : parts) {
    Gathered.Runs.insert(Gathered.Runs.end(), part.Runs.begin(), part.Runs.end());
    Gathered.LeftOut += part.LeftOut;
  }
}

std::optional<TProgressRun> RunOf(const storage::TResultNumbers& record) {
  const auto date = storage::DecodeOleDate(record.Date);
  const auto percent = quiz::PercentOf(record.Correct, record.Attempted).Hundredths();
  if (!date || !percent || record.Correct > record.Attempted) {
    return std::nullopt;
  }
  return TProgressRun{date->Day * storage::MsPerDay + date->Ms, *percent, record.Correct, record.Attempted};
}

void TProgressCollector::AddRun(const storage::TResultNumbers& record) {
  if (const std::optional<TProgressRun> run = RunOf(record)) {
    Gathered.Runs.push_back(*run);
  } else {
    ++Gathered.LeftOut;
  }
}

TProgress TProgressCollector::Finish() && {
  std::vector<TProgressRun>& runs = Gathered.Runs;
  const auto earlier = [](const TProgressRun& a, const TProgressRun& b) { return a.Moment < b.Moment; };
  // Runs are stored as they end, so they are nearly always in order already.
  if (std::is_sorted(runs.begin(), runs.end(), earlier)) {
    return std::move(Gathered);
  }
  // Otherwise each run's moment from the first, above its place, in one word, sorted by the moment's
  // bits in a stable radix sort, which leaves the places of runs of the same moment in order. Moments
  // too far apart for that take the stable sort itself.
  const auto [first, last] = std::minmax_element(runs.begin(), runs.end(), earlier);
  const auto span = static_cast<std::uint64_t>(last->Moment - first->Moment);
  const int placeBits = std::bit_width(runs.size());
  const int momentBits = std::bit_width(span);
  // Past 64 bits the shift below would drop the moment's top bits and misplace runs.
  if (momentBits + placeBits > 64) {
    std::stable_sort(runs.begin(), runs.end(), earlier);
    return std::move(Gathered);
  }
  std::vector<std::uint64_t> keys(runs.size());
  std::vector<std::uint64_t> scratch(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Moments 50, 20, 50 give placeBits 2 and span 30, so the keys are 120, 1 and 122; sorted and
    // masked with 3, they yield places 1, 0, 2.
    keys[i] = static_cast<std::uint64_t>(runs[i].Moment - first->Moment) << placeBits | i;
  }
  const std::uint64_t* const order = SortWords(keys.data(), scratch.data(), keys.size(), placeBits, momentBits);
  const std::uint64_t placeMask = (std::uint64_t{1} << placeBits) - 1;
  std::vector<TProgressRun> sorted(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    sorted[i] = runs[order[i] & placeMask];
  }
  runs = std::move(sorted);
  return std::move(Gathered);
}

std::vector<double> MovingAverage(const std::vector<TProgressRun>& runs) {
  std::vector<double> average(runs.size());
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    sum += runs[i].Percent;
    // From the sixth run on, the run five places back leaves the sum. Whole hundredths keep the
    // sum exact however many runs pass through it.
    if (i >= AverageRuns) {
      sum -= runs[i - AverageRuns].Percent;
    }
    average[i] = static_cast<double>(sum) / static_cast<double>(std::min(i + 1, AverageRuns));
  }
  return average;
}

std::vector<TProgressDay> ProgressByDay(const std::vector<TProgressRun>& runs, const std::vector<double>& average) {
  std::vector<TProgressDay> days;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::int64_t day = DayOf(runs[i].Moment);
    const std::int64_t percent = runs[i].Percent;
    // Only neighbouring runs are compared, so runs out of date order would give a day several
    // entries. The count starts at 0 because the increment below counts this run too.
    if (days.empty() || days.back().Day != day) {
      days.push_back({day, 0, percent, percent, 0});
    }
    TProgressDay& last = days.back();
    ++last.Runs;
    last.Lowest = std::min(last.Lowest, percent);
    last.Highest = std::max(last.Highest, percent);
    last.Average = average[i];
  }
  return days;
}

TProgressSummary Summarise(const std::vector<TProgressRun>& runs) {
  TProgressSummary summary;
  if (runs.empty()) {
    return summary;
  }
  summary.Runs = runs.size();
  summary.FirstMoment = runs.front().Moment;
  summary.LastMoment = runs.back().Moment;
  summary.Latest = runs.back().Percent;
  for (const TProgressRun& run : runs) {
    summary.Answers += run.Attempted;
    summary.Best = std::max(summary.Best, run.Percent);
  }
  // Halving keeps the groups from overlapping: 7 runs give groups of 3, with the middle run in
  // neither, and 12 runs give groups of 5.
  summary.GroupRuns = std::min(AverageRuns, runs.size() / 2);
  if (summary.GroupRuns > 0) {
    std::vector<TRunCounts> first;
    std::vector<TRunCounts> last;
    for (std::size_t i = 0; i < summary.GroupRuns; ++i) {
      first.push_back({runs[i].Correct, runs[i].Attempted});
      last.push_back(
          {runs[runs.size() - summary.GroupRuns + i].Correct, runs[runs.size() - summary.GroupRuns + i].Attempted});
    }
    summary.FirstAverage = MeanHundredths(first);
    summary.LastAverage = MeanHundredths(last);
    // Both groups hold GroupRuns runs, as the pairing of earlier and later requires.
    summary.Change = MeanChangeHundredths(first, last);
  }
  return summary;
}
