#pragma once
// Things other than a regular file that can stand under the name of one of the program's files: a
// FIFO, links to a device, to a FIFO and to themselves, a socket and a folder, each made by a test in
// its own folder.

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace odd_files {

struct TOddKind {
  const char* Name;
  std::function<void(const std::string& path, const TTempFolder& folder)> Make;
};

#ifdef _WIN32
// Windows has no FIFOs or sockets in its folders, and its links need a right learners lack.
inline const std::vector<TOddKind>& OddKinds() {
  static const std::vector<TOddKind> kinds = {
      {"a folder",
       [](const std::string& path, const TTempFolder&) { std::filesystem::create_directory(PathOf(path)); }},
  };
  return kinds;
}
#else
inline void MakeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }

inline const std::vector<TOddKind>& OddKinds() {
  static const std::vector<TOddKind> kinds = {
      {"a FIFO", [](const std::string& path, const TTempFolder&) { MakeFifo(path); }},
      {"a link to /dev/zero",
       [](const std::string& path, const TTempFolder&) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"a link to a FIFO",
       [](const std::string& path, const TTempFolder& folder) {
         MakeFifo(folder.File("pipe"));
         std::filesystem::create_symlink(folder.File("pipe"), path);
       }},
      {"a socket",
       [](const std::string& path, const TTempFolder&) {
         const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(path.size(), sizeof address.sun_path);
         path.copy(address.sun_path, path.size());
         ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(listening);
       }},
      {"a folder", [](const std::string& path, const TTempFolder&) { std::filesystem::create_directory(path); }},
      {"a link to itself",
       [](const std::string& path, const TTempFolder&) { std::filesystem::create_symlink(path, path); }},
  };
  return kinds;
}
#endif

inline std::filesystem::file_type TypeOf(const std::string& path) {
  return std::filesystem::symlink_status(PathOf(path)).type();
}

} // namespace odd_files
