#pragma once
// A learner's progress over time, in plain C++: the stored runs of one name in the order of their
// dates, and the figures that are drawn and told of them: each run's percentage, the average of the
// last five runs at each run, the runs of each day, and a summary. Drawing and wording them is the
// progress window's business.
//
// Names match as a learner reads them: the letters a to z without regard to case, blanks at either
// end ignored, every other byte as it is. A record of the name that cannot stand for a run is left
// out, and counted: one whose date shows empty in the results view (not a finite number, or outside
// the years 100 to 9999), one with no answers (Attempted 0), and one with more right answers than
// answers given, which no run stores unless its counts passed 65,535.

#include "letters/Blanks.h"
#include "storage/ResultsFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The name without the blanks (spaces) at either end.
using letters::WithoutBlanks;
// Whether two stored names are the same learner's.
bool SameLearner(std::string_view first, std::string_view second);
// The name as names match: without its blanks at either end, a to z as capitals. Two names are the
// same learner's exactly when their keys are equal.
std::string LearnerKey(std::string_view name);

struct TProgressRun {
  // Milliseconds from the start of the dates' first day (30 December 1899), local time.
  std::int64_t Moment = 0;
  // The percentage in hundredths, rounded as the results view shows it.
  std::int64_t Percent = 0;
  std::uint16_t Correct = 0;
  std::uint16_t Attempted = 0;

  bool operator==(const TProgressRun&) const = default;
};

// The run a record stands for, or none for a record that is left out (see above).
std::optional<TProgressRun> RunOf(const storage::TResultNumbers& record);

// The day of a moment: whole days from the dates' first day.
std::int64_t DayOf(std::int64_t moment);

struct TProgress {
  // By date; runs of the same moment in file order.
  std::vector<TProgressRun> Runs;
  // The records of the name that were left out.
  std::size_t LeftOut = 0;
};

// Gathers the runs of one name from the records handed to it, in file order.
class TProgressCollector final {
public:
  explicit TProgressCollector(std::string_view name) : Name(WithoutBlanks(name)) {}

  void Add(const storage::TResultRec& record);
  // The same from a record's bytes, decoded only when the name is the learner's.
  void Add(const storage::TResultBytes& bytes);
  // Every record of a results file, read in parts on the threads that pay (InParts.h); fails as the
  // file's reading does (storage::TInOutError), gathering nothing.
  void AddFile(const std::string& path);
  // The runs gathered, sorted by date.
  TProgress Finish() &&;

private:
  // Adds the numbers of a record of the learner's.
  void AddRun(const storage::TResultNumbers& record);
  // The same from the bytes of a record of the learner's name, or of any other.
  void AddRecord(const std::uint8_t* record);

  std::string Name;
  TProgress Gathered;
};

// The number of runs whose average each point of the moving average is.
inline constexpr std::size_t AverageRuns = 5;

// At each run, the average percentage (in hundredths) of it and the runs before it, five at most.
std::vector<double> MovingAverage(const std::vector<TProgressRun>& runs);

// The runs of one day: their lowest and highest percentage, and the moving average after its last
// run.
struct TProgressDay {
  std::int64_t Day = 0;
  std::size_t Runs = 0;
  std::int64_t Lowest = 0;
  std::int64_t Highest = 0;
  double Average = 0;

  bool operator==(const TProgressDay&) const = default;
};

// One entry per day that has runs, in order; runs are by date and average is their moving average.
std::vector<TProgressDay> ProgressByDay(const std::vector<TProgressRun>& runs, const std::vector<double>& average);

// What the progress window tells in words.
struct TProgressSummary {
  std::size_t Runs = 0;
  std::int64_t Answers = 0;
  std::int64_t FirstMoment = 0;
  std::int64_t LastMoment = 0;
  // Percentages in hundredths: the best, and that of the latest run.
  std::int64_t Best = 0;
  std::int64_t Latest = 0;
  // The runs in each of the groups compared: the first five and the last five, or the first and the
  // last half while there are fewer than ten runs; 0 for a single run, which has no change to tell.
  std::size_t GroupRuns = 0;
  // The groups' average percentages, and the average change from the first group to the last, in
  // hundredths: each from the runs' counts, rounded once, halves away from zero.
  std::int64_t FirstAverage = 0;
  std::int64_t LastAverage = 0;
  std::int64_t Change = 0;

  bool operator==(const TProgressSummary&) const = default;
};

// The summary of runs by date; all zeros for none.
TProgressSummary Summarise(const std::vector<TProgressRun>& runs);
