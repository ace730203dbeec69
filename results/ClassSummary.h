#pragma once
// A class at a glance, for its teacher: one row for each learner of the stored runs, with the
// learner's runs, answers, latest result and average result. (The elements the class misses most
// are ElementFigures.h's, of every learner's answers.) Learners are told apart as the progress
// window tells them (Progress.h): a name matches without regard to the case of a to z or the blanks
// at either end, and a row shows the name as its latest run stored it. A run without a name is nobody's, and a record
// that cannot stand for a run is left out, as the progress window leaves it out; both are counted.

#include "ResultsCsv.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TLearnerRow {
  // The name as the learner's latest run stored it (Windows-1252), without blanks at either end.
  std::string Name;
  std::size_t Runs = 0;
  // The answers given in all the runs.
  std::int64_t Answers = 0;
  // The latest run: its moment (milliseconds from the dates' first day, local time), its date as
  // stored, and its counts.
  std::int64_t LatestMoment = 0;
  double LatestDate = 0;
  std::uint16_t LatestCorrect = 0;
  std::uint16_t LatestAttempted = 0;
  // The mean of the runs' percentages, in hundredths (ExactMean.h).
  std::int64_t AverageHundredths = 0;

  bool operator==(const TLearnerRow&) const = default;
};

struct TClassSummary {
  // In the order of the names as they match.
  std::vector<TLearnerRow> Learners;
  // Runs stored without a name, and records that stand for no run.
  std::size_t Unnamed = 0;
  std::size_t LeftOut = 0;
  // Whether the results file ended in part of a record, after the whole ones summed up.
  bool DamagedEnd = false;
};

// Every learner's row from the records of a results file of any size, in file order; fails as the
// file's reading does (storage::TInOutError), but for a damaged end. No file gives no learners.
TClassSummary SummariseClass(const std::string& resultsPath);
// The same from records already read.
TClassSummary SummariseClass(const std::vector<storage::TResultRec>& records);

inline constexpr std::string_view ClassCsvHeader = "Name,Runs,Answers,Latest,Latest Percent,Average Percent\r\n";

// The learners' rows as CSV, as the results export writes its text (ResultsCsv.h): a name as a
// record's, the latest run's date and time as YYYY-MM-DD HH:MM:SS, percentages with two decimals
// after a full stop.
std::string ClassCsv(const TClassSummary& summary, const TUtf8OfAnsi& utf8);
