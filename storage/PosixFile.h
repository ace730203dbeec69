#pragma once
// One open file of the system's, by its descriptor, the way both of the program's files are handled:
// opened only when the name is a regular file and never waiting on the way (a FIFO, a device, a socket
// or a folder under the name is refused before it is opened, and again should one be swapped in), read
// and written whole across interrupted calls, locked, and closed once. Each step returns 0 or the
// system's error number and throws nothing; what an error means to the learner is for the file's own
// procedures to say. The destructor closes a file that is still open and keeps quiet about it, so a
// caller that must know whether the close went well calls Close itself.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/stat.h>

namespace storage {

// What Open reports for a name that is not a regular file: the program may not use it as one of its
// files, so it is refused as access is.
inline constexpr int NotRegularFile = EACCES;

enum class TPathKind { Missing, Regular, Other };

// What path names, links followed: nothing, a regular file, or anything else (a folder, FIFO,
// device, socket, or a name that cannot be looked at).
TPathKind KindOf(const std::string& path);

class TPosixFile final {
public:
  TPosixFile() = default;
  ~TPosixFile();
  TPosixFile(const TPosixFile&) = delete;
  TPosixFile& operator=(const TPosixFile&) = delete;

  // Opens path with flags (O_RDONLY or O_RDWR, with O_CREAT, O_EXCL or O_NOFOLLOW as needed); a new
  // file gets mode less the process's umask. Anything but a regular file gives NotRegularFile.
  [[nodiscard]] int Open(const std::string& path, int flags, mode_t mode = 0666);
  bool IsOpen() const { return Descriptor >= 0; }

  [[nodiscard]] int Status(struct stat& status) const;
  // Waits for an advisory lock: LOCK_EX or LOCK_SH.
  [[nodiscard]] int Lock(int how);
  [[nodiscard]] int Seek(std::uint64_t position);
  [[nodiscard]] int Truncate(std::uint64_t size);
  // Reads up to size bytes from the current position; fewer only at the end of the file.
  [[nodiscard]] int Read(void* into, std::size_t size, std::size_t& done);
  // Reads up to size bytes from position on, leaving the current position as it is; fewer only at the
  // end of the file. Several threads may read one file so at once.
  [[nodiscard]] int ReadAt(std::uint64_t position, void* into, std::size_t size, std::size_t& done) const;
  // Reads the rest of the file into bytes; EFBIG when it holds more than capacity bytes.
  [[nodiscard]] int ReadAll(std::string& bytes, std::uint64_t capacity);
  // ENOSPC when the system takes no more bytes without saying why.
  [[nodiscard]] int WriteAll(const void* bytes, std::size_t size);
  [[nodiscard]] int Sync();
  [[nodiscard]] int ChangeOwner(uid_t owner, gid_t group);
  [[nodiscard]] int ChangeMode(mode_t mode);
  // Closes the file; the descriptor is gone whatever the result.
  [[nodiscard]] int Close();

private:
  int Descriptor = -1;
};

} // namespace storage
