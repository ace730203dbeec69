#include "SafeFile.h"

#include "PosixFile.h"

#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace storage {

namespace {

std::string Resolved(const std::string& path) {
  char target[PATH_MAX];
  return ::realpath(path.c_str(), target) ? std::string(target) : path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

bool StillNamed(const TPosixFile& file, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return file.Status(opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Takes the temporary file for a change: whoever holds the lock on the file that the temporary name
// names is the one program changing the file. The lock is on the temporary file rather than on the
// file it replaces, since a program waiting on the old file would wake to a file no longer in use;
// and one waiting on a temporary file that has since become the new file finds the name gone, and
// tries again. A temporary file that this program did not make is left from a change killed midway
// (or is in the instant between another's making and locking it): it is removed, and the program
// starts again, so that every change writes a file of its own making.
int TakeTemporary(const std::string& temporary, TPosixFile& file) {
  for (;;) {
    bool made = true;
    int error = file.Open(temporary, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (error == EEXIST) {
      made = false;
      error = file.Open(temporary, O_RDWR | O_NOFOLLOW);
      if (error == EACCES) {
        // Left by another user (root, say): reading is enough to take the lock and remove it.
        error = file.Open(temporary, O_RDONLY | O_NOFOLLOW);
      }
      // Removed by its owner since: try again. A missing folder is no such race, and stays an error.
      if (error == ENOENT) {
        continue;
      }
    }
    if (error != 0) {
      return error;
    }
    if (const int locking = file.Lock(LOCK_EX); locking != 0) {
      return locking;
    }
    if (StillNamed(file, temporary)) {
      if (made) {
        return 0;
      }
      if (::unlink(temporary.c_str()) != 0) {
        return errno;
      }
    }
    (void)file.Close();
  }
}

// Removes the taken temporary file unless it has become the new file.
class TTakenTemporary final {
public:
  explicit TTakenTemporary(std::string path) : Path(std::move(path)) {}
  ~TTakenTemporary() {
    if (File.IsOpen() && !Renamed) {
      ::unlink(Path.c_str());
    }
  }
  TTakenTemporary(const TTakenTemporary&) = delete;
  TTakenTemporary& operator=(const TTakenTemporary&) = delete;

  const std::string Path;
  TPosixFile File;
  bool Renamed = false;
};

void SyncFolder(const std::string& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

} // namespace

TFileRead ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t capacity) {
  bytes.clear();
  if (KindOf(path) != TPathKind::Regular) {
    return TFileRead::Missing;
  }
  TPosixFile file;
  if (const int error = file.Open(path, O_RDONLY); error != 0) {
    return error == ENOENT ? TFileRead::Missing : TFileRead::Unreadable;
  }
  struct stat status {};
  if (file.Status(status) != 0) {
    return TFileRead::Unreadable;
  }
  if (static_cast<std::uint64_t>(status.st_size) > capacity) {
    return TFileRead::Missing;
  }
  const int error = file.ReadAll(bytes, capacity);
  if (error != 0) {
    return error == EFBIG ? TFileRead::Missing : TFileRead::Unreadable;
  }
  return TFileRead::Read;
}

std::string TemporaryFileOf(const std::string& path) {
  const std::string target = Resolved(path);
  const std::string folder = FolderOf(target);
  return folder + "." + target.substr(target.find_last_of('/') + 1) + ".tmp";
}

int ReplaceFile(const std::string& path, const std::function<int(TPosixFile* old, TPosixFile& temporary)>& write,
                TFlush flush) {
  const std::string target = Resolved(path);
  TTakenTemporary temporary(TemporaryFileOf(target));
  if (const int error = TakeTemporary(temporary.Path, temporary.File); error != 0) {
    return error;
  }

  // The old file, opened under the lock. rename() would go over a read-only file in a writable
  // folder: opening it for writing lets the file's own refusal hold.
  struct stat oldStatus {};
  const TPathKind kind = KindOf(target);
  if (kind == TPathKind::Other) {
    return NotRegularFile;
  }
  TPosixFile current;
  if (kind == TPathKind::Regular) {
    if (const int error = current.Open(target, O_RDWR); error != 0) {
      return error;
    }
    if (const int error = current.Status(oldStatus); error != 0) {
      return error;
    }
  }
  TPosixFile& file = temporary.File;
  if (const int error = write(kind == TPathKind::Regular ? &current : nullptr, file); error != 0) {
    return error;
  }
  if (current.IsOpen()) {
    if (const int error = current.Close(); error != 0) {
      return error;
    }
  }
  struct stat own {};
  if (const int error = file.Status(own); error != 0) {
    return error;
  }
  // The new file is the old one's: whoever saves it (root, say) hands nothing to anyone. The owner
  // first, since a change of owner may clear the mode's set-id bits.
  if (kind == TPathKind::Regular) {
    if (own.st_uid != oldStatus.st_uid || own.st_gid != oldStatus.st_gid) {
      if (const int error = file.ChangeOwner(oldStatus.st_uid, oldStatus.st_gid); error != 0) {
        return error;
      }
    }
    if (const int error = file.ChangeMode(oldStatus.st_mode & 07777); error != 0) {
      return error;
    }
  }
  if (flush == TFlush::BeforeRename) {
    if (const int error = file.Sync(); error != 0) {
      return error;
    }
  }
  if (::rename(temporary.Path.c_str(), target.c_str()) != 0) {
    return errno;
  }
  temporary.Renamed = true;
  if (flush == TFlush::BeforeRename) {
    SyncFolder(FolderOf(target));
  }
  // The new file has the name; a close that fails now changes nothing.
  (void)file.Close();
  return 0;
}

bool ChangeFile(const std::string& path, std::uint64_t capacity,
                const std::function<std::string(std::string_view old)>& change) {
  return ReplaceFile(path, [&](TPosixFile* current, TPosixFile& file) {
           std::string old;
           // A file past capacity is refused as it is read.
           if (current) {
             if (const int error = current->ReadAll(old, capacity); error != 0) {
               return error;
             }
           }
           const std::string bytes = change(old);
           return file.WriteAll(bytes.data(), bytes.size());
         }) == 0;
}

} // namespace storage
