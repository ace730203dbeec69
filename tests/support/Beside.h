#pragma once
// The path of a file beside the running test program, where the build puts the programs a test
// starts: UTF-8 on Windows, as the file layer takes names.

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#endif

inline std::string BesideTestProgram(const std::string& name) {
#ifdef _WIN32
  wchar_t program[32768];
  const DWORD length = ::GetModuleFileNameW(nullptr, program, 32768);
  std::wstring folder(program, length);
  folder.erase(folder.find_last_of(L"\\/") + 1);
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, folder.data(), static_cast<int>(folder.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, folder.data(), static_cast<int>(folder.size()), utf8.data(), size, nullptr,
                        nullptr);
  return utf8 + name;
#else
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
#endif
}
