// The options file: reading as hand-edited files are read, writing that keeps every other byte, and
// writes that the system refuses.

#include "support/TempFolder.h"

#include "storage/IniFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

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
    const char* After;
  } cases[] = {
      // No file yet: the section and the key.
      {"", "Qn Type", "[Options]\nQn Type=2\n"},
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
      {"\xEF\xBB\xBF", "Qn Type", "\xEF\xBB\xBF[Options]\nQn Type=2\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithIniValue(c.Before, "Options", c.Key, "2"), c.After) << c.Before;
    EXPECT_EQ(FindIniValue(c.After, "Options", c.Key), "2");
  }
  EXPECT_EQ(FindIniValue("[Options]\nX=a\r\r\nQn Type=2\n", "Options", "X"), "a\r");
}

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

} // namespace
