#include "ResultsFile.h"

#include "System.h"

#include "FilePlace.h"
#include "PosixFile.h"
#include "ResultsReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace storage {

namespace {

// Low byte first whatever the machine's own order: 300 in two bytes is stored as 44, 1, since 300
// = 1 * 256 + 44.
void PutLittleEndian(TResultBytes& bytes, std::size_t at, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// A path without a slash lies in the current folder, which counts as existing; "/x" has its only
// slash at 0, so the root is looked at instead of an empty name.
bool FolderOfExists(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return true;
  }
  struct stat status {};
  const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

constexpr auto Check = &TInOutError::Check;

// Whether bytes hold record among their whole records.
bool Holds(const std::uint8_t* records, std::size_t count, const TResultBytes& record) {
  for (std::size_t i = 0; i < count; ++i) {
    if (std::memcmp(records + i * ResultRecSize, record.data(), ResultRecSize) == 0) {
      return true;
    }
  }
  return false;
}

// Under an exclusive lock: which of the first searched records the file already holds among its
// whole records.
std::vector<bool> Present(const TPosixFile& file, const std::string& path, std::uint64_t wholeRecords,
                          const std::vector<TResultBytes>& records, std::size_t searched) {
  std::vector<bool> present(records.size(), false);
  constexpr std::size_t BlockRecords = 1820;
  std::vector<std::uint8_t> block(BlockRecords * ResultRecSize);
  for (std::uint64_t first = 0; searched > 0 && first < wholeRecords; first += BlockRecords) {
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(BlockRecords, wholeRecords - first));
    std::size_t done = 0;
    Check(file.ReadAt(first * ResultRecSize, block.data(), count * ResultRecSize, done), path);
    for (std::size_t i = 0; i < searched; ++i) {
      present[i] = present[i] || Holds(block.data(), done / ResultRecSize, records[i]);
    }
  }
  return present;
}

// Writes the records that are missing over whatever follows the last whole record; the caller holds
// the exclusive lock until they are on the disk. A write or a flush that fails is undone: the file is
// cut back to the whole records it had, so that a full disk leaves no torn record and a record whose
// flush failed is not there to be stored a second time.
void AppendLocked(const TPosixFile& file, TPosixFile& writer, const std::string& path,
                  const std::vector<TResultBytes>& records, std::size_t searched) {
  struct stat status {};
  Check(file.Status(status), path);
  const std::uint64_t wholeRecords = static_cast<std::uint64_t>(status.st_size) / ResultRecSize;
  const std::vector<bool> present = Present(file, path, wholeRecords, records, searched);
  std::vector<std::uint8_t> missing;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!present[i]) {
      missing.insert(missing.end(), records[i].begin(), records[i].end());
    }
  }
  if (missing.empty()) {
    return;
  }
  int error = writer.Seek(wholeRecords * ResultRecSize);
  if (error == 0) {
    error = writer.WriteAll(missing.data(), missing.size());
  }
  if (error == 0) {
    error = writer.DataSync();
  }
  if (error != 0) {
    if (writer.Truncate(wholeRecords * ResultRecSize) == 0) {
      (void)writer.DataSync();
    }
    Check(error, path);
  }
}

} // namespace

TResultRec ResultOfRun(const std::string& name, std::int32_t correctCount, std::int32_t attemptedCount, double date) {
  // The casts wrap instead of clamping: 65,537 becomes 1 and -1 becomes 65,535.
  return {name.substr(0, NameCapacity), static_cast<std::uint16_t>(correctCount),
          static_cast<std::uint16_t>(attemptedCount), date};
}

TResultBytes EncodeResult(const TResultRec& record) {
  TResultBytes bytes{};
  const std::size_t length = std::min(record.Name.size(), NameCapacity);
  bytes[NameOffset] = static_cast<std::uint8_t>(length);
  std::memcpy(bytes.data() + NameOffset + 1, record.Name.data(), length);
  PutLittleEndian(bytes, CorrectOffset, record.Correct, 2);
  PutLittleEndian(bytes, AttemptedOffset, record.Attempted, 2);
  PutLittleEndian(bytes, DateOffset, std::bit_cast<std::uint64_t>(record.Date), 8);
  return bytes;
}

TResultRec DecodeResult(const TResultBytes& bytes) {
  const TResultNumbers numbers = NumbersOfResult(bytes.data());
  return {std::string(NameOfResult(bytes)), numbers.Correct, numbers.Attempted, numbers.Date};
}

std::string SharingMessage(int error, const std::string& path) {
  switch (error) {
  case LinkNotFollowed:
    return path + " is a link that another user made; it was not followed";
  case FileBusy:
    return "Another copy of Element Tarvin is using " + path + "; try again in a moment";
  case FileHeldOpen:
    return "Another program has " + path + " open; close it there and try again";
  default:
    return {};
  }
}

TInOutError TInOutError::FromSystem(int error, bool missingFolder) {
  switch (error) {
  case ENOENT:
    return missingFolder ? TInOutError(3, "Invalid filename") : TInOutError(2, "File not found");
  case ENOTDIR:
  case ENAMETOOLONG:
    return {3, "Invalid filename"};
  case EMFILE:
  case ENFILE:
    return {4, "Too many open files"};
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
  case ETXTBSY:
    return {5, "File access denied"};
  case ENOSPC:
  case EFBIG:
  case EDQUOT:
    return DiskFull();
  default:
    return {error, "I/O error " + std::to_string(error)};
  }
}

TInOutError TInOutError::OfPath(int error, const std::string& path) {
  if (const std::string sharing = SharingMessage(error, path); !sharing.empty()) {
    return {error == FileBusy || error == FileHeldOpen ? 32 : 5, sharing};
  }
  return FromSystem(error, error == ENOENT && !FolderOfExists(path));
}

bool ResultsFileExists(const std::string& path) { return KindOf(path) == TPathKind::Regular; }

void ReadResults(const std::string& path, const std::function<void(const TResultRec&)>& handOver,
                 std::uint64_t capacity) {
  ReadResultBytes(
      path, [&handOver](const TResultBytes& bytes) { handOver(DecodeResult(bytes)); }, capacity);
}

void ReadResultBytes(const std::string& path, const std::function<void(const TResultBytes&)>& handOver,
                     std::uint64_t capacity) {
  TResultsReader reader(path, capacity);
  // Whole records are read a block at a time; each is handed over as soon as it is read.
  constexpr std::size_t BlockRecords = 1820;
  reader.ReadBlocks(0, reader.Records(), BlockRecords, [&handOver](const std::uint8_t* records, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      TResultBytes bytes;
      std::memcpy(bytes.data(), records + i * ResultRecSize, ResultRecSize);
      handOver(bytes);
    }
  });
  reader.Finish();
}

struct TResultsAppend::TOpen {
  TFilePlace Place;
  TPosixFile File;
  bool Made = false;
};

TResultsAppend::TResultsAppend(const std::string& path) : Path(path), Open(std::make_unique<TOpen>()) {
  TFilePlace& place = Open->Place;
  TPosixFile& file = Open->File;
  Check(place.Find(path, TLinks::Follow), path);
  int error = file.OpenAt(place, place.Name(), O_RDWR | O_CREAT | O_EXCL);
  Open->Made = error == 0;
  if (error == EEXIST) {
    // Made by another program since we looked, or there all along: append, so every record stays.
    // Nothing but a regular file takes the name: a folder, FIFO or device in its place stays.
    error = file.OpenAt(place, place.Name(), O_RDWR);
  }
  Check(error, path);
  Check(file.Lock(LOCK_EX), path);
}

TResultsAppend::~TResultsAppend() = default;

void TResultsAppend::AppendMissing(const std::vector<TResultBytes>& records, std::size_t searched) {
  AppendLocked(Open->File, Open->File, Path, records, searched);
  // The new name too must reach the disk, or a crash takes the file and its record away.
  if (Open->Made) {
    Check(Open->Place.SyncFolder(), Path);
    Open->Made = false;
  }
}

void TResultsAppend::Finish() {
  Check(Open->File.Unlock(), Path);
  Check(Open->File.Close(), Path);
}

void AppendResult(const std::string& path, const TResultRec& record) {
  TPosixFile file;
  Check(file.Open(path, O_RDWR), path);
  Check(file.Lock(LOCK_EX), path);
  AppendLocked(file, file, path, {EncodeResult(record)}, 0);
  Check(file.Unlock(), path);
  Check(file.Close(), path);
}

void CreateResultsFile(const TResultRec& record, const std::string& path) {
  TResultsAppend results(path);
  results.AppendMissing({EncodeResult(record)}, 0);
  results.Finish();
}

} // namespace storage
