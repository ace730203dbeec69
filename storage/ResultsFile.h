#pragma once
// The results file: 36-byte records back to back from byte 0, no header, oldest first. One codec turns
// a record into its bytes and back; the file procedures read every whole record in order and append
// one at the end of the last whole record. Every failed step raises TInOutError with the number and
// message the program has always reported; a file that was opened is closed on every path, and one
// whose opening failed is not.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8, "dates are IEEE 754 doubles");

// The results file's name, in the program's folder.
inline constexpr const char* ResultsFileName = "results.dat";
inline constexpr std::size_t NameCapacity = 20;
inline constexpr std::size_t ResultRecSize = 36;
// The largest file the reader takes, 4,194,304 records: a learner storing a hundred runs a day for a
// hundred years stays below it, and the results view holds every record in memory.
inline constexpr std::uint64_t ResultsFileCapacity = std::uint64_t{ResultRecSize} << 22;

// One stored run. Name is Windows-1252 text of at most 20 characters; Date is an OLE Automation date
// (days since 30 December 1899, the time of day as the fraction), local time.
struct TResultRec {
  std::string Name;
  std::uint16_t Correct = 0;
  std::uint16_t Attempted = 0;
  double Date = 0;

  bool operator==(const TResultRec&) const = default;
};

// The record of a run: the name cut to 20 characters, and the low 16 bits of the run's counts.
TResultRec ResultOfRun(const std::string& name, std::int32_t correctCount, std::int32_t attemptedCount, double date);

using TResultBytes = std::array<std::uint8_t, ResultRecSize>;

// Where a record's fields lie: the name's length byte and its 20 characters, then after a filler byte
// the two counts, and after two more the date.
inline constexpr std::size_t NameOffset = 0;
inline constexpr std::size_t CorrectOffset = 22;
inline constexpr std::size_t AttemptedOffset = 24;
inline constexpr std::size_t DateOffset = 28;
static_assert(NameOffset + 1 + NameCapacity < CorrectOffset && AttemptedOffset + 2 < DateOffset &&
                  DateOffset + sizeof(double) == ResultRecSize,
              "the record's fields are where the file format puts them");

// The little-endian number of size bytes at bytes (which compilers read in one load).
inline std::uint64_t GetLittleEndian(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  }
  return value;
}

// A record's fields but its name, taken from its bytes.
struct TResultNumbers {
  std::uint16_t Correct = 0;
  std::uint16_t Attempted = 0;
  double Date = 0;
};
inline TResultNumbers NumbersOfResult(const std::uint8_t* record) {
  return {static_cast<std::uint16_t>(GetLittleEndian(record + CorrectOffset, 2)),
          static_cast<std::uint16_t>(GetLittleEndian(record + AttemptedOffset, 2)),
          std::bit_cast<double>(GetLittleEndian(record + DateOffset, 8))};
}

// Little-endian; the filler and the name bytes past the name's length are zeros. A name longer than
// 20 characters keeps its first 20.
TResultBytes EncodeResult(const TResultRec& record);
// A length byte above 20, which only a damaged file holds, takes the whole 20-byte field and never a
// byte outside it.
TResultRec DecodeResult(const TResultBytes& bytes);

class TInOutError final : public std::runtime_error {
public:
  TInOutError(int code, const std::string& message) : std::runtime_error(message), Code(code) {}
  int ErrorCode() const { return Code; }

  // The error for a system error number: 2 "File not found", 3 "Invalid filename", 4 "Too many open
  // files", 5 "File access denied", 101 "Disk full", any other "I/O error <number>". missingFolder
  // tells a missing folder of the path from a missing file.
  static TInOutError FromSystem(int error, bool missingFolder = false);
  // The same for a step on path, telling a missing folder of the path from a missing file itself; and
  // for the causes that a shared folder brings (PosixFile.h), 5 for a link not followed and 32 for a
  // file another program holds, with a message that names the path.
  static TInOutError OfPath(int error, const std::string& path);
  // Raises the error of a failed step on path, unless there was none (error 0).
  static void Check(int error, const std::string& path) {
    if (error != 0) {
      throw OfPath(error, path);
    }
  }
  static TInOutError ReadBeyondEnd() { return {100, "Read beyond end of file"}; }
  static TInOutError DiskFull() { return {101, "Disk full"}; }

private:
  int Code;
};

// Hands over every whole record in file order. No regular file of that name (a folder, FIFO, device
// or socket in its place) means no records, and so does a file above capacity bytes: the results view
// holds every record in memory, while a reader that keeps none, such as an export, may take any size.
// The file is opened for reading and writing, as the writer opens it, and its size taken under a
// shared lock, so that a record being appended is read whole or not at all; a tail shorter than a
// record fails with "Read beyond end of file" after the whole records before it.
//
// On every procedure here: a link at the name is followed only as the link rule allows (FilePlace.h),
// and one it refuses fails with "PATH is a link that another user made; it was not followed"; a lock
// that another program holds for longer than the wait allows fails with "Another copy of Element
// Tarvin is using PATH; try again in a moment".
void ReadResults(const std::string& path, const std::function<void(const TResultRec&)>& handOver,
                 std::uint64_t capacity = ResultsFileCapacity);
// The same, handing over each record's bytes undecoded, for a reader that decodes only some.
void ReadResultBytes(const std::string& path, const std::function<void(const TResultBytes&)>& handOver,
                     std::uint64_t capacity = ResultsFileCapacity);
// The name bytes of a record's bytes, as DecodeResult takes them.
inline std::string_view NameOfResult(const std::uint8_t* record) {
  return {reinterpret_cast<const char*>(record + NameOffset + 1),
          std::min<std::size_t>(record[NameOffset], NameCapacity)};
}
inline std::string_view NameOfResult(const TResultBytes& bytes) { return NameOfResult(bytes.data()); }

// Writes the record over whatever follows the last whole record of an existing file, under an
// advisory lock, so two programs appending at once both keep their record, and returns once the
// record is on the disk. A write or a flush that fails is undone before the error is raised: the file
// is cut back to its whole records, so a full disk leaves no torn record, and a record whose flush
// failed is not in the file to be stored twice. Anything but a regular file under the name fails with
// "File access denied" and gets nothing.
void AppendResult(const std::string& path, const TResultRec& record);

// Makes a new file holding the record, and returns once the file and its name in the folder are on
// the disk. Should another program have made the file in the meantime, the record is appended to it
// instead, so that neither record is lost. Anything but a regular file under the name fails with
// "File access denied" and stays as it is.
void CreateResultsFile(const TResultRec& record, const std::string& path);

// The results file opened and locked for appending, made where there is none, for as long as it
// lives. A run stored as one in both files (RunStore.h) holds it while the answers file takes the
// run, so that no other copy of the program writes that run's record meanwhile.
class TResultsAppend final {
public:
  explicit TResultsAppend(const std::string& path);
  ~TResultsAppend();
  TResultsAppend(const TResultsAppend&) = delete;
  TResultsAppend& operator=(const TResultsAppend&) = delete;

  // Appends, in their order, those of the records that the file does not hold yet, and returns once
  // they are on the disk; only the first searched are looked for among the file's whole records, the
  // rest being known to be new. A failure is undone as AppendResult's is.
  void AppendMissing(const std::vector<TResultBytes>& records, std::size_t searched);
  // Lets go of the file; a failure to close it is raised.
  void Finish();

private:
  struct TOpen;
  std::string Path;
  std::unique_ptr<TOpen> Open;
};

// Whether a regular file of that name exists (links followed as the link rule allows).
bool ResultsFileExists(const std::string& path);

} // namespace storage
