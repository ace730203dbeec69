#include "PosixFile.h"

#include "FilePlace.h"

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace storage {

namespace {

// The system's error number of the call that just failed.
int LastError() { return errno != 0 ? errno : EIO; }

// Reads until size bytes are in or the file has ended, across interrupted calls: readSome(at,
// wanted, from) reads up to wanted bytes of the request's from the from-th on, into at.
template <class ReadSome> int ReadFully(void* into, std::size_t size, std::size_t& done, const ReadSome& readSome) {
  done = 0;
  auto* bytes = static_cast<char*>(into);
  while (done < size) {
    const ssize_t count = readSome(bytes + done, size - done, done);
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

// Where the system keeps a file's access list, beyond what its mode says.
constexpr const char* AccessListName = "system.posix_acl_access";

} // namespace

TPathKind NameKind(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? TPathKind::Missing : TPathKind::Other;
  }
  return S_ISREG(status.st_mode) ? TPathKind::Regular : S_ISDIR(status.st_mode) ? TPathKind::Folder : TPathKind::Other;
}

bool NamesSameFile(const std::string& stored, const std::string& name) {
  struct stat storedStatus {};
  struct stat named {};
  return ::stat(stored.c_str(), &storedStatus) == 0 && ::lstat(name.c_str(), &named) == 0 &&
         storedStatus.st_dev == named.st_dev && storedStatus.st_ino == named.st_ino;
}

bool StillNamed(const TFilePlace& place, const std::string& name, const TPosixFile& file) {
  struct stat opened {};
  struct stat named {};
  return file.Status(opened) == 0 && place.StatusOf(name, named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

TPosixFile::~TPosixFile() {
  if (Descriptor >= 0) {
    // A failure here has no one left to tell; callers who care have closed the file themselves.
    ::close(Descriptor);
  }
}

int TPosixFile::OpenAt(const TFilePlace& place, const std::string& name, int flags, mode_t mode) {
  const int folder = place.Folder();
  if (Descriptor >= 0) {
    return EBADF;
  }
  // Opening a device can do things of its own (a terminal, a tape), so nothing but a regular file is
  // opened at all; the check after opening catches a name swapped in between.
  struct stat status {};
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode)) {
    return NotRegularFile;
  }
  int descriptor = -1;
  do {
    descriptor = ::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    // A name that O_NOFOLLOW refuses is a link, which is not a regular file either.
    return errno == ELOOP ? NotRegularFile : LastError();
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

int TPosixFile::TryLock(int how) {
  while (::flock(Descriptor, how | LOCK_NB) != 0) {
    if (errno != EINTR) {
      return errno == EWOULDBLOCK ? FileBusy : LastError();
    }
  }
  return 0;
}

int TPosixFile::Unlock() {
  while (::flock(Descriptor, LOCK_UN) != 0) {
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

int TPosixFile::Reserve(std::uint64_t size) {
  if (size == 0) {
    return 0;
  }
  while (::fallocate(Descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0) {
    if (errno == EOPNOTSUPP || errno == ENOSYS) {
      return 0;
    }
    if (errno != EINTR) {
      return LastError();
    }
  }
  return 0;
}

int TPosixFile::Read(void* into, std::size_t size, std::size_t& done) {
  return ReadFully(into, size, done,
                   [this](char* at, std::size_t wanted, std::size_t) { return ::read(Descriptor, at, wanted); });
}

int TPosixFile::ReadAt(std::uint64_t position, void* into, std::size_t size, std::size_t& done) const {
  return ReadFully(into, size, done, [this, position](char* at, std::size_t wanted, std::size_t from) {
    return ::pread(Descriptor, at, wanted, static_cast<off_t>(position + from));
  });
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

int TPosixFile::DataSync() { return ::fdatasync(Descriptor) == 0 ? 0 : LastError(); }

int TPosixFile::ChangeOwner(uid_t owner, gid_t group) {
  return ::fchown(Descriptor, owner, group) == 0 ? 0 : LastError();
}

int TPosixFile::ChangeMode(mode_t mode) { return ::fchmod(Descriptor, mode) == 0 ? 0 : LastError(); }

int TPosixFile::CopyAccessList(const TPosixFile& other) {
  const ssize_t size = ::fgetxattr(other.Descriptor, AccessListName, nullptr, 0);
  if (size < 0) {
    if (errno == ENOTSUP) {
      return 0;
    }
    if (errno != ENODATA) {
      return LastError();
    }
    // The other file has its mode alone: so has this one, whatever the folder's default list gave it.
    // One that has no list has nothing to remove (a file server may refuse the removal all the same).
    if (::fgetxattr(Descriptor, AccessListName, nullptr, 0) < 0 && (errno == ENODATA || errno == ENOTSUP)) {
      return 0;
    }
    return ::fremovexattr(Descriptor, AccessListName) == 0 || errno == ENODATA || errno == ENOTSUP ? 0 : LastError();
  }
  std::vector<char> list(static_cast<std::size_t>(size));
  const ssize_t got = ::fgetxattr(other.Descriptor, AccessListName, list.data(), list.size());
  if (got < 0) {
    return LastError();
  }
  return ::fsetxattr(Descriptor, AccessListName, list.data(), static_cast<std::size_t>(got), 0) == 0 ? 0 : LastError();
}

int TPosixFile::Close() {
  const int descriptor = Descriptor;
  Descriptor = -1;
  // Never a second try: the descriptor is gone after a failed close too, and may already be reused.
  return descriptor < 0 || ::close(descriptor) == 0 ? 0 : LastError();
}

} // namespace storage
