#pragma once
// A fresh folder for one test, removed with everything in it afterwards, and small file helpers.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <cstdlib>
#include <random>

#ifndef _WIN32
#include <unistd.h>
#endif

// A path as the file layer takes names: UTF-8 on Windows, the bytes of the name elsewhere.
inline std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
#else
  return path.string();
#endif
}

inline std::filesystem::path PathOf(const std::string& text) {
#ifdef _WIN32
  return std::u8string(text.begin(), text.end());
#else
  return text;
#endif
}

class TTempFolder final {
public:
  TTempFolder() {
    std::random_device source;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100 && Root.empty(); ++attempt) {
      const std::filesystem::path candidate =
          temporary / ("element-tarvin-test." + std::to_string(source()) + std::to_string(source()));
      std::error_code taken;
      if (std::filesystem::create_directory(candidate, taken)) {
        std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, taken);
        Root = candidate;
      }
    }
    if (Root.empty()) {
      throw std::runtime_error("cannot make a temporary folder");
    }
  }
  ~TTempFolder() {
    std::error_code ignored;
    // Permissions a test took away must not keep the folder from going.
    constexpr auto open = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                          std::filesystem::perms::others_exec;
    for (auto it = std::filesystem::recursive_directory_iterator(Root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      std::filesystem::permissions(
          it->path(), open, std::filesystem::perm_options::replace | std::filesystem::perm_options::nofollow, ignored);
    }
    std::filesystem::permissions(Root, open, ignored);
    std::filesystem::remove_all(Root, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return Root; }
  std::string File(const std::string& name) const { return PathText(Root / PathOf(name)); }

private:
  std::filesystem::path Root;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    throw std::runtime_error("cannot write " + path);
  }
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Root ignores permission bits: a read-only case proves something only for an ordinary user. Windows
// has no such bits, and its tests of read-only files are its own.
inline bool PermissionsHold() {
#ifdef _WIN32
  return false;
#else
  return ::geteuid() != 0;
#endif
}
