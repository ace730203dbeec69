// What the POSIX and the Windows sides of the open file (PosixFile.h) share, built on their places
// and their reads.

#include "PosixFile.h"

#include "FilePlace.h"

#include <algorithm>
#include <thread>

namespace storage {

TPathKind KindOf(const std::string& path) {
  TFilePlace place;
  struct stat status {};
  if (const int error = place.Find(path, TLinks::Follow); error != 0) {
    return error == LinkNotFollowed              ? TPathKind::LinkRefused
           : error == ENOENT || error == ENOTDIR ? TPathKind::Missing
                                                 : TPathKind::Other;
  }
  if (const int error = place.StatusOf(place.Name(), status); error != 0) {
    return error == ENOENT ? TPathKind::Missing : TPathKind::Other;
  }
  return S_ISREG(status.st_mode) ? TPathKind::Regular : TPathKind::Other;
}

int TPosixFile::Open(const std::string& path, int flags, mode_t mode) {
  TFilePlace place;
  if (const int error = place.Find(path, (flags & O_NOFOLLOW) != 0 ? TLinks::Replace : TLinks::Follow); error != 0) {
    return error;
  }
  return OpenAt(place, place.Name(), flags, mode);
}

int TPosixFile::ReadAll(std::string& bytes, std::uint64_t capacity) {
  bytes.clear();
  char buffer[8192];
  for (;;) {
    std::size_t got = 0;
    if (const int error = Read(buffer, sizeof buffer, got); error != 0) {
      bytes.clear();
      return error;
    }
    if (got > capacity - bytes.size()) {
      bytes.clear();
      return EFBIG;
    }
    bytes.append(buffer, got);
    if (got < sizeof buffer) {
      return 0;
    }
  }
}

int AskWhileBusy(std::chrono::milliseconds patience, const std::function<int()>& attempt) {
  // Asked again and again rather than waited for: a blocking wait cannot be given up, and the holder
  // may be a program stopped for good.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const int tried = attempt();
    if (tried != FileBusy && tried != FileHeldOpen) {
      return tried;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      return tried;
    }
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

int TPosixFile::Lock(int how, std::chrono::milliseconds patience) {
  return AskWhileBusy(patience, [this, how] { return TryLock(how); });
}

} // namespace storage
