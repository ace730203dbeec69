#include "ProgramFiles.h"

#include "ProgramFolder.h"
#include "StoredText.h"

#include "results/AnswerRecords.h"
#include "results/AnswersCsv.h"
#include "storage/AnswersDb.h"
#include "storage/ResultsReader.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace files {

TProgramFiles::TProgramFiles(QString folder, QString executableFolder)
    : FolderPath(QDir::toNativeSeparators(std::move(folder))), ExecutableFolder(std::move(executableFolder)),
      Utf8(Utf8OfAnsi()) {}

TProgramFiles TProgramFiles::OfProgram(const QString& executableFolder) {
  return TProgramFiles(ProgramFolder(executableFolder), executableFolder);
}

std::string TProgramFiles::PathOf(const char* name) const {
  return QFile::encodeName(QDir::toNativeSeparators(FolderPath + QLatin1String(name))).toStdString();
}

storage::TOptions TProgramFiles::ReadOptions() const {
  const QString starting = StartingOptionsFile(FolderPath, ExecutableFolder, QLatin1String(storage::OptionsFileName));
  return storage::ReadOptions(QFile::encodeName(starting).toStdString());
}

void TProgramFiles::SaveOptions(const storage::TOptions& options) const {
  storage::SaveOptions(PathOf(storage::OptionsFileName), options);
}

void TProgramFiles::StoreResult(const TStoredRun& run) const {
  const std::string path = PathOf(storage::ResultsFileName);
  const storage::TResultRec record =
      storage::ResultOfRun(run.Learner, run.CorrectCount, run.AttemptedCount, storage::OleDateOf(run.Moment));
  if (storage::ResultsFileExists(path)) {
    storage::AppendResult(path, record);
  } else {
    storage::CreateResultsFile(record, path);
  }
}

void TProgramFiles::StoreAnswers(const TStoredRun& run) const {
  storage::StoreAnswers(PathOf(storage::AnswersFileName),
                        AnswerRecords(run.Answers, RunTimeText(run.Moment), run.Learner, Utf8));
}

void TProgramFiles::ReadResults(TResultRows& rows) const { rows.AddFile(PathOf(storage::ResultsFileName)); }

TProgress TProgramFiles::LearnerProgress(std::string_view storedName) const {
  TProgressCollector collector(storedName);
  collector.AddFile(PathOf(storage::ResultsFileName));
  return std::move(collector).Finish();
}

std::array<TElementFigure, quiz::ElementCount> TProgramFiles::LearnerFigures(std::string_view storedName) const {
  return FiguresOf(storage::LearnerTallies(PathOf(storage::AnswersFileName), Utf8Of(storedName, Utf8)));
}

quiz::TLeitnerBoxes TProgramFiles::LearnerBoxes(std::string_view storedName, int testKind) const {
  quiz::TLeitnerBoxes boxes;
  storage::ReadLearnerAnswers(
      PathOf(storage::AnswersFileName), Utf8Of(storedName, Utf8), TestText(testKind),
      [&boxes](std::string_view element, bool right) { boxes.Answer(quiz::ElementIndexOfSymbol(element), right); });
  return boxes;
}

std::string TProgramFiles::LastStoredName() const {
  // Only the last whole record is read; a damaged tail after it is passed over, and a file that cannot
  // be read starts the box empty.
  try {
    const storage::TResultsReader reader(PathOf(storage::ResultsFileName), storage::ResultsFileCapacity);
    storage::TResultBytes last;
    if (reader.Records() > 0 && reader.Read(reader.Records() - 1, 1, last.data()) == 1) {
      return std::string(storage::NameOfResult(last));
    }
  } catch (const storage::TInOutError&) {
  }
  return {};
}

void TProgramFiles::ExportResults(const std::string& csvPath) const {
  ::ExportResults(PathOf(storage::ResultsFileName), csvPath, Utf8);
}

void TProgramFiles::WriteResultsCsv(const TExportPut& put) const {
  ::WriteResultsCsv(PathOf(storage::ResultsFileName), Utf8, put);
}

void TProgramFiles::ExportAnswers(const std::string& csvPath) const {
  ::ExportAnswers(PathOf(storage::AnswersFileName), csvPath);
}

void TProgramFiles::WriteAnswersCsv(const TExportPut& put) const {
  ::WriteAnswersCsv(PathOf(storage::AnswersFileName), put);
}

} // namespace files
