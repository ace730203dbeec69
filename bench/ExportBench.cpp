// The export at scale: results files of 1,000,000 and 4,000,000 records written as CSV to a file in
// the place of the one before, and as the text for standard output, each in rounds beside a floor
// written here apart from the program: one thread that reads the whole file at once, writes every
// line into a buffer made once and writes the buffer to a file in one call. The floor's text is
// checked to be the export's, byte for byte. All the cores given and one of them alone take turns in
// each round (Cores.h); each size runs in a process of its own. Prints the ratios, their middle
// half, the speed-up on all the cores, and whether the goals are met.

#include "Cores.h"
#include "RecordsFile.h"
#include "Spread.h"
#include "TightFloor.h"

#include "platform/AnsiText.h"
#include "results/ResultsCsv.h"

#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using bench::Seconds;

constexpr int MostRounds = 12;
constexpr int CoreSets = 2;
const std::size_t Sizes[] = {1'000'000, 4'000'000};

// A class's names, one of them written as a spreadsheet must not take it, one that needs quotes and
// one beyond ASCII, as a shared copy collects them.
const char* const Names[] = {"Ada",    "grace",    "Marie",   "LISE",      "Rosalind", "Dorothy",      "Emmy",
                             "=Chien", "Smith, J", "Barbara", "J\xFCrgen", "Hedy",     "Jocelyn Bell", "Vera"};

// The floor: plain code, on one thread, that writes what the export writes.
class TFloorWriter {
public:
  explicit TFloorWriter(const TUtf8OfAnsi& utf8) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      const std::string& character = utf8[byte];
      const bool c1 = character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
                      static_cast<unsigned char>(character[1]) < 0xA0;
      Text[byte] = byte < 0x20 || byte == 0x7F || character.empty() || c1 ? "\xEF\xBF\xBD" : character;
      // Room for four bytes, each character copied in one small move.
      Text[byte].reserve(4);
    }
  }

  void Write(const std::string& results, const std::string& csv) {
    Records.Read(results);
    Out.resize(64 + Records.Size() * 112);
    char* out = Out.data();
    out = Put(out, "Date,Name,Correct,Attempted,Percent\r\n");
    for (std::size_t i = 0; i < Records.Size(); ++i) {
      out = Line(out, Records[i]);
    }
    const int file = ::open(csv.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto size = static_cast<std::size_t>(out - Out.data());
    if (file < 0 || ::write(file, Out.data(), size) != static_cast<ssize_t>(size) || ::close(file) != 0) {
      throw std::runtime_error("cannot write " + csv);
    }
  }

private:
  static char* Put(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }
  static char* Two(char* out, long value) {
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
  }

  char* Line(char* out, const bench::TFloorRecord& record) const {
    // The date: days and milliseconds, then the calendar by the era arithmetic.
    const double whole = std::trunc(record.Date);
    long day = static_cast<long>(whole);
    long ms = std::llround(std::fabs(record.Date - whole) * 86'400'000.0);
    if (ms >= 86'400'000) {
      ms -= 86'400'000;
      ++day;
    }
    const long z = day - 25'569 + 719'468;
    const long era = (z >= 0 ? z : z - 146'096) / 146'097;
    const long doe = z - era * 146'097;
    const long yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long dayOfMonth = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    out = Two(Two(out, year / 100), year % 100);
    *out++ = '-';
    out = Two(out, month);
    *out++ = '-';
    out = Two(out, dayOfMonth);
    *out++ = ' ';
    out = Two(out, ms / 3'600'000);
    *out++ = ':';
    out = Two(out, ms / 60'000 % 60);
    *out++ = ':';
    out = Two(out, ms / 1000 % 60);
    *out++ = ',';
    // The name: guarded where it starts a formula, quoted where it holds a comma, a quote, CR or LF,
    // and copied whole where it is plain ASCII, as most are.
    const std::size_t length = std::min<std::size_t>(record.Length, 20);
    const char first = length > 0 ? record.Name[0] : ' ';
    const bool formula = first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
    bool plain = true;
    bool quoted = false;
    for (std::size_t i = 0; i < length; ++i) {
      const char c = record.Name[i];
      plain = plain && c >= 0x20 && c < 0x7F && c != '"' && c != ',';
      quoted = quoted || c == ',' || c == '"' || c == '\r' || c == '\n';
    }
    if (quoted) {
      *out++ = '"';
    }
    if (formula) {
      *out++ = '\'';
    }
    if (plain) {
      std::memcpy(out, record.Name, 20);
      out += length;
    } else {
      for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(record.Name[i]);
        if (c == '"') {
          *out++ = '"';
        }
        std::memcpy(out, Text[c].data(), 4);
        out += Text[c].size();
      }
    }
    if (quoted) {
      *out++ = '"';
    }
    *out++ = ',';
    out = std::to_chars(out, out + 8, record.Correct).ptr;
    *out++ = ',';
    out = std::to_chars(out, out + 8, record.Attempted).ptr;
    *out++ = ',';
    if (record.Attempted != 0) {
      const std::uint32_t hundredths = (record.Correct * 20'000U + record.Attempted) / (2U * record.Attempted);
      out = std::to_chars(out, out + 12, hundredths / 100).ptr;
      *out++ = '.';
      out = Two(out, hundredths % 100);
    }
    return Put(out, "\r\n");
  }

  std::string Text[256];
  bench::TTightFloor Records;
  std::vector<char> Out;
};

struct TFigures {
  int Rounds;
  double Floor[CoreSets][MostRounds];
  double ToFile[CoreSets][MostRounds];
  double AsText[CoreSets][MostRounds];
  bool SameText;
};

TFigures Measure(const std::string& results, const std::string& csv, const std::string& floorCsv,
                 const std::vector<std::vector<int>>& coreSets, std::size_t count) {
  const TUtf8OfAnsi utf8 = platform::Utf8OfAnsi();
  TFloorWriter floor(utf8);
  TFigures figures{};
  figures.Rounds = count >= 4'000'000 ? 5 : 9;
  // Once untimed, to fill the caches and to hold the two texts side by side.
  floor.Write(results, floorCsv);
  ExportResults(results, csv, utf8);
  const auto text = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  figures.SameText = text(floorCsv) == text(csv);
  for (int round = 0; round < figures.Rounds; ++round) {
    for (int turn = 0; turn < CoreSets; ++turn) {
      const int set = (turn + round) % CoreSets;
      bench::KeepTo(coreSets[static_cast<std::size_t>(set)]);
      figures.Floor[set][round] = Seconds([&] { floor.Write(results, floorCsv); });
      figures.ToFile[set][round] = Seconds([&] { ExportResults(results, csv, utf8); });
      figures.AsText[set][round] = Seconds([&] { (void)ResultsCsv(results, utf8); });
    }
  }
  return figures;
}

std::string CoresNote(const std::vector<int>& cores) {
  return bench::CoresText(cores) + " (" + std::to_string(cores.size()) + (cores.size() == 1 ? " core)" : " cores)");
}

} // namespace

int main() {
  const QTemporaryDir folder;
  const std::string results = folder.filePath(QStringLiteral("results.dat")).toStdString();
  const std::string csv = folder.filePath(QStringLiteral("results.csv")).toStdString();
  const std::string floorCsv = folder.filePath(QStringLiteral("floor.csv")).toStdString();
  std::vector<std::vector<int>> coreSets = bench::CoreSets();
  coreSets.resize(CoreSets, coreSets.front());
  std::printf("each figure the median of its rounds' ratios, the middle half of them in brackets; on %s and on\n"
              "%s in turns\n\n",
              CoresNote(coreSets[0]).c_str(), CoresNote(coreSets[1]).c_str());
  std::printf("%10s  %-16s %10s  %-36s  %-36s\n", "records", "cores", "floor ms", "to a file, x the floor",
              "as text for standard output");
  bool oneCoreMet = true;
  bool scalingMet = true;
  bool same = true;
  std::vector<std::pair<std::size_t, TFigures>> runs;
  for (const std::size_t count : Sizes) {
    bench::WriteRecords(results, count, [](std::size_t, std::mt19937& random) {
      return std::string(Names[random() % std::size(Names)]);
    });
    TFigures f{};
    if (!bench::InChild(f, [&] { return Measure(results, csv, floorCsv, coreSets, count); })) {
      std::fprintf(stderr, "the run of %zu records failed\n", count);
      return 1;
    }
    same = same && f.SameText;
    const auto rounds = [&f](const double(&values)[MostRounds]) {
      return std::vector<double>(std::begin(values), std::begin(values) + f.Rounds);
    };
    for (int set = 0; set < CoreSets; ++set) {
      const auto floors = rounds(f.Floor[set]);
      const bench::TSpread toFile = bench::SpreadOf(bench::Ratios(rounds(f.ToFile[set]), floors));
      const bench::TSpread asText = bench::SpreadOf(bench::Ratios(rounds(f.AsText[set]), floors));
      std::printf("%10zu  %-16s %10.1f  %6.1f ms %.2fx (%.2fx to %.2fx)  %6.1f ms %.2fx (%.2fx to %.2fx)\n", count,
                  CoresNote(coreSets[static_cast<std::size_t>(set)]).c_str(), 1e3 * bench::Quantile(floors, 0.5),
                  1e3 * bench::Quantile(rounds(f.ToFile[set]), 0.5), toFile.Median, toFile.Low, toFile.High,
                  1e3 * bench::Quantile(rounds(f.AsText[set]), 0.5), asText.Median, asText.Low, asText.High);
      oneCoreMet = oneCoreMet && (set == 0 || toFile.Median <= 1.3);
    }
    const bench::TSpread speedUp = bench::SpreadOf(bench::Ratios(rounds(f.ToFile[1]), rounds(f.ToFile[0])));
    const bench::TSpread textSpeedUp = bench::SpreadOf(bench::Ratios(rounds(f.AsText[1]), rounds(f.AsText[0])));
    std::printf("%10s  on %s over on %s: to a file %.2fx (%.2fx to %.2fx), as text %.2fx (%.2fx to %.2fx) faster\n", "",
                bench::CoresText(coreSets[0]).c_str(), bench::CoresText(coreSets[1]).c_str(), speedUp.Median,
                speedUp.Low, speedUp.High, textSpeedUp.Median, textSpeedUp.Low, textSpeedUp.High);
    scalingMet = scalingMet && speedUp.Median >= 2;
  }
  const auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
  std::printf("\ngoals:\n");
  std::printf("  the export to a file on one core within 1.3x the floor: %s\n", verdict(oneCoreMet));
  std::printf("  the export to a file at least 2x faster on %zu cores than on one: %s\n", coreSets[0].size(),
              verdict(scalingMet));
  std::printf("  the floor's text the export's, byte for byte: %s\n", same ? "yes" : "NO");
  return 0;
}
