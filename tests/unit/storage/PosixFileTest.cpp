// The lock on one of the program's files: another program holding it (flock -x, or a copy of the
// program stopped with Ctrl+Z) is waited for a bounded time, by every step on either file, and then
// reported in the learner's words.

#include "SharedFolder.h"

#include "support/Child.h"
#include "support/HangGuard.h"
#include "support/TempFolder.h"

#include "storage/IniFile.h"
#include "storage/PosixFile.h"
#include "storage/ResultsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>

using namespace shared_folder;
using namespace storage;

namespace {

// Another program holding a file (flock -x, or a copy of the program stopped with Ctrl+Z) keeps every
// step on it waiting a few seconds at most, then each says so; the files are as they were.
TEST(PosixFile, AWaitForAHeldFileEndsWithItsMessage) {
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

TEST(PosixFile, AWaitEndsAfterItsPatienceOrWhenTheLockIsFree) {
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

} // namespace
