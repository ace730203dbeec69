#include "ResultsReader.h"

#include "System.h"

#include "ResultsFile.h"

namespace storage {

namespace {

constexpr auto Check = &TInOutError::Check;

} // namespace

TResultsReader::TResultsReader(const std::string& path, std::uint64_t capacity) : Path(path) {
  // A link that the link rule refuses is reported, rather than read as a file without results.
  const TPathKind kind = KindOf(path);
  if (kind != TPathKind::Regular && kind != TPathKind::LinkRefused) {
    return;
  }
  Check(File.Open(path, O_RDWR), path);
  // Records are only ever added after the last whole one: those within the size taken under the lock
  // stay as they are while they are read, and a reader that takes its time (an export to a slow pipe)
  // keeps no one from storing a run.
  Check(File.Lock(LOCK_SH), path);
  struct stat status {};
  Check(File.Status(status), path);
  Check(File.Unlock(), path);
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > capacity) {
    return;
  }
  WholeRecords = size / ResultRecSize;
  PartialTail = size % ResultRecSize != 0;
}

std::size_t TResultsReader::Read(std::uint64_t first, std::size_t count, std::uint8_t* bytes) const {
  std::size_t got = 0;
  Check(File.ReadAt(first * ResultRecSize, bytes, count * ResultRecSize, got), Path);
  return got / ResultRecSize;
}

void TResultsReader::Finish() {
  if (PartialTail) {
    throw TInOutError::ReadBeyondEnd();
  }
  if (File.IsOpen()) {
    Check(File.Close(), Path);
  }
}

} // namespace storage
