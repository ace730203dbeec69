/*
 * Turns run records into fixed-size byte images and back, and reads or appends them on disk. Both
 * append paths end in AppendTo, which locks, finds the end of the whole records, writes, unlocks
 * and syncs, in that order. ReadResults is ReadResultBytes with a decoding step put before the
 * caller's function. System error numbers pass through Check, which throws, so a step runs only if
 * those before it succeeded, and the file object's destructor closes what is still open.
 */
#include "ResultsFile.h"

#include "FilePlace.h"
#include "PosixFile.h"
#include "ResultsReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>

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

void AppendTo(TPosixFile& file, const std::string& path, const TResultRec& record) {
  // The lock comes before the size is taken: two programs measuring the same size would write at
  // the same place, and one record would be lost.
  Check(file.Lock(LOCK_EX), path);
  struct stat status {};
  Check(file.Status(status), path);
  // The division drops a torn tail: 100 bytes hold 2 whole records, so the write starts at 72 and
  // ends at 108, covering the 28 stray bytes completely.
  const std::uint64_t wholeRecords = static_cast<std::uint64_t>(status.st_size) / ResultRecSize;
  Check(file.Seek(wholeRecords * ResultRecSize), path);
  const TResultBytes bytes = EncodeResult(record);
  Check(file.WriteAll(bytes.data(), bytes.size()), path);
  // The record has its place once written; the wait for the disk is no other program's.
  Check(file.Unlock(), path);
  Check(file.DataSync(), path);
  // Closed here because the destructor would swallow a failed close.
  Check(file.Close(), path);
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
  // Asked first, because FromSystem has no case for these two causes and would give only a bare
  // number.
  if (const std::string sharing = SharingMessage(error, path); !sharing.empty()) {
    return {error == FileBusy ? 32 : 5, sharing};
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

void AppendResult(const std::string& path, const TResultRec& record) {
  // Without O_CREAT a missing file is an error here; making one is left to CreateResultsFile.
  TPosixFile file;
  Check(file.Open(path, O_RDWR), path);
  AppendTo(file, path, record);
}

void CreateResultsFile(const TResultRec& record, const std::string& path) {
  TFilePlace place;
  Check(place.Find(path, TLinks::Follow), path);
  TPosixFile file;
  // O_EXCL makes the system decide who creates the file, so a file that appeared meanwhile gives
  // EEXIST and is never taken for a new one.
  const int error = file.OpenAt(place.Folder(), place.Name(), O_RDWR | O_CREAT | O_EXCL);
  if (error == EEXIST && ResultsFileExists(path)) {
    // Made by another program since we looked: append, so both records stay.
    AppendResult(path, record);
    return;
  }
  // Nothing but a regular file takes the name: a folder, FIFO or device in its place stays.
  Check(error == EEXIST ? NotRegularFile : error, path);
  AppendTo(file, path, record);
  // The new name too must reach the disk, or a crash takes the file and its record away.
  Check(place.SyncFolder(), path);
}

} // namespace storage
