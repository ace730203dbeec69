// The file layer on Windows' own calls: its lock holds back other copies' locks and never a reader,
// a file that another program opened without sharing it is waited for a bounded time and then
// reported, a read-only file refuses every change and keeps its bytes, the options change while
// another program has them open, and names beyond the code page and beyond Windows' old length limit
// are files like any other.

#include "SharedFolder.h"

#include "support/HangGuard.h"
#include "support/TempFolder.h"

#include "storage/AnswersDb.h"
#include "storage/FilePlace.h"
#include "storage/IniFile.h"
#include "storage/Options.h"
#include "storage/PosixFile.h"
#include "storage/ResultsFile.h"
#include "storage/RunStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

using namespace shared_folder;
using namespace storage;

namespace {

std::wstring Wide(const std::string& utf8) {
  const std::u8string text(utf8.begin(), utf8.end());
  return std::filesystem::path(text).wstring();
}

// A file that another program opened, sharing it only as share says (0: not at all), until the
// holder is let go.
class THeldOpen {
public:
  THeldOpen(const std::string& path, DWORD share)
      : Handle(::CreateFileW(Wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~THeldOpen() { LetGo(); }
  THeldOpen(const THeldOpen&) = delete;
  THeldOpen& operator=(const THeldOpen&) = delete;

  bool IsHeld() const { return Handle != INVALID_HANDLE_VALUE; }
  void LetGo() {
    if (Handle != INVALID_HANDLE_VALUE) {
      ::CloseHandle(Handle);
      Handle = INVALID_HANDLE_VALUE;
    }
  }

private:
  HANDLE Handle;
};

TEST(WindowsFile, ALockHoldsBackOtherLocksAndNeverAReader) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  CreateResultsFile(Ada, results);
  const std::string bytes = ReadBytes(results);
  TPosixFile holder;
  TPosixFile other;
  ASSERT_EQ(holder.Open(results, O_RDWR), 0);
  ASSERT_EQ(other.Open(results, O_RDONLY), 0);
  ASSERT_EQ(holder.Lock(LOCK_EX), 0);
  EXPECT_EQ(other.Lock(LOCK_SH, std::chrono::milliseconds(20)), FileBusy);
  // A spreadsheet or an editor reads the records while a copy stores one.
  EXPECT_EQ(ReadBytes(results), bytes);
  std::size_t done = 0;
  char first[ResultRecSize];
  EXPECT_EQ(other.ReadAt(0, first, sizeof first, done), 0);
  EXPECT_EQ(std::string(first, done), bytes);
  ASSERT_EQ(holder.Unlock(), 0);
  EXPECT_EQ(other.Lock(LOCK_SH, std::chrono::milliseconds(0)), 0);
}

// Another program that opened the file without sharing it (a backup, a scanner, an editor) holds up a
// store as another copy's lock does: waited for while it lasts a few seconds, reported after that.
TEST(WindowsFile, AFileHeldWithoutSharingIsWaitedForThenReported) {
  const HangGuard guard;
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string ini = folder.File("tarvin.ini");
  CreateResultsFile(Ada, results);
  SaveOptions(ini, TOptions());
  const std::string resultsBefore = ReadBytes(results);
  const std::string iniBefore = ReadBytes(ini);
  // The answers file too, whose cause SQLite gives as the system's own code.
  const std::string answers = folder.File("answers.db");
  StoreAnswers(answers, {{"2024-03-15 09:00:00.000", "Ada", "names", "text box", "H", "Hydrogen", true, 700}});
  {
    THeldOpen heldAnswers(answers, 0);
    ASSERT_TRUE(heldAnswers.IsHeld());
    const std::string told = MessageOf([&] {
      StoreAnswers(answers, {{"2024-03-15 09:01:00.000", "Bo", "names", "text box", "H", "H", false, 9}});
    });
    EXPECT_TRUE(told.ends_with("Another program has " + answers + " open; close it there and try again")) << told;
  }
  {
    THeldOpen heldResults(results, 0);
    THeldOpen heldIni(ini, 0);
    ASSERT_TRUE(heldResults.IsHeld() && heldIni.IsHeld());
    // Not another copy, whose lock says so, but a program that has the file open.
    EXPECT_EQ(MessageOf([&] { AppendResult(results, Grace); }),
              "Another program has " + results + " open; close it there and try again");
    TOptions changed;
    changed.TestType = 0;
    EXPECT_THROW(SaveOptions(ini, changed), TIniWriteError);
  }
  EXPECT_EQ(ReadBytes(results), resultsBefore);
  EXPECT_EQ(ReadBytes(ini), iniBefore);

  // Let go within the wait, the store goes through.
  THeldOpen held(results, 0);
  ASSERT_TRUE(held.IsHeld());
  std::thread letGo([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.LetGo();
  });
  AppendResult(results, Grace);
  letGo.join();
  EXPECT_EQ(Records(results), (std::vector<TResultRec>{Ada, Grace}));
}

TEST(WindowsFile, AReadOnlyFileRefusesEveryChangeAndKeepsItsBytes) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string ini = folder.File("tarvin.ini");
  CreateResultsFile(Ada, results);
  TOptions options;
  options.TestType = 0;
  SaveOptions(ini, options);
  const std::string resultsBefore = ReadBytes(results);
  const std::string iniBefore = ReadBytes(ini);
  for (const std::string& path : {results, ini}) {
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  }
  EXPECT_EQ(MessageOf([&] { AppendResult(results, Grace); }), "File access denied");
  EXPECT_EQ(MessageOf([&] { SaveOptions(ini, TOptions()); }), "Unable to write to " + ini);
  EXPECT_EQ(ReadBytes(results), resultsBefore);
  EXPECT_EQ(ReadBytes(ini), iniBefore);
  // The results are opened as the program has always opened them, for reading and writing, which a
  // read-only file refuses as on Linux; the options are read as ever.
  EXPECT_EQ(MessageOf([&] { Records(results); }), "File access denied");
  EXPECT_EQ(ReadOptions(ini), options);
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"results.dat", "tarvin.ini"}));
  for (const std::string& path : {results, ini}) {
    ::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// Another program with the options open for reading, sharing them as programs do, does not hold up a
// save; it may read them again afterwards.
TEST(WindowsFile, TheOptionsChangeWhileAnotherProgramHasThemOpen) {
  const TTempFolder folder;
  const std::string ini = folder.File("tarvin.ini");
  SaveOptions(ini, TOptions());
  THeldOpen reader(ini, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(reader.IsHeld());
  TOptions changed;
  changed.TestType = 0;
  changed.FlashInterval = 500;
  SaveOptions(ini, changed);
  EXPECT_EQ(ReadOptions(ini), changed);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}

// A class's folder named in its own language, and one deep in a school's share: every file is kept.
TEST(WindowsFile, NamesBeyondTheCodePageAndTheOldLengthLimitAreFilesLikeAnyOther) {
  const TTempFolder folder;
  std::string deep =
      folder.File("Klasse 4b \xE2\x80\x94 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE5\xAD\xA6\xE7\x94\x9F");
  const std::vector<std::string> folders = {deep, deep + "\\" + std::string(120, 'a') + "\\" + std::string(120, 'b')};
  std::filesystem::create_directories(PathOf(folders.back()));
  for (const std::string& place : folders) {
    SCOPED_TRACE(place.size());
    const std::string results = place + "\\results.dat";
    const std::string ini = place + "\\tarvin.ini";
    const std::string answers = place + "\\answers.db";
    TRunRec run{.Id = "70000000-0000-4000-8000-000000000007",
                .RunTime = "2024-03-15 09:00:00.000",
                .Learner = "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xAC",
                .Correct = 1,
                .Attempted = 10,
                .Account = "ada",
                .Computer = "lab-1",
                .Record = {}};
    run.Record = EncodeResult(ResultOfRun("Ada", 1, 10, 45366.375));
    const std::vector<TAnswerRec> tenAnswers(
        10, {run.RunTime, run.Learner, "names", "text box", "H", "Hydrogen", false, 700});
    StoreRunAsOne(results, answers, run, tenAnswers);
    EXPECT_EQ(Records(results).size(), 1U);
    EXPECT_EQ(LearnerTallies(answers, run.Learner).size(), 1U);
    TOptions options;
    options.QnType = 2;
    SaveOptions(ini, options);
    SaveOptions(ini, options);
    EXPECT_EQ(ReadOptions(ini), options);
    // Listed by the file layer, as the C library's listing takes no path that long.
    TFilePlace listed;
    ASSERT_EQ(listed.Find(results, TLinks::Follow), 0);
    std::vector<std::string> names;
    ASSERT_EQ(listed.Names(names), 0);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"answers.db", "results.dat", "tarvin.ini"};
    if (place == folders.front()) {
      expected.insert(expected.begin(), std::string(120, 'a'));
    }
    EXPECT_EQ(names, expected);
  }
}

} // namespace
