#pragma once
// What the tests of a folder a class shares have in common: learners' ids that no account has, a
// learner's process, the folder itself as a class shares it, and the results and messages the steps
// give.

#include "support/Child.h"
#include "support/TempFolder.h"

#include "storage/IniFile.h"
#include "storage/ResultsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace shared_folder {

#ifndef _WIN32

// Ids that no account on a test machine has, so no file of anyone's is theirs.
inline constexpr gid_t Class = 48'242;
inline constexpr gid_t OtherGroup = 48'243;
inline constexpr uid_t LearnerA = 48'301;
inline constexpr uid_t LearnerB = 48'302;

inline bool IsRoot() { return ::geteuid() == 0; }

// Runs body as a learner of the class with umask 002, as a shared folder is used; its exit status.
inline int AsLearner(uid_t learner, const std::function<int()>& body) {
  return InChild([&] {
    const gid_t groups[] = {Class};
    if (::setgroups(1, groups) != 0 || ::setgid(Class) != 0 || ::setuid(learner) != 0) {
      return 99;
    }
    ::umask(002);
    // A wait that never ends fails the test rather than holding it up.
    ::alarm(60);
    try {
      return body();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 98;
    }
  });
}

// Saves the Test Type option as the learner; the exit status of the learner's process.
inline int SaveTestTypeAs(uid_t learner, const std::string& ini, int testType) {
  return AsLearner(learner, [&] {
    storage::TIniFile(ini).WriteInteger("Options", "Test Type", testType);
    return 0;
  });
}

inline struct stat StatusOf(const std::string& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status;
}
#endif

// The message of the error call raises, or "no error".
template <class F> std::string MessageOf(F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

inline std::vector<storage::TResultRec> Records(const std::string& path) {
  std::vector<storage::TResultRec> records;
  storage::ReadResults(path, [&records](const storage::TResultRec& record) { records.push_back(record); });
  return records;
}

inline const storage::TResultRec Ada{"Ada", 9, 10, 45000.5};
inline const storage::TResultRec Grace{"Grace", 20, 20, 45001.5};

#ifndef _WIN32
// A folder shared by the class as the README sets one up: the class's group, setgid, group-writable.
class TSharedFolderTest : public testing::Test {
protected:
  void SetUp() override {
    if (!IsRoot()) {
      GTEST_SKIP() << "needs root, to act as two learners";
    }
    ASSERT_EQ(::chmod(Top.Path().c_str(), 0755), 0);
    std::filesystem::create_directory(Folder);
    ASSERT_EQ(::chown(Folder.c_str(), 0, Class), 0);
    ASSERT_EQ(::chmod(Folder.c_str(), 02775), 0);
  }

  std::string File(const std::string& name) const { return Folder + "/" + name; }

  const TTempFolder Top;
  const std::string Folder = Top.File("class");
};
#endif

} // namespace shared_folder
