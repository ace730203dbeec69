/*
 * Each operation finds its file through PathOf and hands the work to the storage or results layer;
 * the object itself holds only two folders and a byte-to-UTF-8 table, with no file handle and no
 * cached results. A run is made by NewRun and passed to StoreRun; if that throws, RunWaits tells
 * whether the answers file kept it, and CompleteWaitingRuns writes the record later. Learner names
 * come in as the results file spells them, so the methods that look a learner up in the answers
 * file convert them first.
 */
#include "ProgramFiles.h"

#include "ProgramFolder.h"
#include "StoredText.h"

#include "results/AnswerRecords.h"
#include "results/AnswersCsv.h"
#include "storage/AnswersDb.h"
#include "storage/FolderLocks.h"
#include "storage/ResultsReader.h"
#include "storage/RunStore.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <utility>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace files {

namespace {

// The login account the program runs under.
std::string AccountName() {
#ifdef _WIN32
  return qEnvironmentVariable("USERNAME").toStdString();
#else
  // The effective user is looked up, and one without an account entry is recorded by number, such
  // as "1000". The entry sits in storage that a later lookup may overwrite, so the name is copied
  // out at once.
  const passwd* account = ::getpwuid(::geteuid());
  return account && account->pw_name ? std::string(account->pw_name) : std::to_string(::geteuid());
#endif
}

} // namespace

TStoredRun NewRun(std::string learner, std::int32_t correctCount, std::int32_t attemptedCount,
                  const storage::TCivilMoment& moment, std::vector<quiz::TRunAnswer> answers) {
  // The id is drawn here and nowhere later, so a retry must pass the same TStoredRun to StoreRun
  // again: a second NewRun with the same answers would count as another run.
  return {storage::NewRunId(), std::move(learner), correctCount, attemptedCount, moment, std::move(answers)};
}

TProgramFiles::TProgramFiles(QString folder, QString executableFolder)
    : FolderPath(QDir::toNativeSeparators(std::move(folder))), ExecutableFolder(std::move(executableFolder)),
      Utf8(Utf8OfAnsi()) {}

TProgramFiles TProgramFiles::OfProgram(const QString& executableFolder) {
  return TProgramFiles(ProgramFolder(executableFolder), executableFolder);
}

std::string TProgramFiles::PathOf(const char* name) const {
  // The name is simply appended, which is why the folder must end with a separator: "/data/" gives
  // "/data/results.dat", while "/data" would give "/dataresults.dat".
  return FilePathOf(QDir::toNativeSeparators(FolderPath + QLatin1String(name)));
}

storage::TOptions TProgramFiles::ReadOptions() const {
  // Reading may fall back to the options file beside the executable, but SaveOptions writes only
  // to FolderPath. After the first save the file there exists and is the one chosen.
  const QString starting = StartingOptionsFile(FolderPath, ExecutableFolder, QLatin1String(storage::OptionsFileName));
  return storage::ReadOptions(FilePathOf(starting));
}

void TProgramFiles::SaveOptions(const storage::TOptions& options) const {
  storage::SaveOptions(PathOf(storage::OptionsFileName), options);
}

std::string TProgramFiles::FolderWarningDue() const {
  std::string system = storage::FileSystemOfUnsharedLocks(FilePathOf(FolderPath));
  // The options file is asked only when the folder's file system is a concern. It is the one in
  // FolderPath, where NoteFolderWarningShown writes, and not a copy beside the executable that
  // ReadOptions may have used.
  if (!system.empty() && storage::FolderWarningShown(PathOf(storage::OptionsFileName))) {
    system.clear();
  }
  return system;
}

void TProgramFiles::NoteFolderWarningShown() const {
  storage::NoteFolderWarningShown(PathOf(storage::OptionsFileName));
}

void TProgramFiles::StoreRun(const TStoredRun& run) const {
  // The record takes the name in its Windows-1252 bytes and the moment as an OLE date, while the
  // answers file gets UTF-8 and a text time.
  const storage::TResultRec record =
      storage::ResultOfRun(run.Learner, run.CorrectCount, run.AttemptedCount, storage::OleDateOf(run.Moment));
  // One text serves the run and all its answers, so their times cannot differ.
  const std::string runTime = RunTimeText(run.Moment);
  const storage::TRunRec kept{.Id = run.Id,
                              .RunTime = runTime,
                              .Learner = Utf8Of(run.Learner, Utf8),
                              .Correct = run.CorrectCount,
                              .Attempted = run.AttemptedCount,
                              .Account = AccountName(),
                              .Computer = QSysInfo::machineHostName().toStdString(),
                              .Record = storage::EncodeResult(record)};
  storage::StoreRunAsOne(PathOf(storage::ResultsFileName), PathOf(storage::AnswersFileName), kept,
                         AnswerRecords(run.Answers, runTime, run.Learner, Utf8));
}

bool TProgramFiles::RunWaits(const TStoredRun& run) const {
  try {
    const std::vector<storage::TRunRec> waiting = storage::RunsAwaitingRecords(PathOf(storage::AnswersFileName));
    // Runs are matched by id alone, since two runs may share learner, counts and moment. False can
    // also mean that the record has already been written, so only true settles where the run is.
    return std::any_of(waiting.begin(), waiting.end(),
                       [&run](const storage::TRunRec& kept) { return kept.Id == run.Id; });
  } catch (const storage::TAnswersError&) {
    return false;
  }
}

std::size_t TProgramFiles::CompleteWaitingRuns() const {
  try {
    return storage::CompleteWaitingRuns(PathOf(storage::ResultsFileName), PathOf(storage::AnswersFileName));
  } catch (const storage::TAnswersError&) {
    // An answers file that cannot be read has no run to complete; a store says what is wrong with it.
    return 0;
  }
}

void TProgramFiles::ReadResults(TResultRows& rows) const { rows.AddFile(PathOf(storage::ResultsFileName)); }

TProgress TProgramFiles::LearnerProgress(std::string_view storedName) const {
  TProgressCollector collector(storedName);
  // The name is used unconverted here, because the results file holds it in the same encoding;
  // LearnerFigures and LearnerBoxes need it in UTF-8.
  collector.AddFile(PathOf(storage::ResultsFileName));
  return std::move(collector).Finish();
}

std::array<TElementFigure, quiz::ElementCount> TProgramFiles::LearnerFigures(std::string_view storedName) const {
  return FiguresOf(storage::LearnerTallies(PathOf(storage::AnswersFileName), Utf8Of(storedName, Utf8)));
}

quiz::TLeitnerBoxes TProgramFiles::LearnerBoxes(std::string_view storedName, int testKind) const {
  quiz::TLeitnerBoxes boxes;
  // The boxes are not stored but rebuilt by replaying the answers of this one test. A Leitner box
  // depends on the order of right and wrong answers, so they are fed one by one as they are read.
  storage::ReadLearnerAnswers(
      PathOf(storage::AnswersFileName), Utf8Of(storedName, Utf8), TestText(testKind),
      [&boxes](std::string_view element, bool right) { boxes.Answer(quiz::ElementIndexOfSymbol(element), right); });
  return boxes;
}

TClassSummary TProgramFiles::ClassRows() const { return SummariseClass(PathOf(storage::ResultsFileName)); }

std::array<TElementFigure, quiz::ElementCount> TProgramFiles::ClassFigures() const {
  return FiguresOf(storage::ClassTallies(PathOf(storage::AnswersFileName)));
}

std::string TProgramFiles::LastStoredName() const {
  // Only the last whole record is read; a damaged tail after it is passed over, and a file that cannot
  // be read starts the box empty.
  try {
    const storage::TResultsReader reader(PathOf(storage::ResultsFileName), storage::ResultsFileCapacity);
    storage::TResultBytes last;
    // The count is tested first because an empty file has no last index; with 12 records, the one
    // at index 11 is read. A read that does not deliver exactly one record falls through to the
    // empty name.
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

void TProgramFiles::WriteClassCsv(const TExportPut& put) const {
  TClassSummary summary;
  try {
    summary = ClassRows();
  } catch (const storage::TInOutError& error) {
    // A read failure is raised again as an export error that carries the path of the results file,
    // before any text has reached put.
    throw TExportError(PathOf(storage::ResultsFileName), error.what());
  }
  const std::string text = ClassCsv(summary, Utf8);
  // The text goes out before the damage is reported, so the caller already has the rows of the
  // whole records when the exception arrives.
  put(text.data(), text.size());
  if (summary.DamagedEnd) {
    throw TExportOfDamagedFile(PathOf(storage::ResultsFileName),
                               "Read beyond end of file: the results file ends in part of a record, and the "
                               "class was summed up from every whole record before it");
  }
}

void TProgramFiles::ExportClass(const std::string& csvPath) const {
  // The class is summed up from the results file alone, yet the answers file is guarded too, as
  // csvPath could name either. Both checks come before anything is opened for writing.
  if (ExportWouldReplace(PathOf(storage::ResultsFileName), csvPath) ||
      ExportWouldReplace(PathOf(storage::AnswersFileName), csvPath)) {
    throw TExportError(csvPath, "The class cannot be exported over a stored file");
  }
  WriteExportPastDamage(csvPath, [this](const TExportPut& put) { WriteClassCsv(put); });
}

} // namespace files
