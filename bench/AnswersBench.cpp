// The answers file at scale: 1,000,000 stored answers of 100 learners, 10,000 each. Opening one
// learner's elements is timed from the results menu's command on that learner's row to the elements
// window's first painting, beside the floor of the same query run alone (the file opened, the
// learner's answers counted by element, the file closed). Storing a run's twenty answers is timed
// beside the run's record appended to the results file. The file's size is printed at 100,000 and
// at 1,000,000 answers, to show it grows about linearly. Offscreen unless told otherwise; prints
// the times, their ratios and whether the goals are met.

#include "AnswersFile.h"
#include "FirstPaint.h"
#include "Seconds.h"
#include "Spread.h"

#include "MainWindow.h"
#include "platform/application/Application.h"
#include "platform/controls/ListView.h"
#include "storage/AnswersDb.h"
#include "storage/ResultsFile.h"
#include "windows/ElementsChart.h"
#include "windows/ElementsU.h"
#include "windows/ResultsMenu.h"

#include <QAction>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using bench::KeepFastest;

constexpr std::size_t Learners = 100;
constexpr std::size_t Answers = 1'000'000;
constexpr std::size_t RunAnswers = 20;
const char* const Learner = "Learner 42";

std::string LearnerOfRun(std::size_t run) { return "Learner " + std::to_string(run % Learners); }

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  platform::Application app(argc, argv);
  const QTemporaryDir folder;
  const std::string answers = folder.filePath(QStringLiteral("answers.db")).toStdString();
  const std::string results = folder.filePath(QStringLiteral("results.dat")).toStdString();
  storage::CreateResultsFile({Learner, 15, 20, 45000.5}, results);

  bench::StoreAnswers(answers, 0, Answers / 10, 0, LearnerOfRun);
  const auto tenth = std::filesystem::file_size(answers);
  bench::StoreAnswers(answers, Answers / 10, Answers, Answers / 10, LearnerOfRun);
  const auto whole = std::filesystem::file_size(answers);

  bench::TMainWindow mainWindow(folder.path() + QLatin1Char('/'));
  TfrmMain& window = mainWindow.Window;
  window.show();
  QApplication::processEvents();
  mainWindow.btnResults->click();
  mainWindow.LV->setCurrentIndex(mainWindow.LV->model()->index(0, 0));
  bench::TPainted<TElementsChart> painting;
  QApplication::instance()->installEventFilter(&painting);

  // Rounds of everything in turn, the floor among them; the fastest of each counts.
  constexpr int Rounds = 20;
  double floor = 1e9;
  double open = 1e9;
  std::int64_t asked = 0;
  std::vector<double> stores;
  std::vector<double> records;
  std::vector<storage::TAnswerRec> run;
  for (std::size_t i = 0; i < RunAnswers; ++i) {
    run.push_back({"2025-01-01 10:00:00.000", Learner, "symbols", "drop down", "Na", "Na", i % 2 == 0, 900});
  }
  double alone = 1e9;
  double firstOpen = 0;
  const std::array<TElementFigure, quiz::ElementCount> figures = FiguresOf(storage::LearnerTallies(answers, Learner));
  for (int round = 0; round < Rounds; ++round) {
    KeepFastest(floor, [&] { (void)storage::LearnerTallies(answers, Learner); });
    const double opened = bench::Seconds([&] {
      painting.Painted = false;
      mainWindow.mnuElements->trigger();
      TfrmElements* elements = nullptr;
      while (!(elements = bench::Shown<TfrmElements>()) || !painting.Painted) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      }
      asked = 0;
      for (const TElementFigure& figure : elements->Table->Figures()) {
        asked += figure.Asked;
      }
      // Gone before the next round, so that each opens a window of its own.
      delete elements;
    });
    // The first opening makes what every later window of the size takes as it is (the cells no
    // learner changes, the texts laid out): it is told apart.
    if (round == 0) {
      firstOpen = opened;
    } else {
      open = std::min(open, opened);
    }
    KeepFastest(alone, [&] {
      painting.Painted = false;
      auto* elements = new TfrmElements(&window);
      elements->SetElements(QString::fromLatin1(Learner), figures);
      elements->show();
      while (!painting.Painted) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      }
      delete elements;
    });

    stores.push_back(bench::Seconds([&] { storage::StoreAnswers(answers, run); }));
    records.push_back(bench::Seconds([&] { storage::AppendResult(results, {Learner, 10, 20, 45001.5}); }));
  }

  std::printf("%zu answers of %zu learners, one learner's %lld shown%s\n", Answers, Learners,
              static_cast<long long>(asked),
              asked >= static_cast<std::int64_t>(Answers / Learners) ? "" : " (NOT all)");
  std::printf("  floor: the learner's answers by element, queried alone  %8.4f s\n", floor);
  std::printf("  elements window opened and painted                      %8.4f s  %5.2fx the floor\n", open,
              open / floor);
  std::printf("    of which the window made, shown and painted alone     %8.4f s\n", alone);
  std::printf("  the first elements window of the run, opened and painted %7.4f s  %5.2fx the floor\n", firstOpen,
              firstOpen / floor);
  const double storeMedian = bench::Quantile(stores, 0.5);
  std::printf("  a run's %zu answers stored: median %.2f ms, fastest %.2f ms; the record appended: median %.3f ms\n",
              RunAnswers, 1000 * storeMedian, 1000 * *std::min_element(stores.begin(), stores.end()),
              1000 * bench::Quantile(records, 0.5));
  std::printf("  answers.db: %.1f MB at %zu answers, %.1f MB at %zu (%.2fx for 10x the answers)\n", tenth / 1e6,
              Answers / 10, whole / 1e6, Answers, static_cast<double>(whole) / static_cast<double>(tenth));
  std::printf("\ngoals at %zu answers:\n", Answers);
  std::printf("  elements window within 1.5x the query alone: %.2fx %s\n", open / floor,
              open <= 1.5 * floor ? "met" : "NOT met");
  std::printf("  a run's answers stored in under 10 ms: %.2f ms %s\n", 1000 * storeMedian,
              storeMedian < 0.010 ? "met" : "NOT met");
  const double growth = static_cast<double>(whole) / static_cast<double>(tenth);
  std::printf("  growing about linearly: %.2fx for 10x %s\n", growth, growth > 8 && growth < 12 ? "met" : "NOT met");
  return 0;
}
