// A folder that a class shares: the link rule, every learner's options and results kept whoever made
// the files, and a classmate's file in a sticky folder rewritten in place. The cases with several
// users need root, who makes the files and links of others and runs each learner in a process of
// that learner's ids.

#include "SharedFolder.h"

#include "support/TempFolder.h"

#include "storage/FilePlace.h"
#include "storage/PosixFile.h"
#include "storage/SafeFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <sys/resource.h>

using namespace shared_folder;
using namespace storage;

namespace {

// A folder shared by the class as the README sets one up: the class's group, setgid, group-writable.
class SharedFolder : public testing::Test {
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

TEST(LinkRule, FollowsAsTheKernelWouldWithAFolderOfTheGroupCountedAsShared) {
  const struct {
    const char* Case;
    TLinkFacts Facts;
    bool Followed;
  } cases[] = {
      {"the follower's own link, in a folder everyone writes", {LearnerA, 0, 01777, LearnerA}, true},
      {"the folder owner's link, in the class folder", {0, 0, 02775, LearnerA}, true},
      {"a classmate's link, in a folder only its owner writes", {LearnerB, LearnerB, 0755, LearnerA}, true},
      {"a classmate's link, in a folder of someone else's that only he writes", {LearnerB, 0, 0755, LearnerA}, true},
      {"a classmate's link, in the class folder", {LearnerB, 0, 02775, LearnerA}, false},
      {"a classmate's link, in a group-writable folder", {LearnerB, 0, 0770, LearnerA}, false},
      {"a classmate's link, in a folder everyone writes", {LearnerB, 0, 0757, LearnerA}, false},
      {"a classmate's link, in a sticky folder everyone writes", {LearnerB, 0, 01777, LearnerA}, false},
      {"a classmate's link, in a sticky folder only its owner writes", {LearnerB, 0, 01755, LearnerA}, true},
      {"a learner's link followed by root, in a folder everyone writes", {LearnerA, 0, 01777, 0}, false},
      {"a learner's link followed by root, in the learner's own folder", {LearnerA, LearnerA, 0700, 0}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayFollow(c.Facts), c.Followed) << c.Case;
  }
}

// A classmate's link in the class folder, to a private file of the learner's: every one of the
// program's files refuses it with its message, and the private file stays as it was.
TEST_F(SharedFolder, AClassmatesLinkIsNeverFollowed) {
  const std::string secret = Top.File("secret");
  WriteBytes(secret, "private\n");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  for (const char* name : {"tarvin.ini", "results.dat"}) {
    const std::string link = File(name);
    std::filesystem::create_symlink(secret, link);
    ASSERT_EQ(::lchown(link.c_str(), LearnerB, Class), 0);
  }
  const std::string ini = File("tarvin.ini");
  const std::string results = File("results.dat");
  EXPECT_EQ(TIniFile(ini).ReadInteger("Options", "Test Type", 7), 7);
  EXPECT_EQ(MessageOf([&] { TIniFile(ini).WriteInteger("Options", "Test Type", 0); }),
            ini + " is a link that another user made; it was not followed");
  const std::string refused = results + " is a link that another user made; it was not followed";
  EXPECT_FALSE(ResultsFileExists(results));
  EXPECT_EQ(MessageOf([&] { AppendResult(results, Ada); }), refused);
  EXPECT_EQ(MessageOf([&] { CreateResultsFile(Ada, results); }), refused);
  EXPECT_EQ(MessageOf([&] { Records(results); }), refused);
  try {
    AppendResult(results, Ada);
  } catch (const TInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), 5);
  }
  EXPECT_EQ(ReadBytes(secret), "private\n");
  EXPECT_TRUE(std::filesystem::is_symlink(ini) && std::filesystem::is_symlink(results));
  EXPECT_EQ(FileNames(Folder), (std::vector<std::string>{"results.dat", "tarvin.ini"}));
}

// The links that the rule lets through: the learner's own, the folder owner's, and any in a folder
// that no one else may write.
TEST_F(SharedFolder, TrustedLinksAreFollowed) {
  const struct {
    const char* Case;
    uid_t LinkOwner;
    uid_t FolderOwner;
    mode_t FolderMode;
  } cases[] = {
      {"the learner's own link in the class folder", LearnerA, 0, 02775},
      {"the teacher's link in the teacher's class folder", 0, 0, 02775},
      {"a classmate's link in his own private folder", LearnerB, LearnerB, 0755},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const TTempFolder target;
    ASSERT_EQ(::chmod(target.Path().c_str(), 0777), 0);
    const std::string file = target.File("options");
    WriteBytes(file, "[Options]\n");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    const std::string link = File("tarvin.ini");
    std::filesystem::remove(link);
    std::filesystem::create_symlink(file, link);
    ASSERT_EQ(::lchown(link.c_str(), c.LinkOwner, Class), 0);
    ASSERT_EQ(::chown(Folder.c_str(), c.FolderOwner, Class), 0);
    ASSERT_EQ(::chmod(Folder.c_str(), c.FolderMode), 0);
    EXPECT_EQ(AsLearner(LearnerA,
                        [&] {
                          TIniFile(link).WriteInteger("Options", "Test Type", 0);
                          return 0;
                        }),
              0);
    EXPECT_EQ(ReadBytes(file), "[Options]\nTest Type=0\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
  }
}

// A link of the learner's own that leads on to a classmate's link in a shared folder is refused there.
TEST_F(SharedFolder, AChainOfLinksStopsAtTheFirstUntrustedOne) {
  const std::string secret = Top.File("secret");
  WriteBytes(secret, "private\n");
  const std::string planted = File("planted");
  std::filesystem::create_symlink(secret, planted);
  ASSERT_EQ(::lchown(planted.c_str(), LearnerB, Class), 0);
  const TTempFolder own;
  const std::string link = own.File("tarvin.ini");
  std::filesystem::create_symlink(planted, link);
  EXPECT_EQ(KindOf(link), TPathKind::LinkRefused);
  EXPECT_EQ(MessageOf([&] { TIniFile(link).WriteInteger("Options", "Test Type", 0); }),
            link + " is a link that another user made; it was not followed");
  EXPECT_EQ(ReadBytes(secret), "private\n");
}

TEST_F(SharedFolder, EveryLearnersRunsAndOptionsAreKeptWhoeverMadeTheFiles) {
  const std::string ini = File("tarvin.ini");
  const std::string results = File("results.dat");
  const auto save = [&](uid_t learner, const std::string& key, const TResultRec& record) {
    return AsLearner(learner, [&] {
      TIniWrites writes;
      writes.WriteInteger("Options", key, 1);
      TIniFile(ini).Save(writes);
      if (ResultsFileExists(results)) {
        AppendResult(results, record);
      } else {
        CreateResultsFile(record, results);
      }
      return 0;
    });
  };
  ASSERT_EQ(save(LearnerA, "A", Ada), 0);
  // New files as every program makes them: 0666 less the umask, in the folder's group.
  for (const std::string& path : {ini, results}) {
    const struct stat made = StatusOf(path);
    EXPECT_EQ(made.st_uid, LearnerA) << path;
    EXPECT_EQ(made.st_gid, Class) << path;
    EXPECT_EQ(made.st_mode & 07777, 0664U) << path;
  }

  // The second learner cannot give the options file back to the first: it becomes his, with the
  // group and mode it had.
  ASSERT_EQ(::chmod(ini.c_str(), 0660), 0);
  ASSERT_EQ(save(LearnerB, "B", Grace), 0);
  const struct stat saved = StatusOf(ini);
  EXPECT_EQ(saved.st_uid, LearnerB);
  EXPECT_EQ(saved.st_gid, Class);
  EXPECT_EQ(saved.st_mode & 07777, 0660U);
  EXPECT_EQ(ReadBytes(ini), "[Options]\nA=1\nB=1\n");
  EXPECT_EQ(Records(results), (std::vector<TResultRec>{Ada, Grace}));
  EXPECT_EQ(FileNames(Folder), (std::vector<std::string>{"results.dat", "tarvin.ini"}));
}

TEST_F(SharedFolder, AClassmatesFileInAStickyFolderIsRewrittenInPlace) {
  ASSERT_EQ(::chmod(Folder.c_str(), 03775), 0);
  const std::string ini = File("tarvin.ini");
  ASSERT_EQ(SaveTestTypeAs(LearnerA, ini, 0), 0);
  const struct stat before = StatusOf(ini);
  ASSERT_EQ(SaveTestTypeAs(LearnerB, ini, 1), 0);
  const struct stat after = StatusOf(ini);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, LearnerA);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(ReadBytes(ini), "[Options]\nTest Type=1\n");
  EXPECT_EQ(FileNames(Folder), std::vector<std::string>{"tarvin.ini"});
}

// A file whose group the saver is not in cannot be replaced without handing it to another group: it
// is rewritten in place, and keeps its owner and group.
TEST_F(SharedFolder, AFileOfAGroupTheSaverIsNotInKeepsItsGroup) {
  const std::string ini = File("tarvin.ini");
  WriteBytes(ini, "[Options]\nTest Type=0\n");
  ASSERT_EQ(::chown(ini.c_str(), LearnerA, OtherGroup), 0);
  ASSERT_EQ(::chmod(ini.c_str(), 0666), 0);
  const struct stat before = StatusOf(ini);
  ASSERT_EQ(SaveTestTypeAs(LearnerB, ini, 1), 0);
  const struct stat after = StatusOf(ini);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_gid, OtherGroup);
  EXPECT_EQ(ReadBytes(ini), "[Options]\nTest Type=1\n");
}

TEST(RewriteInPlace, AFailedWriteLeavesTheOldBytes) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const std::string old(100, 'o');
  WriteBytes(path, old);
  // A limit on the file's size lets part of the new bytes in, and then refuses.
  EXPECT_EQ(InChild([&] {
              std::signal(SIGXFSZ, SIG_IGN);
              TPosixFile file;
              if (file.Open(path, O_RDWR) != 0) {
                return 2;
              }
              const rlimit limit{150, 150};
              ::setrlimit(RLIMIT_FSIZE, &limit);
              return RewriteInPlace(file, old, std::string(300, 'n')) == EFBIG ? 0 : 1;
            }),
            0);
  EXPECT_EQ(ReadBytes(path), old);

  // Shorter and longer ones take the file's place whole.
  for (const std::size_t size : {std::size_t{20}, std::size_t{5000}}) {
    TPosixFile file;
    ASSERT_EQ(file.Open(path, O_RDWR), 0);
    const std::string bytes(size, 'n');
    ASSERT_EQ(RewriteInPlace(file, ReadBytes(path), bytes), 0);
    ASSERT_EQ(file.Close(), 0);
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

} // namespace
