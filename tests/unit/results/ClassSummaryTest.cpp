// A class at a glance: the learners' rows from stored records, and the rows as CSV.

#include "support/TempFolder.h"

#include "results/ClassSummary.h"
#include "storage/ResultsFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Plain ASCII as itself, and the one letter beyond it these tests use.
TUtf8OfAnsi AsciiAndUUmlaut() {
  TUtf8OfAnsi utf8;
  for (unsigned byte = 0; byte < 0x80; ++byte) {
    utf8[byte] = std::string(1, static_cast<char>(byte));
  }
  utf8[0xFC] = "\xC3\xBC";
  return utf8;
}

// 15 March 2023 at noon, and a day later, and so on.
constexpr double Day1 = 45000.5;
constexpr double Day2 = 45001.5;

TEST(ClassSummary, OneRowForEachLearnerAsTheProgressWindowTellsThemApart) {
  // Two spellings of one learner (case and blanks), a later run stored first, a run without a name,
  // and records that stand for no run: no answers, more right than given, no date.
  const std::vector<storage::TResultRec> records = {
      {"J\xfcrgen", 9, 10, Day2},   {"  j\xfcRGEN ", 1, 10, Day1}, {"Ada", 20, 20, Day1},
      {"   ", 3, 10, Day1},         {"Ada", 0, 0, Day2},           {"Ada", 11, 10, Day2},
      {"Bob", 5, 10, std::nan("")}, {"Ada", 10, 20, Day1},         {"Cy", 1, 3, Day1},
  };
  const TClassSummary summary = SummariseClass(records);
  ASSERT_EQ(summary.Learners.size(), 3U);
  // In the order of the names as they match; the latest run's name, counts and date. Ada's two runs of
  // the same moment: the one stored after is the latest. Averages are exact means of the runs.
  EXPECT_EQ(summary.Learners[0], (TLearnerRow{"Ada", 2, 40, summary.Learners[0].LatestMoment, Day1, 10, 20, 7500}));
  EXPECT_EQ(summary.Learners[1], (TLearnerRow{"Cy", 1, 3, summary.Learners[1].LatestMoment, Day1, 1, 3, 3333}));
  EXPECT_EQ(summary.Learners[2],
            (TLearnerRow{"J\xfcrgen", 2, 20, summary.Learners[2].LatestMoment, Day2, 9, 10, 5000}));
  EXPECT_GT(summary.Learners[2].LatestMoment, summary.Learners[0].LatestMoment);
  EXPECT_EQ(summary.Unnamed, 1U);
  EXPECT_EQ(summary.LeftOut, 3U);

  EXPECT_EQ(ClassCsv(summary, AsciiAndUUmlaut()), "Name,Runs,Answers,Latest,Latest Percent,Average Percent\r\n"
                                                  "Ada,2,40,2023-03-15 12:00:00,50.00,75.00\r\n"
                                                  "Cy,1,3,2023-03-15 12:00:00,33.33,33.33\r\n"
                                                  "J\xC3\xBCrgen,2,20,2023-03-16 12:00:00,90.00,50.00\r\n");
}

TEST(ClassSummary, NamesInTheCsvAreGuardedAsEveryExportsAre) {
  const TClassSummary summary = SummariseClass({{"=SUM(A1), \"x\"", 1, 2, Day1}});
  EXPECT_EQ(ClassCsv(summary, AsciiAndUUmlaut()),
            std::string(ClassCsvHeader) + "\"'=SUM(A1), \"\"x\"\"\",1,2,2023-03-15 12:00:00,50.00,50.00\r\n");
}

TEST(ClassSummary, AResultsFileIsReadToItsLastWholeRecord) {
  TTempFolder folder;
  const std::string path = folder.File("results.dat");
  EXPECT_TRUE(SummariseClass(path).Learners.empty());
  const auto record = [](const storage::TResultRec& rec) {
    const storage::TResultBytes bytes = storage::EncodeResult(rec);
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string records = record({"Ada", 5, 10, Day1}) + record({"ada", 10, 10, Day2});
  WriteBytes(path, records);
  TClassSummary summary = SummariseClass(path);
  ASSERT_EQ(summary.Learners.size(), 1U);
  EXPECT_EQ(summary.Learners[0].Runs, 2U);
  EXPECT_EQ(summary.Learners[0].Name, "ada");
  EXPECT_FALSE(summary.DamagedEnd);
  WriteBytes(path, records + "tail");
  summary = SummariseClass(path);
  EXPECT_EQ(summary.Learners[0].Runs, 2U);
  EXPECT_TRUE(summary.DamagedEnd);
}

} // namespace
