#include "ResultsCsv.h"

#include "CsvField.h"
#include "quiz/Percent.h"
#include "threads/InParts.h"

#include "storage/OleDate.h"
#include "storage/PosixFile.h"
#include "storage/ResultsReader.h"
#include "storage/SafeFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The export keeps no record, so it takes a results file of any size.
constexpr std::uint64_t AnySize = std::numeric_limits<std::uint64_t>::max();
// The room a text grows by when a line would not fit.
constexpr std::size_t WriteChunk = std::size_t{1} << 20;

char* WriteNumber(char* out, unsigned value) { return std::to_chars(out, out + 16, value).ptr; }

char* WriteTwoDigits(char* out, int value) {
  *out++ = static_cast<char>('0' + value / 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

char* WriteDate(char* out, double date) {
  const auto civil = storage::CivilOfOleDate(date);
  if (!civil) {
    return out;
  }
  // Years run from 100 to 9999: always four digits.
  out = WriteTwoDigits(out, civil->Year / 100);
  out = WriteTwoDigits(out, civil->Year % 100);
  *out++ = '-';
  out = WriteTwoDigits(out, civil->Month);
  *out++ = '-';
  out = WriteTwoDigits(out, civil->Day);
  // A space, not ISO's T: spreadsheets take the text for a date and time they sort and chart.
  *out++ = ' ';
  out = WriteTwoDigits(out, civil->Hour);
  *out++ = ':';
  out = WriteTwoDigits(out, civil->Minute);
  *out++ = ':';
  return WriteTwoDigits(out, civil->Second);
}

// The most bytes each field of a line takes: the date, a count, a percentage (up to 6553500.00), the
// quotes around a name and the apostrophe that guards it, the commas between the five fields, the
// line end.
constexpr std::size_t DateField = std::string_view("YYYY-MM-DD HH:MM:SS").size();
constexpr std::size_t CountField = std::numeric_limits<std::uint16_t>::digits10 + 1;
constexpr std::size_t PercentField = std::string_view("6553500.00").size();
constexpr std::size_t NameFrame = 3;
constexpr std::size_t Commas = 4;
constexpr std::string_view LineEnd = "\r\n";
// A line of a usual length, a short name and the rest, for the room made before the text grows.
constexpr std::size_t UsualLine = 48;
// The most room made at once, whatever the results file's size.
constexpr std::uintmax_t MostRoomAtOnce = std::uintmax_t{1} << 32;

// A control character in a name, or a byte that Windows-1252 leaves undefined (which its decoders give
// as a control character of the C1 set), is written as U+FFFD.
bool IsControl(std::size_t byte, const std::string& utf8) {
  const bool c1 = utf8.size() == 2 && static_cast<unsigned char>(utf8[0]) == 0xC2 &&
                  static_cast<unsigned char>(utf8[1]) >= 0x80 && static_cast<unsigned char>(utf8[1]) <= 0x9F;
  return byte < 0x20 || byte == 0x7F || utf8.empty() || c1;
}

bool IsPlainAscii(char c) { return c >= 0x20 && c < 0x7F; }

// The lines of records, written with the names' table made compact: each character's bytes in one
// small copy.
class TCsvLines final {
public:
  explicit TCsvLines(const TUtf8OfAnsi& utf8) : Utf8(utf8) {
    std::size_t widest = 2;
    for (std::size_t byte = 0; byte < Utf8.size(); ++byte) {
      std::string& character = Utf8[byte];
      if (IsControl(byte, character)) {
        character = ReplacementCharacter;
      }
      widest = std::max(widest, character.size());
      Compact[byte].Size = static_cast<std::uint8_t>(std::min(character.size(), std::size_t{Long}));
      std::copy_n(character.begin(), std::min(character.size(), sizeof Compact[byte].Bytes), Compact[byte].Bytes);
      const char c = static_cast<char>(byte);
      AsciiAsItIs = AsciiAsItIs && (!IsPlainAscii(c) || character == std::string(1, c));
    }
    // A name of 20 characters, each in the most bytes any takes (a quote takes two).
    Longest = DateField + NameFrame + storage::NameCapacity * widest + 2 * CountField + PercentField + Commas +
              LineEnd.size();
  }

  // The most bytes a line takes.
  std::size_t LongestLine() const { return Longest; }

  // Writes a name as a line does at out, which has room for CsvFieldRoom of four bytes a character.
  char* Name(char* out, std::string_view name) const { return WriteName(out, name); }

  // Writes the record's line at out, which has room for LongestLine() bytes; returns its end.
  char* Write(char* out, const storage::TResultRec& record) const {
    return Write(out, std::string_view(record.Name).substr(0, storage::NameCapacity),
                 {record.Correct, record.Attempted, record.Date});
  }
  // The same for a record's bytes, as the codec decodes them.
  char* Write(char* out, const std::uint8_t* record) const {
    return Write(out, storage::NameOfResult(record), storage::NumbersOfResult(record));
  }

private:
  char* Write(char* out, std::string_view name, const storage::TResultNumbers& numbers) const {
    out = WriteDate(out, numbers.Date);
    *out++ = ',';
    out = WriteName(out, name);
    *out++ = ',';
    out = WriteNumber(out, numbers.Correct);
    *out++ = ',';
    out = WriteNumber(out, numbers.Attempted);
    *out++ = ',';
    const quiz::TPercent percent = quiz::PercentOf(numbers.Correct, numbers.Attempted);
    out = quiz::WriteTwoDecimals(out, percent.Numerator, percent.Denominator, ".");
    return std::copy(LineEnd.begin(), LineEnd.end(), out);
  }

  // A character of more than four bytes, which no table of Windows-1252 has, is copied whole.
  static constexpr std::uint8_t Long = 0xFF;
  struct TCharacter {
    char Bytes[4] = {};
    std::uint8_t Size = 0;
  };

  char* WriteName(char* out, std::string_view name) const {
    // A name of plain ASCII characters, as most are, is its own text.
    if (AsciiAsItIs && std::all_of(name.begin(), name.end(), IsPlainAscii)) {
      return WriteCsvField(out, name, [](char* to, char c) {
        *to = c;
        return to + 1;
      });
    }
    return WriteCsvField(out, name, [this](char* to, char c) {
      const auto byte = static_cast<unsigned char>(c);
      const TCharacter& character = Compact[byte];
      if (character.Size == Long) {
        return std::copy(Utf8[byte].begin(), Utf8[byte].end(), to);
      }
      std::memcpy(to, character.Bytes, sizeof character.Bytes);
      return to + character.Size;
    });
  }

  // The caller's table, controls replaced.
  TUtf8OfAnsi Utf8;
  std::array<TCharacter, 256> Compact{};
  // Whether the table gives each ASCII character as itself.
  bool AsciiAsItIs = true;
  std::size_t Longest = 0;
};

// Text gathered a line at a time, each written into room made beforehand.
class TCsvText final {
public:
  explicit TCsvText(const TUtf8OfAnsi& utf8) : Lines(utf8) {}

  // The line of a record, as the codec decodes its bytes.
  void Add(const std::uint8_t* record) {
    if (Text.size() - Used < Lines.LongestLine()) {
      Text.resize(std::max(std::min(Text.capacity(), Text.size() * 2), Used + Lines.LongestLine() + WriteChunk));
    }
    Used = static_cast<std::size_t>(Lines.Write(Text.data() + Used, record) - Text.data());
  }
  std::size_t Size() const { return Used; }
  const char* Data() const { return Text.data(); }
  void Clear() { Used = 0; }

private:
  const TCsvLines Lines;
  std::string Text;
  std::size_t Used = 0;
};

const char* const DamagedEnd =
    "Read beyond end of file: the results file ends in part of a record, and every whole record before it was "
    "exported";

// Records are read and made into text a block at a time, each block by the next thread of a team
// that is free, and each block's text handed over in the records' order while the others go on
// (InParts.h).
constexpr std::size_t BlockRecords = std::size_t{1} << 14;

// Reads the results file and hands the text of its lines, in file order, to take(text, size), a
// block at a time.
template <class Take> void CsvOfRecords(const std::string& resultsPath, const TUtf8OfAnsi& utf8, Take&& take) {
  try {
    storage::TResultsReader reader(resultsPath, AnySize);
    const std::uint64_t records = reader.Records();
    struct TBlock {
      std::vector<std::uint8_t> Bytes;
      TCsvText Text;
    };
    parts::InTurns((records + BlockRecords - 1) / BlockRecords,
                   [&utf8] {
                     return TBlock{{}, TCsvText(utf8)};
                   },
                   [&](TBlock& block, std::uint64_t number) {
                     const std::uint64_t first = number * BlockRecords;
                     block.Text.Clear();
                     reader.ReadBlocks(first, std::min(records, first + BlockRecords), BlockRecords, block.Bytes,
                                       [&block](const std::uint8_t* read, std::size_t count) {
                                         for (std::size_t i = 0; i < count; ++i) {
                                           block.Text.Add(read + i * storage::ResultRecSize);
                                         }
                                       });
                   },
                   [&take](TBlock& block, std::uint64_t) { take(block.Text.Data(), block.Text.Size()); });
    // Every whole record is out; the damaged end is told after them.
    if (reader.EndsInPartOfARecord()) {
      throw TExportOfDamagedFile(resultsPath, DamagedEnd);
    }
    reader.Finish();
  } catch (const storage::TInOutError& error) {
    throw TExportError(resultsPath, error.what());
  }
}

// A write to the export that failed, on its way out of the reading of the results.
struct TWriteFailed {
  int Error;
};

} // namespace

void AppendCsvLine(std::string& text, const storage::TResultRec& record, const TUtf8OfAnsi& utf8) {
  const TCsvLines lines(utf8);
  const std::size_t used = text.size();
  text.resize(used + lines.LongestLine());
  text.resize(static_cast<std::size_t>(lines.Write(text.data() + used, record) - text.data()));
}

void AppendCsvName(std::string& text, std::string_view name, const TUtf8OfAnsi& utf8) {
  const TCsvLines lines(utf8);
  const std::size_t used = text.size();
  text.resize(used + CsvFieldRoom(4 * name.size()));
  text.resize(static_cast<std::size_t>(lines.Name(text.data() + used, name) - text.data()));
}

void AppendCsvDate(std::string& text, double date) {
  const std::size_t used = text.size();
  text.resize(used + DateField);
  text.resize(static_cast<std::size_t>(WriteDate(text.data() + used, date) - text.data()));
}

void WriteResultsCsv(const std::string& resultsPath, const TUtf8OfAnsi& utf8,
                     const std::function<void(const char* text, std::size_t size)>& put) {
  // The header goes with the first lines, once a batch of records has been read: a small file that
  // cannot be read (a damaged end, say) gives nothing at all.
  WithHeaderFirst(CsvHeader, put, [&](const TExportPut& lines) { CsvOfRecords(resultsPath, utf8, lines); });
}

void WithHeaderFirst(std::string_view header, const TExportPut& put,
                     const std::function<void(const TExportPut& put)>& produce) {
  bool started = false;
  const auto start = [&] {
    if (!std::exchange(started, true)) {
      put(header.data(), header.size());
    }
  };
  produce([&](const char* text, std::size_t size) {
    start();
    put(text, size);
  });
  start();
}

std::string ResultsCsv(const std::string& resultsPath, const TUtf8OfAnsi& utf8) {
  std::string text;
  // Room for lines of a usual length, made once.
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(resultsPath, unknown);
  text.reserve(unknown ? 0
                       : static_cast<std::size_t>(std::min(size, MostRoomAtOnce) / storage::ResultRecSize * UsualLine));
  WriteResultsCsv(resultsPath, utf8, [&text](const char* lines, std::size_t size) { text.append(lines, size); });
  return text;
}

void ExportResults(const std::string& resultsPath, const std::string& csvPath, const TUtf8OfAnsi& utf8) {
  // The export would take the place of every stored result.
  if (ExportWouldReplace(resultsPath, csvPath)) {
    throw TExportError(csvPath, "The results cannot be exported over the results file");
  }
  WriteExportPastDamage(csvPath, [&](const TExportPut& put) { WriteResultsCsv(resultsPath, utf8, put); });
}

void WriteExportPastDamage(const std::string& csvPath, const std::function<void(const TExportPut& put)>& produce) {
  // A damaged end leaves an export of every whole record, and is told once the file is in place.
  std::optional<TExportOfDamagedFile> damaged;
  WriteExport(csvPath, [&](const TExportPut& put) {
    try {
      produce(put);
    } catch (const TExportOfDamagedFile& error) {
      damaged = error;
    }
  });
  if (damaged) {
    throw *damaged;
  }
}

void WriteExport(const std::string& csvPath, const std::function<void(const TExportPut& put)>& produce) {
  int error = 0;
  try {
    const auto write = [&](storage::TPosixFile*, storage::TPosixFile& file) {
      produce([&file](const char* text, std::size_t size) {
        if (const int failed = file.WriteAll(text, size); failed != 0) {
          throw TWriteFailed{failed};
        }
      });
      return 0;
    };
    // The stored files keep what is exported; an export lost to a crash is made again. The name given
    // is where the export goes: a link there is replaced, and what it points at never written.
    error = storage::ReplaceWholeFile(csvPath, write, storage::TFlush::Skip, storage::TLinks::Replace);
  } catch (const TWriteFailed& failed) {
    error = failed.Error;
  }
  if (error != 0) {
    throw TExportError(csvPath, ExportFailure(error, csvPath));
  }
}

std::string ExportFailure(int error, const std::string& path) {
  // The program's own causes: a classmate's link; and a file that another program holds, such as a
  // spreadsheet that has the last export open (Windows lets nobody replace it meanwhile).
  if (error == storage::LinkNotFollowed) {
    return storage::TInOutError::OfPath(error, path).what();
  }
  if (error == storage::FileBusy || error == storage::FileHeldOpen) {
    return "Another program has " + path + " open; close it there and try again";
  }
  // Whatever is not a regular file is refused before it is opened, as access is; what stands there
  // says more.
  if (error == storage::NotRegularFile) {
    if (const storage::TPathKind kind = storage::NameKind(path); kind == storage::TPathKind::Folder) {
      return std::strerror(EISDIR);
    } else if (kind == storage::TPathKind::Other) {
      return "Not a regular file";
    }
  }
  return std::strerror(error);
}

bool ExportWouldReplace(const std::string& storedPath, const std::string& csvPath) {
  // The export's own name is where it goes: a link there is not followed, as the export replaces it.
  return storage::NamesSameFile(storedPath, csvPath);
}
