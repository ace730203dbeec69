#pragma once
// The command line as the program reads it on every system: its arguments in UTF-8, as the file
// layer takes names. On Windows the arguments are read again from the system's own wide text, since
// the narrow ones are in the system's code page and lose what it cannot write; and a program with
// windows has no console, so what the command line prints goes to the console it was started from,
// where it is not sent elsewhere already.

#include <string>
#include <vector>

namespace app {

std::vector<std::string> Utf8Arguments(int argc, const char* const* argv);

// Before the command line prints: standard output and standard error reach the caller's console
// where they lead nowhere. Does nothing but on Windows.
void UseCallersConsole();

// Standard output from here on takes bytes as they are: a file's text written to it keeps its own
// line ends, where Windows' text mode would put a carriage return before each. Does nothing but on
// Windows.
void StandardOutputAsBytes();

} // namespace app
