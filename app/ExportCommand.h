#pragma once
// element-tarvin --export-results FILE: every stored result written as CSV, with no window and no
// display, so it runs before the application object exists and needs nothing of Qt but its core.
// The results file is the one the window reads, found by the same rule. FILE "-" is the standard
// output, which gets the text as it is made; a failure partway ends it there, with its message.

#include "results/ResultsCsv.h"

#include <functional>
#include <string>

namespace app {

// Returns the program's exit status: 0, or 1 after a line on standard error that names the file
// and gives the program's message for what failed.
int ExportResultsCommand(const std::string& file);

// The same for any file the program keeps (storedName in the program's folder): toFile(stored, file)
// writes the export to a file, toStream(stored, put) hands its text to put as it is made.
int ExportCommand(const std::string& file, const char* storedName,
                  const std::function<void(const std::string& stored, const std::string& file)>& toFile,
                  const std::function<void(const std::string& stored, const TExportPut& put)>& toStream);

} // namespace app
