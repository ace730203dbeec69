#pragma once
// The program's command line, read before the application object exists, so that --help, --version,
// --export-results FILE, --export-answers FILE and --export-class FILE do their work without a display and a mistyped
// option stops the program before any window opens. Qt's own options (-platform, -style, -reverse, ...) are let through
// for Qt to read; the rest is ours or refused.

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct TCommandLine {
  enum class TAction { Run, Help, Version, ExportResults, ExportAnswers, ExportClass, Refuse };
  TAction Action = TAction::Run;
  // Why the command line was refused: one line, without the program's name.
  std::string Error;
  // Where an export writes: a file name, or "-" for standard output.
  std::string ExportFile;
};

TCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);
// The whole argument vector, the program's name first.
TCommandLine ParseCommandLine(const std::vector<std::string>& argv);

// What --help and --version print, each ending with a new line.
std::string UsageText();
std::string VersionText();

} // namespace app
