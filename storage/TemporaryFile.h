#pragma once
// The temporary file that a replacement writes before it takes the old file's place: a name beside the
// file that nobody can guess beforehand, ".NAME." followed by twelve random letters and digits and
// ".tmp", made exclusively and never through a link, and locked for as long as it is in use, so that a
// name planted in the folder never stands in the way. A program killed midway leaves its temporary
// file; the next replacement of the same file by the same user removes such leftovers of that user's
// that no one holds, and touches no one else's.

#include "FilePlace.h"
#include "PosixFile.h"

#include <string>
#include <string_view>

namespace storage {

// Twelve letters and digits from the system's source of randomness: a name nobody can guess.
std::string RandomLetters();

// A fresh name for a temporary file of the file called name.
std::string TemporaryName(std::string_view name);

// Whether candidate has the form of a temporary file's name for the file called name.
bool IsTemporaryOf(std::string_view candidate, std::string_view name);

// A temporary file beside place's file, made, opened for reading and writing, and locked; removed
// again when it goes unless it has taken the file's name by then.
class TTemporaryFile final {
public:
  explicit TTemporaryFile(const TFilePlace& place) : Place(place) {}
  ~TTemporaryFile();
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  // Makes the file with mode (less the umask and the folder's default access list).
  [[nodiscard]] int Make(mode_t mode);
  const std::string& Name() const { return Own; }
  TPosixFile& File() { return Opened; }
  // The file has taken its place under another name, or is gone: it is no longer this one's to remove.
  void Release() { Own.clear(); }

private:
  const TFilePlace& Place;
  std::string Own;
  TPosixFile Opened;
};

// Removes the temporary files of place's file that belong to this process's user and that no program
// holds: a killed replacement's leftovers.
void RemoveLeftovers(const TFilePlace& place);

} // namespace storage
