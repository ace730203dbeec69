#pragma once
// The sqlite3 program on a test's answers file, as a teacher runs it.

#include "support/TempFolder.h"

#include <cstdio>
#include <string>

// Runs sqlite3 on the file with the given statements on its input, and returns what it printed.
inline std::string Sqlite(const std::string& path, const std::string& statements) {
  const std::string script = path + ".sql";
  WriteBytes(script, statements);
  const std::string command = "sqlite3 -batch '" + path + "' < '" + script + "' 2>&1";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
      output.append(buffer, got);
    }
    ::pclose(pipe);
  }
  return output;
}
