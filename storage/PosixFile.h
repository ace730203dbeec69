#pragma once
// One open file of the system's, by its descriptor, the way both of the program's files are handled:
// opened only when the name is a regular file and never waiting on the way (a FIFO, a device, a socket
// or a folder under the name is refused before it is opened, and again should one be swapped in), a
// link at the name followed only as the link rule allows (FilePlace.h), read and written whole across
// interrupted calls, locked for a bounded time, and closed once. Each step returns 0 or the system's
// error number and throws nothing; what an error means to the learner is for the file's own
// procedures to say. The destructor closes a file that is still open and keeps quiet about it, so a
// caller that must know whether the close went well calls Close itself.

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "System.h"

namespace storage {

class TFilePlace;

// What Open reports for a name that is not a regular file: the program may not use it as one of its
// files, so it is refused as access is.
inline constexpr int NotRegularFile = EACCES;
// What a lock that another program holds for longer than the wait allows reports.
inline constexpr int FileBusy = EWOULDBLOCK;
// What a file reports that another program has open without sharing it (Windows' sharing violation),
// for longer than the same wait: a spreadsheet, a backup or a scanner rather than another copy.
inline constexpr int FileHeldOpen = EBUSY;
// What a link that the link rule does not let the program follow reports. No system call gives it:
// it lies above every error number the system has.
inline constexpr int LinkNotFollowed = 1 << 20;

// How long a lock is waited for before the file counts as busy: long enough for any save of another
// copy, short enough that a learner whose classmate holds the file (or stopped a copy of the program
// with Ctrl+Z) is told so in a moment.
inline constexpr std::chrono::milliseconds LockPatience{5000};

// The learner's message for the causes that sharing a folder brings, naming the path: a link not
// followed, a file another program holds. Empty for any other error, which the file's own procedures
// put in their own words.
std::string SharingMessage(int error, const std::string& path);

enum class TPathKind { Missing, Regular, Folder, Other, LinkRefused };

// What path names, links followed as the link rule allows: nothing, a regular file, anything else (a
// folder, FIFO, device, socket, or a name that cannot be looked at: Other), or a link the rule
// refuses.
TPathKind KindOf(const std::string& path);
// What stands under the name itself, a link not followed: nothing, a regular file, a folder, or
// anything else (a link among them).
TPathKind NameKind(const std::string& path);
// Whether the name (a link there not followed) is the file that stored names (links followed).
bool NamesSameFile(const std::string& stored, const std::string& name);

// Asks attempt again and again while it answers FileBusy or FileHeldOpen, for patience at most, with
// short pauses between; what it answered otherwise, or the last of those two.
[[nodiscard]] int AskWhileBusy(std::chrono::milliseconds patience, const std::function<int()>& attempt);

class TPosixFile;

// Whether file is still the one under name in place's folder.
bool StillNamed(const TFilePlace& place, const std::string& name, const TPosixFile& file);

class TPosixFile final {
public:
  TPosixFile() = default;
  ~TPosixFile();
  TPosixFile(const TPosixFile&) = delete;
  TPosixFile& operator=(const TPosixFile&) = delete;

  // Opens path with flags (O_RDONLY or O_RDWR, with O_CREAT or O_EXCL as needed); a new file gets mode
  // less the process's umask and the folder's default access list. A link at the name is followed as
  // the link rule allows (LinkNotFollowed otherwise), and not at all with O_NOFOLLOW. Anything but a
  // regular file gives NotRegularFile.
  [[nodiscard]] int Open(const std::string& path, int flags, mode_t mode = 0666);
  // The same for name in place's folder, never following a link at the name.
  [[nodiscard]] int OpenAt(const TFilePlace& place, const std::string& name, int flags, mode_t mode = 0666);
  bool IsOpen() const { return Descriptor >= 0; }

  [[nodiscard]] int Status(struct stat& status) const;
  // Takes an advisory lock, LOCK_EX or LOCK_SH, waiting at most patience for another program to let
  // go of it; FileBusy after that.
  [[nodiscard]] int Lock(int how, std::chrono::milliseconds patience = LockPatience);
  [[nodiscard]] int Unlock();
  [[nodiscard]] int Seek(std::uint64_t position);
  [[nodiscard]] int Truncate(std::uint64_t size);
  // Sets aside room on the disk for the first size bytes without changing the file's size, so that
  // writing them cannot run out of space. A file system that cannot set room aside is no error.
  [[nodiscard]] int Reserve(std::uint64_t size);
  // Reads up to size bytes from the current position; fewer only at the end of the file.
  [[nodiscard]] int Read(void* into, std::size_t size, std::size_t& done);
  // Reads up to size bytes from position on, leaving the current position as it is; fewer only at the
  // end of the file. Several threads may read one file so at once.
  [[nodiscard]] int ReadAt(std::uint64_t position, void* into, std::size_t size, std::size_t& done) const;
  // Reads the rest of the file into bytes; EFBIG when it holds more than capacity bytes.
  [[nodiscard]] int ReadAll(std::string& bytes, std::uint64_t capacity);
  // ENOSPC when the system takes no more bytes without saying why.
  [[nodiscard]] int WriteAll(const void* bytes, std::size_t size);
  // The file's bytes and everything about it on the disk.
  [[nodiscard]] int Sync();
  // The file's bytes and its size on the disk, which is all a record appended needs.
  [[nodiscard]] int DataSync();
  [[nodiscard]] int ChangeOwner(uid_t owner, gid_t group);
  [[nodiscard]] int ChangeMode(mode_t mode);
  // Gives this file the access list of other, or none when other has none. A file system without
  // access lists is no error.
  [[nodiscard]] int CopyAccessList(const TPosixFile& other);
  // Closes the file; the descriptor is gone whatever the result.
  [[nodiscard]] int Close();

private:
  // One try at the lock: 0, FileBusy while another program holds it, or the system's error.
  [[nodiscard]] int TryLock(int how);

  friend bool StillNamed(const TFilePlace& place, const std::string& name, const TPosixFile& file);

  int Descriptor = -1;
};

} // namespace storage
