// A learner's progress and the export at scale: a results file of 1,000,000 records, of which
// 100,000 are one learner's runs (under that name in three spellings, on dates in no order), beside
// the floor of reading and decoding the same records. Opening the progress is timed from the menu's
// command on that learner's row to the progress window's first painting; the export is the whole
// file written as CSV in the place of the one before, and again as the text for standard output.
// Offscreen unless told otherwise; prints the times, their ratios to the floor and whether the goals
// are met.

#include "FirstPaint.h"
#include "Seconds.h"

#include "platform/AnsiText.h"
#include "platform/Application.h"
#include "platform/ListView.h"
#include "results/ResultsCsv.h"
#include "storage/ResultsFile.h"
#include "windows/ProgressChart.h"
#include "windows/ProgressU.h"
#include "windows/QuizU.h"
#include "windows/ResultsMenu.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace {

using bench::KeepFastest;

constexpr std::size_t Records = 1'000'000;
constexpr std::size_t LearnersRuns = 100'000;

// Every tenth record is the learner's; the others share fourteen names.
void WriteRecords(const std::string& path) {
  static const char* const Others[] = {"Ada",     "grace", "LISE", "Rosalind", "Dorothy",      "Emmy", "Chien-Shiung",
                                       "Barbara", "Hedy",  "Mae",  "Vera",     "Jocelyn Bell", "Tu",   "Katherine"};
  static const char* const Learner[] = {"Marie", "marie", " MARIE "};
  std::mt19937 random(42);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < Records; ++i) {
    const auto attempted = static_cast<std::uint16_t>(10 + random() % 500);
    const char* name = i % (Records / LearnersRuns) == 0 ? Learner[random() % 3] : Others[random() % std::size(Others)];
    const storage::TResultRec record{name, static_cast<std::uint16_t>(random() % (attempted + 1U)), attempted,
                                     40000.0 + (random() % 4'000'000) / 1000.0};
    const storage::TResultBytes bytes = storage::EncodeResult(record);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  platform::Application app(argc, argv);
  const QTemporaryDir folder;
  const std::string results = folder.filePath(QStringLiteral("results.dat")).toStdString();
  const std::string csv = folder.filePath(QStringLiteral("results.csv")).toStdString();
  WriteRecords(results);
  constexpr int Runs = 5;

  TfrmMain window;
  window.SetAppPath(folder.path() + QLatin1Char('/'));
  window.show();
  QApplication::processEvents();
  window.btnResults->click();
  // The learner's first record is the file's first.
  window.LV->setCurrentIndex(window.LV->model()->index(0, 0));
  std::size_t shownRuns = 0;
  bool eachRun = true;
  bench::TPainted<TProgressChart> painting;
  QApplication::instance()->installEventFilter(&painting);
  const TUtf8OfAnsi utf8 = platform::Utf8OfAnsi();

  // Rounds of everything in turn, the floor among them, so that a machine whose speed comes and goes
  // slows the floor as much as the rest; the fastest of each counts. The floor reads and decodes
  // every record into a buffer made once.
  double floor = 1e9;
  double open = 1e9;
  double exported = 1e9;
  double written = 1e9;
  std::vector<storage::TResultRec> records;
  records.reserve(Records);
  for (int round = 0; round < Runs; ++round) {
    KeepFastest(floor, [&] {
      records.clear();
      storage::ReadResults(results, [&records](const storage::TResultRec& record) { records.push_back(record); });
    });
    KeepFastest(open, [&] {
      painting.Painted = false;
      window.ResultsMenu->mnuProgress->trigger();
      TfrmProgress* progress = nullptr;
      while (!(progress = bench::Shown<TfrmProgress>()) || !painting.Painted) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      }
      const QString runs = QLocale().toString(static_cast<qlonglong>(LearnersRuns)) + QStringLiteral(" runs,");
      shownRuns = progress->lblSummary->text().startsWith(runs) ? LearnersRuns : 0;
      eachRun = progress->Chart->DrawsEachRun();
      // Gone before the next run, so that each opens a window of its own.
      delete progress;
    });
    KeepFastest(exported, [&] { ExportResults(results, csv, utf8); });
    KeepFastest(written, [&] { (void)ResultsCsv(results, utf8); });
  }

  std::printf("%zu records, %zu of them one learner's runs%s\n", Records, LearnersRuns,
              shownRuns == LearnersRuns ? "" : " (NOT all shown)");
  const auto row = [floor](const char* what, double seconds, const char* note) {
    std::printf("  %-42s %8.4f s  %5.2fx the floor%s\n", what, seconds, seconds / floor, note);
  };
  row("floor: reading and decoding every record", floor, "");
  row("progress opened and painted", open, eachRun ? "  (each run a point)" : "  (one mark a day)");
  row("export written to a file in its place", exported, "");
  row("export as text for standard output", written, "");
  std::printf("\ngoals at %zu records:\n", Records);
  std::printf("  progress of %zu runs within 2x the floor: %.2fx %s\n", LearnersRuns, open / floor,
              open <= 2 * floor && shownRuns == LearnersRuns ? "met" : "NOT met");
  std::printf("  export within 3x the floor: %.2fx %s\n", exported / floor, exported <= 3 * floor ? "met" : "NOT met");
  return 0;
}
