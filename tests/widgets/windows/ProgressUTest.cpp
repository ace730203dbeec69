// The progress window of one learner: its words with the locale's dates and decimals, the window as a
// reader and the keyboard find it, and its chart on whole device pixels at each scale, with a screenshot
// of each way of drawing the runs.

#include "StoredRunsFixture.h"

#include "storage/OleDate.h"
#include "windows/ProgressChart.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace {

class ProgressU : public StoredRunsFixture {};

// The words, with the locale's dates and decimals.
TEST_F(ProgressU, TheWordsTellTheRunsTheBestTheLatestAndTheChangeInTheLocalesNumbers) {
  struct TLocaleGuard {
    explicit TLocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TLocaleGuard() { QLocale::setDefault(QLocale::c()); }
  };
  // Twelve runs of Ada's from 15 March 2023 (10, 11, ... of 20), a damaged one, and Grace's.
  std::vector<int> correct;
  for (int run = 0; run < 12; ++run) {
    correct.push_back(8 + run);
  }
  Store(DailyRuns("Ada", correct) + std::vector<storage::TResultRec>{{"ada", 0, 0, 45000.5}} +
        DailyRuns("Grace", {20}));
  for (const QLocale& locale :
       {QLocale::c(), QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France)}) {
    SCOPED_TRACE(locale.name().toStdString());
    const TLocaleGuard guard(locale);
    const auto whole = [](int number) { return QString::number(number) + QLocale().decimalPoint() + "00"; };
    const QString expected = "12 runs, 240 answers.\n"
                             "From " +
                             DayText(2023, 3, 15) + " to " + DayText(2023, 3, 26) +
                             ".\n"
                             "Best: " +
                             whole(95) +
                             "%.\n"
                             "Latest: " +
                             whole(95) +
                             "%.\n"
                             "First five runs: " +
                             whole(50) +
                             "% on average.\n"
                             "Last five runs: " +
                             whole(85) +
                             "% on average.\n"
                             "Change: up " +
                             whole(35) +
                             " points.\n"
                             "1 damaged record left out.";
    TfrmProgress window(nullptr);
    TProgressCollector collector("Ada");
    storage::ReadResults(DataFile("results.dat").toStdString(),
                         [&collector](const storage::TResultRec& record) { collector.Add(record); });
    window.SetProgress(QStringLiteral("Ada"), std::move(collector).Finish());
    EXPECT_EQ(window.lblSummary->text(), expected);
    EXPECT_EQ(Reader(window.Chart)->text(QAccessible::Description), expected);
  }

  // Fewer than ten runs compare halves; one run has no change to tell; runs of one day give it once.
  EXPECT_EQ(ProgressText(Summarise({{0, 5000, 10, 20}, {1, 7500, 15, 20}, {storage::MsPerDay, 6000, 12, 20}}), 0),
            QStringLiteral("3 runs, 60 answers.\nFrom %1 to %2.\nBest: 75.00%.\nLatest: 60.00%.\n"
                           "First run: 50.00%.\nLast run: 60.00%.\nChange: up 10.00 points.")
                .arg(DayText(1899, 12, 30), DayText(1899, 12, 31)));
  EXPECT_EQ(ProgressText(Summarise({{0, 5000, 10, 20}}), 2),
            QStringLiteral("1 run, 20 answers.\nOn %1.\nBest: 50.00%.\nLatest: 50.00%.\n2 damaged records left out.")
                .arg(DayText(1899, 12, 30)));
  EXPECT_EQ(ProgressText(Summarise({}), 1), "No runs to show.\n1 damaged record left out.");
  // The change as the counts give it, not the difference of the two rounded figures above it.
  EXPECT_TRUE(ProgressText(Summarise({{0, 3333, 1, 3}, {1, 6667, 2, 3}}), 0)
                  .endsWith("First run: 33.33%.\nLast run: 66.67%.\nChange: up 33.33 points."));
}

TEST_F(ProgressU, TheWindowReachesAReaderAndTheKeyboard) {
  Store(DailyRuns("Ada", {10, 15, 20}));
  OpenResults();
  GoToRow(0);
  QTest::keyClick(Form->LV, Qt::Key_P, Qt::ControlModifier);
  TfrmProgress* window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForActiveWindow(window));

  QAccessibleInterface* frame = Reader(window);
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), "Progress of Ada");
  QAccessibleInterface* chart = Reader(window->Chart);
  EXPECT_EQ(chart->role(), QAccessible::Chart);
  EXPECT_EQ(chart->text(QAccessible::Name), "Percentage of each run by date");
  EXPECT_EQ(chart->text(QAccessible::Description), window->lblSummary->text());
  EXPECT_TRUE(chart->state().focused);
  EXPECT_EQ(Reader(window->lblSummary)->role(), QAccessible::StaticText);
  EXPECT_EQ(Reader(window->btnClose)->role(), QAccessible::PushButton);
  EXPECT_EQ(Reader(window->btnClose)->text(QAccessible::Name), "Close");
  for (QWidget* widget : std::initializer_list<QWidget*>{window->Chart, window->lblSummary, window->btnClose}) {
    EXPECT_GE(frame->indexOfChild(Reader(widget)), 0) << widget->metaObject()->className();
  }

  // Tab goes from the chart to the words to Close and round again.
  const QList<QWidget*> order{window->lblSummary, window->btnClose, window->Chart};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
  }
  // Enter on Close closes the window, and so does Escape from anywhere in it.
  window->btnClose->setFocus();
  QTest::keyClick(window->btnClose, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Windows().isEmpty(); }, Patience));

  ASSERT_TRUE(WaitForActiveWindow(Window.get()));
  QTest::keyClick(Form->LV, Qt::Key_P, Qt::ControlModifier);
  window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForActiveWindow(window));
  QTest::keyClick(window->lblSummary, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Windows().isEmpty(); }, Patience));
}

// What a scaled screen shows of the progress window: its lines on whole device pixels, and a
// screenshot of each way of drawing the runs.
TEST_F(ProgressU, ScreenShowsTheChartCrisplyAtEveryScale) {
  std::vector<int> many;
  for (int run = 0; run < 300; ++run) {
    many.push_back(run % 17 + 3);
  }
  std::vector<storage::TResultRec> stored = DailyRuns("Ada", {9, 11, 10, 14, 13, 15, 17, 16, 18, 19, 17, 20});
  for (std::size_t run = 0; run < many.size(); ++run) {
    // Three runs a day over a hundred days.
    stored.push_back({"Marie", static_cast<std::uint16_t>(many[run]), 20,
                      45000 + static_cast<double>(run / 3) + 0.3 + 0.1 * static_cast<double>(run % 3)});
  }
  Store(stored);
  const struct {
    const char* Name;
    bool EachRun;
    const char* Screenshot;
  } learners[] = {{"Ada", true, "progress-runs"}, {"Marie", false, "progress-days"}};
  for (const auto& learner : learners) {
    SCOPED_TRACE(learner.Name);
    TfrmProgress window(nullptr);
    TProgressCollector collector(learner.Name);
    storage::ReadResults(DataFile("results.dat").toStdString(),
                         [&collector](const storage::TResultRec& record) { collector.Add(record); });
    window.SetProgress(QString::fromLatin1(learner.Name), std::move(collector).Finish());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.Chart->DrawsEachRun(), learner.EachRun);

    // Across the line at 100 %, halfway along: the window, the line, the chart's ground, and no
    // blend of them, the line on whole device pixels.
    const QImage shown = window.Chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    const QRect plot = window.Chart->PlotArea();
    const int x = qRound(plot.center().x() * ratio);
    const QSet<QRgb> grounds{window.Chart->palette().color(QPalette::Base).rgb(),
                             window.Chart->palette().color(QPalette::Window).rgb()};
    QList<QRgb> line;
    for (int y = qRound((plot.top() - 3) * ratio); y <= qRound((plot.top() + 3) * ratio); ++y) {
      if (!grounds.contains(shown.pixel(x, y))) {
        line << shown.pixel(x, y);
      }
    }
    ASSERT_FALSE(line.isEmpty());
    EXPECT_LE(line.size(), std::ceil(ratio)) << ratio;
    EXPECT_EQ(line.count(line.front()), line.size()) << "a blend at " << ratio;

    const QPixmap screenshot = window.grab();
    const QString scale = QString::number(screenshot.devicePixelRatio()).replace(QLatin1Char('.'), QLatin1Char('_'));
    QSaveFile file(
        QDir(QStringLiteral(ET_ARTIFACTS)).filePath(QStringLiteral("%1-%2x.png").arg(learner.Screenshot, scale)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && screenshot.save(&file, "PNG") && file.commit());
  }
}

} // namespace
