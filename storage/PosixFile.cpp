#include "PosixFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace storage {

namespace {

// The system's error number of the call that just failed.
int LastError() { return errno != 0 ? errno : EIO; }

} // namespace

TPathKind KindOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? TPathKind::Missing : TPathKind::Other;
  }
  return S_ISREG(status.st_mode) ? TPathKind::Regular : TPathKind::Other;
}

TPosixFile::~TPosixFile() {
  if (Descriptor >= 0) {
    // A failure here has no one left to tell; callers who care have closed the file themselves.
    ::close(Descriptor);
  }
}

int TPosixFile::Open(const std::string& path, int flags, mode_t mode) {
  if (Descriptor >= 0) {
    return EBADF;
  }
  // Opening a device can do things of its own (a terminal, a tape), so nothing but a regular file is
  // opened at all; the check after opening catches a name swapped in between.
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return NotRegularFile;
  }
  int descriptor = -1;
  do {
    descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    // A name that O_NOFOLLOW refuses is a link, which is not a regular file either.
    return errno == ELOOP && (flags & O_NOFOLLOW) != 0 ? NotRegularFile : LastError();
  }
  int error = 0;
  if (::fstat(descriptor, &status) != 0) {
    error = LastError();
  } else if (!S_ISREG(status.st_mode)) {
    error = NotRegularFile;
  } else if (const int statusFlags = ::fcntl(descriptor, F_GETFL);
             statusFlags < 0 || ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
    // Regular files never block; the flag was only for the way in.
    error = LastError();
  }
  if (error != 0) {
    ::close(descriptor);
    return error;
  }
  Descriptor = descriptor;
  return 0;
}

int TPosixFile::Status(struct stat& status) const { return ::fstat(Descriptor, &status) == 0 ? 0 : LastError(); }

int TPosixFile::Lock(int how) {
  while (::flock(Descriptor, how) != 0) {
    if (errno != EINTR) {
      return LastError();
    }
  }
  return 0;
}

int TPosixFile::Seek(std::uint64_t position) {
  return ::lseek(Descriptor, static_cast<off_t>(position), SEEK_SET) < 0 ? LastError() : 0;
}

int TPosixFile::Truncate(std::uint64_t size) {
  while (::ftruncate(Descriptor, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) {
      return LastError();
    }
  }
  return 0;
}

int TPosixFile::Read(void* into, std::size_t size, std::size_t& done) {
  done = 0;
  auto* bytes = static_cast<char*>(into);
  while (done < size) {
    const ssize_t count = ::read(Descriptor, bytes + done, size - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return LastError();
    }
    if (count == 0) {
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  return 0;
}

int TPosixFile::ReadAt(std::uint64_t position, void* into, std::size_t size, std::size_t& done) const {
  done = 0;
  auto* bytes = static_cast<char*>(into);
  while (done < size) {
    const ssize_t count = ::pread(Descriptor, bytes + done, size - done, static_cast<off_t>(position + done));
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return LastError();
    }
    if (count == 0) {
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  return 0;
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

int TPosixFile::WriteAll(const void* bytes, std::size_t size) {
  const auto* from = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::write(Descriptor, from + done, size - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return LastError();
    }
    if (count == 0) {
      return ENOSPC;
    }
    done += static_cast<std::size_t>(count);
  }
  return 0;
}

int TPosixFile::Sync() { return ::fsync(Descriptor) == 0 ? 0 : LastError(); }

int TPosixFile::ChangeOwner(uid_t owner, gid_t group) {
  return ::fchown(Descriptor, owner, group) == 0 ? 0 : LastError();
}

int TPosixFile::ChangeMode(mode_t mode) { return ::fchmod(Descriptor, mode) == 0 ? 0 : LastError(); }

int TPosixFile::Close() {
  const int descriptor = Descriptor;
  Descriptor = -1;
  // Never a second try: the descriptor is gone after a failed close too, and may already be reused.
  return descriptor < 0 || ::close(descriptor) == 0 ? 0 : LastError();
}

} // namespace storage
