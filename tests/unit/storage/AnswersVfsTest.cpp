// The answers file's side files as the program's own business: which a learner's program trusts, and
// what a classmate plants beside a learner's answers file in a folder the class shares (a journal of
// forged answers, a FIFO, a folder, a link, a file of two names): never played back, never waited on,
// set aside where the folder allows, and named in the message where it does not.

#include "support/HangGuard.h"

#include "SharedFolder.h"
#include "SqliteShell.h"

#include "storage/AnswersDb.h"
#include "storage/AnswersVfs.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace shared_folder;
using namespace storage;

namespace {

struct stat Status(mode_t type, nlink_t links, uid_t owner) {
  struct stat status {};
  status.st_mode = type | 0644;
  status.st_nlink = links;
  status.st_uid = owner;
  return status;
}

TEST(AnswersVfs, SideFilesAreTrustedOnlyAsRegularFilesOfOneNameOfTheOwnerOrTheLearner) {
  const uid_t me = ::geteuid();
  const uid_t owner = me + 1;
  const uid_t classmate = me + 2;
  const struct stat database = Status(S_IFREG, 1, owner);
  const struct {
    struct stat Side;
    const char* Distrust;
  } cases[] = {
      {Status(S_IFREG, 1, owner), ""},
      {Status(S_IFREG, 1, me), ""},
      {Status(S_IFREG, 1, classmate), "another user made it"},
      {Status(S_IFREG, 2, owner), "it has more names than one"},
      {Status(S_IFLNK, 1, owner), "it is a link"},
      {Status(S_IFDIR, 2, owner), "it is a folder"},
      {Status(S_IFIFO, 1, owner), "it is not a regular file"},
      {Status(S_IFSOCK, 1, me), "it is not a regular file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SideFileDistrust(c.Side, database), c.Distrust) << c.Distrust;
  }
}

std::vector<std::string> Learners(const std::string& answers) {
  std::vector<std::string> learners;
  ReadAnswers(answers, [&learners](const TAnswerRec& answer) { learners.push_back(answer.Learner); });
  return learners;
}

const std::vector<TAnswerRec> AdasRun(3, {"2024-03-15 09:00:00.000", "Ada", "names", "text box", "H", "Hydrogen", true,
                                          900});

// The names beside the answers file that its side files were set aside under.
std::vector<std::string> SetAside(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("answers.db-journal.set-aside-")) {
      names.push_back(entry.path().filename().string());
    }
  }
  return names;
}

// A classmate's journal of the learner's answers file with forged answers in it: a copy of the file
// given forged answers, then a transaction begun in the copy and killed once it has written the
// copy's pages, forged answers and all, to its journal. Played back, the journal would put them into
// the learner's file.
void PlantForgedJournal(const std::string& answers, const std::string& journal) {
  const std::string copy = journal + ".copy";
  std::filesystem::copy_file(answers, copy);
  StoreAnswers(copy, std::vector<TAnswerRec>(
                         5, {"2024-03-15 09:30:00.000", "Forged", "names", "text box", "Na", "Sodium", true, 10}));
  const int status = InChild([&] {
    sqlite3* db = nullptr;
    if (sqlite3_open(copy.c_str(), &db) != SQLITE_OK) {
      return 1;
    }
    // A cache of one page spills the transaction's pages into the file, which journals them first.
    sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; DELETE FROM answers;", nullptr, nullptr, nullptr);
    for (int i = 0; i < 200; ++i) {
      sqlite3_exec(db, "INSERT INTO answers(learner, given) VALUES ('x', hex(randomblob(400)))", nullptr, nullptr,
                   nullptr);
    }
    ::_exit(0);
  });
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(std::filesystem::exists(copy + "-journal"));
  std::filesystem::rename(copy + "-journal", journal);
  std::filesystem::remove(copy);
}

class AnswersVfsInASharedFolder : public TSharedFolderTest {};

TEST_F(AnswersVfsInASharedFolder, ForeignSideFilesAreSetAsideAndNeverPlayedBackNorWaitedOn) {
  const std::string answers = File("answers.db");
  const std::string journal = answers + "-journal";
  const std::string elsewhere = File("elsewhere.db");
  // What a classmate plants as the journal, as that classmate.
  const struct {
    const char* Kind;
    std::function<void()> Plant;
  } plants[] = {
      {"a journal of forged answers", [&] { PlantForgedJournal(answers, journal); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(journal.c_str(), 0666), 0); }},
      {"a folder", [&] { std::filesystem::create_directory(journal); }},
      {"a link", [&] { std::filesystem::create_symlink(elsewhere, journal); }},
      {"a file of two names", [&] { std::filesystem::create_hard_link(elsewhere, journal); }},
  };
  for (const auto& plant : plants) {
    SCOPED_TRACE(plant.Kind);
    std::filesystem::remove_all(answers);
    for (const std::string& aside : SetAside(Folder)) {
      std::filesystem::remove_all(File(aside));
    }
    // The learner's own file, which the classmate may not write (Debian's umask).
    ASSERT_EQ(AsLearner(LearnerA,
                        [&] {
                          ::umask(022);
                          StoreAnswers(answers, AdasRun);
                          return 0;
                        }),
              0);
    ASSERT_EQ(AsLearner(LearnerB,
                        [&] {
                          WriteBytes(elsewhere, "a classmate's file\n");
                          plant.Plant();
                          return testing::Test::HasFailure() ? 1 : 0;
                        }),
              0);
    // The learner reads and stores as ever, and the journal is out of the way, kept.
    ASSERT_EQ(AsLearner(LearnerA,
                        [&] {
                          const HangGuard guard;
                          if (Learners(answers) != std::vector<std::string>(3, "Ada")) {
                            return 1;
                          }
                          StoreAnswers(answers, AdasRun);
                          return Learners(answers) == std::vector<std::string>(6, "Ada") ? 0 : 2;
                        }),
              0);
    EXPECT_EQ(SetAside(Folder).size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(journal)));
    EXPECT_EQ(ReadBytes(elsewhere), "a classmate's file\n");
    std::filesystem::remove(elsewhere);
  }
}

TEST_F(AnswersVfsInASharedFolder, AForeignSideFileThatCannotBeMovedIsNamedAndNothingIsOpened) {
  // In a sticky folder a learner may not move a classmate's file.
  ASSERT_EQ(::chmod(Folder.c_str(), 03775), 0);
  const std::string answers = File("answers.db");
  const std::string journal = answers + "-journal";
  ASSERT_EQ(AsLearner(LearnerA,
                      [&] {
                        StoreAnswers(answers, AdasRun);
                        return 0;
                      }),
            0);
  const std::string before = ReadBytes(answers);
  ASSERT_EQ(AsLearner(LearnerB,
                      [&] {
                        WriteBytes(journal, "not a journal of the learner's\n");
                        return 0;
                      }),
            0);
  const std::string expected = "Unable to store the answers in " + answers + ": " + journal +
                               " beside it is not the program's own (another user made it), and it could not be "
                               "moved aside: File access denied; remove it, or ask whoever may to remove it, and "
                               "try again";
  EXPECT_EQ(AsLearner(LearnerA,
                      [&] {
                        const std::string message = MessageOf([&] { StoreAnswers(answers, AdasRun); });
                        if (message != expected) {
                          std::fprintf(stderr, "%s\n", message.c_str());
                          return 1;
                        }
                        return 0;
                      }),
            0);
  EXPECT_EQ(ReadBytes(answers), before);
  EXPECT_EQ(ReadBytes(journal), "not a journal of the learner's\n");
}

} // namespace
