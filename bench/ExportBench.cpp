// The exports at scale: results files of 1,000,000 and 4,000,000 records written as CSV to a file in
// the place of the one before, and as the text for standard output, each in rounds beside a floor
// written here apart from the program: one thread that reads the whole file at once, writes every
// line into a buffer made once and writes the buffer to a file in one call; and the same for an
// answers file of 1,000,000 answers, whose floor steps through them with SQLite's own calls. Each
// floor's text is checked to be its export's, byte for byte. All the cores given and one of them
// alone take turns in each round (Cores.h); each file runs in a process of its own. Prints the
// ratios, their middle half, the speed-up on all the cores, and whether the goals are met.

#include "AnswersCsvFloor.h"
#include "AnswersFile.h"
#include "Cores.h"
#include "RecordsFile.h"
#include "ResultsCsvFloor.h"
#include "Spread.h"

#include "files/StoredText.h"
#include "results/AnswersCsv.h"
#include "results/ResultsCsv.h"
#include "storage/AnswersDb.h"

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using bench::Seconds;

constexpr int MostRounds = 12;
constexpr int CoreSets = 2;
const std::size_t Sizes[] = {1'000'000, 4'000'000};

// A class's names, one of them written as a spreadsheet must not take it, one that needs quotes and
// one beyond ASCII, as a shared copy collects them.
const char* const Names[] = {"Ada",    "grace",    "Marie",   "LISE",      "Rosalind", "Dorothy",      "Emmy",
                             "=Chien", "Smith, J", "Barbara", "J\xFCrgen", "Hedy",     "Jocelyn Bell", "Vera"};

struct TFigures {
  int Rounds;
  double Floor[CoreSets][MostRounds];
  double ToFile[CoreSets][MostRounds];
  double AsText[CoreSets][MostRounds];
  bool SameText;
};

std::string Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Rounds of the floor, the export to a file and the text for standard output, on all the cores and
// on one in turns; once untimed first, to fill the caches and to hold the two texts side by side.
template <class Floor, class ToFile, class AsText>
TFigures Measure(const std::vector<std::vector<int>>& coreSets, int rounds, const std::string& csv,
                 const std::string& floorCsv, const Floor& floor, const ToFile& toFile, const AsText& asText) {
  TFigures figures{};
  figures.Rounds = rounds;
  floor();
  toFile();
  figures.SameText = Text(floorCsv) == Text(csv);
  for (int round = 0; round < figures.Rounds; ++round) {
    bench::OnEachSet(round, coreSets, [&](int set) {
      figures.Floor[set][round] = Seconds(floor);
      figures.ToFile[set][round] = Seconds(toFile);
      figures.AsText[set][round] = Seconds(asText);
    });
  }
  return figures;
}

// Prints one file's figures; returns whether its goals are met.
bool Report(const char* what, const TFigures& f, const std::vector<std::vector<int>>& coreSets) {
  const auto rounds = [&f](const double(&values)[MostRounds]) {
    return std::vector<double>(std::begin(values), std::begin(values) + f.Rounds);
  };
  bool met = f.SameText;
  for (int set = 0; set < CoreSets; ++set) {
    const auto floors = rounds(f.Floor[set]);
    const bench::TSpread toFile = bench::SpreadOf(bench::Ratios(rounds(f.ToFile[set]), floors));
    const bench::TSpread asText = bench::SpreadOf(bench::Ratios(rounds(f.AsText[set]), floors));
    std::printf("%-18s  %-16s %10.1f  %6.1f ms %.2fx (%.2fx to %.2fx)  %6.1f ms %.2fx (%.2fx to %.2fx)\n", what,
                bench::CoresNote(coreSets[static_cast<std::size_t>(set)]).c_str(), 1e3 * bench::Quantile(floors, 0.5),
                1e3 * bench::Quantile(rounds(f.ToFile[set]), 0.5), toFile.Median, toFile.Low, toFile.High,
                1e3 * bench::Quantile(rounds(f.AsText[set]), 0.5), asText.Median, asText.Low, asText.High);
    met = met && (set == 0 || toFile.Median <= 1.3);
  }
  const bench::TSpread speedUp = bench::SpreadOf(bench::Ratios(rounds(f.ToFile[1]), rounds(f.ToFile[0])));
  const bench::TSpread textSpeedUp = bench::SpreadOf(bench::Ratios(rounds(f.AsText[1]), rounds(f.AsText[0])));
  std::printf("%-18s  on %s over on %s: to a file %.2fx (%.2fx to %.2fx), as text %.2fx (%.2fx to %.2fx) faster%s\n",
              "", bench::CoresText(coreSets[0]).c_str(), bench::CoresText(coreSets[1]).c_str(), speedUp.Median,
              speedUp.Low, speedUp.High, textSpeedUp.Median, textSpeedUp.Low, textSpeedUp.High,
              f.SameText ? "" : "; the floor's text is NOT the export's");
  return met && speedUp.Median >= 2;
}

} // namespace

int main() {
  const QTemporaryDir folder;
  const std::string results = folder.filePath(QStringLiteral("results.dat")).toStdString();
  const std::string answers = folder.filePath(QStringLiteral("answers.db")).toStdString();
  const std::string csv = folder.filePath(QStringLiteral("export.csv")).toStdString();
  const std::string floorCsv = folder.filePath(QStringLiteral("floor.csv")).toStdString();
  const std::vector<std::vector<int>> coreSets = bench::CoreSets();
  std::printf("each figure the median of its rounds' ratios, the middle half of them in brackets; on %s and on\n"
              "%s in turns\n\n",
              bench::CoresNote(coreSets[0]).c_str(), bench::CoresNote(coreSets[1]).c_str());
  std::printf("%-18s  %-16s %10s  %-36s  %-36s\n", "file", "cores", "floor ms", "to a file, x the floor",
              "as text for standard output");
  bool met = true;
  for (const std::size_t count : Sizes) {
    bench::WriteRecords(results, count, [](std::size_t, std::mt19937& random) {
      return std::string(Names[random() % std::size(Names)]);
    });
    TFigures f{};
    const bool ran = bench::InChild(f, [&] {
      const TUtf8OfAnsi utf8 = files::Utf8OfAnsi();
      bench::TResultsCsvFloor floor(utf8);
      return Measure(
          coreSets, count >= 4'000'000 ? 5 : 9, csv, floorCsv, [&] { floor.Write(results, floorCsv); },
          [&] { ExportResults(results, csv, utf8); }, [&] { (void)ResultsCsv(results, utf8); });
    });
    if (!ran) {
      std::fprintf(stderr, "the export of %zu records failed\n", count);
      return 1;
    }
    met = Report(std::to_string(count).append(" records").c_str(), f, coreSets) && met;
  }
  std::remove(results.c_str());
  constexpr std::size_t Answers = 1'000'000;
  bench::StoreAnswers(answers, 0, Answers, 42,
                      [](std::size_t run) { return Names[run % std::size(Names)] + std::to_string(run % 1000); });
  TFigures f{};
  const bool ran = bench::InChild(f, [&] {
    bench::TAnswersCsvFloor floor;
    return Measure(
        coreSets, 7, csv, floorCsv, [&] { floor.Write(answers, floorCsv); }, [&] { ExportAnswers(answers, csv); },
        [&] { (void)AnswersCsv(answers); });
  });
  if (!ran) {
    std::fprintf(stderr, "the export of the answers failed\n");
    return 1;
  }
  met = Report(std::to_string(Answers).append(" answers").c_str(), f, coreSets) && met;
  std::printf("\ngoals: each export to a file on one core within 1.3x its floor, at least 2x faster on %zu cores\n"
              "than on one, its text the floor's byte for byte: %s\n",
              coreSets[0].size(), met ? "met" : "NOT met");
  return 0;
}
