// A learner's progress without a window: which stored names are the learner's, the runs taken and
// left out, the moving average, the runs of each day and the summary told in words.

#include "results/Progress.h"
#include "results/ExactMean.h"

#include "storage/OleDate.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t Hour = 3'600'000;
constexpr std::int64_t Day = storage::MsPerDay;

TEST(Progress, NamesMatchByTheLettersAToZAndWithoutTheirBlanks) {
  const struct {
    std::string First;
    std::string Second;
    bool Same;
  } cases[] = {
      {"Ada", "Ada", true},
      {"Ada", "aDA", true},
      {"  Ada ", "ada", true},
      {"Ada", " Ada  ", true},
      {"", "   ", true},
      {"Ada Lovelace", "ada lovelace", true},
      // Inner blanks count, and so does every byte but a to z.
      {"Ada  Lovelace", "Ada Lovelace", false},
      {"Ada", "Adam", false},
      {"Ada", "Ad", false},
      {"J\xFCrgen", "J\xFCRGEN", true},
      {"J\xFCrgen", "J\xDCRGEN", false},
      {"\xE9mile", "\xC9MILE", false},
      // Only spaces are blanks: a tab stays a character of the name.
      {"\tAda", "Ada", false},
      {"Ada\xA0", "Ada", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.First + "' and '" + c.Second + "'");
    EXPECT_EQ(SameLearner(c.First, c.Second), c.Same);
    EXPECT_EQ(SameLearner(c.Second, c.First), c.Same);
  }
  EXPECT_EQ(WithoutBlanks("  a b  "), "a b");
  EXPECT_EQ(WithoutBlanks("   "), "");
}

TEST(Progress, TakesTheLearnersRunsByDateAndCountsTheDamagedOnesLeftOut) {
  // 45000 is 15 March 2023.
  const std::vector<storage::TResultRec> records = {
      {"Ada", 9, 10, 45000.5},    {"Grace", 20, 20, 45000.75}, {" ada", 1, 3, 44999.25},
      {"ADA ", 5, 10, 45000.5},   {"Ada", 3, 4, std::nan("")}, {"Ada", 3, 4, std::numeric_limits<double>::infinity()},
      {"Ada", 3, 4, 3'000'000.0}, {"Ada", 0, 0, 45001.0},      {"Ada", 11, 10, 45001.0},
      {"Ada", 10, 10, 45001.0},
  };
  TProgressCollector collector("ada");
  // The same from the records' bytes, decoded only for the learner's.
  TProgressCollector fromBytes("ada");
  for (const auto& record : records) {
    collector.Add(record);
    fromBytes.Add(storage::EncodeResult(record));
  }
  const TProgress progress = std::move(collector).Finish();
  const TProgress decoded = std::move(fromBytes).Finish();
  EXPECT_EQ(decoded.Runs, progress.Runs);
  EXPECT_EQ(decoded.LeftOut, progress.LeftOut);
  const std::int64_t march15 = 45000 * Day;
  // The two runs at noon on the 15th stay in file order; 1 of 3 is 33.33.
  const std::vector<TProgressRun> runs = {
      {march15 - Day + 6 * Hour, 3333, 1, 3},
      {march15 + 12 * Hour, 9000, 9, 10},
      {march15 + 12 * Hour, 5000, 5, 10},
      {march15 + Day, 10000, 10, 10},
  };
  EXPECT_EQ(progress.Runs, runs);
  EXPECT_EQ(progress.LeftOut, 5U);

  TProgressCollector nobody("Nobody");
  for (const auto& record : records) {
    nobody.Add(record);
  }
  const TProgress none = std::move(nobody).Finish();
  EXPECT_TRUE(none.Runs.empty());
  EXPECT_EQ(none.LeftOut, 0U);
}

TEST(Progress, ManyRunsInNoOrderComeOutAsAStableSortByDatePutsThem) {
  // Dates over some years, many of them shared, and the same with the years 100 and 9999 among
  // them, far enough apart that the quick sort of the runs gives way to the stable sort. Each set
  // comes record by record and as a file, which is read in parts on several threads, among the
  // records of others.
  for (const bool widest : {false, true}) {
    SCOPED_TRACE(widest);
    std::mt19937 random(7);
    const TTempFolder folder;
    const std::string path = folder.File("results.dat");
    std::string file;
    TProgressCollector collector("Ada");
    std::vector<TProgressRun> expected;
    for (int i = 0; i < 160'000; ++i) {
      const auto attempted = static_cast<std::uint16_t>(1 + random() % 60);
      const auto correct = static_cast<std::uint16_t>(random() % (attempted + 1U));
      double date = 44'000.0 + static_cast<double>(random() % 2'000) / 4;
      if (widest && i % 1000 == 0) {
        date = i % 2000 == 0 ? -657'434.0 : 2'958'465.5;
      }
      const storage::TResultRec record{i % 4 == 0 ? "Grace" : i % 4 == 1 ? " ada" : "Ada", correct, attempted, date};
      const storage::TResultBytes bytes = storage::EncodeResult(record);
      file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      if (i % 4 == 0) {
        continue;
      }
      collector.Add(record);
      const auto decoded = storage::DecodeOleDate(date);
      ASSERT_TRUE(decoded);
      expected.push_back(
          {decoded->Day * Day + decoded->Ms, (correct * 20'000 / attempted + 1) / 2, correct, attempted});
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const TProgressRun& a, const TProgressRun& b) { return a.Moment < b.Moment; });
    EXPECT_EQ(std::move(collector).Finish().Runs, expected);
    WriteBytes(path, file);
    TProgressCollector fromFile("ada");
    fromFile.AddFile(path);
    const TProgress read = std::move(fromFile).Finish();
    EXPECT_EQ(read.Runs, expected);
    EXPECT_EQ(read.LeftOut, 0U);
  }
}

std::vector<TProgressRun> RunsOf(const std::vector<std::pair<std::int64_t, std::int64_t>>& momentsAndPercents) {
  std::vector<TProgressRun> runs;
  for (const auto& [moment, percent] : momentsAndPercents) {
    // Counts that give the percentage exactly.
    runs.push_back({moment, percent, static_cast<std::uint16_t>(percent), 10000});
  }
  return runs;
}

TEST(Progress, TheMovingAverageTakesTheLastFiveRunsAtMost) {
  const std::vector<TProgressRun> runs =
      RunsOf({{0, 1000}, {1, 2000}, {2, 3000}, {3, 4000}, {4, 5000}, {5, 6000}, {6, 10000}});
  EXPECT_EQ(MovingAverage(runs), (std::vector<double>{1000, 1500, 2000, 2500, 3000, 4000, 5600}));
  EXPECT_TRUE(MovingAverage({}).empty());
}

TEST(Progress, RunsOfEachDayGiveOneMarkWithTheirRange) {
  // Days before the dates' first day count back whole, as their moments do.
  const std::vector<TProgressRun> runs =
      RunsOf({{-Day + Hour, 4000}, {-1, 6000}, {0, 5000}, {3 * Hour, 9000}, {Day - 1, 7000}, {5 * Day + Hour, 2500}});
  const std::vector<double> average = MovingAverage(runs);
  const std::vector<TProgressDay> days = ProgressByDay(runs, average);
  const std::vector<TProgressDay> expected = {
      {-1, 2, 4000, 6000, average[1]},
      {0, 3, 5000, 9000, average[4]},
      {5, 1, 2500, 2500, average[5]},
  };
  EXPECT_EQ(days, expected);
  EXPECT_EQ(DayOf(-1), -1);
  EXPECT_EQ(DayOf(-Day), -1);
  EXPECT_EQ(DayOf(Day - 1), 0);
  EXPECT_TRUE(ProgressByDay({}, {}).empty());
}

TEST(Progress, TheSummaryComparesTheFirstFiveRunsWithTheLastFive) {
  const struct {
    const char* Case;
    std::vector<std::int64_t> Percents;
    TProgressSummary Summary;
  } cases[] = {
      {"none", {}, {}},
      {"one run, no change to tell", {5000}, {1, 10000, 0, 0, 5000, 5000, 0, 0, 0, 0}},
      {"two: one against one", {5000, 7550}, {2, 20000, 0, 1, 7550, 7550, 1, 5000, 7550, 2550}},
      {"seven: three against three",
       {1000, 2000, 3000, 9000, 4000, 5000, 6000},
       {7, 70000, 0, 6, 9000, 6000, 3, 2000, 5000, 3000}},
      // Means of two rounded half away from zero: 5000.5 and 0.5.
      {"four: two against two", {5000, 5001, 0, 1}, {4, 40000, 0, 3, 5001, 1, 2, 5001, 1, -5000}},
      // Means of five: 4800.6 and 8333.4; the change is 3532.8, not 8333 - 4801.
      {"twelve: five against five",
       {5000, 5001, 5001, 5001, 4000, 10000, 0, 6667, 10000, 10000, 5000, 10000},
       {12, 120000, 0, 11, 10000, 10000, 5, 4801, 8333, 3533}},
      {"the latest is the last", {9000, 1000, 2000}, {3, 30000, 0, 2, 9000, 2000, 1, 9000, 2000, -7000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    for (std::size_t i = 0; i < c.Percents.size(); ++i) {
      runs.emplace_back(static_cast<std::int64_t>(i), c.Percents[i]);
    }
    EXPECT_EQ(Summarise(RunsOf(runs)), c.Summary);
  }
  // Answers add up past what 16 bits hold.
  EXPECT_EQ(Summarise({{0, 10000, 65535, 65535}, {1, 0, 0, 65535}}).Answers, 131070);
}

TEST(Progress, AveragesAndTheChangeComeExactlyFromTheCountsRoundedOnce) {
  const struct {
    const char* Case;
    std::vector<TRunCounts> Runs;
    std::int64_t FirstAverage;
    std::int64_t LastAverage;
    std::int64_t Change;
  } cases[] = {
      // 66.67 - 33.33 would say 33.34.
      {"1/3 then 2/3", {{1, 3}, {2, 3}}, 3333, 6667, 3333},
      // 75.00 - 3.13 would say 71.87; exactly 71.875.
      {"1/32 then 12/16", {{1, 32}, {12, 16}}, 313, 7500, 7188},
      {"down by an exact half", {{12, 16}, {1, 32}}, 7500, 313, -7188},
      // Five runs each of answer counts that share no factor, whose product is far past 64 bits:
      // 1/65521 x 5 = 0.0076..., (65520/65519 ...) near 100 each.
      {"large coprime counts",
       {{1, 65521},
        {1, 65519},
        {1, 65497},
        {1, 65479},
        {1, 65449},
        {65520, 65521},
        {65518, 65519},
        {65496, 65497},
        {65478, 65479},
        {65448, 65449}},
       0,
       10000,
       10000},
      {"the same", {{7, 9}, {14, 18}}, 7778, 7778, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    std::vector<TProgressRun> runs;
    for (std::size_t i = 0; i < c.Runs.size(); ++i) {
      const TRunCounts counts = c.Runs[i];
      runs.push_back({static_cast<std::int64_t>(i), 0, counts.Correct, counts.Attempted});
    }
    const TProgressSummary summary = Summarise(runs);
    EXPECT_EQ(summary.FirstAverage, c.FirstAverage);
    EXPECT_EQ(summary.LastAverage, c.LastAverage);
    EXPECT_EQ(summary.Change, c.Change);
  }
}

} // namespace
