// A learner's progress from the results view: the menu on a row from the keyboard and the mouse,
// and the progress window with its chart and its words as a reader and the keyboard find them, in
// each locale and at each scale. The export has a file of its own.

#include "StoredRunsFixture.h"

#include "platform/controls/ListView.h"
#include "storage/OleDate.h"
#include "windows/ProgressChart.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <QWindow>

#include <cmath>

namespace {

using Progress = StoredRunsFixture;

TEST_F(Progress, TheMenuKeyOrShiftF10OnARowOpensTheMenuThereAndProgressOpensForThatRowsName) {
  Store(DailyRuns("Ada", {10, 12}) + DailyRuns("grace", {20}) + DailyRuns(" ADA ", {14}, 45010));
  OpenResults();
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } keys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
  for (const auto& key : keys) {
    SCOPED_TRACE(QKeySequence(key.Key | key.Modifiers).toString().toStdString());
    GoToRow(2);
    QTest::keyClick(Form->LV, key.Key, key.Modifiers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
    // At the current row, on its first item.
    const QRect row = Form->LV->visualRect(Form->LV->model()->index(2, 0));
    EXPECT_EQ(Menu()->pos(), Form->LV->viewport()->mapToGlobal(row.bottomLeft()));
    ASSERT_NE(Menu()->activeAction(), nullptr);
    EXPECT_EQ(Menu()->activeAction()->text(), "&Progress of grace");
    EXPECT_EQ(Form->mnuExport->text(), "&Export results...");
    QTest::keyClick(Menu(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Menu()->isVisible(); }, Patience));
  }

  // Up to Ada's first run, the menu, Enter: all three of Ada's runs, whatever their case and blanks.
  GoToRow(0);
  QTest::keyClick(Form->LV, Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
  QTest::keyClick(Menu(), Qt::Key_Return);
  TfrmProgress* window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Progress of Ada");
  EXPECT_TRUE(window->lblSummary->text().startsWith("3 runs, 60 answers.\n"))
      << window->lblSummary->text().toStdString();
  ASSERT_TRUE(WaitForActiveWindow(window));
  EXPECT_EQ(QApplication::focusWidget(), window->Chart);

  // Asked for from another row of the same learner's, the window already open answers, now titled
  // as that row shows the name.
  Form->LV->setCurrentIndex(Form->LV->model()->index(3, 0));
  Form->mnuProgress->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowTitle() == "Progress of  ADA "; }, Patience));
  EXPECT_EQ(Windows().size(), 1);
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Windows().isEmpty(); }, Patience));
}

TEST_F(Progress, TheRightButtonOpensTheMenuOnTheRowUnderItAndAwayFromTheRowsOffersTheExportAlone) {
  Store(DailyRuns("Ada", {10}) + DailyRuns("grace", {20}));
  Show(Hydrogen);
  QTest::mouseClick(Form->btnResults, Qt::LeftButton);
  QWidget* rows = Form->LV->viewport();
  const auto rightClick = [&](const QPoint& at) {
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, rows->mapToGlobal(at));
    QApplication::sendEvent(rows, &request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
  };
  const QPoint onGrace(40, Form->LV->rowViewportPosition(1) + 3);
  rightClick(onGrace);
  EXPECT_EQ(Menu()->pos(), rows->mapToGlobal(onGrace));
  EXPECT_EQ(Form->LV->currentIndex().row(), 1);
  EXPECT_EQ(Form->LV->selectionModel()->selectedRows(), QModelIndexList({Form->LV->model()->index(1, 0)}));
  EXPECT_TRUE(Form->mnuProgress->isVisible());
  EXPECT_EQ(Form->mnuProgress->text(), "&Progress of grace");
  Menu()->close();

  rightClick(QPoint(40, rows->height() - 3));
  EXPECT_FALSE(Form->mnuProgress->isVisible());
  EXPECT_TRUE(Form->mnuExport->isVisible());
  Menu()->close();
  // Closed, the progress of the current row is offered again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Menu()->isVisible(); }, Patience));
  EXPECT_TRUE(Form->mnuProgress->isVisible());
}

TEST_F(Progress, TheRunInProgressIsNoStoredRunAndOffersNone) {
  Store({{"You", 20, 20, 45000.5}});
  Show(Helium);
  AnswerRight(1);
  QTest::mouseClick(Form->btnResults, Qt::LeftButton);
  ASSERT_EQ(Window->ResultRows().rowCount(), 2);
  QAction* progress = Form->mnuProgress;
  Form->LV->setCurrentIndex(Form->LV->model()->index(1, 0));
  EXPECT_EQ(progress->text(), "&Progress of You");
  EXPECT_FALSE(progress->isEnabled());
  // A learner who stored runs as "You" still has them.
  Form->LV->setCurrentIndex(Form->LV->model()->index(0, 0));
  EXPECT_TRUE(progress->isEnabled());
  progress->trigger();
  TfrmProgress* window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->lblSummary->text().startsWith("1 run, 20 answers.\n"))
      << window->lblSummary->text().toStdString();
}

TEST_F(Progress, ARunStoredWithoutANameOffersNone) {
  Store({{"", 20, 20, 45000.5}, {"  ", 10, 20, 45001.5}, {"Ada", 15, 20, 45002.5}});
  Show(Helium);
  QTest::mouseClick(Form->btnResults, Qt::LeftButton);
  QAction* progress = Form->mnuProgress;
  for (int row : {0, 1}) {
    Form->LV->setCurrentIndex(Form->LV->model()->index(row, 0));
    EXPECT_EQ(progress->text(), "&Progress of") << row;
    EXPECT_FALSE(progress->isEnabled()) << row;
    // Nor does its key open one.
    QTest::keyClick(Form->LV, Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Window->findChildren<TfrmProgress*>().isEmpty()) << row;
  }
  Form->LV->setCurrentIndex(Form->LV->model()->index(2, 0));
  EXPECT_TRUE(progress->isEnabled());
}

TEST_F(Progress, NamesShowAsTheyAreInTheMenuAndTheTitle) {
  // An ampersand would mark a key in the menu, and "[*]" a changed document in the title.
  Store(DailyRuns("Tom & Jerry [*]", {10}));
  OpenResults();
  GoToRow(0);
  EXPECT_EQ(Form->mnuProgress->text(), "&Progress of Tom && Jerry [*]");
  QTest::keyClick(Form->LV, Qt::Key_P, Qt::ControlModifier);
  TfrmProgress* window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowHandle()->title(), "Progress of Tom & Jerry [*]");
  EXPECT_EQ(Reader(window)->text(QAccessible::Name), "Progress of Tom & Jerry [*]");
}

// The words, with the locale's dates and decimals.
TEST_F(Progress, TheWordsTellTheRunsTheBestTheLatestAndTheChangeInTheLocalesNumbers) {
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

TEST_F(Progress, TheWindowReachesAReaderAndTheKeyboard) {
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

TEST_F(Progress, AResultsFileDamagedSinceItWasListedGivesItsErrorAndNoWindow) {
  Store(DailyRuns("Ada", {10}));
  OpenResults();
  GoToRow(0);
  Store(DailyRuns("Ada", {10}), "tail");
  const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Return));
  QTest::keyClick(Form->LV, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer->Shown && !QApplication::activeModalWidget(); }, Patience));
  EXPECT_EQ(answer->Text, "Read beyond end of file.");
  EXPECT_TRUE(Windows().isEmpty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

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

// What a scaled screen shows of the progress window: its lines on whole device pixels, and a
// screenshot of each way of drawing the runs.
TEST_F(Progress, ScreenShowsTheChartCrisplyAtEveryScale) {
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
