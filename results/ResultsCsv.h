#pragma once
// The results file as text a spreadsheet reads: comma-separated values as RFC 4180 has them, a header
// line and then one line per record in file order, every line ending in CR LF, UTF-8 without a
// byte-order mark. Each line holds what the results view shows of a record, written the way a
// spreadsheet reads it: the date and time as YYYY-MM-DD HH:MM:SS, the percentage with a full stop.
// Turning the names' Windows-1252 bytes into UTF-8 takes the caller's table, so nothing here needs a
// toolkit.
//
// Fields: the date is empty where the view shows none, and so is the percentage where Attempted is 0.
// A name is written as CsvField.h writes every text: guarded against being read as a formula, and
// quoted where it must be. A control character in a name (CR, LF and tab among them), and a byte that
// Windows-1252 leaves undefined, is written as U+FFFD, so that the file is plain text throughout.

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
// Appends a stored name (Windows-1252), or a date as stored, as a record's line writes it.
void AppendCsvName(std::string& text, std::string_view name, const TUtf8OfAnsi& utf8);
void AppendCsvDate(std::string& text, double date);

// An export that failed: the file that could not be read or written, and the program's message for
// the cause, which what() gives alone.
class TExportError : public std::runtime_error {
public:
  TExportError(std::string path, const std::string& message) : std::runtime_error(message), File(std::move(path)) {}
  const std::string& Path() const { return File; }

private:
  std::string File;
};

// An export that went through every whole record of a results file that ends in part of one: the
// export is complete but for the damaged end, and says so.
class TExportOfDamagedFile final : public TExportError {
public:
  using TExportError::TExportError;
};

// The whole results file as CSV text, handed to put a piece at a time as it is made, so that a file of
// any size takes the same memory: the header alone when there is no results file. A file too large
// for the results view is exported all the same, since no record is kept. A failure to read the
// results raises TExportError; the first pieces go to put only once a batch of some hundred thousand
// records has been read, so only a larger file has given some before it fails. A file that ends in
// part of a record gives every whole record, and then raises TExportOfDamagedFile.
void WriteResultsCsv(const std::string& resultsPath, const TUtf8OfAnsi& utf8,
                     const std::function<void(const char* text, std::size_t size)>& put);

// The same text gathered whole.
std::string ResultsCsv(const std::string& resultsPath, const TUtf8OfAnsi& utf8);

// Writes the CSV text of the whole results file to csvPath. It goes to a temporary file beside
// csvPath, which takes csvPath's place only once every record is in it: a failure, in reading or in
// writing, leaves csvPath as it was and no temporary file behind. A file replaced keeps its owner
// (where it may), group and mode; a link at csvPath is itself replaced, and what it points at is
// never written. It is not flushed to the disk first: the results file holds every result, and an
// export that a crash empties is made again. A results file that ends in part of a record gives a
// file of every whole record, and then TExportOfDamagedFile.
void ExportResults(const std::string& resultsPath, const std::string& csvPath, const TUtf8OfAnsi& utf8);

// Hands text of the given size to an export on its way.
using TExportPut = std::function<void(const char* text, std::size_t size)>;

// Writes what produce puts, in its order, to csvPath, as ExportResults writes its text: csvPath is
// replaced only once everything is in, and a failure raises TExportError and leaves it as it was.
// An exception from produce passes on, csvPath as it was.
void WriteExport(const std::string& csvPath, const std::function<void(const TExportPut& put)>& produce);

// The same for text that may end by raising TExportOfDamagedFile, as the text of a results file that
// ends in part of a record does: csvPath then takes the text of every whole record, and the damage is
// raised after.
void WriteExportPastDamage(const std::string& csvPath, const std::function<void(const TExportPut& put)>& produce);

// Runs produce with a put that writes header before the first text it is handed, or alone at the end
// when it hands none: an export whose reading fails before it hands anything gives nothing at all.
void WithHeaderFirst(std::string_view header, const TExportPut& put,
                     const std::function<void(const TExportPut& put)>& produce);

// What an export tells of a step on path that failed with the system's error number: the system's own
// words ("Is a directory", "No such file or directory", "Permission denied", "Broken pipe"), or the
// program's for a cause of its own (a link that another user made, a file another copy holds).
std::string ExportFailure(int error, const std::string& path);

// Whether an export to csvPath would take the place of the stored file at storedPath, which it must
// never do: a link at csvPath is not followed, as the export replaces it.
bool ExportWouldReplace(const std::string& storedPath, const std::string& csvPath);
