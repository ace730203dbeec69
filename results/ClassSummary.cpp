/*
 * Gathers stored runs into one row per learner and writes the rows as CSV. Both SummariseClass
 * overloads feed a collector record by record, one from blocks of the file and the other from a
 * vector, so the same rules decide what counts. The averages are worked out only in Finish, once
 * every run is known.
 */
#include "ClassSummary.h"

#include "ExactMean.h"
#include "Progress.h"
#include "quiz/Percent.h"

#include "storage/ResultsReader.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

// A learner's runs as they are gathered.
struct TGathered {
  TLearnerRow Row;
  std::vector<TRunCounts> Runs;
};

class TClassCollector final {
public:
  // The name is tested before the numbers, so a record failing both tests counts as unnamed only,
  // never twice.
  void Add(std::string_view name, const storage::TResultNumbers& numbers) {
    const std::string_view trimmed = WithoutBlanks(name);
    if (trimmed.empty()) {
      ++Summary.Unnamed;
      return;
    }
    const std::optional<TProgressRun> run = RunOf(numbers);
    if (!run) {
      ++Summary.LeftOut;
      return;
    }
    // A key met for the first time gets an empty entry here, whose Runs of 0 marks it as new
    // below.
    TGathered& learner = Learners[LearnerKey(trimmed)];
    TLearnerRow& row = learner.Row;
    // The later of two runs, or the one stored after a run of the same moment.
    if (row.Runs == 0 || run->Moment >= row.LatestMoment) {
      row.Name = std::string(trimmed);
      row.LatestMoment = run->Moment;
      row.LatestDate = numbers.Date;
      row.LatestCorrect = run->Correct;
      row.LatestAttempted = run->Attempted;
    }
    // Raised only after the test above, which needs 0 to take a learner's first run whatever its
    // moment.
    ++row.Runs;
    row.Answers += run->Attempted;
    learner.Runs.push_back({run->Correct, run->Attempted});
  }

  // Moves the rows out, so the collector is spent afterwards. The map's key order becomes the
  // order of the rows.
  TClassSummary Finish() && {
    for (auto& [key, learner] : Learners) {
      learner.Row.AverageHundredths = MeanHundredths(learner.Runs);
      Summary.Learners.push_back(std::move(learner.Row));
    }
    return std::move(Summary);
  }

private:
  std::map<std::string, TGathered> Learners;
  TClassSummary Summary;
};

} // namespace

TClassSummary SummariseClass(const std::string& resultsPath) {
  TClassCollector collector;
  // Each learner takes a row, whatever the number of records.
  storage::TResultsReader reader(resultsPath, std::numeric_limits<std::uint64_t>::max());
  constexpr std::size_t BlockRecords = 8192;
  reader.ReadBlocks(0, reader.Records(), BlockRecords, [&collector](const std::uint8_t* records, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* record = records + i * storage::ResultRecSize;
      collector.Add(storage::NameOfResult(record), storage::NumbersOfResult(record));
    }
  });
  // Finish is skipped for a damaged end, so that the whole records already gathered still give a
  // summary, marked as damaged.
  const bool damaged = reader.EndsInPartOfARecord();
  if (!damaged) {
    reader.Finish();
  }
  TClassSummary summary = std::move(collector).Finish();
  summary.DamagedEnd = damaged;
  return summary;
}

TClassSummary SummariseClass(const std::vector<storage::TResultRec>& records) {
  TClassCollector collector;
  for (const storage::TResultRec& record : records) {
    collector.Add(record.Name, {record.Correct, record.Attempted, record.Date});
  }
  return std::move(collector).Finish();
}

std::string ClassCsv(const TClassSummary& summary, const TUtf8OfAnsi& utf8) {
  std::string text(ClassCsvHeader);
  for (const TLearnerRow& row : summary.Learners) {
    AppendCsvName(text, row.Name, utf8);
    text += ',';
    text += std::to_string(row.Runs);
    text += ',';
    text += std::to_string(row.Answers);
    text += ',';
    AppendCsvDate(text, row.LatestDate);
    text += ',';
    // Percentages as the results export writes them.
    const quiz::TPercent latest = quiz::PercentOf(row.LatestCorrect, row.LatestAttempted);
    text += quiz::TwoDecimals(latest.Numerator, latest.Denominator, ".");
    text += ',';
    // The average is already in hundredths, so 7550 over 100 is written as 75.50.
    text += quiz::TwoDecimals(static_cast<std::int32_t>(row.AverageHundredths), 100, ".");
    text += "\r\n";
  }
  return text;
}
