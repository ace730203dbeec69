// Things other than a regular file of a sane size under the names of the program's files: they read
// as no file at once, never hang or fill the memory, and every write to them fails with the file's
// own error and leaves them and their folder as they were.

#include "support/HangGuard.h"
#include "support/TempFolder.h"

#include "storage/IniFile.h"
#include "storage/ResultsFile.h"
#include "storage/SafeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>

using namespace storage;

namespace {

// Make gets the folder as well as the path, so that a kind can put a second file beside the one
// under test, as the link to a FIFO does.
struct TOddKind {
  const char* Name;
  std::function<void(const std::string& path, const TTempFolder& folder)> Make;
};

// An ASSERT leaves its function with a bare return, so this helper and the lambdas that use one
// must return void.
void MakeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }

// The list is built once, on the first call, and both tests that walk it meet the same kinds.
const std::vector<TOddKind>& OddKinds() {
  static const std::vector<TOddKind> kinds = {
      {"a FIFO", [](const std::string& path, const TTempFolder&) { MakeFifo(path); }},
      {"a link to /dev/zero",
       [](const std::string& path, const TTempFolder&) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"a link to a FIFO",
       [](const std::string& path, const TTempFolder& folder) {
         // The pipe lies in the same folder as the link, so this kind leaves two names there,
         // which the tests take into their list before they start.
         MakeFifo(folder.File("pipe"));
         std::filesystem::create_symlink(folder.File("pipe"), path);
       }},
      {"a socket",
       [](const std::string& path, const TTempFolder&) {
         const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // Strictly less, because the path and a closing zero must both fit: copy writes no
         // terminator, and the zero comes from the address having been cleared.
         ASSERT_LT(path.size(), sizeof address.sun_path);
         path.copy(address.sun_path, path.size());
         // Binding is what makes the socket's file. Closing the descriptor afterwards does not
         // remove it, so the name stays with nobody listening.
         ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(listening);
       }},
      {"a folder", [](const std::string& path, const TTempFolder&) { std::filesystem::create_directory(path); }},
      {"a link to itself",
       [](const std::string& path, const TTempFolder&) { std::filesystem::create_symlink(path, path); }},
  };
  return kinds;
}

// Asks about the name itself and follows no link: a link reports as a link, and the link to itself
// gives a type instead of an error.
std::filesystem::file_type TypeOf(const std::string& path) { return std::filesystem::symlink_status(path).type(); }

// Puts code and message into one string, so that a single comparison checks both. A call that
// returns gives "no error", which matches no expected failure; an exception of another type passes
// through and fails the test.
std::string ResultsFailure(const std::function<void()>& call) {
  try {
    call();
  } catch (const TInOutError& error) {
    return std::to_string(error.ErrorCode()) + " " + error.what();
  }
  return "no error";
}

TEST(OddFiles, AnOptionsFileThatIsNoRegularFileReadsAsNoneAndRefusesWrites) {
  // Opening a FIFO to read can wait for ever for a writer, and /dev/zero has no end, so the guard
  // stands before the first kind is made.
  const HangGuard guard;
  for (const TOddKind& kind : OddKinds()) {
    SCOPED_TRACE(kind.Name);
    const TTempFolder folder;
    const std::string path = folder.File("tarvin.ini");
    kind.Make(path, folder);
    // Taken after Make, so the list holds what the kind itself needs, and a temporary file left by
    // the refused save would show as a difference.
    const std::vector<std::string> before = FileNames(folder.Path());
    const auto type = TypeOf(path);

    TIniFile ini(path);
    // The defaults, 1 and true, are what a missing file gives.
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
    // The names alone would not show a save that renamed a new file over the path: the name would
    // be the same, but the type would have become regular.
    EXPECT_EQ(TypeOf(path), type);
  }
}

TEST(OddFiles, AResultsFileThatIsNoRegularFileHasNoRecordsAndTakesNone) {
  const HangGuard guard;
  const TResultRec record{"Ada", 10, 12, 45000.5};
  for (const TOddKind& kind : OddKinds()) {
    SCOPED_TRACE(kind.Name);
    const TTempFolder folder;
    const std::string path = folder.File("results.dat");
    kind.Make(path, folder);
    const std::vector<std::string> before = FileNames(folder.Path());
    const auto type = TypeOf(path);

    // False here does not mean that the name is free: creating the file below is still refused.
    EXPECT_FALSE(ResultsFileExists(path));
    std::size_t records = 0;
    ReadResults(path, [&records](const TResultRec&) { ++records; });
    EXPECT_EQ(records, 0U);
    EXPECT_EQ(ResultsFailure([&] { CreateResultsFile(record, path); }), "5 File access denied");
    EXPECT_EQ(ResultsFailure([&] { AppendResult(path, record); }), "5 File access denied");
    EXPECT_EQ(FileNames(folder.Path()), before);
    EXPECT_EQ(TypeOf(path), type);
  }
}

TEST(OddFiles, AnOversizedOptionsFileIsNeitherReadNorWrittenOver) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const std::string start = "[Options]\nTest Type=0\n";
  WriteBytes(path, start);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 0);
  // The file grows by zero bytes to exactly the cap and is still read: 0 comes from the file, as
  // the default is 1.
  std::filesystem::resize_file(path, IniFileCapacity);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 0);

  // One byte more and the default 1 comes back, although the key still stands at the start of the
  // file.
  std::filesystem::resize_file(path, IniFileCapacity + 1);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 1);
  EXPECT_THROW(TIniFile(path).WriteInteger("Options", "Test Type", 1), TIniWriteError);
  EXPECT_EQ(std::filesystem::file_size(path), IniFileCapacity + 1);
  EXPECT_EQ(ReadBytes(path).substr(0, start.size()), start);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}

// A file just at the cap is read, and a save that would take it past the cap is refused, so that it
// stays readable; one that keeps within it goes through.
TEST(OddFiles, AnOptionsFileAtTheCapIsNeverSavedPastIt) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const std::string start = "[Options]\nTest Type=0\n";
  std::string full = start + ";";
  // A comment line padded with blanks to one byte short of the cap; the line end then makes the
  // file exactly as long as the cap.
  full.resize(IniFileCapacity - 1, ' ');
  full += '\n';
  WriteBytes(path, full);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 1), 0);

  try {
    // A key the file does not have needs a line of its own, and there is no byte left for it.
    TIniFile(path).WriteInteger("Options", "Qn Type", 2);
    ADD_FAILURE() << "the save went past the cap";
  } catch (const TIniWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
  }
  EXPECT_EQ(ReadBytes(path), full);
  // Changing 0 to 1 replaces one digit by another, so the length stays at the cap and the save is
  // allowed.
  TIniFile(path).WriteInteger("Options", "Test Type", 1);
  EXPECT_EQ(std::filesystem::file_size(path), IniFileCapacity);
  EXPECT_EQ(TIniFile(path).ReadInteger("Options", "Test Type", 0), 1);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"tarvin.ini"});
}

TEST(OddFiles, AMillionResultsAreReadButAnOversizedFileIsNot) {
  const TTempFolder folder;
  const std::string path = folder.File("results.dat");
  // Sparse files: zeros read as records with an empty name.
  WriteBytes(path, "");
  std::filesystem::resize_file(path, 1'000'000 * ResultRecSize);
  std::size_t records = 0;
  ReadResults(path, [&records](const TResultRec&) { ++records; });
  EXPECT_EQ(records, 1'000'000U);

  // Still a whole number of records, so only the size can be why none is read.
  std::filesystem::resize_file(path, ResultsFileCapacity + ResultRecSize);
  records = 0;
  ReadResults(path, [&records](const TResultRec&) { ++records; });
  EXPECT_EQ(records, 0U);
  // Appending reads nothing, so the record still goes in at the end.
  AppendResult(path, {"Ada", 10, 12, 45000.5});
  EXPECT_EQ(std::filesystem::file_size(path), ResultsFileCapacity + 2 * ResultRecSize);
}

} // namespace
