#include "AnswersCsv.h"

#include "CsvField.h"

#include <utility>

namespace {

// The text a write hands on at once, as the lines pile up.
constexpr std::size_t ChunkBytes = std::size_t{1} << 20;

// Hands every stored answer's line to take, a chunk at a time; the answers file's failures become
// the export's.
template <class Take> void CsvOfAnswers(const std::string& answersPath, Take&& take) {
  std::string lines;
  try {
    storage::ReadAnswers(answersPath, [&](const storage::TAnswerRec& answer) {
      AppendAnswerLine(lines, answer);
      if (lines.size() >= ChunkBytes) {
        take(lines);
        lines.clear();
      }
    });
  } catch (const storage::TAnswersError& error) {
    throw TExportError(error.Path(), error.Cause());
  }
  take(lines);
}

} // namespace

void AppendAnswerLine(std::string& text, const storage::TAnswerRec& answer) {
  for (const std::string* field :
       {&answer.RunTime, &answer.Learner, &answer.Test, &answer.QuestionType, &answer.Element, &answer.Given}) {
    AppendCsvField(text, *field);
    text += ',';
  }
  text += answer.Right ? '1' : '0';
  text += ',';
  text += std::to_string(answer.Ms);
  text += "\r\n";
}

void WriteAnswersCsv(const std::string& answersPath, const TExportPut& put) {
  // The header goes with the first lines: an answers file that cannot be read gives nothing at all.
  bool started = false;
  CsvOfAnswers(answersPath, [&](const std::string& lines) {
    if (!std::exchange(started, true)) {
      put(AnswersCsvHeader.data(), AnswersCsvHeader.size());
    }
    put(lines.data(), lines.size());
  });
}

std::string AnswersCsv(const std::string& answersPath) {
  std::string text;
  WriteAnswersCsv(answersPath, [&text](const char* lines, std::size_t size) { text.append(lines, size); });
  return text;
}

void ExportAnswers(const std::string& answersPath, const std::string& csvPath) {
  // The export would take the place of every stored answer.
  if (ExportWouldReplace(answersPath, csvPath)) {
    throw TExportError(csvPath, "The answers cannot be exported over the answers file");
  }
  WriteExport(csvPath, [&](const TExportPut& put) {
    put(AnswersCsvHeader.data(), AnswersCsvHeader.size());
    CsvOfAnswers(answersPath, [&put](const std::string& lines) { put(lines.data(), lines.size()); });
  });
}
