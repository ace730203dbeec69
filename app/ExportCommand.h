#pragma once
// element-tarvin --export-results FILE, --export-answers FILE and --export-class FILE: every stored
// result, every stored answer, or a line for each learner (results/ClassSummary.h), written as CSV,
// with no window and no display, so they run before the application object exists and need nothing
// of Qt but its core. The stored files are the program's, as the
// window finds them. FILE "-" is the standard output, which gets the text as it is made; a failure
// partway ends it there, with its message.

#include "results/ResultsCsv.h"

#include <functional>
#include <string>

namespace files {
class TProgramFiles;
}

namespace app {

// The exit status of an export of every whole record of a results file that ends in part of one.
inline constexpr int DamagedStatus = 3;

// Each returns the program's exit status: 0, or 1 after a line on standard error that names the file
// and gives the program's message for what failed, or DamagedStatus after the same line when the
// results file ends in part of a record and every whole record was exported.
int ExportResultsCommand(const files::TProgramFiles& stored, const std::string& file);
int ExportAnswersCommand(const files::TProgramFiles& stored, const std::string& file);
int ExportClassCommand(const files::TProgramFiles& stored, const std::string& file);

// The same for any export: toFile(file) writes it to a file, toStream(put) hands its text to put as
// it is made.
int ExportCommand(const std::string& file, const std::function<void(const std::string& file)>& toFile,
                  const std::function<void(const TExportPut& put)>& toStream);

} // namespace app
