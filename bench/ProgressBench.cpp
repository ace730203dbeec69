// A learner's progress at scale: a results file of 1,000,000 records, of which 100,000 are one
// learner's runs (under that name in three spellings, on dates in no order), opened from the menu's
// command on that learner's row up to the progress window's first painting, in rounds beside the
// tight floor of reading and decoding the same records (TightFloor.h), on all the cores given and on
// one of them alone in turns (Cores.h). Offscreen unless told otherwise; prints each round's ratio
// to the floor, their middle half, the cores, and whether the goal is met. The export has a
// benchmark of its own (ExportBench.cpp).

#include "Cores.h"
#include "FirstPaint.h"
#include "RecordsFile.h"
#include "Spread.h"
#include "TightFloor.h"

#include "MainWindow.h"
#include "platform/application/Application.h"
#include "windows/ProgressChart.h"
#include "windows/ProgressU.h"
#include "windows/ResultsMenu.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <iterator>
#include <random>
#include <vector>

namespace {

using bench::Seconds;

constexpr std::size_t Records = 1'000'000;
constexpr std::size_t LearnersRuns = 100'000;

// Every tenth record is the learner's; the others share fourteen names.
void WriteRecords(const std::string& path) {
  static const char* const Others[] = {"Ada",     "grace", "LISE", "Rosalind", "Dorothy",      "Emmy", "Chien-Shiung",
                                       "Barbara", "Hedy",  "Mae",  "Vera",     "Jocelyn Bell", "Tu",   "Katherine"};
  static const char* const Learner[] = {"Marie", "marie", " MARIE "};
  bench::WriteRecords(path, Records, [](std::size_t i, std::mt19937& random) {
    return std::string(i % (Records / LearnersRuns) == 0 ? Learner[random() % 3]
                                                         : Others[random() % std::size(Others)]);
  });
}

constexpr int Rounds = 9;
constexpr int CoreSets = 2;

struct TFigures {
  double Floor[CoreSets][Rounds];
  double Open[CoreSets][Rounds];
  bool AllShown;
  bool EachRun;
};

TFigures Measure(int argc, char** argv, const std::string& results, const std::vector<std::vector<int>>& coreSets) {
  platform::Application app(argc, argv);
  bench::TMainWindow mainWindow(QString::fromStdString(results.substr(0, results.rfind('/') + 1)));
  TfrmMain& window = mainWindow.Window;
  window.show();
  QApplication::processEvents();
  mainWindow.btnResults->click();
  // The learner's first record is the file's first.
  mainWindow.LV->setCurrentIndex(mainWindow.LV->model()->index(0, 0));
  bench::TPainted<TProgressChart> painting;
  QApplication::instance()->installEventFilter(&painting);
  TFigures figures{};
  figures.AllShown = true;
  bench::TTightFloor floor;
  floor.Read(results);
  for (int round = 0; round < Rounds; ++round) {
    bench::OnEachSet(round, coreSets, [&](int set) {
      figures.Floor[set][round] = Seconds([&] { floor.Read(results); });
      figures.Open[set][round] = Seconds([&] {
        painting.Painted = false;
        mainWindow.mnuProgress->trigger();
        TfrmProgress* progress = nullptr;
        while (!(progress = bench::Shown<TfrmProgress>()) || !painting.Painted) {
          QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const QString runs = QLocale().toString(static_cast<qlonglong>(LearnersRuns)) + QStringLiteral(" runs,");
        figures.AllShown = figures.AllShown && progress->lblSummary->text().startsWith(runs);
        figures.EachRun = progress->Chart->DrawsEachRun();
        // Gone before the next round, so that each opens a window of its own.
        delete progress;
      });
    });
  }
  return figures;
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const QTemporaryDir folder;
  const std::string results = folder.filePath(QStringLiteral("results.dat")).toStdString();
  WriteRecords(results);
  const std::vector<std::vector<int>> coreSets = bench::CoreSets();
  TFigures f{};
  if (!bench::InChild(f, [&] { return Measure(argc, argv, results, coreSets); })) {
    std::fprintf(stderr, "the run failed\n");
    return 1;
  }
  std::printf("%zu records, %zu of them one learner's runs%s, %s; each figure the median of %d rounds' ratios,\n"
              "the middle half of them in brackets\n",
              Records, LearnersRuns, f.AllShown ? "" : " (NOT all shown)",
              f.EachRun ? "each run a point" : "one mark a day", Rounds);
  bool met = f.AllShown;
  for (int set = 0; set < CoreSets; ++set) {
    const std::vector<double> floors(std::begin(f.Floor[set]), std::end(f.Floor[set]));
    const std::vector<double> opens(std::begin(f.Open[set]), std::end(f.Open[set]));
    const bench::TSpread spread = bench::SpreadOf(bench::Ratios(opens, floors));
    std::printf("  %-16s floor %.1f ms, progress opened and painted %.1f ms: ",
                bench::CoresNote(coreSets[static_cast<std::size_t>(set)]).c_str(), 1e3 * bench::Quantile(floors, 0.5),
                1e3 * bench::Quantile(opens, 0.5));
    bench::PrintSpread(spread);
    std::printf(" the floor\n");
    met = met && spread.Median <= 2;
  }
  std::printf("\ngoal: the progress of %zu runs within 2x the tight floor: %s\n", LearnersRuns,
              met ? "met" : "NOT met");
  return 0;
}
