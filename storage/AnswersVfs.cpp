#include "AnswersVfs.h"
#include "AnswersVfsBase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace storage {

namespace {

constexpr std::string_view JournalSuffix = "-journal";

// The database a journal belongs to: its name without the suffix.
std::string DatabaseOf(std::string_view journal) {
  if (journal.ends_with(JournalSuffix)) {
    journal.remove_suffix(JournalSuffix.size());
  }
  return std::string(journal);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A journal opened by us: its descriptor, and, for one we made, its folder until the first sync has
// put its name on the disk too, so that a crash cannot take the journal away from a half-written
// database.
struct TJournal {
  sqlite3_file Base;
  int Descriptor;
  int Folder;
};

TJournal& JournalOf(sqlite3_file* file) { return *reinterpret_cast<TJournal*>(file); }

int CloseJournal(sqlite3_file* file) {
  TJournal& journal = JournalOf(file);
  if (journal.Folder >= 0) {
    ::close(journal.Folder);
  }
  ::close(journal.Descriptor);
  return SQLITE_OK;
}

int ReadJournal(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
  auto* at = static_cast<char*>(into);
  auto left = static_cast<std::size_t>(amount);
  while (left > 0) {
    const ssize_t got = ::pread(JournalOf(file).Descriptor, at, left, offset);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return SQLITE_IOERR_READ;
    }
    if (got == 0) {
      // SQLite asks for the rest to read as zeros.
      std::memset(at, 0, left);
      return SQLITE_IOERR_SHORT_READ;
    }
    at += got;
    left -= static_cast<std::size_t>(got);
    offset += got;
  }
  return SQLITE_OK;
}

int WriteJournal(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
  const auto* at = static_cast<const char*>(from);
  auto left = static_cast<std::size_t>(amount);
  while (left > 0) {
    const ssize_t put = ::pwrite(JournalOf(file).Descriptor, at, left, offset);
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      return put < 0 && (errno == ENOSPC || errno == EDQUOT) ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }
    at += put;
    left -= static_cast<std::size_t>(put);
    offset += put;
  }
  return SQLITE_OK;
}

int TruncateJournal(sqlite3_file* file, sqlite3_int64 size) {
  return ::ftruncate(JournalOf(file).Descriptor, size) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

int SyncJournal(sqlite3_file* file, int flags) {
  TJournal& journal = JournalOf(file);
  const bool dataOnly = (flags & SQLITE_SYNC_DATAONLY) != 0;
  if ((dataOnly ? ::fdatasync(journal.Descriptor) : ::fsync(journal.Descriptor)) != 0) {
    return SQLITE_IOERR_FSYNC;
  }
  if (journal.Folder >= 0) {
    const int synced = ::fsync(journal.Folder);
    ::close(journal.Folder);
    journal.Folder = -1;
    if (synced != 0) {
      return SQLITE_IOERR_DIR_FSYNC;
    }
  }
  return SQLITE_OK;
}

int JournalSize(sqlite3_file* file, sqlite3_int64* size) {
  struct stat status {};
  if (::fstat(JournalOf(file).Descriptor, &status) != 0) {
    return SQLITE_IOERR_FSTAT;
  }
  *size = status.st_size;
  return SQLITE_OK;
}

// A journal is never locked: the database's locks cover it.
int NoLock(sqlite3_file*, int) { return SQLITE_OK; }
int NoReservedLock(sqlite3_file*, int* reserved) {
  *reserved = 0;
  return SQLITE_OK;
}
int NoControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
// As SQLite's own file system gives for a file on a disk.
int SectorSize(sqlite3_file*) { return 4096; }
int NoCharacteristics(sqlite3_file*) { return 0; }

// The first version of the methods: a journal needs no shared memory and no mapping.
const sqlite3_io_methods JournalMethods = {.iVersion = 1,
                                           .xClose = CloseJournal,
                                           .xRead = ReadJournal,
                                           .xWrite = WriteJournal,
                                           .xTruncate = TruncateJournal,
                                           .xSync = SyncJournal,
                                           .xFileSize = JournalSize,
                                           .xLock = NoLock,
                                           .xUnlock = NoLock,
                                           .xCheckReservedLock = NoReservedLock,
                                           .xFileControl = NoControl,
                                           .xSectorSize = SectorSize,
                                           .xDeviceCharacteristics = NoCharacteristics,
                                           .xShmMap = nullptr,
                                           .xShmLock = nullptr,
                                           .xShmBarrier = nullptr,
                                           .xShmUnmap = nullptr,
                                           .xFetch = nullptr,
                                           .xUnfetch = nullptr};

// Opens name without following a link or waiting, making it where SQLite asks; returns the
// descriptor, or -1 with errno, and whether it was made now.
int OpenSideFile(const char* name, int flags, mode_t mode, bool& made) {
  const int access = ((flags & SQLITE_OPEN_READWRITE) != 0 ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  made = false;
  if ((flags & SQLITE_OPEN_CREATE) != 0) {
    const int descriptor = ::open(name, access | O_CREAT | O_EXCL, mode);
    if (descriptor >= 0 || errno != EEXIST || (flags & SQLITE_OPEN_EXCLUSIVE) != 0) {
      made = descriptor >= 0;
      return descriptor;
    }
  }
  return ::open(name, access);
}

int OpenJournal(const char* name, sqlite3_file* file, int flags, int* outFlags) {
  struct stat database {};
  if (::stat(DatabaseOf(name).c_str(), &database) != 0) {
    // No database to go by: only the one running the program is trusted, and a journal it makes
    // takes a plain file's mode.
    database = {};
    database.st_uid = ::geteuid();
    database.st_gid = ::getegid();
    database.st_mode = S_IFREG | 0644;
  }
  // As SQLite's own file system does: the journal takes the database's mode, and, made by root, its
  // owner, so that whoever may write the database may write its journal.
  const mode_t mode = database.st_mode & 0777;
  bool made = false;
  const int descriptor = OpenSideFile(name, flags, mode, made);
  if (descriptor < 0) {
    if (errno == ELOOP) {
      RefuseSideFile(name, "it is a link");
    } else if (errno == ENXIO || errno == EWOULDBLOCK) {
      RefuseSideFile(name, "it is not a regular file");
    }
    return SQLITE_CANTOPEN;
  }
  struct stat side {};
  std::string distrust = ::fstat(descriptor, &side) != 0 ? std::strerror(errno) : SideFileDistrust(side, database);
  if (made) {
    distrust.clear();
    if (::fchmod(descriptor, mode) != 0 ||
        (::geteuid() == 0 && ::fchown(descriptor, database.st_uid, database.st_gid) != 0)) {
      ::close(descriptor);
      return SQLITE_CANTOPEN;
    }
  }
  const int status = ::fcntl(descriptor, F_GETFL);
  if (!distrust.empty() || status < 0 || ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    if (!distrust.empty()) {
      RefuseSideFile(name, distrust);
    }
    return SQLITE_CANTOPEN;
  }
  TJournal& journal = JournalOf(file);
  journal.Descriptor = descriptor;
  journal.Folder = made ? ::open(FolderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  journal.Base.pMethods = &JournalMethods;
  if (outFlags) {
    *outFlags = flags;
  }
  return SQLITE_OK;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  file->pMethods = nullptr;
  if (name && (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0) {
    return OpenJournal(name, file, flags, outFlags);
  }
  if (name && (flags & SQLITE_OPEN_WAL) != 0) {
    RefuseSideFile(name, "the program keeps no write-ahead log");
    return SQLITE_CANTOPEN;
  }
  return answers_vfs::Base()->xOpen(answers_vfs::Base(), name, file, flags, outFlags);
}

// The database's path as given: the program has found it by its own link rule, and the short path
// through its open folder must stay short.
int FullPathname(sqlite3_vfs*, const char* name, int size, char* full) {
  if (name[0] != '/') {
    return answers_vfs::Base()->xFullPathname(answers_vfs::Base(), name, size, full);
  }
  if (std::strlen(name) >= static_cast<std::size_t>(size)) {
    return SQLITE_CANTOPEN;
  }
  std::strcpy(full, name);
  return SQLITE_OK;
}

} // namespace

void UseAnswersVfs() {
  static const bool registered = [] {
    answers_vfs::Register("unix", Open, FullPathname, static_cast<int>(sizeof(TJournal)));
    return true;
  }();
  (void)registered;
}

} // namespace storage
