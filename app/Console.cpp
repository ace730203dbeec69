/*
 * Hands over the program's arguments as strings and prepares the standard streams; outside Windows
 * the arguments are copied as they came and the stream calls do nothing.
 */
#include "app/Console.h"

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#endif

namespace app {

#ifdef _WIN32

namespace {
std::string Utf8Of(const wchar_t* text) {
  // Length -1 makes the size count the closing zero: "Na" gives 3, cut to 2 below; an empty text
  // gives 1 and a failure 0, both returned as empty.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) {
    return {};
  }
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(size - 1));
  return utf8;
}

// A standard stream of a program with windows leads nowhere unless its caller redirected it.
void ToConsole(DWORD stream, const char* device, std::FILE* file) {
  const HANDLE handle = GetStdHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN) {
    if (std::freopen(device, "w", file) != nullptr) {
      std::setvbuf(file, nullptr, _IONBF, 0);
    }
  }
}
} // namespace

std::vector<std::string> Utf8Arguments(int argc, const char* const* argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // If the wide text cannot be split, the narrow arguments serve instead.
  if (wide == nullptr) {
    return {argv, argv + argc};
  }
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) {
    arguments.push_back(Utf8Of(wide[i]));
  }
  // The array and its strings are one block, so it is freed after the last copy.
  LocalFree(static_cast<HLOCAL>(wide));
  return arguments;
}

void UseCallersConsole() {
  // Fails when the caller has no console; both streams then stay as they were.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    ToConsole(STD_OUTPUT_HANDLE, "CONOUT$", stdout);
    ToConsole(STD_ERROR_HANDLE, "CONOUT$", stderr);
  }
}

void StandardOutputAsBytes() {
  // Text already buffered must leave under the old mode.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

#else

std::vector<std::string> Utf8Arguments(int argc, const char* const* argv) { return {argv, argv + argc}; }

void UseCallersConsole() {}

void StandardOutputAsBytes() {}

#endif

} // namespace app
