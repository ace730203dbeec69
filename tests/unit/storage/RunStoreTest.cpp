// A run stored as one in both files: both hold it once; a record that could not be written waits in
// the answers file and is written once, later; and a store killed, or refused a flush, at any call it
// makes leaves the two files agreeing once the waiting runs are completed, with no run stored twice.
// The kills and refusals are strace's, on a child that stores one run as the program does.

#include "support/Child.h"
#include "support/TempFolder.h"

#include "SqliteShell.h"

#include "storage/ResultsFile.h"
#include "storage/RunStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

using namespace storage;

namespace {

TRunRec ARun(const std::string& id, const std::string& learner) {
  TRunRec run{.Id = id,
              .RunTime = "2024-03-15 10:00:00.000",
              .Learner = learner,
              .Correct = 3,
              .Attempted = 10,
              .Account = "learner",
              .Computer = "lab-1",
              .Record = {}};
  run.Record = EncodeResult(ResultOfRun(learner, 3, 10, 45366.4));
  return run;
}

std::vector<TAnswerRec> TenAnswers(const TRunRec& run) {
  return std::vector<TAnswerRec>(10, {run.RunTime, run.Learner, "names", "text box", "H", "Hydrogen", true, 900});
}

// What both files hold: whole records, runs (and those marked as recorded), and answers.
struct TLook {
  std::size_t Records = 0;
  bool WholeRecords = true;
  std::string Runs;

  bool operator==(const TLook&) const = default;
};

TLook Look(const TTempFolder& folder) {
  TLook look;
  const std::string results = ReadBytes(folder.File("results.dat"));
  look.Records = results.size() / ResultRecSize;
  look.WholeRecords = results.size() % ResultRecSize == 0;
  // A store killed before its first commit may leave the file it made, with no tables yet.
  const std::string answers = folder.File("answers.db");
  const bool tables = std::filesystem::exists(answers) &&
                      Sqlite(answers, "select count(*) from sqlite_master where name = 'runs';\n") == "1\n";
  look.Runs = tables ? Sqlite(answers, "select count(*), total(recorded) from runs;"
                                       " select count(*) from answers where run_id is not null;\n")
                     : "0|0.0\n0\n";
  return look;
}

// The program that stores one run as the program does.
std::string RunStoreChild() {
#ifdef _WIN32
  return BesideTestProgram("run-store-child.exe");
#else
  return ET_RUN_STORE_CHILD;
#endif
}

const TLook Nothing{0, true, "0|0.0\n0\n"};
const TLook Once{1, true, "1|1.0\n10\n"};

#ifndef _WIN32
// Stores a run in folder with the child, under strace with its injection (none when empty); the
// child's exit status: 0 stored, 1 refused with its message, 128 and more when killed.
int StoreWith(const TTempFolder& folder, const std::string& injection) {
  // The leak checker works by tracing the process itself, which it cannot do under strace.
  std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" strace -f -qq -o /dev/null";
  if (!injection.empty()) {
    command += " -e inject=" + injection;
  }
  command += " '" ET_RUN_STORE_CHILD "' '" + folder.File("results.dat") + "' '" + folder.File("answers.db") +
             "' 5b1e0c2a-8f3d-4a6e-9c71-2d4b8e6f0a13 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
#endif

TEST(RunStore, ARunGoesIntoBothFilesOnceAndAgainAddsNothing) {
  const TTempFolder folder;
  const TRunRec run = ARun("0f6c3b7e-1d2a-4c5b-8e9f-a0b1c2d3e4f5", "Bea");
  StoreRunAsOne(folder.File("results.dat"), folder.File("answers.db"), run, TenAnswers(run));
  EXPECT_EQ(Look(folder), Once);
  StoreRunAsOne(folder.File("results.dat"), folder.File("answers.db"), run, TenAnswers(run));
  EXPECT_EQ(Look(folder), Once);
  EXPECT_EQ(CompleteWaitingRuns(folder.File("results.dat"), folder.File("answers.db")), 0U);
  EXPECT_EQ(Sqlite(folder.File("answers.db"), "select position, run_id from answers where rowid in (1, 10);\n"),
            "1|" + run.Id + "\n10|" + run.Id + "\n");
}

// Copies of the program quitting at once, each a process of its own as in a class: every run is in
// both files once, each record whole.
TEST(RunStore, CopiesStoringAtOnceEachKeepTheirRunOnce) {
  const TTempFolder folder;
  const std::vector<std::string> ids = {"10000000-0000-4000-8000-000000000001", "20000000-0000-4000-8000-000000000002",
                                        "30000000-0000-4000-8000-000000000003", "40000000-0000-4000-8000-000000000004",
                                        "50000000-0000-4000-8000-000000000005", "60000000-0000-4000-8000-000000000006"};
  std::vector<decltype(StartProgram({}))> copies;
  for (const std::string& id : ids) {
    copies.push_back(StartProgram({RunStoreChild(), folder.File("results.dat"), folder.File("answers.db"), id}));
  }
  for (const auto copy : copies) {
    EXPECT_EQ(WaitForProgram(copy), 0);
  }
  EXPECT_EQ(Look(folder), (TLook{ids.size(), true, "6|6.0\n60\n"}));
  EXPECT_EQ(Sqlite(folder.File("answers.db"), "select count(distinct id) from runs where recorded = 1;\n"), "6\n");
}

TEST(RunStore, ARecordThatCouldNotBeWrittenWaitsAndIsWrittenOnceLater) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string answers = folder.File("answers.db");
  std::filesystem::create_directory(results);
  const TRunRec first = ARun("11111111-2222-4333-8444-555555555555", "Ada");
  const TRunRec second = ARun("66666666-7777-4888-9999-aaaaaaaaaaaa", "Bo");
  EXPECT_THROW(StoreRunAsOne(results, answers, first, TenAnswers(first)), TInOutError);
  EXPECT_THROW(StoreRunAsOne(results, answers, second, TenAnswers(second)), TInOutError);
  EXPECT_EQ(RunsAwaitingRecords(answers).size(), 2U);
  std::filesystem::remove(results);
  EXPECT_EQ(CompleteWaitingRuns(results, answers), 2U);
  EXPECT_EQ(CompleteWaitingRuns(results, answers), 0U);
  const std::string bytes = ReadBytes(results);
  ASSERT_EQ(bytes.size(), 2 * ResultRecSize);
  // In the order the runs were stored.
  EXPECT_EQ(bytes.substr(0, ResultRecSize), std::string(first.Record.begin(), first.Record.end()));
  EXPECT_EQ(bytes.substr(ResultRecSize), std::string(second.Record.begin(), second.Record.end()));
}

TEST(RunStore, ARecordAlreadyInTheResultsFileIsMarkedAndNotWrittenAgain) {
  // A store killed after the record reached the disk and before the answers file heard of it.
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string answers = folder.File("answers.db");
  const TRunRec run = ARun("0a0a0a0a-0b0b-4c0c-8d0d-0e0e0e0e0e0e", "Ada");
  CreateResultsFile(ResultOfRun("Grace", 9, 10, 45000.0), results);
  StoreRun(answers, run, TenAnswers(run));
  AppendResult(results, DecodeResult(run.Record));
  EXPECT_EQ(CompleteWaitingRuns(results, answers), 1U);
  EXPECT_EQ(ReadBytes(results).size(), 2 * ResultRecSize);
  EXPECT_TRUE(RunsAwaitingRecords(answers).empty());
}

#ifndef _WIN32
// Each of the calls that write, flush or remove, killed at each time it comes during a store: once
// the waiting runs are completed (as the program's next start does), the run is in both files once,
// or in neither.
TEST(RunStore, AKillAtAnyCallOfAStoreLeavesBothFilesAgreeingOnceCompleted) {
  for (const char* call : {"write", "pwrite64", "fdatasync", "fsync", "ftruncate", "unlink"}) {
    for (int when = 1;; ++when) {
      SCOPED_TRACE(std::string(call) + " killed at its call " + std::to_string(when));
      const TTempFolder folder;
      const int status = StoreWith(folder, std::string(call) + ":signal=KILL:when=" + std::to_string(when));
      ASSERT_TRUE(status == 0 || status >= 128) << status;
      CompleteWaitingRuns(folder.File("results.dat"), folder.File("answers.db"));
      const TLook look = Look(folder);
      EXPECT_TRUE(look == Once || look == Nothing) << look.Records << " records, runs " << look.Runs;
      if (status == 0) {
        break;
      }
      ASSERT_LT(when, 100) << "the store never got through";
    }
  }
}

// A flush that fails, at each time one comes: the store either went through or says why, and a store
// tried again afterwards leaves the run in both files once.
TEST(RunStore, AFailedFlushIsUndoneOrCountedAndTheRunIsNeverStoredTwice) {
  for (int when = 1;; ++when) {
    SCOPED_TRACE("fdatasync failed at its call " + std::to_string(when));
    const TTempFolder folder;
    const int status = StoreWith(folder, "fdatasync:error=EIO:when=" + std::to_string(when));
    ASSERT_TRUE(status == 0 || status == 1) << status;
    EXPECT_TRUE(Look(folder).WholeRecords);
    ASSERT_EQ(StoreWith(folder, ""), 0);
    EXPECT_EQ(Look(folder), Once);
    if (status == 0) {
      break;
    }
    ASSERT_LT(when, 100) << "the store never got through";
  }
}
#endif

} // namespace
