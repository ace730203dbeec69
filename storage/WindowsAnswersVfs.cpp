// The answers file's file system on Windows (AnswersVfs.h), over SQLite's own for Windows. Windows
// has no FIFO a classmate could plant, and a regular file never blocks an opening, so SQLite opens
// the journal itself; it is refused first where it is not the program's: a link or junction, a
// folder, a file with a second name. A write-ahead log is refused, as on the other side.

#include "AnswersVfs.h"
#include "AnswersVfsBase.h"

#include "WindowsFile.h"

#include <sqlite3.h>

#include <windows.h>

#include <algorithm>

namespace storage {

namespace {

// Why the journal at name is not to be used; empty for none there, or one that may be.
std::string JournalDistrust(const char* name) {
  const HANDLE handle =
      ::CreateFileW(windows::WidePath(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return {};
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileInformationByHandle(handle, &information) != 0;
  ::CloseHandle(handle);
  if (!known) {
    return "it cannot be looked at";
  }
  struct stat side {};
  side.st_mode = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? S_IFLNK
                 : (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? S_IFDIR
                                                                                    : S_IFREG;
  side.st_nlink = static_cast<short>(information.nNumberOfLinks);
  const struct stat database {};
  return SideFileDistrust(side, database);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  file->pMethods = nullptr;
  if (name && (flags & SQLITE_OPEN_WAL) != 0) {
    RefuseSideFile(name, "the program keeps no write-ahead log");
    return SQLITE_CANTOPEN;
  }
  if (name && (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0) {
    if (std::string why = JournalDistrust(name); !why.empty()) {
      RefuseSideFile(name, std::move(why));
      return SQLITE_CANTOPEN;
    }
  }
  return answers_vfs::Base()->xOpen(answers_vfs::Base(), name, file, flags, outFlags);
}

} // namespace

void UseAnswersVfs() {
  static const bool registered = [] {
    // The one for long paths takes every path ShortPath gives.
    answers_vfs::Register("win32-longpath", Open, nullptr, 0);
    return true;
  }();
  (void)registered;
}

} // namespace storage
