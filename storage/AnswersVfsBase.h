#pragma once
// What the two sides of the answers file's file system (AnswersVfs.h) share: the system's own file
// system under it, which every call goes to but the ones a side makes its own.

#include <sqlite3.h>

namespace storage::answers_vfs {

// The system's file system the program's was registered over.
sqlite3_vfs* Base();

// Registers the program's file system over the system's named base ("unix", "win32"), with its own
// opening of files and, where given, its own full path of a name; a file takes at least osFileSize
// bytes. Once; later calls do nothing.
void Register(const char* base, int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*),
              int (*fullPathname)(sqlite3_vfs*, const char*, int, char*), int osFileSize);

} // namespace storage::answers_vfs
