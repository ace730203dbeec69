// The chart of a learner's progress: each run a point while they fit, else one mark a day spanning the
// day's range, with the average unbroken however many days there are.

#include "support/QtPrinting.h"

#include "storage/OleDate.h"
#include "windows/ProgressChart.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The chart: each run a point while they fit, else one mark a day, spanning the day's range.
TEST(ProgressChart, RunsArePointsWhileTheyFitAndThenOneMarkADay) {
  TProgressChart chart;
  chart.resize(480, 300);
  std::vector<TProgressRun> runs;
  for (int i = 0; i < 40; ++i) {
    runs.push_back({i * storage::MsPerDay / 4, 5000 + 100 * i, 10, 20});
  }
  chart.SetRuns(runs);
  EXPECT_TRUE(chart.DrawsEachRun());
  const QRect plot = chart.PlotArea();
  // The axes run from the first run's day to the end of the last run's, and from 0 to 100 %.
  EXPECT_EQ(chart.PointOf(0, 0), QPointF(plot.left(), plot.top() + plot.height()));
  EXPECT_EQ(chart.PointOf(10 * storage::MsPerDay, 10000), QPointF(plot.left() + plot.width(), plot.top()));
  chart.resize(220, 300);
  EXPECT_FALSE(chart.DrawsEachRun());
}

// The dates under the axis, in the middle of their days; a single run's day under the run itself.
TEST(ProgressChart, EachDateIsMarkedUnderItsDayAndARunAloneHasItsDateUnderIt) {
  TProgressChart chart;
  chart.resize(480, 300);
  const std::int64_t morning = 45000 * storage::MsPerDay + storage::MsPerDay / 4;
  chart.SetRuns({{morning, 5000, 10, 20}});
  const auto alone = chart.DateMarks();
  ASSERT_EQ(alone.size(), 1U);
  EXPECT_EQ(alone[0].first, 45000);
  EXPECT_EQ(alone[0].second, std::lround(chart.PointOf(morning, 5000).x()));
  chart.SetRuns({{morning, 5000, 10, 20}, {morning + storage::MsPerDay, 6000, 12, 20}});
  const auto two = chart.DateMarks();
  ASSERT_EQ(two.size(), 2U);
  EXPECT_EQ(two[1].second, std::lround(chart.PointOf((45001 * 2 + 1) * storage::MsPerDay / 2, 0).x()));
}

// Thousands of days, more than the chart has columns of pixels: every column shows the day marks
// from the lowest percentage to the highest and the average line, with nothing past the marks.
TEST(ProgressChart, ManyMoreDaysThanColumnsShowEveryMarkAndTheAverageUnbroken) {
  TProgressChart chart;
  chart.resize(480, 300);
  std::vector<TProgressRun> runs;
  for (int day = 0; day < 3000; ++day) {
    const std::int64_t noon = day * storage::MsPerDay + storage::MsPerDay / 2;
    runs.push_back({noon, 2000, 2, 10});
    runs.push_back({noon + 1, 6000 + static_cast<std::int64_t>(2000 * std::sin(day / 40.0)), 6, 10});
  }
  chart.SetRuns(runs);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  ASSERT_FALSE(chart.DrawsEachRun());
  const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = shown.devicePixelRatio();
  const QRect plot = chart.PlotArea();
  const auto at = [&](int x, double percent) {
    const QColor colour = shown.pixelColor(x, qRound(chart.PointOf(0, percent * 100).y() * ratio));
    return colour.red() > 2 * colour.blue() ? 'a' : colour.blue() > 2 * colour.red() ? 'm' : '-';
  };
  for (int x = qRound((plot.left() + 3) * ratio); x < qRound((plot.right() - 3) * ratio); ++x) {
    QString column;
    for (int y = qRound(plot.top() * ratio); y <= qRound(plot.bottom() * ratio); ++y) {
      const QColor colour = shown.pixelColor(x, y);
      column += colour.red() > 2 * colour.blue() ? QLatin1Char('a') : QLatin1Char('-');
    }
    // One unbroken stretch of the average's colour in every column.
    EXPECT_EQ(column.split(QLatin1Char('-'), Qt::SkipEmptyParts).size(), 1) << x << " " << column.toStdString();
    EXPECT_EQ(at(x, 21), 'm') << x;
    EXPECT_EQ(at(x, 30), 'm') << x;
    EXPECT_EQ(at(x, 10), '-') << x;
    EXPECT_EQ(at(x, 95), '-') << x;
  }
}

} // namespace
