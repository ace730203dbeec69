#pragma once
// The answers file's side files as the program's own business. SQLite reads a journal beside the
// database and plays it back when it finds one "hot"; in a folder a class shares, a classmate could
// plant one there (forged answers played into a learner's file), or a FIFO that blocks every opening
// for ever. So the answers file is opened through a file system of ours over SQLite's own for Unix:
// it opens every journal itself, never following a link and never waiting (a FIFO, a device or a
// socket opens at once and is refused), and uses it only when it is a regular file with one name, of
// the database's owner or of the one running the program. Anything else is refused, and why is kept
// for the message. The database's own path is taken as given, so that a short path through its open
// folder serves a folder whose path is longer than SQLite's limit. Write-ahead logs are refused: the
// program keeps a rollback journal, and a database that asks for a log is not one it wrote.

#include <optional>
#include <string>

#include "System.h"

namespace storage {

// The name the file system is registered under, for sqlite3_open_v2.
inline constexpr const char* AnswersVfsName = "element-tarvin";

// Registers the file system, once; later calls do nothing.
void UseAnswersVfs();

// Why a side file (a journal, a log) is not to be used beside a database of that status, in words;
// empty when it may be used. Opened by anyone else, with more names than one, or not a regular file,
// it is refused.
std::string SideFileDistrust(const struct stat& side, const struct stat& database);

// The side file the file system last refused on this thread, and why; taken once.
struct TRefusedSideFile {
  std::string Path;
  std::string Why;
};
std::optional<TRefusedSideFile> TakeRefusedSideFile();
// Keeps why the file system refused the side file at path, for TakeRefusedSideFile.
void RefuseSideFile(const char* path, std::string why);

} // namespace storage
