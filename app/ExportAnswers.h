#pragma once
// element-tarvin --export-answers FILE: every stored answer written as CSV, with no window and no
// display, as --export-results writes the results. The answers file is the one beside the results
// file. FILE "-" is the standard output, which gets the text only once every answer has been read.

#include <string>

namespace app {

// Returns the program's exit status: 0, or 1 after a line on standard error that names the file
// and says what failed.
int ExportAnswersCommand(const std::string& file);

} // namespace app
