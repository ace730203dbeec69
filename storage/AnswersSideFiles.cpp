// What both sides of the answers file's file system share (AnswersVfs.h): which side files are
// trusted, and the one the file system last refused.

#include "AnswersVfs.h"
#include "AnswersVfsBase.h"

#include "System.h"

#include <algorithm>
#include <utility>

namespace storage {

namespace {

// Decides whether a side file may be used, carries a refusal's reason past SQLite, and registers a
// SQLite file system that hands most of its work to an existing one. SQLite's calls return only a
// number, so RefuseSideFile leaves the path and reason here and TAnswersFile::Fail collects them
// on the same thread. Being per thread, the slot keeps parallel readings from taking each other's
// reasons. Register must run before Base or a forwarder is used, as it sets the System they rely
// on.
thread_local std::optional<TRefusedSideFile> Refused;

} // namespace

void RefuseSideFile(const char* path, std::string why) { Refused = TRefusedSideFile{path, std::move(why)}; }

// Returns words for the learner's message, or an empty string when there is no objection. The
// status must describe the name itself, not a link's target, or the first test could not match.
std::string SideFileDistrust(const struct stat& side, const struct stat& database) {
  if (S_ISLNK(side.st_mode)) {
    return "it is a link";
  }
  if (!S_ISREG(side.st_mode)) {
    return S_ISDIR(side.st_mode) ? "it is a folder" : "it is not a regular file";
  }
  if (side.st_nlink != 1) {
    return "it has more names than one";
  }
  // Windows' C library keeps the owner in a short, and no owner at all.
  const auto owner = static_cast<uid_t>(side.st_uid);
  // With a database of user 1001, a side file of user 1000 passes only when the process runs as
  // 1000.
  if (owner != static_cast<uid_t>(database.st_uid) && owner != ::geteuid()) {
    return "another user made it";
  }
  return {};
}

// Empties the slot, so a later failure on this thread is not blamed on an old refusal.
std::optional<TRefusedSideFile> TakeRefusedSideFile() { return std::exchange(Refused, std::nullopt); }

namespace answers_vfs {

namespace {

sqlite3_vfs* System = nullptr;

// The forwarders pass System, not the pointer they receive, because the base's methods may read
// data kept in their own structure.
int Delete(sqlite3_vfs*, const char* name, int syncFolder) { return System->xDelete(System, name, syncFolder); }
int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
  return System->xAccess(System, name, flags, result);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* full) {
  return System->xFullPathname(System, name, size, full);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return System->xDlOpen(System, name); }
void DlError(sqlite3_vfs*, int size, char* message) { System->xDlError(System, size, message); }
void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))(void) { return System->xDlSym(System, library, symbol); }
void DlClose(sqlite3_vfs*, void* library) { System->xDlClose(System, library); }
int Randomness(sqlite3_vfs*, int size, char* out) { return System->xRandomness(System, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return System->xSleep(System, microseconds); }
int CurrentTime(sqlite3_vfs*, double* now) { return System->xCurrentTime(System, now); }
int LastError(sqlite3_vfs*, int size, char* message) { return System->xGetLastError(System, size, message); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) { return System->xCurrentTimeInt64(System, now); }

} // namespace

sqlite3_vfs* Base() { return System; }

void Register(const char* base, int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*),
              int (*fullPathname)(sqlite3_vfs*, const char*, int, char*), int osFileSize) {
  // Static because SQLite keeps the pointer after registration.
  static sqlite3_vfs own{};
  if (System) {
    return;
  }
  System = sqlite3_vfs_find(base);
  own.iVersion = 2;
  // SQLite allocates this many bytes per open file, so the larger size holds either layer's
  // object.
  own.szOsFile = std::max(System->szOsFile, osFileSize);
  own.mxPathname = System->mxPathname;
  own.zName = AnswersVfsName;
  own.xOpen = open;
  own.xDelete = Delete;
  own.xAccess = Access;
  own.xFullPathname = fullPathname ? fullPathname : FullPathname;
  own.xDlOpen = DlOpen;
  own.xDlError = DlError;
  own.xDlSym = DlSym;
  own.xDlClose = DlClose;
  own.xRandomness = Randomness;
  own.xSleep = Sleep;
  own.xCurrentTime = CurrentTime;
  own.xGetLastError = LastError;
  own.xCurrentTimeInt64 = CurrentTimeInt64;
  // Zero leaves the default file system alone; connections ask for this one by name.
  sqlite3_vfs_register(&own, 0);
}

} // namespace answers_vfs

} // namespace storage
