// The place of PosixFile.h's files on Windows: a folder by its path, and a name there. Windows has
// no link that a classmate could plant without the rights to make one, and the program follows none:
// a reparse point at the name (a link or a junction) is refused. A replacement takes the name with
// MoveFileExW, written through to the disk, which needs no flush of the folder afterwards.

#include "FilePlace.h"

#include "PosixFile.h"
#include "WindowsFile.h"

#include <windows.h>

namespace storage {

namespace {

using windows::LastError;
using windows::WidePath;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

} // namespace

TFilePlace::~TFilePlace() = default;

int TFilePlace::Find(const std::string& path, TLinks links) {
  std::size_t slash = path.size();
  while (slash > 0 && !IsSeparator(path[slash - 1])) {
    --slash;
  }
  FolderPath = slash == 0 ? std::string(".\\") : path.substr(0, slash);
  Leaf = path.substr(slash);
  const DWORD folder = ::GetFileAttributesW(WidePath(FolderPath).c_str());
  if (folder == INVALID_FILE_ATTRIBUTES) {
    return LastError();
  }
  if ((folder & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return ENOTDIR;
  }
  const DWORD named = ::GetFileAttributesW(WidePath(FolderPath + Leaf).c_str());
  if (links == TLinks::Follow && named != INVALID_FILE_ATTRIBUTES && (named & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return LinkNotFollowed;
  }
  return 0;
}

int TFilePlace::StatusOf(const std::string& name, struct stat& status) const {
  const HANDLE handle =
      ::CreateFileW(WidePath(FolderPath + name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return LastError();
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileInformationByHandle(handle, &information) != 0;
  const DWORD type = ::GetFileType(handle);
  ::CloseHandle(handle);
  if (!known) {
    return EIO;
  }
  status = {};
  const DWORD attributes = information.dwFileAttributes;
  status.st_mode = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? S_IFLNK | 0777
                   : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? S_IFDIR | 0777
                   : type == FILE_TYPE_DISK                         ? S_IFREG | 0666
                                                                    : S_IFCHR | 0666;
  status.st_nlink = static_cast<short>(information.nNumberOfLinks);
  status.st_size = static_cast<decltype(status.st_size)>((static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) |
                                                         information.nFileSizeLow);
  status.st_dev = information.dwVolumeSerialNumber;
  return 0;
}

int TFilePlace::FolderStatus(struct stat& status) const {
  status = {};
  status.st_mode = S_IFDIR | 0777;
  return 0;
}

int TFilePlace::SyncFolder() const { return 0; }

// A program that opened a file without sharing it (a virus scanner, an indexer, a spreadsheet) holds
// back its renaming and removing as a lock does: they are asked again for as long as a lock is
// waited for.
int TFilePlace::Rename(const std::string& from, const std::string& to, bool replace) const {
  const DWORD how = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  const std::wstring source = WidePath(FolderPath + from);
  const std::wstring target = WidePath(FolderPath + to);
  return AskWhileBusy(LockPatience,
                      [&] { return ::MoveFileExW(source.c_str(), target.c_str(), how) ? 0 : LastError(); });
}

int TFilePlace::Remove(const std::string& name) const {
  const std::wstring path = WidePath(FolderPath + name);
  return AskWhileBusy(LockPatience, [&] { return ::DeleteFileW(path.c_str()) ? 0 : LastError(); });
}

int TFilePlace::Names(std::vector<std::string>& names) const {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(WidePath(FolderPath + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return LastError();
  }
  do {
    const std::string name = windows::Utf8(found.cFileName);
    if (name != "." && name != "..") {
      names.push_back(name);
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return 0;
}

std::string TFilePlace::ShortPath(const std::string& name) const { return windows::Utf8(WidePath(FolderPath + name)); }

} // namespace storage
