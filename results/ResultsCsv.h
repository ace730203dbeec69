#pragma once
// The results file as text a spreadsheet reads: comma-separated values as RFC 4180 has them, a header
// line and then one line per record in file order, every line ending in CR LF, UTF-8 without a
// byte-order mark. Each line holds what the results view shows of a record, written the way a
// spreadsheet reads it: the date and time as YYYY-MM-DDTHH:MM:SS, the percentage with a full stop.
// Turning the names' Windows-1252 bytes into UTF-8 takes the caller's table, so nothing here needs a
// toolkit.
//
// Fields: the date is empty where the view shows none, and so is the percentage where Attempted is 0.
// A name that a spreadsheet would take for a formula (beginning with =, +, -, @, a tab or CR) gets a
// leading apostrophe; a name holding a comma, a quote, CR or LF is quoted, its quotes doubled.

#include "storage/ResultsFile.h"

#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// The UTF-8 text of each Windows-1252 byte.
using TUtf8OfAnsi = std::array<std::string, 256>;

inline constexpr std::string_view CsvHeader = "Date,Name,Correct,Attempted,Percent\r\n";

// Appends the record's line, CR LF included.
void AppendCsvLine(std::string& text, const storage::TResultRec& record, const TUtf8OfAnsi& utf8);

// An export that failed: the file that could not be read or written, and the program's message for
// the cause, which what() gives alone.
class TExportError final : public std::runtime_error {
public:
  TExportError(std::string path, const std::string& message) : std::runtime_error(message), File(std::move(path)) {}
  const std::string& Path() const { return File; }

private:
  std::string File;
};

// The whole results file as CSV text, handed to put a piece at a time as it is made, so that a file of
// any size takes the same memory: the header alone when there is no results file. A file too large
// for the results view is exported all the same, since no record is kept. A failure to read the
// results raises TExportError; the first pieces go to put only once a batch of some hundred thousand
// records has been read, so only a larger file has given some before it fails.
void WriteResultsCsv(const std::string& resultsPath, const TUtf8OfAnsi& utf8,
                     const std::function<void(const char* text, std::size_t size)>& put);

// The same text gathered whole.
std::string ResultsCsv(const std::string& resultsPath, const TUtf8OfAnsi& utf8);

// Writes the CSV text of the whole results file to csvPath. It goes to a temporary file beside
// csvPath, which takes csvPath's place only once every record is in it: a failure, in reading or in
// writing, leaves csvPath as it was and no temporary file behind. A file replaced keeps its owner
// (where it may), group and mode; a link at csvPath is itself replaced, and what it points at is
// never written. It is not flushed to the disk first: the results file holds every result, and an
// export that a crash empties is made again.
void ExportResults(const std::string& resultsPath, const std::string& csvPath, const TUtf8OfAnsi& utf8);
