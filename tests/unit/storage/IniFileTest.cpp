// The options file: reading as hand-edited files are read, writing that keeps every other byte, one
// save that gives the bytes of its separate writes, copies saving at once, saves killed midway, the
// replacement's owner, group and mode, names planted where a save writes its temporary file and the
// leftovers of killed saves, things other than a regular file of a sane size under its name, saves in
// a folder a class shares, and writes that the system refuses.

#include "NativeLines.h"
#include "OddFiles.h"
#include "SharedFolder.h"

#include "support/Child.h"
#include "support/HangGuard.h"
#include "support/TempFolder.h"

#include "storage/IniFile.h"
#include "storage/PosixFile.h"
#include "storage/SafeFile.h"
#include "storage/TemporaryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <vector>

#include <fcntl.h>

#ifndef _WIN32
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

using namespace odd_files;
using namespace shared_folder;
using namespace storage;

namespace {

TEST(IniFile, FindsValuesAsHandEditedFilesAreRead) {
  const struct {
    const char* Text;
    const char* Key;
    std::optional<std::string> Expected;
  } cases[] = {
      {"[Options]\nQn Type=2\n", "Qn Type", "2"},
      {"[options]\nqn type=2\n", "Qn Type", "2"},
      {"  [ Options ]  \n  Qn Type  =  2  \n", "Qn Type", "2"},
      {"[Options]\r\nTest Type=0\r\nQn Type=2\r\n", "Qn Type", "2"},
      {"[Options]\nQn Type=\"2\"\n", "Qn Type", "2"},
      {"[Options]\nQn Type=' 2 '\n", "Qn Type", " 2 "},
      {"[Options]\nQn Type=\"2'\n", "Qn Type", "\"2'"},
      {"[Options]\n;Qn Type=2\n", "Qn Type", std::nullopt},
      {"[Options]\n  ; Qn Type=2\n", "Qn Type", std::nullopt},
      {"[Other]\nQn Type=2\n", "Qn Type", std::nullopt},
      {"Qn Type=2\n[Options]\n", "Qn Type", std::nullopt},
      {"[Options]\nQn Type=2\nQn Type=0\n", "Qn Type", "2"},
      {"[Options]\nQn Type=2\n[Options]\nQn Type=0\n", "Qn Type", "2"},
      {"[Options]\nTest Type=1\n[Options]\nQn Type=0\n", "Qn Type", std::nullopt},
      {"[Options]\nQn Type=\n", "Qn Type", ""},
      {"[Options]\nQn Type\n", "Qn Type", ""},
      {"[Options]\nQn Type=a=b\n", "Qn Type", "a=b"},
      {"[Options]\nQn Type=2", "Qn Type", "2"},
      {"[Options\nQn Type=2\n", "Qn Type", "2"},
      {"", "Qn Type", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindIniValue(c.Text, "Options", c.Key), c.Expected) << c.Text;
  }
}

TEST(IniFile, ReadsIntegersByTheirRules) {
  const struct {
    const char* Text;
    std::optional<std::int32_t> Expected;
  } cases[] = {
      {"2", 2},
      {"+7", 7},
      {"-5", -5},
      {"007", 7},
      {"0x2", 2},
      {"0X1f", 31},
      {"0x7FFFFFFF", INT32_MAX},
      {"0xFFFFFFFF", -1},
      {"0x", std::nullopt},
      {"0x-5", std::nullopt},
      {"0xG", std::nullopt},
      {"$2", 2},
      {"$ff", 255},
      {"-$10", -16},
      {"+$1F", 31},
      {"$FFFFFFFF", -1},
      {"$100000000", std::nullopt},
      {"$", std::nullopt},
      {"2abc", std::nullopt},
      {"1e3", std::nullopt},
      {"--5", std::nullopt},
      {" 5", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"2147483647", INT32_MAX},
      {"2147483648", std::nullopt},
      {"-2147483648", INT32_MIN},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseIniInteger(c.Text), c.Expected) << "'" << c.Text << "'";
  }
}

TEST(IniFile, ReadsThroughTheFileWithDefaults) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Options", "Flash Interval", 300), 300);
  EXPECT_TRUE(ini.ReadBool("Options", "Tarvin", true));
  WriteBytes(path, "[Options]\nTest Type=7\nQn Type=2abc\nTarvin=0\nFlash=-1\nFlash Interval=0x1C2\nX=yes\n");
  EXPECT_EQ(ini.ReadInteger("Options", "Test Type", 1), 7);
  EXPECT_EQ(ini.ReadInteger("Options", "Qn Type", 1), 1);
  EXPECT_FALSE(ini.ReadBool("Options", "Tarvin", true));
  EXPECT_TRUE(ini.ReadBool("Options", "Flash", false));
  EXPECT_EQ(ini.ReadInteger("Options", "Flash Interval", 300), 450);
  EXPECT_TRUE(ini.ReadBool("Options", "X", true));
  EXPECT_FALSE(ini.ReadBool("Options", "X", false));
  // A folder in the file's place reads as a missing file.
  EXPECT_EQ(TIniFile(folder.Path().string()).ReadInteger("Options", "Test Type", 1), 1);
}

TEST(IniFile, WritesChangeOnlyTheirKey) {
  const struct {
    const char* Before;
    const char* Key;
    std::string After;
  } cases[] = {
      // No file yet: the section and the key, with the system's line ends.
      {"", "Qn Type", NativeLines("[Options]\nQn Type=2\n")},
      // Other sections, comments, blank lines and CR LF endings stay as they were.
      {"; my notes\r\n[Window]\r\nLeft=5\r\n\r\n[Options]\r\nTest Type=0\r\n; keep\r\nQn Type=1\r\n\r\n[Other]\r\nX=1",
       "Qn Type",
       "; my notes\r\n[Window]\r\nLeft=5\r\n\r\n[Options]\r\nTest Type=0\r\n; keep\r\nQn Type=2\r\n\r\n[Other]\r\nX=1"},
      // A missing key goes after the last entry of its section, with the file's own line ends.
      {"[Options]\r\nTest Type=0\r\n; comment\r\n\r\n[Other]\r\nX=1\r\n", "Qn Type",
       "[Options]\r\nTest Type=0\r\nQn Type=2\r\n; comment\r\n\r\n[Other]\r\nX=1\r\n"},
      {"[Options]\n\n[Other]\n", "Qn Type", "[Options]\nQn Type=2\n\n[Other]\n"},
      {"[Options]\nTest Type=0", "Qn Type", "[Options]\nTest Type=0\nQn Type=2\n"},
      // A missing section is appended, after a line end the file lacked.
      {"[Other]\nX=1", "Qn Type", "[Other]\nX=1\n[Options]\nQn Type=2\n"},
      {"[Other]\r\nX=1\r\n", "Qn Type", "[Other]\r\nX=1\r\n[Options]\r\nQn Type=2\r\n"},
      // The first matching line is the one written, whatever its case and blanks.
      {"[OPTIONS]\n  qn type = 5 \nQn Type=6\n", "Qn Type", "[OPTIONS]\nQn Type=2\nQn Type=6\n"},
      {"[Options]\nQn Type\n", "Qn Type", "[Options]\nQn Type=2\n"},
      // A CR at the very end is text of the last line, and stays so.
      {"[Options]\nX=a\r", "Qn Type", "[Options]\nX=a\r\r\nQn Type=2\n"},
      // An editor's byte-order mark is read through and stays at the start, whatever line follows it.
      {"\xEF\xBB\xBF[Options]\r\nQn Type=1\r\n", "Qn Type", "\xEF\xBB\xBF[Options]\r\nQn Type=2\r\n"},
      {"\xEF\xBB\xBFQn Type=1\r\n[Options]\r\n", "Qn Type", "\xEF\xBB\xBFQn Type=1\r\n[Options]\r\nQn Type=2\r\n"},
      {"\xEF\xBB\xBF", "Qn Type", NativeLines("\xEF\xBB\xBF[Options]\nQn Type=2\n")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithIniValue(c.Before, "Options", c.Key, "2"), c.After) << c.Before;
    EXPECT_EQ(FindIniValue(c.After, "Options", c.Key), "2");
  }
  EXPECT_EQ(FindIniValue("[Options]\nX=a\r\r\nQn Type=2\n", "Options", "X"), "a\r");
}

#ifndef _WIN32
TEST(IniFile, WriteGoesToDiskAtOnceAndKeepsThePermissions) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  WriteBytes(path, "; kept\r\n[Options]\r\nTest Type=0\r\n");
  ::chmod(path.c_str(), 0640);
  TIniFile ini(path);
  ini.WriteInteger("Options", "Test Type", -1);
  ini.WriteBool("Options", "Flash", false);
  EXPECT_EQ(ReadBytes(path), "; kept\r\n[Options]\r\nTest Type=-1\r\nFlash=0\r\n");
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640U);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(IniFile, RefusedWritesReportThePathAndChangeNothing) {
  if (!PermissionsHold()) {
    GTEST_SKIP() << "runs as an ordinary user: root ignores permission bits";
  }
  const std::string before = "[Options]\nTest Type=0\n";
  const auto expectRefused = [&](const std::string& path) {
    try {
      TIniFile(path).WriteInteger("Options", "Test Type", 1);
      ADD_FAILURE() << "the write to " << path << " went through";
    } catch (const TIniWriteError& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
  };

  const TTempFolder readOnlyFile;
  const std::string file = readOnlyFile.File("tarvin.ini");
  WriteBytes(file, before);
  ::chmod(file.c_str(), 0444);
  expectRefused(file);
  EXPECT_EQ(ReadBytes(file), before);

  const TTempFolder readOnlyFolder;
  const std::string inFolder = readOnlyFolder.File("tarvin.ini");
  WriteBytes(inFolder, before);
  ::chmod(readOnlyFolder.Path().c_str(), 0555);
  expectRefused(inFolder);
  EXPECT_EQ(ReadBytes(inFolder), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(readOnlyFolder.Path()), {}), 1);

  // A file that is there but cannot be read is not replaced by one holding only the new key.
  const TTempFolder unreadable;
  const std::string hidden = unreadable.File("tarvin.ini");
  WriteBytes(hidden, before);
  ::chmod(hidden.c_str(), 0200);
  expectRefused(hidden);
  ::chmod(hidden.c_str(), 0600);
  EXPECT_EQ(ReadBytes(hidden), before);
}

TEST(IniFile, FullDiskLeavesTheOldFile) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const std::string before = "[Options]\nTest Type=0\n";
  WriteBytes(path, before);
  // In a child, so the file-size limit and its signal touch nothing else.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      TIniFile(path).WriteString("Options", "Test Type", std::string(200, '7'));
    } catch (const TIniWriteError&) {
      ::_exit(0);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report the full disk";
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}
#endif

// The five options the main window saves, in the order it writes them.
struct TOptions {
  int TestType;
  int QnType;
  bool Tarvin;
  bool Flash;
  int Interval;
};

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

TEST(IniFile, ASaveGivesTheBytesOfTheFiveSeparateWrites) {
  std::vector<std::pair<std::string, std::string>> starts = {{"no file", ""}};
  for (const auto& entry : std::filesystem::directory_iterator(ET_INI_CORPUS)) {
    starts.emplace_back(entry.path().filename().string(), ReadBytes(entry.path().string()));
  }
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

TEST(IniFile, CopiesSavingAtOnceKeepEachOthersWrites) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  constexpr int Saves = 20;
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

#ifndef _WIN32
TEST(IniFile, SavesKilledAtRandomMomentsLeaveAWholeFileAndOneTemporaryFileAtMost) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const std::string start = "; kept by hand\n[Options]\n";
  WriteBytes(path, start);
  const TIniWrites first = SaveOf({0, 2, false, false, 450});
  const TIniWrites second = SaveOf({1, 1, true, true, 300});
  const std::set<std::string> whole = {start, first.AppliedTo(start), second.AppliedTo(start)};

  std::mt19937 draw(20240613);
  std::uniform_int_distribution<int> moment(0, 4000);
  int leftBehind = 0;
  for (int kill = 0; kill < 100; ++kill) {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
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
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // Each save removes what the one killed before it left.
    const std::vector<std::string> names = FileNames(folder.Path());
    ASSERT_TRUE(names == std::vector<std::string>{"tarvin.ini"} ||
                (names.size() == 2 && IsTemporaryOf(names[0], "tarvin.ini") && names[1] == "tarvin.ini"))
        << "after kill " << kill << ": " << names.size() << " files";
    leftBehind += names.size() == 2 ? 1 : 0;
    ASSERT_TRUE(whole.contains(ReadBytes(path))) << "after kill " << kill << ":\n" << ReadBytes(path);
  }
  RecordProperty("TemporaryFilesLeftByKills", leftBehind);

  // The next save takes over what a killed one left.
  TIniFile(path).Save(first);
  EXPECT_EQ(ReadBytes(path), first.AppliedTo(start));
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}
#endif

TEST(IniFile, ASaveIntoAFolderThatIsNotThereFailsAtOnce) {
  const TTempFolder folder;
  const std::string path = folder.File("gone/tarvin.ini");
  // Ended should the save wait for a folder that never comes.
  const HangGuard guard;
  EXPECT_THROW(TIniFile(path).Save(SaveOf({1, 1, true, true, 300})), TIniWriteError);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{});
}

#ifndef _WIN32
TEST(IniFile, ANewFileHasTheModeTheUmaskGivesAndTheUmaskStays) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  EXPECT_EQ(InChild([&] {
              ::umask(027);
              TIniFile(path).Save(SaveOf({1, 1, true, true, 300}));
              struct stat status {};
              return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 07777) == 0640 && ::umask(0) == 027 ? 0
                                                                                                                 : 1;
            }),
            0);
}

TEST(IniFile, ASaveByRootLeavesTheLearnersFileTheLearners) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root can save a file of another user's";
  }
  constexpr uid_t Learner = 65534;
  constexpr gid_t LearnersGroup = 65534;
  const TTempFolder folder;
  ASSERT_EQ(::chown(folder.Path().c_str(), Learner, LearnersGroup), 0);
  const std::string path = folder.File("tarvin.ini");
  WriteBytes(path, "[Options]\nTest Type=0\n");
  ASSERT_EQ(::chown(path.c_str(), Learner, LearnersGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

  TIniFile(path).Save(SaveOf({1, 2, true, false, 500}));
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, Learner);
  EXPECT_EQ(status.st_gid, LearnersGroup);
  EXPECT_EQ(status.st_mode & 07777, 0640U);

  // A temporary file left by a save of root's that was killed midway does not stop the learner's own,
  // who leaves it to root's next save.
  const std::string leftover = folder.File(TemporaryName("tarvin.ini"));
  WriteBytes(leftover, "[Options]\nTest");
  ASSERT_EQ(::chmod(leftover.c_str(), 0644), 0);
  EXPECT_EQ(InChild([&] {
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
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 0);
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, Learner);
  EXPECT_EQ(FileNames(folder.Path()),
            (std::vector<std::string>{leftover.substr(folder.Path().string().size() + 1), "tarvin.ini"}));
  TIniFile(path).WriteInteger("Options", "Test Type", 1);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}
#endif

TEST(IniFile, AnOptionsFileThatIsNoRegularFileReadsAsNoneAndRefusesWrites) {
  const HangGuard guard;
  for (const TOddKind& kind : OddKinds()) {
    SCOPED_TRACE(kind.Name);
    const TTempFolder folder;
    const std::string path = folder.File("tarvin.ini");
    kind.Make(path, folder);
    const std::vector<std::string> before = FileNames(folder.Path());
    const auto type = TypeOf(path);

    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Options", "Test Type", 1), 1);
    EXPECT_TRUE(ini.ReadBool("Options", "Tarvin", true));
    TIniWrites writes;
    writes.WriteInteger("Options", "Test Type", 0);
    try {
      ini.Save(writes);
      ADD_FAILURE() << "the save went through";
    } catch (const TIniWriteError& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(FileNames(folder.Path()), before);
    EXPECT_EQ(TypeOf(path), type);
  }
}

TEST(IniFile, AnOversizedOptionsFileIsNeitherReadNorWrittenOver) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const std::string start = "[Options]\nTest Type=0\n";
  WriteBytes(path, start);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 0);
  std::filesystem::resize_file(path, IniFileCapacity);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 0);

  std::filesystem::resize_file(path, IniFileCapacity + 1);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 1);
  EXPECT_THROW(TIniFile(path).WriteInteger("Options", "Test Type", 1), TIniWriteError);
  EXPECT_EQ(std::filesystem::file_size(path), IniFileCapacity + 1);
  EXPECT_EQ(ReadBytes(path).substr(0, start.size()), start);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}

// A file just at the cap is read, and a save that would take it past the cap is refused, so that it
// stays readable; one that keeps within it goes through.
TEST(IniFile, AnOptionsFileAtTheCapIsNeverSavedPastIt) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const std::string start = "[Options]\nTest Type=0\n";
  std::string full = start + ";";
  full.resize(IniFileCapacity - 1, ' ');
  full += '\n';
  WriteBytes(path, full);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 0);

  try {
    TIniFile(path).WriteInteger("Options", "Qn Type", 2);
    ADD_FAILURE() << "the save went past the cap";
  } catch (const TIniWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
  }
  EXPECT_EQ(ReadBytes(path), full);
  TIniFile(path).WriteInteger("Options", "Test Type", 1);
  EXPECT_EQ(std::filesystem::file_size(path), IniFileCapacity);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 0), 1);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}

#ifndef _WIN32
// Names planted where a save might write (the old fixed name, and names of the temporary files' form)
// as links, a FIFO, a folder: no save is stopped by them, and none is touched.
TEST(IniFile, APlantedNameNeverBlocksASave) {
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
#endif

TEST(IniFile, TheNextSaveRemovesTheLearnersOwnLeftoversThatNoOneHolds) {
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

#ifndef _WIN32
// Saves by learners in the folder their class shares, which need root to act as each of them.
using IniFileInASharedFolder = TSharedFolderTest;

// The links that the rule lets through: the learner's own, the folder owner's, and any in a folder
// that no one else may write.
TEST_F(IniFileInASharedFolder, TrustedLinksAreFollowed) {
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

TEST_F(IniFileInASharedFolder, EveryLearnersRunsAndOptionsAreKeptWhoeverMadeTheFiles) {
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

TEST_F(IniFileInASharedFolder, AClassmatesFileInAStickyFolderIsRewrittenInPlace) {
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
TEST_F(IniFileInASharedFolder, AFileOfAGroupTheSaverIsNotInKeepsItsGroup) {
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
#endif

} // namespace
