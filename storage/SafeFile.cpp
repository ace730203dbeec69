#include "SafeFile.h"

#include "System.h"

#include "PosixFile.h"
#include "TemporaryFile.h"

#include <cstdio>

namespace storage {

namespace {

using TWrite = std::function<int(TPosixFile* old, TPosixFile& temporary)>;
// Writes the new bytes over the old file itself, where it cannot be replaced.
using TRewrite = std::function<int(TPosixFile& old)>;

// Not a system error: the step lost a race with another program, and starts over.
constexpr int Again = -1;
// Not a system error: the new file cannot have the old one's group, so it must not take its place.
constexpr int GroupNotKept = -2;
// Races lost before giving up; each takes another program changing the file in the meantime.
constexpr int MostRounds = 100;
// How long a reader waits for a rewrite in place, which takes milliseconds. A lock held longer is a
// stopped program's, and the options are read at the start: the window must not wait seconds for it.
constexpr std::chrono::milliseconds ReadPatience{250};

bool InStickyFolder(const TFilePlace& place) {
  struct stat folder {};
  return place.FolderStatus(folder) == 0 && (folder.st_mode & S_ISVTX) != 0;
}

// Gives the new file the old one's owner, group, access list and mode. Only root may give a file away:
// for anyone else the file becomes the saver's, in the old file's group, which a member of that group
// may give it. The owner first, since a change of owner may clear the mode's set-id bits.
int KeepPermissions(const TPosixFile& old, const struct stat& oldStatus, TPosixFile& file) {
  struct stat own {};
  if (const int error = file.Status(own); error != 0) {
    return error;
  }
  if ((own.st_uid != oldStatus.st_uid || own.st_gid != oldStatus.st_gid) &&
      file.ChangeOwner(oldStatus.st_uid, oldStatus.st_gid) != 0 && own.st_gid != oldStatus.st_gid &&
      file.ChangeOwner(static_cast<uid_t>(-1), oldStatus.st_gid) != 0) {
    return GroupNotKept;
  }
  if (const int error = file.CopyAccessList(old); error != 0) {
    return error;
  }
  return file.ChangeMode(oldStatus.st_mode & 07777);
}

// One replacement, with the old file (if any) open and locked. Again when another program made the
// file meanwhile.
int ReplaceOnce(const TFilePlace& place, TPosixFile* old, const struct stat& oldStatus, bool overLink,
                const TWrite& write, TFlush flush, const TRewrite* inPlace) {
  // A replacement is made private, and gets the old file's permissions only once it is whole, so that
  // no one holds it open for writing from before. A new file is made as every program makes one.
  TTemporaryFile temporary(place);
  if (const int error = temporary.Make(old ? 0600 : 0666); error != 0) {
    return error;
  }
  TPosixFile& file = temporary.File();
  if (const int error = write(old, file); error != 0) {
    return error;
  }
#ifdef _WIN32
  // Windows gives no file's name to another while a program holds the file open, and the lock that
  // keeps two copies' changes apart is held on that file all through a change: a change of the old
  // bytes is written over them in place, under the lock, as a sticky folder has it elsewhere.
  if (old && inPlace) {
    return (*inPlace)(*old);
  }
#endif
  bool rewrite = false;
  if (old) {
    const int error = KeepPermissions(*old, oldStatus, file);
    if (error != 0 && error != GroupNotKept) {
      return error;
    }
    rewrite = error == GroupNotKept;
  }
  if (!rewrite) {
    if (flush == TFlush::BeforeRename) {
      if (const int error = file.Sync(); error != 0) {
        return error;
      }
    }
#ifdef _WIN32
    // A whole new file, which owes the old one nothing, takes its name once the old one is closed.
    if (old) {
      (void)old->Close();
    }
#endif
    // Without an old file, a name that another program gave a file meanwhile is not gone over: a plain
    // rename would take it, and the options it holds.
    int error = place.Rename(temporary.Name(), place.Name(), old || overLink);
    if (error == EEXIST && !old && !overLink) {
      return Again;
    }
    // A sticky folder lets only the file's owner (or the folder's) replace it; a file server may refuse
    // to give an open file's name to another (Samba's EBUSY).
    rewrite = old && (((error == EPERM || error == EACCES) && InStickyFolder(place)) || (error == EBUSY && inPlace));
    if (error != 0 && !rewrite) {
      return error;
    }
    if (error == 0) {
      temporary.Release();
      if (flush == TFlush::BeforeRename) {
        // The new file has the name; a folder that fails to flush leaves the old name or the new one.
        (void)place.SyncFolder();
      }
      // A close that fails now changes nothing.
      (void)file.Close();
      return 0;
    }
  }
  if (!inPlace) {
    return EPERM;
  }
  return (*inPlace)(*old);
}

int Replace(const std::string& path, const TWrite& write, TFlush flush, TLinks links, const TRewrite* inPlace) {
  TFilePlace place;
  if (const int error = place.Find(path, links); error != 0) {
    return error;
  }
  RemoveLeftovers(place);
  for (int round = 0; round < MostRounds; ++round) {
    struct stat named {};
    const int looking = place.StatusOf(place.Name(), named);
    if (looking != 0 && looking != ENOENT) {
      return looking;
    }
    const bool exists = looking == 0;
    const bool overLink = exists && links == TLinks::Replace && S_ISLNK(named.st_mode);
    if (exists && !overLink && !S_ISREG(named.st_mode)) {
      return NotRegularFile;
    }
    TPosixFile current;
    struct stat oldStatus {};
    if (exists && !overLink) {
      // rename() would go over a read-only file in a writable folder: opening it for writing lets the
      // file's own refusal hold.
      if (const int error = current.OpenAt(place, place.Name(), O_RDWR); error != 0) {
        if (error == ENOENT) {
          continue;
        }
        return error;
      }
      if (const int error = current.Lock(LOCK_EX); error != 0) {
        return error;
      }
      // Waited for a program that has since put a new file in its place: that one is the old file now.
      if (!StillNamed(place, place.Name(), current)) {
        continue;
      }
      if (const int error = current.Status(oldStatus); error != 0) {
        return error;
      }
    }
    const int done =
        ReplaceOnce(place, current.IsOpen() ? &current : nullptr, oldStatus, overLink, write, flush, inPlace);
    if (done != Again) {
      return done;
    }
  }
  return FileBusy;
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
  // A replacement needs no lock to be read whole; a rewrite in place does. A lock held past the wait
  // is a stopped program's, which is writing nothing: what the file holds is read all the same.
  (void)file.Lock(LOCK_SH, ReadPatience);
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

int RewriteInPlace(TPosixFile& file, std::string_view old, std::string_view bytes) {
  if (const int error = file.Reserve(bytes.size()); error != 0) {
    return error;
  }
  int error = file.Seek(0);
  if (error == 0) {
    error = file.WriteAll(bytes.data(), bytes.size());
  }
  if (error == 0 && bytes.size() < old.size()) {
    error = file.Truncate(bytes.size());
  }
  if (error != 0) {
    // Back to the old bytes, over the room they had: a write there takes no more of the disk.
    if (file.Seek(0) == 0 && file.WriteAll(old.data(), old.size()) == 0) {
      (void)file.Truncate(old.size());
    }
    return error;
  }
  return file.DataSync();
}

int ChangeFile(const std::string& path, std::uint64_t capacity,
               const std::function<std::string(std::string_view old)>& change) {
  std::string old;
  std::string bytes;
  const TRewrite inPlace = [&](TPosixFile& current) { return RewriteInPlace(current, old, bytes); };
  return Replace(
      path,
      [&](TPosixFile* current, TPosixFile& file) {
        old.clear();
        // A file past capacity is refused as it is read.
        if (current) {
          if (const int error = current->ReadAll(old, capacity); error != 0) {
            return error;
          }
        }
        bytes = change(old);
        // Nor is a file ever made larger than that: it would read as none from then on.
        if (bytes.size() > capacity) {
          return EFBIG;
        }
        return file.WriteAll(bytes.data(), bytes.size());
      },
      TFlush::BeforeRename, TLinks::Follow, &inPlace);
}

int ReplaceWholeFile(const std::string& path, const std::function<int(TPosixFile* old, TPosixFile& temporary)>& write,
                     TFlush flush, TLinks links) {
  return Replace(path, write, flush, links, nullptr);
}

} // namespace storage
