#include "TemporaryFile.h"

#include "System.h"

#include "Randomness.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

namespace storage {

namespace {

constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Twelve of 62 characters: some 71 bits, past guessing.
constexpr std::size_t RandomLength = 12;
constexpr std::string_view Ending = ".tmp";
// Names taken before a free one is found; only a folder filling with names at random comes near it.
constexpr int MostTries = 100;

} // namespace

// A byte above the last whole multiple of 62 is drawn again, so that every character is as likely as
// any other.
std::string RandomLetters() {
  std::string letters;
  std::array<std::uint8_t, 32> bytes{};
  while (letters.size() < RandomLength) {
    FillRandom(bytes.data(), bytes.size());
    for (const std::uint8_t byte : bytes) {
      if (byte < 248 && letters.size() < RandomLength) {
        letters += Letters[byte % Letters.size()];
      }
    }
  }
  return letters;
}

std::string TemporaryName(std::string_view name) {
  std::string temporary = ".";
  temporary += name;
  temporary += '.';
  temporary += RandomLetters();
  temporary += Ending;
  return temporary;
}

bool IsTemporaryOf(std::string_view candidate, std::string_view name) {
  const std::size_t prefix = 1 + name.size() + 1;
  if (candidate.size() != prefix + RandomLength + Ending.size() || candidate[0] != '.' ||
      candidate.substr(1, name.size()) != name || candidate[prefix - 1] != '.' ||
      candidate.substr(prefix + RandomLength) != Ending) {
    return false;
  }
  const std::string_view random = candidate.substr(prefix, RandomLength);
  return std::all_of(random.begin(), random.end(), [](char c) { return Letters.find(c) != std::string_view::npos; });
}

TTemporaryFile::~TTemporaryFile() {
  if (!Own.empty()) {
    // Closed first: a file server may refuse to remove a file that is open.
    (void)Opened.Close();
    (void)Place.Remove(Own);
  }
}

int TTemporaryFile::Make(mode_t mode) {
  for (int tries = 0; tries < MostTries; ++tries) {
    const std::string name = TemporaryName(Place.Name());
    // O_EXCL with the link never followed: a name someone else made, of any kind, is only passed by.
    const int error = Opened.OpenAt(Place, name, O_RDWR | O_CREAT | O_EXCL, mode);
    if (error == EEXIST) {
      continue;
    }
    if (error != 0) {
      return error;
    }
    Own = name;
    // Between its making and its lock, a removal of leftovers by another program of the same user can
    // take the file away, and one who can read the folder can open it and hold it: then it is another
    // name's turn.
    if (Opened.Lock(LOCK_EX, std::chrono::milliseconds(0)) == 0 && StillNamed(Place, name, Opened)) {
      return 0;
    }
    (void)Opened.Close();
    (void)Place.Remove(Own);
    Own.clear();
  }
  return EEXIST;
}

void RemoveLeftovers(const TFilePlace& place) {
  std::vector<std::string> names;
  if (place.Names(names) != 0) {
    return;
  }
  const uid_t user = ::geteuid();
  for (const std::string& name : names) {
    struct stat status {};
    if (!IsTemporaryOf(name, place.Name()) || place.StatusOf(name, status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<uid_t>(status.st_uid) != user) {
      continue;
    }
    // One that a program holds is in use, by a live program or a stopped one: it stays.
    TPosixFile file;
    if (file.OpenAt(place, name, O_RDONLY) == 0 && file.Lock(LOCK_EX, std::chrono::milliseconds(0)) == 0 &&
        StillNamed(place, name, file)) {
      (void)place.Remove(name);
    }
  }
}

} // namespace storage
