/*
 * Turns the stored results into CSV text, either as one string in memory or as a file written in
 * chunks. Both ways start from the same header and run each record through the same line builder,
 * so their text agrees. Records arrive one at a time through a callback, and a failure to read or
 * write leaves as a TExportError that carries the path concerned.
 */
#include "ResultsCsv.h"

#include "quiz/Score.h"
#include "storage/OleDate.h"
#include "storage/PosixFile.h"
#include "storage/SafeFile.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include <sys/stat.h>

namespace {

// The export keeps no record, so it takes a results file of any size.
constexpr std::uint64_t AnySize = std::numeric_limits<std::uint64_t>::max();
// Bytes of text gathered before they are written.
constexpr std::size_t WriteChunk = std::size_t{1} << 20;

void AppendNumber(std::string& text, unsigned value) {
  char digits[16];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  text.append(digits, end);
}

// Takes 0 to 99 only, since each half must be a single digit: 7 becomes "07".
void AppendTwoDigits(std::string& text, int value) {
  text += static_cast<char>('0' + value / 10);
  text += static_cast<char>('0' + value % 10);
}

void AppendDate(std::string& text, double date) {
  const auto civil = storage::CivilOfOleDate(date);
  // A date that cannot be converted leaves its field empty; the caller still adds the comma, so
  // the columns stay in place.
  if (!civil) {
    return;
  }
  // Years run from 100 to 9999: always four digits.
  AppendTwoDigits(text, civil->Year / 100);
  AppendTwoDigits(text, civil->Year % 100);
  text += '-';
  AppendTwoDigits(text, civil->Month);
  text += '-';
  AppendTwoDigits(text, civil->Day);
  text += 'T';
  AppendTwoDigits(text, civil->Hour);
  text += ':';
  AppendTwoDigits(text, civil->Minute);
  text += ':';
  AppendTwoDigits(text, civil->Second);
}

// What a spreadsheet reads as the start of a formula.
bool StartsFormula(char first) {
  return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
}

void AppendName(std::string& text, std::string_view name, const TUtf8OfAnsi& utf8) {
  // These four are the same byte in Windows-1252 and in UTF-8.
  const bool quoted = name.find_first_of(",\"\r\n") != std::string_view::npos;
  if (quoted) {
    text += '"';
  }
  // The apostrophe goes inside the quotes, as part of the field: the name =a"b comes out as
  // "'=a""b".
  if (!name.empty() && StartsFormula(name.front())) {
    text += '\'';
  }
  for (const char c : name) {
    if (c == '"') {
      text += '"';
    }
    // Without the cast, a byte from 0x80 up could be a negative index where char is signed.
    text += utf8[static_cast<unsigned char>(c)];
  }
  if (quoted) {
    text += '"';
  }
}

// Only reading errors are translated here; a TWriteFailed thrown by handOver passes through to
// ExportResults.
template <class F> void ReadRecords(const std::string& resultsPath, F&& handOver) {
  try {
    storage::ReadResults(resultsPath, handOver, AnySize);
  } catch (const storage::TInOutError& error) {
    throw TExportError(resultsPath, error.what());
  }
}

// Compares device and inode, so two spellings of a path or a link still match. When either path
// cannot be examined, as with an export not yet made, the answer is false.
bool SameFile(const std::string& first, const std::string& second) {
  struct stat one {};
  struct stat other {};
  return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

// A write to the export that failed, on its way out of the reading of the results.
struct TWriteFailed {
  int Error;
};

} // namespace

void AppendCsvLine(std::string& text, const storage::TResultRec& record, const TUtf8OfAnsi& utf8) {
  AppendDate(text, record.Date);
  text += ',';
  AppendName(text, record.Name, utf8);
  text += ',';
  AppendNumber(text, record.Correct);
  text += ',';
  AppendNumber(text, record.Attempted);
  text += ',';
  // The percentage: 3 right of 4 is 300 over 4, so 75.00.
  text += quiz::TwoDecimals(quiz::TimesHundred(record.Correct), record.Attempted, ".");
  text += "\r\n";
}

std::string ResultsCsv(const std::string& resultsPath, const TUtf8OfAnsi& utf8) {
  std::string text(CsvHeader);
  ReadRecords(resultsPath, [&](const storage::TResultRec& record) { AppendCsvLine(text, record, utf8); });
  return text;
}

void ExportResults(const std::string& resultsPath, const std::string& csvPath, const TUtf8OfAnsi& utf8) {
  // The export would take the place of every stored result.
  if (SameFile(resultsPath, csvPath)) {
    throw TExportError(csvPath, "The results cannot be exported over the results file");
  }
  int error = 0;
  try {
    error = storage::ReplaceFile(csvPath, [&](storage::TPosixFile*, storage::TPosixFile& file) {
      std::string text(CsvHeader);
      // The extra room lets the line that crosses the chunk mark fit without the text growing.
      text.reserve(WriteChunk + 4096);
      const auto write = [&] {
        if (const int failed = file.WriteAll(text.data(), text.size()); failed != 0) {
          throw TWriteFailed{failed};
        }
        text.clear();
      };
      ReadRecords(resultsPath, [&](const storage::TResultRec& record) {
        AppendCsvLine(text, record, utf8);
        if (text.size() >= WriteChunk) {
          write();
        }
      });
      // Writes what is left below a full chunk, or the header alone when there are no records.
      write();
      return 0;
    });
  } catch (const TWriteFailed& failed) {
    error = failed.Error;
  }
  if (error != 0) {
    throw TExportError(csvPath, storage::TInOutError::OfPath(error, csvPath).what());
  }
}
