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
#include <sys/stat.h>
#include <unistd.h>

class TTempFolder final {
public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "element-tarvin-test.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      throw std::runtime_error("cannot make a temporary folder");
    }
    Root = pattern;
  }
  ~TTempFolder() {
    std::error_code ignored;
    // Permissions a test took away must not keep the folder from going.
    for (auto it = std::filesystem::recursive_directory_iterator(Root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      ::chmod(it->path().c_str(), 0755);
    }
    ::chmod(Root.c_str(), 0755);
    std::filesystem::remove_all(Root, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return Root; }
  std::string File(const std::string& name) const { return (Root / name).string(); }

private:
  std::filesystem::path Root;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    throw std::runtime_error("cannot write " + path);
  }
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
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

// Root ignores permission bits: a read-only case proves something only for an ordinary user.
inline bool PermissionsHold() { return ::geteuid() != 0; }
