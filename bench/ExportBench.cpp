// The exports at scale: results files of 1,000,000 and 4,000,000 records written as CSV to a file in
// the place of the one before, and as the text for standard output, each in rounds beside a floor
// written here apart from the program: one thread that reads the whole file at once, writes every
// line into a buffer made once and writes the buffer to a file in one call; and the same for an
// answers file of 1,000,000 answers, whose floor steps through them with SQLite's own calls. Each
// floor's text is checked to be its export's, byte for byte. All the cores given and one of them
// alone take turns in each round (Cores.h); each file runs in a process of its own. Prints the
// ratios, their middle half, the speed-up on all the cores, and whether the goals are met.

#include "Cores.h"
#include "RecordsFile.h"
#include "Spread.h"
#include "TightFloor.h"

#include "platform/AnsiText.h"
#include "results/AnswersCsv.h"
#include "results/ResultsCsv.h"
#include "storage/AnswersDb.h"

#include <sqlite3.h>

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

// The answers' floor: SQLite's own calls on one thread, every text written as the export writes it.
class TAnswersFloorWriter {
public:
  void Write(const std::string& answers, const std::string& csv) {
    sqlite3* db = nullptr;
    sqlite3_stmt* row = nullptr;
    if (sqlite3_open_v2(answers.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT run_time, learner, test, question_type, element, given, right, ms FROM answers"
                           " ORDER BY rowid",
                           -1, &row, nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot read " + answers);
    }
    Out.resize(1 << 20);
    std::size_t used = 0;
    const auto put = [&](std::string_view text) {
      if (Out.size() - used < text.size()) {
        Out.resize(2 * Out.size() + text.size());
      }
      std::memcpy(Out.data() + used, text.data(), text.size());
      used += text.size();
    };
    put("Time,Name,Test,Question type,Element,Given,Right,Milliseconds\r\n");
    std::string line;
    while (sqlite3_step(row) == SQLITE_ROW) {
      line.clear();
      for (int column = 0; column < 6; ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        Field(line, std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column))));
        line += ',';
      }
      line += sqlite3_column_int(row, 6) != 0 ? '1' : '0';
      line += ',';
      char digits[24];
      line.append(digits, std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(row, 7)).ptr);
      line += "\r\n";
      put(line);
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    const int file = ::open(csv.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0 || ::write(file, Out.data(), used) != static_cast<ssize_t>(used) || ::close(file) != 0) {
      throw std::runtime_error("cannot write " + csv);
    }
  }

private:
  // A text quoted where it holds a comma or a quote, guarded where it starts a formula, its control
  // characters as U+FFFD.
  static void Field(std::string& line, std::string_view text) {
    // A text of plain characters, as nearly every one is, is copied whole.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != ','; }) &&
        (text.empty() || (text[0] != '=' && text[0] != '+' && text[0] != '-' && text[0] != '@'))) {
      line += text;
      return;
    }
    const bool quoted = text.find_first_of(",\"") != std::string_view::npos;
    if (quoted) {
      line += '"';
    }
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) {
      line += '\'';
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte == '"') {
        line += "\"\"";
      } else if (byte < 0x20 || byte == 0x7F) {
        line += "\xEF\xBF\xBD";
      } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
        line += "\xEF\xBF\xBD";
        ++i;
      } else {
        line += text[i];
      }
    }
    if (quoted) {
      line += '"';
    }
  }

  std::vector<char> Out;
};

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
    for (int turn = 0; turn < CoreSets; ++turn) {
      const int set = (turn + round) % CoreSets;
      bench::KeepTo(coreSets[static_cast<std::size_t>(set)]);
      figures.Floor[set][round] = Seconds(floor);
      figures.ToFile[set][round] = Seconds(toFile);
      figures.AsText[set][round] = Seconds(asText);
    }
  }
  return figures;
}

std::string CoresNote(const std::vector<int>& cores) {
  return bench::CoresText(cores) + " (" + std::to_string(cores.size()) + (cores.size() == 1 ? " core)" : " cores)");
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
                CoresNote(coreSets[static_cast<std::size_t>(set)]).c_str(), 1e3 * bench::Quantile(floors, 0.5),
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

// A thousand learners' answers, each run's twenty stored at once, in transactions of many runs so
// that the file is made in seconds.
void StoreAnswers(const std::string& path, std::size_t count) {
  static const char* const Symbols[] = {"H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na",
                                        "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca", "Au", "Ag",
                                        "Sn", "Cu", "Br", "Pb", "Ni", "Co", "Fe", "Zn", "Kr", "I",  "Hg"};
  std::mt19937 random(42);
  std::vector<storage::TAnswerRec> batch;
  for (std::size_t answer = 0; answer < count; ++answer) {
    const std::size_t run = answer / 20;
    const std::string symbol = Symbols[random() % std::size(Symbols)];
    const bool right = random() % 4 != 0;
    char time[32];
    std::snprintf(time, sizeof time, "2024-%02zu-%02zu %02zu:%02zu:00.000", 1 + run % 12, 1 + run % 28, run % 24,
                  run % 60);
    batch.push_back({time, Names[run % std::size(Names)] + std::to_string(run % 1000), run % 2 ? "names" : "symbols",
                     run % 3 == 0 ? "text box" : "drop down", symbol, right ? symbol : "Xx", right,
                     static_cast<std::int64_t>(500 + random() % 5000)});
    if (batch.size() == 100'000 || answer + 1 == count) {
      storage::StoreAnswers(path, batch);
      batch.clear();
    }
  }
}

} // namespace

int main() {
  const QTemporaryDir folder;
  const std::string results = folder.filePath(QStringLiteral("results.dat")).toStdString();
  const std::string answers = folder.filePath(QStringLiteral("answers.db")).toStdString();
  const std::string csv = folder.filePath(QStringLiteral("export.csv")).toStdString();
  const std::string floorCsv = folder.filePath(QStringLiteral("floor.csv")).toStdString();
  std::vector<std::vector<int>> coreSets = bench::CoreSets();
  coreSets.resize(CoreSets, coreSets.front());
  std::printf("each figure the median of its rounds' ratios, the middle half of them in brackets; on %s and on\n"
              "%s in turns\n\n",
              CoresNote(coreSets[0]).c_str(), CoresNote(coreSets[1]).c_str());
  std::printf("%-18s  %-16s %10s  %-36s  %-36s\n", "file", "cores", "floor ms", "to a file, x the floor",
              "as text for standard output");
  bool met = true;
  for (const std::size_t count : Sizes) {
    bench::WriteRecords(results, count, [](std::size_t, std::mt19937& random) {
      return std::string(Names[random() % std::size(Names)]);
    });
    TFigures f{};
    const bool ran = bench::InChild(f, [&] {
      const TUtf8OfAnsi utf8 = platform::Utf8OfAnsi();
      TFloorWriter floor(utf8);
      return Measure(
          coreSets, count >= 4'000'000 ? 5 : 9, csv, floorCsv, [&] { floor.Write(results, floorCsv); },
          [&] { ExportResults(results, csv, utf8); }, [&] { (void)ResultsCsv(results, utf8); });
    });
    if (!ran) {
      std::fprintf(stderr, "the export of %zu records failed\n", count);
      return 1;
    }
    met = Report((std::to_string(count) + " records").c_str(), f, coreSets) && met;
  }
  std::remove(results.c_str());
  constexpr std::size_t Answers = 1'000'000;
  StoreAnswers(answers, Answers);
  TFigures f{};
  const bool ran = bench::InChild(f, [&] {
    TAnswersFloorWriter floor;
    return Measure(
        coreSets, 7, csv, floorCsv, [&] { floor.Write(answers, floorCsv); }, [&] { ExportAnswers(answers, csv); },
        [&] { (void)AnswersCsv(answers); });
  });
  if (!ran) {
    std::fprintf(stderr, "the export of the answers failed\n");
    return 1;
  }
  met = Report((std::to_string(Answers) + " answers").c_str(), f, coreSets) && met;
  std::printf("\ngoals: each export to a file on one core within 1.3x its floor, at least 2x faster on %zu cores\n"
              "than on one, its text the floor's byte for byte: %s\n",
              coreSets[0].size(), met ? "met" : "NOT met");
  return 0;
}
