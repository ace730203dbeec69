#pragma once
// What the Windows side of the file layer shares: paths, which the file layer takes as UTF-8, in the
// system's wide characters, and the system's errors as the error numbers the rest of the file layer
// speaks (ENOENT, EACCES, EEXIST, ENOSPC, ...). Built on Windows alone.

#include <string>

namespace storage::windows {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// A path for the system's file calls: in wide characters, with backslashes, and where it is longer
// than Windows' old limit of 260 characters, made whole and marked as long (\\?\C:\... or
// \\?\UNC\server\share\...), which every Windows 10 takes whatever its settings.
std::wstring WidePath(const std::string& utf8);

// The error number of a system error code (GetLastError's).
int ErrorNumberOf(unsigned long code);
// The same for the call that just failed.
int LastError();

} // namespace storage::windows
