#pragma once
// The sqlite3 program on a test's answers file, as a teacher runs it: the system's on Linux, and the
// one built for Windows beside the test program there.

#include "support/Beside.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <string>

// The command that runs sqlite3 on the file, with whatever follows it.
inline std::string SqliteCommand(const std::string& path, const std::string& rest = "") {
#ifdef _WIN32
  // The command goes through cmd.exe, which takes away the outermost pair of quotes.
  return "\"\"" + BesideTestProgram("sqlite3.exe") + "\" -batch \"" + path + "\"" + rest + "\"";
#else
  return "sqlite3 -batch '" + path + "'" + rest;
#endif
}

// The command's input or output, as popen opens it in mode "r" or "w".
inline FILE* OpenPipe(const std::string& command, const char* mode) {
#ifdef _WIN32
  return ::_popen(command.c_str(), mode);
#else
  return ::popen(command.c_str(), mode);
#endif
}

inline int ClosePipe(FILE* pipe) {
#ifdef _WIN32
  return ::_pclose(pipe);
#else
  return ::pclose(pipe);
#endif
}

// Runs sqlite3 on the file with the given statements on its input, and returns what it printed, with
// a new line as \n on every system.
inline std::string Sqlite(const std::string& path, const std::string& statements) {
  const std::string script = path + ".sql";
  // As a teacher's query waits for a store that is just ending, rather than fail at once: under Wine
  // the lock of a program that has just ended can outlive its exit by a moment.
  WriteBytes(script, ".timeout 5000\n" + statements);
#ifdef _WIN32
  const std::string rest = " < \"" + script + "\" 2>&1";
#else
  const std::string rest = " < '" + script + "' 2>&1";
#endif
  std::string output;
  if (FILE* pipe = OpenPipe(SqliteCommand(path, rest), "r")) {
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
      output.append(buffer, got);
    }
    ClosePipe(pipe);
  }
  return output;
}
