// The open file of PosixFile.h on Windows' own calls, with the same guarantees: only a regular file
// is opened, never through a link (a reparse point); every file is shared for reading, writing and
// renaming, as the POSIX side's are, so that another copy may lock it and a replacement may take its
// name; a lock is a lock of one byte far beyond any data (LockFileEx), so that it holds back other
// copies' locks and never their reads and writes, and is waited for a bounded time; a flush is
// FlushFileBuffers. Windows keeps no owners, modes or access lists a file could be given: those calls
// leave the file as the folder made it.

#include "PosixFile.h"

#include "FilePlace.h"
#include "WindowsFile.h"

#include <windows.h>

#include <io.h>

#include <algorithm>

namespace storage {

namespace windows {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) {
    return {};
  }
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) {
    return {};
  }
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::wstring WidePath(const std::string& utf8) {
  std::wstring path = Wide(utf8);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  // A folder's path must leave room for a name of 12 characters within the old limit.
  constexpr std::size_t OldLimit = MAX_PATH - 12;
  if (path.size() < OldLimit || path.starts_with(LR"(\\?\)")) {
    return path;
  }
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) {
    return path;
  }
  std::wstring whole(size, L'\0');
  whole.resize(::GetFullPathNameW(path.c_str(), size, whole.data(), nullptr));
  if (whole.starts_with(LR"(\\?\)") || whole.starts_with(LR"(\\.\)")) {
    return whole;
  }
  return whole.starts_with(LR"(\\)") ? LR"(\\?\UNC\)" + whole.substr(2) : LR"(\\?\)" + whole;
}

int ErrorNumberOf(unsigned long code) {
  switch (code) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
    return ENOENT;
  case ERROR_INVALID_NAME:
  case ERROR_BAD_PATHNAME:
  case ERROR_FILENAME_EXCED_RANGE:
    return ENAMETOOLONG;
  case ERROR_TOO_MANY_OPEN_FILES:
    return EMFILE;
  case ERROR_ACCESS_DENIED:
  case ERROR_WRITE_PROTECT:
    return EACCES;
  case ERROR_SHARING_VIOLATION:
    return FileHeldOpen;
  case ERROR_LOCK_VIOLATION:
    return FileBusy;
  case ERROR_FILE_EXISTS:
  case ERROR_ALREADY_EXISTS:
    return EEXIST;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
    return ENOSPC;
  case ERROR_DIRECTORY:
    return ENOTDIR;
  default:
    return EIO;
  }
}

int LastError() { return ErrorNumberOf(::GetLastError()); }

} // namespace windows

namespace {

using windows::LastError;

HANDLE HandleOf(int descriptor) { return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)); }

// The byte a lock is taken on: far beyond any file's data, so that a lock holds back other locks and
// nothing else.
constexpr DWORD LockOffsetHigh = 0x40000000;

OVERLAPPED LockPlace() {
  OVERLAPPED place{};
  place.OffsetHigh = LockOffsetHigh;
  return place;
}

} // namespace

TPathKind NameKind(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(windows::WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return LastError() == ENOENT ? TPathKind::Missing : TPathKind::Other;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return TPathKind::Other;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TPathKind::Folder : TPathKind::Regular;
}

namespace {

// The identity of a file: its volume and its index there.
struct TIdentity {
  DWORD Volume = 0;
  DWORD High = 0;
  DWORD Low = 0;
  bool operator==(const TIdentity&) const = default;
};

bool IdentityOf(HANDLE handle, TIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) {
    return false;
  }
  identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
  return true;
}

bool IdentityOf(const std::string& path, bool followLink, TIdentity& identity) {
  const HANDLE handle = ::CreateFileW(
      windows::WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool known = IdentityOf(handle, identity);
  ::CloseHandle(handle);
  return known;
}

} // namespace

bool NamesSameFile(const std::string& stored, const std::string& name) {
  TIdentity storedIdentity;
  TIdentity named;
  return IdentityOf(stored, true, storedIdentity) && IdentityOf(name, false, named) && storedIdentity == named;
}

bool StillNamed(const TFilePlace& place, const std::string& name, const TPosixFile& file) {
  TIdentity opened;
  TIdentity named;
  return file.IsOpen() && IdentityOf(HandleOf(file.Descriptor), opened) &&
         IdentityOf(place.Folder() + name, false, named) && opened == named;
}

TPosixFile::~TPosixFile() {
  if (Descriptor >= 0) {
    ::_close(Descriptor);
  }
}

int TPosixFile::OpenAt(const TFilePlace& place, const std::string& name, int flags, mode_t) {
  if (Descriptor >= 0) {
    return EBADF;
  }
  const std::wstring path = windows::WidePath(place.Folder() + name);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return NotRegularFile;
  }
  const bool writes = (flags & (O_RDWR | O_WRONLY)) != 0;
  // A read-only file is never written, also where the system would let its user (Wine as root).
  if (writes && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return EACCES;
  }
  const DWORD disposition = (flags & O_CREAT) == 0 ? OPEN_EXISTING : (flags & O_EXCL) != 0 ? CREATE_NEW : OPEN_ALWAYS;
  // A program that opened the file without sharing it holds it back as a lock does.
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (const int error = AskWhileBusy(LockPatience,
                                     [&] {
                                       handle = ::CreateFileW(
                                           path.c_str(), GENERIC_READ | (writes ? GENERIC_WRITE : 0),
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
                                       return handle == INVALID_HANDLE_VALUE ? LastError() : 0;
                                     });
      error != 0) {
    return error;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    ::CloseHandle(handle);
    return NotRegularFile;
  }
  const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), writes ? _O_RDWR : _O_RDONLY);
  if (descriptor < 0) {
    ::CloseHandle(handle);
    return EMFILE;
  }
  Descriptor = descriptor;
  return 0;
}

int TPosixFile::Status(struct stat& status) const {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(HandleOf(Descriptor), &information)) {
    return LastError();
  }
  status = {};
  status.st_mode = S_IFREG | 0666;
  status.st_nlink = static_cast<short>(information.nNumberOfLinks);
  status.st_size = static_cast<decltype(status.st_size)>((static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) |
                                                         information.nFileSizeLow);
  status.st_dev = information.dwVolumeSerialNumber;
  return 0;
}

int TPosixFile::TryLock(int how) {
  OVERLAPPED place = LockPlace();
  const DWORD kind = LOCKFILE_FAIL_IMMEDIATELY | ((how & LOCK_EX) != 0 ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (::LockFileEx(HandleOf(Descriptor), kind, 0, 1, 0, &place)) {
    return 0;
  }
  return ::GetLastError() == ERROR_LOCK_VIOLATION || ::GetLastError() == ERROR_IO_PENDING ? FileBusy : LastError();
}

int TPosixFile::Unlock() {
  OVERLAPPED place = LockPlace();
  return ::UnlockFileEx(HandleOf(Descriptor), 0, 1, 0, &place) ? 0 : LastError();
}

int TPosixFile::Seek(std::uint64_t position) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(position);
  return ::SetFilePointerEx(HandleOf(Descriptor), to, nullptr, FILE_BEGIN) ? 0 : LastError();
}

int TPosixFile::Truncate(std::uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return ::SetFileInformationByHandle(HandleOf(Descriptor), FileEndOfFileInfo, &end, sizeof end) ? 0 : LastError();
}

// Windows sets no room aside without giving the file its size: nothing is done, as on a file system
// that cannot.
int TPosixFile::Reserve(std::uint64_t) { return 0; }

int TPosixFile::Read(void* into, std::size_t size, std::size_t& done) {
  done = 0;
  auto* bytes = static_cast<char*>(into);
  while (done < size) {
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size - done, 1U << 30));
    if (!::ReadFile(HandleOf(Descriptor), bytes + done, wanted, &got, nullptr)) {
      return LastError();
    }
    if (got == 0) {
      break;
    }
    done += got;
  }
  return 0;
}

int TPosixFile::ReadAt(std::uint64_t position, void* into, std::size_t size, std::size_t& done) const {
  done = 0;
  auto* bytes = static_cast<char*>(into);
  while (done < size) {
    OVERLAPPED at{};
    const std::uint64_t from = position + done;
    at.Offset = static_cast<DWORD>(from);
    at.OffsetHigh = static_cast<DWORD>(from >> 32);
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size - done, 1U << 30));
    if (!::ReadFile(HandleOf(Descriptor), bytes + done, wanted, &got, &at)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) {
        break;
      }
      return LastError();
    }
    if (got == 0) {
      break;
    }
    done += got;
  }
  return 0;
}

int TPosixFile::WriteAll(const void* bytes, std::size_t size) {
  const auto* from = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < size) {
    DWORD put = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size - done, 1U << 30));
    if (!::WriteFile(HandleOf(Descriptor), from + done, wanted, &put, nullptr)) {
      return LastError();
    }
    if (put == 0) {
      return ENOSPC;
    }
    done += put;
  }
  return 0;
}

int TPosixFile::Sync() { return ::FlushFileBuffers(HandleOf(Descriptor)) ? 0 : LastError(); }

int TPosixFile::DataSync() { return Sync(); }

int TPosixFile::ChangeOwner(uid_t, gid_t) { return 0; }

int TPosixFile::ChangeMode(mode_t) { return 0; }

int TPosixFile::CopyAccessList(const TPosixFile&) { return 0; }

int TPosixFile::Close() {
  const int descriptor = Descriptor;
  Descriptor = -1;
  return descriptor < 0 || ::_close(descriptor) == 0 ? 0 : EIO;
}

} // namespace storage
