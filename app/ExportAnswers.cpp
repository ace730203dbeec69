/*
 * Runs the shared export command on the answers file.
 */
#include "ExportAnswers.h"

#include "ExportCommand.h"

#include "results/AnswersCsv.h"
#include "storage/AnswersDb.h"

namespace app {

int ExportAnswersCommand(const std::string& file) {
  // ExportAnswers serves a named file, WriteAnswersCsv only "-".
  return ExportCommand(file, storage::AnswersFileName, ExportAnswers, WriteAnswersCsv);
}

} // namespace app
