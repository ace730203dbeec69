#pragma once
// Where one of the program's files lies: the folder that holds it, kept open, and its name there, found
// by following a link at the name only where the link rule below allows. Every later step (opening,
// making a temporary file beside it, renaming, removing) goes through the open folder, so a folder
// renamed or swapped meanwhile changes nothing. The folders on the way are the system's to follow.
//
// The link rule is the kernel's protected-symlinks rule made to fit a shared class folder: a link is
// followed when its owner is the one following it, or is the owner of the folder it lies in, or when
// no one else can write that folder. A folder that its group or everyone may write counts as others'
// to write, sticky or not, since a class shares a folder through its group.

#include <string>
#include <vector>

#include "System.h"

namespace storage {

// What the link rule looks at.
struct TLinkFacts {
  uid_t LinkOwner = 0;
  uid_t FolderOwner = 0;
  mode_t FolderMode = 0;
  uid_t Follower = 0;
};

inline bool MayFollow(const TLinkFacts& facts) {
  const bool othersWrite = (facts.FolderMode & (S_IWGRP | S_IWOTH)) != 0;
  return facts.LinkOwner == facts.Follower || facts.LinkOwner == facts.FolderOwner || !othersWrite;
}

// Whether a link at the file's name is followed (as the rule allows) or is the file itself, which a
// replacement then replaces, as an export does with the name it is given.
enum class TLinks { Follow, Replace };

class TFilePlace final {
public:
  TFilePlace() = default;
  ~TFilePlace();
  TFilePlace(const TFilePlace&) = delete;
  TFilePlace& operator=(const TFilePlace&) = delete;

  // Finds the folder and name of path. Returns 0, LinkNotFollowed for a link the rule refuses,
  // NotRegularFile for links that lead on and on (a loop), or the system's error for a folder that
  // cannot be reached. The name need not exist.
  [[nodiscard]] int Find(const std::string& path, TLinks links);

#ifdef _WIN32
  // The folder's path, ending with a separator.
  const std::string& Folder() const { return FolderPath; }
#else
  int Folder() const { return FolderDescriptor; }
#endif
  const std::string& Name() const { return Leaf; }

  // What stands under name in the folder, a link not followed.
  [[nodiscard]] int StatusOf(const std::string& name, struct stat& status) const;
  // The folder's own owner and mode.
  [[nodiscard]] int FolderStatus(struct stat& status) const;
  // Flushes the folder's list of names to the disk, so that a file made or renamed there stays.
  [[nodiscard]] int SyncFolder() const;
  // Gives the file under from the name to, replacing what has that name, or, when replace is off,
  // failing with EEXIST where something has it (never over it, even a moment later).
  [[nodiscard]] int Rename(const std::string& from, const std::string& to, bool replace) const;
  // Removes what is under name, a link not followed.
  [[nodiscard]] int Remove(const std::string& name) const;
  // Every name in the folder.
  [[nodiscard]] int Names(std::vector<std::string>& names) const;
  // A path to name that SQLite takes however long the folder's own path is, good while the place is:
  // a short one through the open folder on Linux, the long form of the whole path on Windows.
  std::string ShortPath(const std::string& name) const;

private:
#ifdef _WIN32
  std::string FolderPath;
#else
  int FolderDescriptor = -1;
#endif
  std::string Leaf;
};

} // namespace storage
