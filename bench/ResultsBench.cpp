// The results view at scale: 10,000, 100,000 and 1,000,000 records filled from a results file and
// painted, then sorted by every column, each time beside the floor of reading and decoding the same
// records into a buffer made once, with the peak memory. Each size runs in a process of its own so
// that its peak is its own.
// Offscreen unless told otherwise; prints a table and whether the goals are met.

#include "Seconds.h"

#include "platform/Application.h"
#include "storage/ResultsFile.h"
#include "windows/QuizU.h"

#include <QHeaderView>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using bench::KeepFastest;

const char* const ColumnNames[TResultsModel::ColumnCount] = {"date", "name", "correct", "attempted", "%"};

void WriteRecords(const std::string& path, std::size_t count) {
  static const char* const Names[] = {"Ada",     "grace", "Marie",        "LISE",    "Rosalind",
                                      "Dorothy", "Emmy",  "Chien-Shiung", "Barbara", "Katherine",
                                      "Hedy",    "Mae",   "Jocelyn Bell", "Vera",    "Tu"};
  std::mt19937 random(42);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < count; ++i) {
    const auto attempted = static_cast<std::uint16_t>(10 + random() % 500);
    const storage::TResultRec record{Names[random() % std::size(Names)],
                                     static_cast<std::uint16_t>(random() % (attempted + 1U)), attempted,
                                     40000.0 + (random() % 4'000'000) / 1000.0};
    const storage::TResultBytes bytes = storage::EncodeResult(record);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct TFigures {
  double Floor;
  double Fill;
  // Each column's first click, which sorts the rows out of the order the column before left them
  // in, and its second, which turns that order round.
  double FirstClick[TResultsModel::ColumnCount];
  double SecondClick[TResultsModel::ColumnCount];
  double PeakMb;
  double Sort() const {
    return std::max(*std::max_element(std::begin(FirstClick), std::end(FirstClick)),
                    *std::max_element(std::begin(SecondClick), std::end(SecondClick)));
  }
};

TFigures Measure(int argc, char** argv, std::size_t count) {
  platform::Application app(argc, argv);
  const QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("results.dat")).toStdString();
  WriteRecords(path, count);
  const int rounds = count >= 1'000'000 ? 4 : 6;

  TFigures figures{};
  figures.Floor = figures.Fill = 1e9;
  std::fill(std::begin(figures.FirstClick), std::end(figures.FirstClick), 1e9);
  std::fill(std::begin(figures.SecondClick), std::end(figures.SecondClick), 1e9);
  TfrmMain window;
  window.SetAppPath(folder.path() + QLatin1Char('/'));
  window.show();
  QApplication::processEvents();
  const auto click = [&window](int column) {
    emit window.LV->horizontalHeader()->sectionClicked(column);
    window.LV->viewport()->repaint();
  };
  // Rounds of everything in turn, the floor's run among them, so that a machine whose speed comes and
  // goes slows the floor as much as the rest; the fastest of each counts. Every round fills the view
  // afresh, in the file's order, and clicks each column twice. The first round has no floor: the
  // view's peak memory is taken after it, before the floor's buffer adds to it.
  std::vector<storage::TResultRec> records;
  for (int round = 0; round < rounds; ++round) {
    if (round == 1) {
      figures.PeakMb = PeakMegabytes();
      records.reserve(count);
    }
    // The floor reads and decodes every record into a buffer made once, as the view fills a model it
    // keeps: what is timed is the reading and decoding, not the making of memory.
    if (round > 0) {
      KeepFastest(figures.Floor, [&] {
        records.clear();
        storage::ReadResults(path, [&records](const storage::TResultRec& record) { records.push_back(record); });
      });
    }
    if (window.btnResults->isChecked()) {
      window.btnResults->click();
    }
    KeepFastest(figures.Fill, [&] {
      window.btnResults->click();
      window.LV->viewport()->repaint();
    });
    for (int column = 0; column < TResultsModel::ColumnCount; ++column) {
      KeepFastest(figures.FirstClick[column], [&] { click(column); });
      KeepFastest(figures.SecondClick[column], [&] { click(column); });
    }
  }
  return figures;
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const std::size_t sizes[] = {10'000, 100'000, 1'000'000};
  std::vector<TFigures> all;
  std::printf("%10s %10s %10s %8s %10s %8s %9s\n", "records", "floor s", "fill s", "x floor", "sort s", "x floor",
              "peak MB");
  std::printf("%79s\n", "each column's first click / second click, s");
  for (const std::size_t count : sizes) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
      return 1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      const TFigures figures = Measure(argc, argv, count);
      const bool written = ::write(pipe[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
      ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    TFigures figures{};
    const bool read = ::read(pipe[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "the run with %zu records failed\n", count);
      return 1;
    }
    all.push_back(figures);
    std::printf("%10zu %10.4f %10.4f %8.2f %10.4f %8.2f %9.1f\n", count, figures.Floor, figures.Fill,
                figures.Fill / figures.Floor, figures.Sort(), figures.Sort() / figures.Floor, figures.PeakMb);
    std::printf("%10s", "");
    for (int column = 0; column < TResultsModel::ColumnCount; ++column) {
      std::printf("   %s %.3f / %.3f", ColumnNames[column], figures.FirstClick[column], figures.SecondClick[column]);
    }
    std::printf("\n");
  }

  const TFigures& largest = all.back();
  std::printf("\ngoals at 1,000,000 records:\n");
  std::printf("  filled and painted within 2x the floor: %.2fx %s\n", largest.Fill / largest.Floor,
              largest.Fill <= 2 * largest.Floor ? "met" : "NOT met");
  std::printf("  sorted by any column within 4x the floor: %.2fx %s\n", largest.Sort() / largest.Floor,
              largest.Sort() <= 4 * largest.Floor ? "met" : "NOT met");
  std::printf("  peak memory under 120 MB: %.1f MB %s\n", largest.PeakMb, largest.PeakMb < 120 ? "met" : "NOT met");
  // n log n from one size to the next, ten times larger: 10 x log(10 n) / log(n).
  for (std::size_t i = 1; i < all.size(); ++i) {
    const double n = static_cast<double>(sizes[i - 1]);
    const double nLogN = 10 * std::log(10 * n) / std::log(n);
    std::printf("  growth %zu -> %zu: fill %.1fx, sort %.1fx, n log n allows %.1fx\n", sizes[i - 1], sizes[i],
                all[i].Fill / all[i - 1].Fill, all[i].Sort() / all[i - 1].Sort(), nLogN);
  }
  return 0;
}
