#pragma once
// The program's three files and everything the program does with them: the options file
// ("tarvin.ini"), the results file ("results.dat") and the answers file ("answers.db"), kept together
// in the one folder that the folder rule gives (ProgramFolder.h). It is made once, as the program
// starts, and the windows and the command line are handed it: none of them works out a path or
// opens one of the files itself. Failures are raised as the storage layer raises them, each with the
// message the error box shows.

#include "quiz/ElementTable.h"
#include "quiz/ReviewDraw.h"
#include "quiz/RunAnswer.h"
#include "results/ClassSummary.h"
#include "results/ElementFigures.h"
#include "results/Progress.h"
#include "results/ResultRows.h"
#include "results/ResultsCsv.h"
#include "storage/OleDate.h"
#include "storage/Options.h"
#include "storage/ResultsFile.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// A run as it is stored once the learner has given a name: its id, the name (Windows-1252), the
// counts, the moment the name was given, and every answer in the order given. A store that failed is
// tried again with the same run, so that it is never stored twice.
struct TStoredRun {
  std::string Id;
  std::string Learner;
  std::int32_t CorrectCount = 0;
  std::int32_t AttemptedCount = 0;
  storage::TCivilMoment Moment;
  std::vector<quiz::TRunAnswer> Answers;
};

// A new run, with an id of its own.
TStoredRun NewRun(std::string learner, std::int32_t correctCount, std::int32_t attemptedCount,
                  const storage::TCivilMoment& moment, std::vector<quiz::TRunAnswer> answers);

class TProgramFiles final {
public:
  // The files in folder, which ends with a separator. executableFolder is the program's own folder,
  // where the options shipped with a read-only portable copy are found until the first save; none
  // leaves it out.
  explicit TProgramFiles(QString folder, QString executableFolder = {});
  // The files of the program that runs from executableFolder, where the folder rule puts them.
  static TProgramFiles OfProgram(const QString& executableFolder);

  // The folder, ending with a separator, with the system's separators.
  const QString& Folder() const { return FolderPath; }

  // The options the learner left, or their defaults.
  storage::TOptions ReadOptions() const;
  void SaveOptions(const storage::TOptions& options) const;

  // The file system of the folder (storage/FolderLocks.h) while whoever uses it is yet to be told
  // that its locks may not reach other computers; empty once told, and for a local disk. Noting it
  // told raises as SaveOptions does.
  std::string FolderWarningDue() const;
  void NoteFolderWarningShown() const;

  // The run as one in both files: its answers and record in the answers file, its record in the
  // results file (storage/RunStore.h). A failure is raised with its message, and leaves the run
  // either not stored at all or waiting in the answers file for its record (RunWaits).
  void StoreRun(const TStoredRun& run) const;
  // Whether the answers file keeps the run, waiting for its record; false where it cannot be read.
  bool RunWaits(const TStoredRun& run) const;
  // Writes the records of the runs that wait for them in the answers file; how many it wrote. An
  // answers file that cannot be read has none; a results file that cannot take a record raises its
  // error.
  std::size_t CompleteWaitingRuns() const;

  // Every stored result, as TResultRows::AddFile reads them.
  void ReadResults(TResultRows& rows) const;
  // Every stored run of the learner of a stored name.
  TProgress LearnerProgress(std::string_view storedName) const;
  // Every stored answer of the learner, by element.
  std::array<TElementFigure, quiz::ElementCount> LearnerFigures(std::string_view storedName) const;
  // The boxes of the learner's stored answers in a test (quiz::tkNames or quiz::tkSymbols).
  quiz::TLeitnerBoxes LearnerBoxes(std::string_view storedName, int testKind) const;
  // Every learner's row from the results file (results/ClassSummary.h), and every learner's answers
  // by element.
  TClassSummary ClassRows() const;
  std::array<TElementFigure, quiz::ElementCount> ClassFigures() const;
  // The name of the last whole record, empty where there is none or the file cannot be read.
  std::string LastStoredName() const;

  // The stored results or answers as CSV: written to a file, or handed to put as the text is made.
  void ExportResults(const std::string& csvPath) const;
  void WriteResultsCsv(const TExportPut& put) const;
  void ExportAnswers(const std::string& csvPath) const;
  void WriteAnswersCsv(const TExportPut& put) const;
  void ExportClass(const std::string& csvPath) const;
  void WriteClassCsv(const TExportPut& put) const;

private:
  // The full path of one of the files, in the file system's encoding.
  std::string PathOf(const char* name) const;

  QString FolderPath;
  QString ExecutableFolder;
  TUtf8OfAnsi Utf8;
};

} // namespace files
