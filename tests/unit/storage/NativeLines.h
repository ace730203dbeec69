#pragma once
// A text as the program writes a new options file on this system: with its lines ended as the
// system ends them, CR LF on Windows and LF elsewhere.

#include <string>

inline std::string NativeLines(const std::string& text) {
#ifdef _WIN32
  std::string native;
  for (const char c : text) {
    native += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return native;
#else
  return text;
#endif
}
