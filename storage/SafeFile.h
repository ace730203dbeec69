#pragma once
// Whole-file reading, and changing a file so that a crash, a kill or a full disk leaves either the old
// file or the new one, never part of one: the new bytes go to a temporary file of a fixed name in the
// same folder, are flushed to the disk, and then take the old file's place in one step. Programs
// changing the same file take turns, so none works from bytes another is about to replace.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace storage {

enum class TFileRead { Read, Missing, Unreadable };

// Reads the whole file into bytes when it is a regular file of at most capacity bytes. Anything else
// under the name (a folder, FIFO, device or socket, or a link to one) and a larger file read as
// Missing; a file that is there but refuses reading is Unreadable. bytes is empty unless Read.
TFileRead ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t capacity);

// The temporary file that a change of path goes through: ".NAME.tmp" beside the file (beside the
// target of a link). A change killed midway leaves it; the next one takes it over.
std::string TemporaryFileOf(const std::string& path);

// Replaces the file at path (following a link to its target) with change(old bytes), old being empty
// for a missing file. The old bytes are read and the new ones written under an advisory lock that
// every change honours, so two programs changing the file one after the other both have their way.
// The new file keeps the old one's owner, group and mode; a new one gets a new file's mode. A
// read-only file or folder, anything but a regular file of at most capacity bytes, a file that cannot
// be read, an owner that cannot be kept, a full disk or any other refusal returns false and leaves
// the file as it was.
bool ChangeFile(const std::string& path, std::uint64_t capacity,
                const std::function<std::string(std::string_view old)>& change);

class TPosixFile;

// Whether a replacement waits for the new bytes to reach the disk before they take the old file's
// place. A file that is the only copy of what it holds must; a copy of what is kept elsewhere may
// skip the wait, which for tens of megabytes is seconds on a slow disk: a crash then may leave it
// empty, and it is made again.
enum class TFlush { BeforeRename, Skip };

// Replaces the file at path (following a link to its target) with what write puts into the
// temporary file, in the same steps and under the same lock as ChangeFile. write is given the old
// file, opened for reading and writing so that a read-only one refuses, or nothing when there is
// none; it returns 0 or the system's error number. The new file keeps the old one's owner, group and
// mode. Returns 0 or the error number of the first step that failed (anything but a regular file
// under the name gives NotRegularFile); an exception from write passes on. Whenever it does not
// return 0, the file is left as it was and the temporary file is gone.
int ReplaceFile(const std::string& path, const std::function<int(TPosixFile* old, TPosixFile& temporary)>& write,
                TFlush flush = TFlush::BeforeRename);

} // namespace storage
