#include "FilePlace.h"

#include "PosixFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace storage {

namespace {

// As many links as the system itself follows in one path before it gives up.
constexpr int MostLinks = 40;

int LastError() { return errno != 0 ? errno : EIO; }

// The folder part and the name of path; a path ending in a separator names the folder itself.
// Made from characters rather than assigned literals, which GCC 12 at -O3 wrongly takes for
// overlapping copies.
void Split(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of('/');
  folder = slash == std::string::npos ? std::string(1, '.') : slash == 0 ? std::string(1, '/') : path.substr(0, slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) {
    name.push_back('.');
  }
}

// Opens folder, relative to the open folder from (or to the working folder), only to find names in.
int OpenFolder(int from, const std::string& folder, int& descriptor) {
  do {
    descriptor = ::openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor < 0 ? LastError() : 0;
}

} // namespace

TFilePlace::~TFilePlace() {
  if (FolderDescriptor >= 0) {
    ::close(FolderDescriptor);
  }
}

int TFilePlace::Find(const std::string& path, TLinks links) {
  if (FolderDescriptor >= 0) {
    return EBADF;
  }
  std::string folder;
  Split(path, folder, Leaf);
  if (const int error = OpenFolder(AT_FDCWD, folder, FolderDescriptor); error != 0) {
    return error;
  }
  if (links == TLinks::Replace) {
    return 0;
  }
  for (int followed = 0; followed <= MostLinks; ++followed) {
    struct stat named {};
    if (::fstatat(FolderDescriptor, Leaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
      // Nothing there yet is a place all the same: a file may be made under the name.
      return errno == ENOENT ? 0 : LastError();
    }
    if (!S_ISLNK(named.st_mode)) {
      return 0;
    }
    // The link is held open, so that the owner looked at and the target read are the same link's.
    const int link = ::openat(FolderDescriptor, Leaf.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (link < 0) {
      return LastError();
    }
    struct stat linkStatus {};
    struct stat folderStatus {};
    char target[PATH_MAX];
    ssize_t length = -1;
    int error = 0;
    if (::fstat(link, &linkStatus) != 0 || ::fstat(FolderDescriptor, &folderStatus) != 0) {
      error = LastError();
    } else if (!S_ISLNK(linkStatus.st_mode)) {
      // Swapped for something else since it was looked at: look again.
      ::close(link);
      continue;
    } else if (!MayFollow({linkStatus.st_uid, folderStatus.st_uid, folderStatus.st_mode, ::geteuid()})) {
      error = LinkNotFollowed;
    } else if ((length = ::readlinkat(link, "", target, sizeof target)) < 0) {
      error = LastError();
    } else if (length == 0) {
      error = ENOENT;
    } else if (static_cast<std::size_t>(length) >= sizeof target) {
      error = ENAMETOOLONG;
    }
    ::close(link);
    if (error != 0) {
      return error;
    }
    const std::string to(target, static_cast<std::size_t>(length));
    Split(to, folder, Leaf);
    int next = -1;
    if (const int opening = OpenFolder(to.front() == '/' ? AT_FDCWD : FolderDescriptor, folder, next); opening != 0) {
      return opening;
    }
    ::close(FolderDescriptor);
    FolderDescriptor = next;
  }
  // Links that lead on and on, in a loop say, lead to no file.
  return NotRegularFile;
}

int TFilePlace::StatusOf(const std::string& name, struct stat& status) const {
  return ::fstatat(FolderDescriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : LastError();
}

int TFilePlace::FolderStatus(struct stat& status) const {
  return ::fstat(FolderDescriptor, &status) == 0 ? 0 : LastError();
}

int TFilePlace::SyncFolder() const {
  const int folder = ::openat(FolderDescriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return LastError();
  }
  int error = ::fsync(folder) == 0 ? 0 : LastError();
  // Some file systems keep no list of names that could be flushed: nothing is lost there.
  if (error == EINVAL || error == EROFS) {
    error = 0;
  }
  ::close(folder);
  return error;
}

int TFilePlace::Rename(const std::string& from, const std::string& to, bool replace) const {
  if (replace) {
    return ::renameat(FolderDescriptor, from.c_str(), FolderDescriptor, to.c_str()) == 0 ? 0 : LastError();
  }
  if (::renameat2(FolderDescriptor, from.c_str(), FolderDescriptor, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL) {
    return LastError();
  }
  // A file system that cannot rename without replacing can still link a second name, never over one.
  if (::linkat(FolderDescriptor, from.c_str(), FolderDescriptor, to.c_str(), 0) != 0) {
    return LastError();
  }
  ::unlinkat(FolderDescriptor, from.c_str(), 0);
  return 0;
}

int TFilePlace::Remove(const std::string& name) const {
  return ::unlinkat(FolderDescriptor, name.c_str(), 0) == 0 ? 0 : LastError();
}

int TFilePlace::Names(std::vector<std::string>& names) const {
  const int listing = ::openat(FolderDescriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) {
    return LastError();
  }
  DIR* folder = ::fdopendir(listing);
  if (!folder) {
    const int error = LastError();
    ::close(listing);
    return error;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      names.push_back(name);
    }
  }
  ::closedir(folder);
  return 0;
}

std::string TFilePlace::ShortPath(const std::string& name) const {
  return "/proc/self/fd/" + std::to_string(FolderDescriptor) + "/" + name;
}

} // namespace storage
