// The link rule: a link at the name of one of the program's files is followed as the kernel's
// protected-symlinks rule would, a folder of the group counted as shared, and a classmate's link in
// the class folder is refused by every one of the program's files, at the end of a chain of links too.

#include "SharedFolder.h"

#include "support/TempFolder.h"

#include "storage/FilePlace.h"
#include "storage/IniFile.h"
#include "storage/PosixFile.h"
#include "storage/ResultsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace shared_folder;
using namespace storage;

namespace {

TEST(FilePlace, TheLinkRuleFollowsAsTheKernelWouldWithAFolderOfTheGroupCountedAsShared) {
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

// Links planted in the folder a class shares, which take root to make as a classmate.
using FilePlaceInASharedFolder = TSharedFolderTest;

// A classmate's link in the class folder, to a private file of the learner's: every one of the
// program's files refuses it with its message, and the private file stays as it was.
TEST_F(FilePlaceInASharedFolder, AClassmatesLinkIsNeverFollowed) {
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

// A link of the learner's own that leads on to a classmate's link in a shared folder is refused there.
TEST_F(FilePlaceInASharedFolder, AChainOfLinksStopsAtTheFirstUntrustedOne) {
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

} // namespace
