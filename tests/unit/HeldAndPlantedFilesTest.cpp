// What another program can hold or plant in a shared folder: a lock held by another process (flock -x,
// or a copy of the program stopped with Ctrl+Z) is waited for a bounded time and then reported, and
// names planted where a save writes its temporary file neither stop it nor are touched, while the
// learner's own leftovers go.

#include "SharedFolder.h"

#include "support/HangGuard.h"
#include "support/TempFolder.h"

#include "storage/PosixFile.h"
#include "storage/TemporaryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <fcntl.h>
#include <sys/file.h>

using namespace shared_folder;
using namespace storage;

namespace {

// Another program holding a file (flock -x, or a copy of the program stopped with Ctrl+Z) keeps every
// step on it waiting a few seconds at most, then each says so; the files are as they were.
TEST(Locks, AWaitForAHeldFileEndsWithItsMessage) {
  const HangGuard guard;
  const TTempFolder folder;
  const std::string ini = folder.File("tarvin.ini");
  const std::string results = folder.File("results.dat");
  WriteBytes(ini, "[Options]\nTest Type=0\n");
  CreateResultsFile(Ada, results);
  const std::string before = ReadBytes(results);
  TPosixFile heldIni;
  TPosixFile heldResults;
  ASSERT_EQ(heldIni.Open(ini, O_RDONLY), 0);
  ASSERT_EQ(heldResults.Open(results, O_RDONLY), 0);
  ASSERT_EQ(heldIni.Lock(LOCK_EX), 0);
  ASSERT_EQ(heldResults.Lock(LOCK_EX), 0);

  const std::string busyResults = "Another copy of Element Tarvin is using " + results + "; try again in a moment";
  const std::string busyIni = "Another copy of Element Tarvin is using " + ini + "; try again in a moment";
  const std::vector<std::function<bool()>> steps = {
      [&] { return MessageOf([&] { AppendResult(results, Grace); }) == busyResults; },
      [&] { return MessageOf([&] { Records(results); }) == busyResults; },
      [&] { return MessageOf([&] { CreateResultsFile(Grace, results); }) == busyResults; },
      [&] { return MessageOf([&] { TIniFile(ini).WriteInteger("Options", "Test Type", 1); }) == busyIni; },
      [&] {
        try {
          AppendResult(results, Grace);
        } catch (const TInOutError& error) {
          return error.ErrorCode() == 32;
        }
        return false;
      },
      // Reading the options never fails: what the file holds is read once the wait is over.
      [&] { return TIniFile(ini).ReadInteger("Options", "Test Type", 1) == 0; },
  };
  // Side by side, so that the waits take their few seconds once.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    names.push_back(std::to_string(i));
  }
  EXPECT_TRUE(AllSucceedSideBySide(names, [&](const std::string& name) {
    if (!steps[std::stoul(name)]()) {
      throw std::runtime_error("step " + name);
    }
  }));
  EXPECT_EQ(ReadBytes(ini), "[Options]\nTest Type=0\n");
  EXPECT_EQ(ReadBytes(results), before);

  // Let go, the file is anyone's again.
  ASSERT_EQ(heldResults.Unlock(), 0);
  AppendResult(results, Grace);
  EXPECT_EQ(Records(results), (std::vector<TResultRec>{Ada, Grace}));
}

TEST(Locks, AWaitEndsAfterItsPatienceOrWhenTheLockIsFree) {
  const HangGuard guard;
  const TTempFolder folder;
  const std::string path = folder.File("held");
  WriteBytes(path, "");
  TPosixFile holder;
  TPosixFile waiter;
  ASSERT_EQ(holder.Open(path, O_RDONLY), 0);
  ASSERT_EQ(waiter.Open(path, O_RDONLY), 0);
  ASSERT_EQ(holder.Lock(LOCK_SH), 0);
  EXPECT_EQ(waiter.Lock(LOCK_SH, std::chrono::milliseconds(0)), 0);
  ASSERT_EQ(waiter.Unlock(), 0);
  EXPECT_EQ(waiter.Lock(LOCK_EX, std::chrono::milliseconds(50)), FileBusy);
  ASSERT_EQ(holder.Unlock(), 0);
  EXPECT_EQ(waiter.Lock(LOCK_EX, std::chrono::milliseconds(0)), 0);
}

TEST(TemporaryFiles, NamesCannotBeGuessedAndAreKnownByTheirForm) {
  std::set<std::string> names;
  std::set<char> letters;
  for (int i = 0; i < 1000; ++i) {
    const std::string name = TemporaryName("tarvin.ini");
    ASSERT_TRUE(IsTemporaryOf(name, "tarvin.ini")) << name;
    ASSERT_FALSE(IsTemporaryOf(name, "results.csv")) << name;
    names.insert(name);
    letters.insert(name.begin() + 12, name.end() - 4);
  }
  EXPECT_EQ(names.size(), 1000U);
  // Every letter and digit comes up: the names draw on all of them.
  EXPECT_EQ(letters.size(), 62U);

  const struct {
    const char* Name;
    bool Temporary;
  } cases[] = {
      {".tarvin.ini.Ab3dEf7hIj9L.tmp", true},   {".tarvin.ini.tmp", false},
      {".tarvin.ini.Ab3dEf7hIj9.tmp", false},   {".tarvin.ini.Ab3dEf7hIj9LM.tmp", false},
      {".tarvin.ini.Ab3dEf7hIj9-.tmp", false},  {"tarvin.ini.Ab3dEf7hIj9L.tmp", false},
      {".tarvin.ini.Ab3dEf7hIj9L.tmp~", false}, {".tarvin.inI.Ab3dEf7hIj9L.tmp", false},
      {".tarvin.ini_Ab3dEf7hIj9L.tmp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTemporaryOf(c.Name, "tarvin.ini"), c.Temporary) << c.Name;
  }
}

// Names planted where a save might write (the old fixed name, and names of the temporary files' form)
// as links, a FIFO, a folder: no save is stopped by them, and none is touched.
TEST(TemporaryFiles, APlantedNameNeverBlocksASave) {
  const TTempFolder folder;
  const std::string secret = folder.File("secret");
  WriteBytes(secret, "private\n");
  const std::string ini = folder.File("tarvin.ini");
  WriteBytes(ini, "[Options]\n");
  std::filesystem::create_symlink(secret, folder.File(".tarvin.ini.tmp"));
  std::filesystem::create_symlink(secret, folder.File(".tarvin.ini.Ab3dEf7hIj9L.tmp"));
  ASSERT_EQ(::mkfifo(folder.File(".tarvin.ini.Zz3dEf7hIj9L.tmp").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.File(".tarvin.ini.Yy3dEf7hIj9L.tmp"));
  if (IsRoot()) {
    // A classmate's file of that form is his, and stays.
    WriteBytes(folder.File(".tarvin.ini.Xx3dEf7hIj9L.tmp"), "his");
    ASSERT_EQ(::chown(folder.File(".tarvin.ini.Xx3dEf7hIj9L.tmp").c_str(), LearnerB, Class), 0);
  }
  const std::vector<std::string> planted = FileNames(folder.Path());

  for (int i = 0; i < 20; ++i) {
    TIniFile(ini).WriteInteger("Options", "Test Type", i);
  }
  EXPECT_EQ(TIniFile(ini).ReadInteger("Options", "Test Type", -1), 19);
  EXPECT_EQ(FileNames(folder.Path()), planted);
  EXPECT_EQ(ReadBytes(secret), "private\n");
}

TEST(TemporaryFiles, TheNextSaveRemovesTheLearnersOwnLeftoversThatNoOneHolds) {
  const TTempFolder folder;
  const std::string ini = folder.File("tarvin.ini");
  WriteBytes(ini, "[Options]\n");
  const std::string killed = TemporaryName("tarvin.ini");
  const std::string stopped = TemporaryName("tarvin.ini");
  const std::string otherFiles = TemporaryName("results.csv");
  for (const std::string& name : {killed, stopped, otherFiles}) {
    WriteBytes(folder.File(name), "[Options]\nTest");
  }
  // A save stopped midway (Ctrl+Z) still holds its temporary file.
  TPosixFile held;
  ASSERT_EQ(held.Open(folder.File(stopped), O_RDONLY), 0);
  ASSERT_EQ(held.Lock(LOCK_EX), 0);

  TIniFile(ini).WriteInteger("Options", "Test Type", 0);
  std::vector<std::string> expected = {otherFiles, stopped, "tarvin.ini"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FileNames(folder.Path()), expected);

  ASSERT_EQ(held.Close(), 0);
  TIniFile(ini).WriteInteger("Options", "Test Type", 1);
  expected.erase(std::find(expected.begin(), expected.end(), stopped));
  EXPECT_EQ(FileNames(folder.Path()), expected);
}

} // namespace
