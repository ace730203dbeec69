// The answers file: answers stored and read back as a teacher's sqlite3 sees them, a run written whole
// or not at all (killed midway, or refused by a full disk), damaged, foreign and newer files refused
// and kept, links and odd files never followed, two copies storing at once, and a lock held by
// another process waited for a bounded time.

#include "support/Child.h"
#include "support/TempFolder.h"

#include "SqliteShell.h"

#include "storage/AnswersDb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace storage;

namespace {

// A run of answers, all under one name and time, the element and verdict varying.
std::vector<TAnswerRec> Answers(const std::string& learner, const std::string& time, std::size_t count,
                                const std::string& test = "names") {
  static const char* const Symbols[] = {"H", "He", "Na", "K", "Au"};
  std::vector<TAnswerRec> answers;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string symbol = Symbols[i % std::size(Symbols)];
    answers.push_back({time, learner, test, "text box", symbol, i % 3 == 0 ? "wrong" : symbol, i % 3 != 0,
                       static_cast<std::int64_t>(1000 + i)});
  }
  return answers;
}

std::vector<TAnswerRec> ReadAll(const std::string& path) {
  std::vector<TAnswerRec> answers;
  ReadAnswers(path, [&answers](const TAnswerRec& answer) { answers.push_back(answer); });
  return answers;
}

// The cause a failing call reports, naming the file; empty when it succeeds.
template <class F> std::string Cause(F&& call, const std::string& path) {
  try {
    call();
  } catch (const TAnswersError& error) {
    EXPECT_EQ(error.Path(), path);
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    return error.Cause();
  }
  return {};
}

TEST(AnswersDb, StoredAnswersReadBackAsATeacherQueriesThem) {
  const TTempFolder folder;
  const std::string path = folder.File("answers.db");
  const std::vector<TAnswerRec> first = {
      {"2024-03-15 10:00:01.250", "Ada", "names", "text box", "Na", "sodium", true, 4200},
      {"2024-03-15 10:00:01.250", "Ada", "names", "drop down", "K", "Krypton", false, 950},
      {"2024-03-15 10:00:01.250", "Ada", "names", "multichoice", "Na", "Nitrogen, \"N\"", false, 12},
  };
  const std::vector<TAnswerRec> second = Answers("  ADA ", "2024-03-16 09:30:00.000", 10, "symbols");
  StoreAnswers(path, first);
  StoreAnswers(path, second);
  std::vector<TAnswerRec> both = first;
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(ReadAll(path), both);

  EXPECT_EQ(Sqlite(path, "select count(*), sum(right) from answers;\n"), "13|7\n");
  EXPECT_EQ(Sqlite(path, "select learner, element, given, ms from answers where rowid = 3;\n"),
            "Ada|Na|Nitrogen, \"N\"|12\n");
  EXPECT_EQ(Sqlite(path, "pragma user_version; pragma journal_mode;\n"), "2\ndelete\n");
  // The learner's queries run on the indexes, not through the table.
  EXPECT_NE(Sqlite(path, "explain query plan select element, count(*) from answers where trim(learner, ' ') = "
                         "'ada' collate nocase group by element;\n")
                .find("USING COVERING INDEX answers_by_learner"),
            std::string::npos);
}

TEST(AnswersDb, ALearnersAnswersMatchByNameAsTheProgressWindowMatches) {
  const TTempFolder folder;
  const std::string path = folder.File("answers.db");
  StoreAnswers(path, Answers("Ada", "2024-03-16 09:00:00.000", 5));
  StoreAnswers(path, Answers(" ada  ", "2024-03-15 09:00:00.000", 5, "symbols"));
  StoreAnswers(path, Answers("Ad\xC3\xA1", "2024-03-15 09:00:00.000", 5));
  StoreAnswers(path, Answers("Adam", "2024-03-15 09:00:00.000", 5));

  // Two runs of five: H, He, Na, K and Au twice each, one of each run's first and fourth wrong.
  const std::vector<TElementTally> expected = {{"Au", 2, 2}, {"H", 2, 0}, {"He", 2, 2}, {"K", 2, 0}, {"Na", 2, 2}};
  for (const char* name : {"Ada", "ADA", "  ada", "aDa "}) {
    std::vector<TElementTally> tallies = LearnerTallies(path, name);
    std::sort(tallies.begin(), tallies.end(), [](const auto& a, const auto& b) { return a.Element < b.Element; });
    EXPECT_EQ(tallies, expected) << name;
  }
  // Only a to z fold: the accented name is another learner's, and so is one letter more.
  EXPECT_EQ(LearnerTallies(path, "AD\xC3\x81").size(), 0U);
  EXPECT_EQ(LearnerTallies(path, "Ad\xC3\xA1").size(), 5U);

  // By test, oldest run first: the symbols run of the 15th, alone in its test.
  std::vector<std::string> seen;
  ReadLearnerAnswers(path, "ADA", "symbols", [&](std::string_view element, bool right) {
    seen.push_back(std::string(element) + (right ? "+" : "-"));
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"H-", "He+", "Na+", "K-", "Au+"}));
}

TEST(AnswersDb, NoFileReadsAsNoAnswersAndIsNotMade) {
  const TTempFolder folder;
  const std::string path = folder.File("answers.db");
  EXPECT_TRUE(ReadAll(path).empty());
  EXPECT_TRUE(LearnerTallies(path, "Ada").empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  // An empty file is an empty database: the first store gives it the table.
  WriteBytes(path, "");
  EXPECT_TRUE(ReadAll(path).empty());
  StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 3));
  EXPECT_EQ(ReadAll(path).size(), 3U);
}

#ifndef _WIN32
TEST(AnswersDb, ANewFileTakesTheUmaskSoTheGroupCanWriteIt) {
  const TTempFolder folder;
  for (const mode_t umask : {mode_t{002}, mode_t{022}, mode_t{077}}) {
    const std::string path = folder.File("answers-" + std::to_string(umask) + ".db");
    ASSERT_EQ(InChild([&] {
                ::umask(umask);
                StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 3));
                return 0;
              }),
              0);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~umask) << umask;
  }
}
#endif

TEST(AnswersDb, FilesNotOursAreRefusedAndKeptAsTheyWere) {
  const TTempFolder folder;
  const std::string notSqlite = folder.File("text.db");
  WriteBytes(notSqlite, "Name,Right\nAda,7\n" + std::string(4096, 'x'));
  const std::string otherTable = folder.File("other.db");
  Sqlite(otherTable, "create table notes(text); insert into notes values ('keep me');\n");
  const std::string newer = folder.File("newer.db");
  StoreAnswers(newer, Answers("Ada", "2024-03-15 09:00:00.000", 3));
  Sqlite(newer, "pragma user_version = " + std::to_string(AnswersSchemaVersion + 1) + ";\n");
  const std::string unversioned = folder.File("unversioned.db");
  Sqlite(unversioned, "create table answers(run_time, learner, test, question_type, element, given, right, ms);\n");

  const struct {
    std::string Path;
    std::string Cause;
  } cases[] = {
      {notSqlite, "it is not an answers database"},
      {otherTable, "it is not an answers database"},
      {newer, "it was written by a newer version of the program"},
      {unversioned, "it is not an answers database"},
  };
  for (const auto& file : cases) {
    SCOPED_TRACE(file.Path);
    const std::string before = ReadBytes(file.Path);
    EXPECT_EQ(Cause([&] { StoreAnswers(file.Path, Answers("Ada", "2024-03-15 09:00:00.000", 3)); }, file.Path),
              file.Cause);
    EXPECT_EQ(Cause([&] { ReadAll(file.Path); }, file.Path), file.Cause);
    EXPECT_EQ(Cause([&] { LearnerTallies(file.Path, "Ada"); }, file.Path), file.Cause);
    EXPECT_EQ(ReadBytes(file.Path), before);
  }
}

TEST(AnswersDb, ADamagedFileIsReportedAsDamaged) {
  const TTempFolder folder;
  const std::string path = folder.File("answers.db");
  for (int run = 0; run < 20; ++run) {
    StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 100));
  }
  // The schema's page scrawled over past the file's header.
  std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 8192U);
  for (std::size_t at = 100; at < 4096; ++at) {
    bytes[at] = static_cast<char>(0xA5);
  }
  WriteBytes(path, bytes);
  EXPECT_EQ(Cause([&] { StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 3)); }, path), "it is damaged");
  EXPECT_EQ(Cause([&] { ReadAll(path); }, path), "it is damaged");
  EXPECT_EQ(ReadBytes(path), bytes);
}

#ifndef _WIN32
TEST(AnswersDb, LinksAreFollowedAsTheLinkRuleAllowsAndOddFilesNeverOpened) {
  const TTempFolder folder;
  const std::string target = folder.File("elsewhere.db");
  StoreAnswers(target, Answers("Ada", "2024-03-15 09:00:00.000", 3));
  // The learner's own link, in a folder no one else may write, leads to the learner's file.
  const std::string own = folder.File("own.db");
  std::filesystem::create_symlink(target, own);
  StoreAnswers(own, Answers("Ada", "2024-03-15 10:00:00.000", 2));
  EXPECT_EQ(ReadAll(target).size(), 5U);
  const std::string before = ReadBytes(target);

  const std::string fifo = folder.File("fifo.db");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const std::string subfolder = folder.File("folder.db");
  std::filesystem::create_directory(subfolder);
  // A link that leads back to itself is no link of a classmate's, and no file.
  const std::string loop = folder.File("loop.db");
  std::filesystem::create_symlink(loop, loop);
  std::vector<std::pair<std::string, std::string>> cases = {
      {fifo, "it is not a regular file"},
      {subfolder, "it is not a regular file"},
      {loop, "it is not a regular file"},
  };
  // A classmate's link in a folder others may write is never followed; making one takes root.
  if (::geteuid() == 0) {
    const std::string planted = folder.File("answers.db");
    std::filesystem::create_symlink(target, planted);
    ASSERT_EQ(::lchown(planted.c_str(), 48'302, 48'242), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 01777), 0);
    cases.emplace_back(planted, "it is a link that another user made, which the program does not follow");
  }
  for (const auto& [path, cause] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Cause([&] { StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 3)); }, path), cause);
    EXPECT_EQ(Cause([&] { ReadAll(path); }, path), cause);
  }
  EXPECT_EQ(ReadBytes(target), before);
}

TEST(AnswersDb, ARunKilledWhileItIsWrittenLeavesTheAnswersBeforeIt) {
  const TTempFolder folder;
  const std::string path = folder.File("answers.db");
  StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 10));
  const std::string journal = path + "-journal";
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      StoreAnswers(path, Answers("Grace", "2024-03-15 10:00:00.000", 300'000));
    } catch (...) {
    }
    ::_exit(0);
  }
  // The journal stands beside the file for as long as the run's transaction writes.
  bool writing = false;
  int status = 0;
  for (;;) {
    writing = std::filesystem::exists(journal);
    if (writing || ::waitpid(child, &status, WNOHANG) == child) {
      break;
    }
    std::this_thread::yield();
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(writing) << "the run was stored before it could be killed";
  ASSERT_TRUE(WIFSIGNALED(status));

  // The next use rolls the half-written run back.
  EXPECT_EQ(ReadAll(path).size(), 10U);
  EXPECT_EQ(Sqlite(path, "pragma integrity_check; select count(*) from answers;\n"), "ok\n10\n");
  StoreAnswers(path, Answers("Grace", "2024-03-15 10:00:00.000", 5));
  EXPECT_EQ(ReadAll(path).size(), 15U);
}

TEST(AnswersDb, ADiskThatTakesNoMoreKeepsTheAnswersBeforeIt) {
  const TTempFolder folder;
  const std::string path = folder.File("answers.db");
  StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 10));
  const auto size = std::filesystem::file_size(path);
  EXPECT_EQ(InChild([&] {
              std::signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{size + 4096, size + 4096};
              ::setrlimit(RLIMIT_FSIZE, &limit);
              try {
                StoreAnswers(path, Answers("Grace", "2024-03-15 10:00:00.000", 5000));
              } catch (const TAnswersError& error) {
                // A full disk, or as here a file that may grow no more, which SQLite tells apart from
                // no other failed write.
                return error.Cause() == "Disk full" || error.Cause() == "disk I/O error" ? 0 : 2;
              }
              return 1;
            }),
            0);
  EXPECT_EQ(Sqlite(path, "pragma integrity_check; select count(*) from answers;\n"), "ok\n10\n");
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

TEST(AnswersDb, UnwritableFolderOrFileIsRefusedWithItsCause) {
  if (!PermissionsHold()) {
    GTEST_SKIP() << "runs as an ordinary user: root ignores permission bits";
  }
  const TTempFolder folder;
  const std::string kept = folder.File("answers.db");
  StoreAnswers(kept, Answers("Ada", "2024-03-15 09:00:00.000", 10));
  // A folder that takes no new file: neither the answers file nor the journal of one that is there.
  ::chmod(folder.Path().c_str(), 0555);
  const std::string missing = folder.File("new.db");
  EXPECT_EQ(Cause([&] { StoreAnswers(missing, Answers("Ada", "2024-03-15 09:00:00.000", 3)); }, missing),
            "File access denied");
  EXPECT_EQ(Cause([&] { StoreAnswers(kept, Answers("Ada", "2024-03-15 09:00:00.000", 3)); }, kept),
            "File access denied");
  ::chmod(folder.Path().c_str(), 0755);
  ::chmod(kept.c_str(), 0444);
  EXPECT_EQ(Cause([&] { StoreAnswers(kept, Answers("Ada", "2024-03-15 09:00:00.000", 3)); }, kept),
            "File access denied");
  EXPECT_EQ(ReadAll(kept).size(), 10U);
}
#endif

TEST(AnswersDb, TwoCopiesStoringAtOnceBothKeepEveryAnswer) {
  const TTempFolder folder;
  const std::string path = folder.File("answers.db");
  EXPECT_TRUE(AllSucceedSideBySide({"Ada", "Grace"}, [&](const std::string& name) {
    // A few runs each: one copy may win the lock for all of its runs in turn, and the other then
    // waits for all of their commits to reach a disk that is busy.
    for (int run = 0; run < 5; ++run) {
      StoreAnswers(path, Answers(name, "2024-03-15 09:00:" + std::to_string(10 + run) + ".000", 100), 60'000);
    }
  }));
  EXPECT_EQ(Sqlite(path, "select learner, count(*) from answers group by learner order by learner;\n"),
            "Ada|500\nGrace|500\n");
}

TEST(AnswersDb, ALockHeldByAnotherProcessIsWaitedForAFewSecondsAtMost) {
  const TTempFolder folder;
  const std::string path = folder.File("answers.db");
  StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 10));
  // Another program holds the file: sqlite3 in a transaction of its own, until told to end it. Once
  // it holds the lock, it makes a file to say so.
  const std::string held = folder.File("held");
  FILE* holder = OpenPipe(SqliteCommand(path), "w");
  ASSERT_NE(holder, nullptr);
  std::fputs(("begin exclusive;\ninsert into answers(learner) values ('held');\n.output '" + held +
              "'\nselect 1;\n.output stdout\n")
                 .c_str(),
             holder);
  std::fflush(holder);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(held) && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
  }
  ASSERT_TRUE(std::filesystem::exists(held));
  EXPECT_EQ(Cause([&] { StoreAnswers(path, Answers("Grace", "2024-03-15 10:00:00.000", 5), 200); }, path),
            "another copy of the program is using it");
  EXPECT_EQ(Cause([&] { ReadAll(path); }, path), "another copy of the program is using it");
  std::fputs("commit;\n", holder);
  EXPECT_EQ(ClosePipe(holder), 0);
  StoreAnswers(path, Answers("Grace", "2024-03-15 10:00:00.000", 5));
  EXPECT_EQ(ReadAll(path).size(), 16U);
  EXPECT_EQ(Sqlite(path, "select count(*) from answers where learner = 'held';\n"), "1\n");
}

TEST(AnswersDb, AFileOfTwoNamesIsRefusedAndKept) {
  // A hard link would send the answers into another folder's file.
  const TTempFolder folder;
  const std::string elsewhere = folder.File("elsewhere.db");
  StoreAnswers(elsewhere, Answers("Grace", "2024-03-15 10:00:00.000", 2));
  const std::string before = ReadBytes(elsewhere);
  const std::string path = folder.File("answers.db");
  std::filesystem::create_hard_link(elsewhere, path);
  const std::string twoNames = "it has another name too (a hard link), which the program does not write through";
  EXPECT_EQ(Cause([&] { StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 3)); }, path), twoNames);
  EXPECT_EQ(Cause([&] { ReadAll(path); }, path), twoNames);
  EXPECT_EQ(ReadBytes(elsewhere), before);
}

TEST(AnswersDb, AFolderWhosePathIsLongerThanSqlitesLimitKeepsItsAnswers) {
  const TTempFolder folder;
  std::string deep = PathText(folder.Path());
  while (deep.size() < 600) {
    deep += "/a-folder-of-the-school-share-for-class-4b";
    std::filesystem::create_directory(deep);
  }
  const std::string path = deep + "/answers.db";
  StoreAnswers(path, Answers("Ada", "2024-03-15 09:00:00.000", 4));
  StoreAnswers(path, Answers("Ada", "2024-03-15 09:30:00.000", 2));
  EXPECT_EQ(ReadAll(path).size(), 6U);
  EXPECT_EQ(LearnerTallies(path, "Ada").size(), 4U);
}

} // namespace
