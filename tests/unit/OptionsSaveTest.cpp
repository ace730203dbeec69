// Saving the options: one save gives the bytes of its separate writes, copies saving at once keep
// each other's writes, a save killed midway leaves a whole file and no growing litter, and the
// replacement keeps the old file's owner, group and mode.

#include "support/Child.h"
#include "support/TempFolder.h"

#include "storage/IniFile.h"
#include "storage/SafeFile.h"
#include "storage/TemporaryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <vector>

#include <sys/stat.h>

using namespace storage;

namespace {

// The fields stand in the order in which the keys are written, so {-1, 2, false, true, 800} means
// Test Type -1, Qn Type 2, Tarvin off, Flash on and Flash Interval 800.
struct TOptions {
  int TestType;
  int QnType;
  bool Tarvin;
  bool Flash;
  int Interval;
};

// Only collects the writes; no file is touched until they are given to Save. Keep the keys and
// their order the same as in SeparateWrites, since the two results are compared byte for byte.
TIniWrites SaveOf(const TOptions& options) {
  TIniWrites writes;
  writes.WriteInteger("Options", "Test Type", options.TestType);
  writes.WriteInteger("Options", "Qn Type", options.QnType);
  writes.WriteBool("Options", "Tarvin", options.Tarvin);
  writes.WriteBool("Options", "Flash", options.Flash);
  writes.WriteInteger("Options", "Flash Interval", options.Interval);
  return writes;
}

void SeparateWrites(TIniFile& ini, const TOptions& options) {
  ini.WriteInteger("Options", "Test Type", options.TestType);
  ini.WriteInteger("Options", "Qn Type", options.QnType);
  ini.WriteBool("Options", "Tarvin", options.Tarvin);
  ini.WriteBool("Options", "Flash", options.Flash);
  ini.WriteInteger("Options", "Flash Interval", options.Interval);
}

TEST(OptionsSave, GivesTheBytesOfTheFiveSeparateWrites) {
  // The first start has no file at all, so both ways of saving must also create one.
  std::vector<std::pair<std::string, std::string>> starts = {{"no file", ""}};
  for (const auto& entry : std::filesystem::directory_iterator(ET_INI_CORPUS)) {
    starts.emplace_back(entry.path().filename().string(), ReadBytes(entry.path().string()));
  }
  // Needs at least three files from the corpus besides "no file", so that an empty folder cannot
  // let the test pass with next to nothing compared.
  ASSERT_GE(starts.size(), 4U);
  const TOptions options{-1, 2, false, true, 800};
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    const TTempFolder folder;
    const std::string separate = folder.File("separate.ini");
    const std::string together = folder.File("together.ini");
    if (name != "no file") {
      WriteBytes(separate, start);
      WriteBytes(together, start);
    }
    TIniFile separateIni(separate);
    SeparateWrites(separateIni, options);
    TIniFile(together).Save(SaveOf(options));
    EXPECT_EQ(ReadBytes(together), ReadBytes(separate));
    EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"separate.ini", "together.ini"}));
  }
}

TEST(OptionsSave, CopiesSavingAtOnceKeepEachOthersWrites) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  constexpr int Saves = 20;
  // Every write has to carry over the keys already in the file, so a copy working from an outdated
  // reading would drop the other's. The keys A0 to A19 and B0 to B19 are distinct, and a lost one
  // reads as -1 below, a value never written.
  EXPECT_TRUE(AllSucceedSideBySide({"A", "B"}, [&](const std::string& copy) {
    for (int i = 0; i < Saves; ++i) {
      TIniFile(path).WriteInteger("Options", copy + std::to_string(i), i);
    }
  }));
  TIniFile ini(path);
  for (int i = 0; i < Saves; ++i) {
    for (const std::string copy : {"A", "B"}) {
      EXPECT_EQ(ini.ReadInteger("Options", copy + std::to_string(i), -1), i);
    }
  }
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}

TEST(OptionsSave, SavesKilledAtRandomMomentsLeaveAWholeFileAndOneTemporaryFileAtMost) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const std::string start = "; kept by hand\n[Options]\n";
  WriteBytes(path, start);
  const TIniWrites first = SaveOf({0, 2, false, false, 450});
  const TIniWrites second = SaveOf({1, 1, true, true, 300});
  // Three contents are enough however many saves ran: both saves set the same five keys, so the
  // later one replaces all that the earlier one set and the result is as if it had been applied to
  // the start alone.
  const std::set<std::string> whole = {start, first.AppliedTo(start), second.AppliedTo(start)};

  // The fixed seed repeats the same delays, up to 4000 microseconds, but where in a save each kill
  // lands still depends on the scheduler.
  std::mt19937 draw(20240613);
  std::uniform_int_distribution<int> moment(0, 4000);
  int leftBehind = 0;
  for (int kill = 0; kill < 100; ++kill) {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        // The loop has no end of its own: the child runs until it is killed, or leaves through
        // _exit on an error, so that it never returns into the test runner or clears away the
        // parent's folder.
        for (TIniFile ini(path);;) {
          ini.Save(first);
          ini.Save(second);
        }
      } catch (...) {
        ::_exit(1);
      }
    }
    ::usleep(static_cast<useconds_t>(moment(draw)));
    ::kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the folder is looked at, or a save still running could change
    // it between the checks.
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // Each save removes what the one killed before it left.
    const std::vector<std::string> names = FileNames(folder.Path());
    // The bound holds after every kill, not just at the end, so leftovers cannot pile up. The
    // temporary file is expected first in the list.
    ASSERT_TRUE(names == std::vector<std::string>{"tarvin.ini"} ||
                (names.size() == 2 && IsTemporaryOf(names[0], "tarvin.ini") && names[1] == "tarvin.ini"))
        << "after kill " << kill << ": " << names.size() << " files";
    leftBehind += names.size() == 2 ? 1 : 0;
    ASSERT_TRUE(whole.contains(ReadBytes(path))) << "after kill " << kill << ":\n" << ReadBytes(path);
  }
  // Reported and not checked, since how many kills land in the middle of a save differs from run
  // to run.
  RecordProperty("TemporaryFilesLeftByKills", leftBehind);

  // The next save takes over what a killed one left.
  TIniFile(path).Save(first);
  EXPECT_EQ(ReadBytes(path), first.AppliedTo(start));
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}

TEST(OptionsSave, ASaveIntoAFolderThatIsNotThereFailsAtOnce) {
  const TTempFolder folder;
  // The folder "gone" is never made, and the empty list at the end shows that the save does not
  // make it either.
  const std::string path = folder.File("gone/tarvin.ini");
  // In a child that the alarm ends should the save wait for a folder that never comes.
  EXPECT_EQ(InChild([&] {
              ::alarm(60);
              try {
                TIniFile(path).Save(SaveOf({1, 1, true, true, 300}));
              } catch (const TIniWriteError&) {
                // Only the expected error gives 0. A save that returns gives 1, and a child ended
                // by the alarm does not come back with 0 either.
                return 0;
              }
              return 1;
            }),
            0);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{});
}

TEST(OptionsSave, ANewFileHasTheModeTheUmaskGivesAndTheUmaskStays) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  // The umask belongs to the whole process, so it is changed in a child and the other tests keep
  // theirs.
  EXPECT_EQ(InChild([&] {
              ::umask(027);
              TIniFile(path).Save(SaveOf({1, 1, true, true, 300}));
              struct stat status {};
              // 0666 without the bits of 027 is 0640. The umask can be read only by setting it, so
              // that comes last, and its old value must still be 027.
              return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 07777) == 0640 && ::umask(0) == 027 ? 0
                                                                                                                 : 1;
            }),
            0);
}

TEST(OptionsSave, ASaveByRootLeavesTheLearnersFileTheLearners) {
  // Giving files to another user and becoming that user, as done below, both need root.
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root can save a file of another user's";
  }
  constexpr uid_t Learner = 65534;
  constexpr gid_t LearnersGroup = 65534;
  const TTempFolder folder;
  // The learner must own the folder too, because the save made as the learner further down has to
  // create and replace files in it.
  ASSERT_EQ(::chown(folder.Path().c_str(), Learner, LearnersGroup), 0);
  const std::string path = folder.File("tarvin.ini");
  WriteBytes(path, "[Options]\nTest Type=0\n");
  ASSERT_EQ(::chown(path.c_str(), Learner, LearnersGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

  TIniFile(path).Save(SaveOf({1, 2, true, false, 500}));
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // A replacement written by root would be root's unless it were handed over, so owner, group and
  // mode are each compared with the old file's.
  EXPECT_EQ(status.st_uid, Learner);
  EXPECT_EQ(status.st_gid, LearnersGroup);
  EXPECT_EQ(status.st_mode & 07777, 0640U);

  // A temporary file left by a save of root's that was killed midway does not stop the learner's own,
  // who leaves it to root's next save.
  const std::string leftover = folder.File(TemporaryName("tarvin.ini"));
  WriteBytes(leftover, "[Options]\nTest");
  // The leftover belongs to root, and with this mode the learner can read it but not write to it.
  ASSERT_EQ(::chmod(leftover.c_str(), 0644), 0);
  EXPECT_EQ(InChild([&] {
              // The group goes first: once the user is no longer root, the process may not change
              // its group. The exit codes tell a failed switch, 2, from a refused save, 1.
              if (::setgid(LearnersGroup) != 0 || ::setuid(Learner) != 0) {
                return 2;
              }
              try {
                TIniFile(path).WriteInteger("Options", "Test Type", 0);
              } catch (const TIniWriteError&) {
                return 1;
              }
              return 0;
            }),
            0);
  // The default is 1, so 0 can only be what the learner's save wrote.
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 0);
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, Learner);
  // The leftover is still there by its bare name, with the folder and the slash cut off.
  EXPECT_EQ(FileNames(folder.Path()),
            (std::vector<std::string>{leftover.substr(folder.Path().string().size() + 1), "tarvin.ini"}));
  // This save runs as root again, and the leftover goes with it.
  TIniFile(path).WriteInteger("Options", "Test Type", 1);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}

} // namespace
