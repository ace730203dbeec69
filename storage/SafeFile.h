#pragma once
// Whole-file reading, and changing a file so that a crash, a kill or a full disk leaves either the old
// file or the new one, never part of one: the new bytes go to a temporary file of a name nobody can
// guess in the same folder (TemporaryFile.h), are flushed to the disk, and then take the old file's
// place in one step. Programs changing the same file take turns under a lock on the file itself, for
// a bounded time, so none works from bytes another is about to replace and none waits on a stopped
// one for ever. A link at the file's name is followed only as the link rule allows (FilePlace.h).
//
// Where the folder forbids replacing the file (a sticky folder, the file a classmate's) a change
// rewrites it in place instead, under the same lock; see RewriteInPlace for what then holds.

#include "FilePlace.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace storage {

class TPosixFile;

enum class TFileRead { Read, Missing, Unreadable };

// Reads the whole file into bytes when it is a regular file of at most capacity bytes. Anything else
// under the name (a folder, FIFO, device or socket, a link to one, or a link the rule refuses) and a
// larger file read as Missing; a file that is there but refuses reading is Unreadable. bytes is empty
// unless Read.
TFileRead ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t capacity);

// Replaces the file at path with change(old bytes), old being empty for a missing file. The old bytes
// are read and the new ones written under the file's lock, so two programs changing the file one
// after the other both have their way. The new file keeps the old one's group, mode and access list,
// and its owner where the saver may give it (root may; a classmate's save makes it the saver's); a new
// one gets a new file's mode. Returns 0 or the error of the first step that failed, leaving the file as
// it was: a read-only file or folder, anything but a regular file of at most capacity bytes, new bytes
// of more than capacity (EFBIG), a file that cannot be read, a full disk, a link the rule refuses
// (LinkNotFollowed), a lock held past the wait (FileBusy) or any other refusal.
int ChangeFile(const std::string& path, std::uint64_t capacity,
               const std::function<std::string(std::string_view old)>& change);

// Writes bytes over the open file's old ones in place, for a file that cannot be replaced. Room for
// them is set aside on the disk first, so a full disk refuses before any byte changes; should a write
// fail all the same (a limit on the file's size, a failing disk), the old bytes are written back and
// the file is cut to its old size. The new bytes are flushed to the disk before it returns 0. A crash
// or a kill in the midst of the write itself can leave part of each, which a replacement never does.
int RewriteInPlace(TPosixFile& file, std::string_view old, std::string_view bytes);

// Whether a replacement waits for the new bytes to reach the disk before they take the old file's
// place. A file that is the only copy of what it holds must; a copy of what is kept elsewhere may
// skip the wait, which for tens of megabytes is seconds on a slow disk: a crash then may leave it
// empty, and it is made again.
enum class TFlush { BeforeRename, Skip };

// Replaces the file at path with what write puts into the temporary file, in the same steps and
// under the same lock as ChangeFile. write is given the old file, opened for reading and writing so
// that a read-only one refuses, or nothing when there is none; it returns 0 or the system's error
// number, and may be called again should another program make the file meanwhile. The new file keeps
// the old one's owner (where it may), group, mode and access list. With TLinks::Replace, a link at
// the name is itself replaced, and what it points at stays as it is. Returns 0 or the error number of
// the first step that failed (anything but a regular file under the name gives NotRegularFile); an
// exception from write passes on. Whenever it does not return 0, the file is left as it was and the
// temporary file is gone.
int ReplaceWholeFile(const std::string& path, const std::function<int(TPosixFile* old, TPosixFile& temporary)>& write,
                     TFlush flush = TFlush::BeforeRename, TLinks links = TLinks::Follow);

} // namespace storage
