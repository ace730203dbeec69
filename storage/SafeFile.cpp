#include "SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {

// Closes a descriptor and removes a temporary file unless told they are done with.
class TTemporary final {
public:
  explicit TTemporary(std::string path) : Path(std::move(path)), Descriptor(::mkstemp(Path.data())) {}
  ~TTemporary() {
    if (Descriptor >= 0) {
      ::close(Descriptor);
    }
    if (!Kept) {
      ::unlink(Path.c_str());
    }
  }
  TTemporary(const TTemporary&) = delete;
  TTemporary& operator=(const TTemporary&) = delete;

  bool Opened() const { return Descriptor >= 0; }
  int Handle() const { return Descriptor; }
  const std::string& FileName() const { return Path; }
  bool Close() {
    const int descriptor = Descriptor;
    Descriptor = -1;
    return ::close(descriptor) == 0;
  }
  void Keep() { Kept = true; }

private:
  std::string Path;
  int Descriptor;
  bool Kept = false;
};

bool WriteAll(int descriptor, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  return true;
}

std::string Resolved(const std::string& path) {
  char target[PATH_MAX];
  return ::realpath(path.c_str(), target) ? std::string(target) : path;
}

mode_t DefaultMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void SyncFolder(const std::string& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

} // namespace

TFileRead ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return errno == ENOENT || errno == ENOTDIR ? TFileRead::Missing : TFileRead::Unreadable;
  }
  char buffer[8192];
  TFileRead result = TFileRead::Read;
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      result = TFileRead::Unreadable;
      bytes.clear();
      break;
    }
    if (count == 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  return result;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  const std::string target = Resolved(path);
  struct stat present {};
  const bool exists = ::stat(target.c_str(), &present) == 0;
  // rename() would go over a read-only file in a writable folder; the file's own refusal must hold.
  if (exists && (!S_ISREG(present.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    return false;
  }
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

  TTemporary temporary(folder + "." + name + ".XXXXXX");
  if (!temporary.Opened() || !WriteAll(temporary.Handle(), bytes) ||
      ::fchmod(temporary.Handle(), exists ? present.st_mode & 07777 : DefaultMode()) != 0 ||
      ::fsync(temporary.Handle()) != 0 || !temporary.Close() ||
      ::rename(temporary.FileName().c_str(), target.c_str()) != 0) {
    return false;
  }
  temporary.Keep();
  SyncFolder(folder);
  return true;
}

} // namespace storage
