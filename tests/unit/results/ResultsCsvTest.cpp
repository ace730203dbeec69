// The results as CSV without a window: each field as a spreadsheet must read it, and the export of a
// whole file, which leaves the file it replaces as it was whenever it fails.

#include "support/Child.h"
#include "support/TempFolder.h"

#include "results/ResultsCsv.h"
#include "storage/ResultsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

// Windows-1252 as far as these tests need it: the euro sign and Latin-1 above 0x9F.
TUtf8OfAnsi SomeOfWindows1252() {
  TUtf8OfAnsi utf8;
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (byte < 0x80) {
      utf8[byte] = std::string(1, static_cast<char>(byte));
    } else if (byte >= 0xA0) {
      utf8[byte] = {static_cast<char>(0xC0 | byte >> 6), static_cast<char>(0x80 | (byte & 0x3F))};
    }
  }
  utf8[0x80] = "\xE2\x82\xAC";
  return utf8;
}

const TUtf8OfAnsi Utf8 = SomeOfWindows1252();

std::string LineOf(const storage::TResultRec& record) {
  std::string line;
  AppendCsvLine(line, record, Utf8);
  return line;
}

std::string Bytes(const std::vector<storage::TResultRec>& records) {
  std::string bytes;
  for (const auto& record : records) {
    const storage::TResultBytes encoded = storage::EncodeResult(record);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }
  return bytes;
}

// 45000.5 is 15 March 2023 at noon.
constexpr double Noon = 45000.5;
constexpr double Second = 1.0 / 86'400;

TEST(ResultsCsv, DatesCountsAndPercentagesAsTheViewShowsThem) {
  // Plain fields, the record made from them: GCC 12 at -O3 takes the strings in an array of records
  // for uninitialised.
  const struct {
    const char* Name;
    std::uint16_t Correct;
    std::uint16_t Attempted;
    double Date;
    const char* Line;
  } cases[] = {
      {"Ada", 9, 10, Noon, "2023-03-15 12:00:00,Ada,9,10,90.00\r\n"},
      // Halves away from zero, as in the view: 3.125 and 0.125.
      {"Ada", 1, 32, Noon + 0.4 * Second, "2023-03-15 12:00:00,Ada,1,32,3.13\r\n"},
      {"Ada", 1, 800, 44000.0, "2020-06-18 00:00:00,Ada,1,800,0.13\r\n"},
      {"Ada", 2, 3, Noon + 59 * Second, "2023-03-15 12:00:59,Ada,2,3,66.67\r\n"},
      {"Ada", 65535, 65535, 2'958'465.75, "9999-12-31 18:00:00,Ada,65535,65535,100.00\r\n"},
      {"Ada", 0, 10, -657'434.25, "0100-01-01 06:00:00,Ada,0,10,0.00\r\n"},
      // Damaged records: no date where the view shows none, no percentage without answers.
      {"Ada", 0, 0, Noon, "2023-03-15 12:00:00,Ada,0,0,\r\n"},
      {"Ada", 3, 2, std::nan(""), ",Ada,3,2,150.00\r\n"},
      {"Ada", 3, 4, std::numeric_limits<double>::infinity(), ",Ada,3,4,75.00\r\n"},
      {"Ada", 3, 4, 3'000'000.0, ",Ada,3,4,75.00\r\n"},
      {"", 3, 4, Noon, "2023-03-15 12:00:00,,3,4,75.00\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(LineOf({c.Name, c.Correct, c.Attempted, c.Date}), c.Line);
  }
}

TEST(ResultsCsv, NamesAreQuotedWhereTheyMustBeAndNeverRunAsFormulas) {
  const struct {
    std::string Name;
    std::string Field;
  } cases[] = {
      {"Ada Lovelace", "Ada Lovelace"},
      {"O'Brien", "O'Brien"},
      {"Smith, J", "\"Smith, J\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      // Control characters are U+FFFD, so the file is plain text, which needs neither quotes nor a
      // guard for them.
      {"two\nlines", "two\xEF\xBF\xBDlines"},
      {"two\r\nlines", "two\xEF\xBF\xBD\xEF\xBF\xBDlines"},
      {std::string("N\0L", 3), "N\xEF\xBF\xBDL"},
      {"in\tside", "in\xEF\xBF\xBDside"},
      {"del\x7F", "del\xEF\xBF\xBD"},
      // The five bytes Windows-1252 leaves undefined.
      {"\x81\x8D\x8F\x90\x9D", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"=1+2", "'=1+2"},
      {"+49 30", "'+49 30"},
      {"-5", "'-5"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab", "\xEF\xBF\xBDTab"},
      {"\rCR", "\xEF\xBF\xBD"
               "CR"},
      {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
      // Only the first character makes a formula.
      {" =1", " =1"},
      {"a=1", "a=1"},
      {"J\xFCrgen", "J\xC3\xBCrgen"},
      {"\x80uro", "\xE2\x82\xACuro"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LineOf({c.Name, 1, 2, Noon}), "2023-03-15 12:00:00," + c.Field + ",1,2,50.00\r\n");
  }
}

TEST(ResultsCsv, TheExportIsTheHeaderAndEveryRecordInFileOrder) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string csv = folder.File("out.csv");
  const std::string expected = "Date,Name,Correct,Attempted,Percent\r\n"
                               "2023-03-15 12:00:00,grace,20,20,100.00\r\n"
                               "2023-03-14 12:00:00,Ada,9,10,90.00\r\n";
  WriteBytes(results, Bytes({{"grace", 20, 20, Noon}, {"Ada", 9, 10, Noon - 1}}));
  EXPECT_EQ(ResultsCsv(results, Utf8), expected);

  // A file there before is replaced, and keeps its mode where files have modes.
  WriteBytes(csv, "old");
#ifndef _WIN32
  ASSERT_EQ(::chmod(csv.c_str(), 0640), 0);
#endif
  ExportResults(results, csv, Utf8);
  EXPECT_EQ(ReadBytes(csv), expected);
#ifndef _WIN32
  struct stat status {};
  ASSERT_EQ(::stat(csv.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640U);
#endif
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"out.csv", "results.dat"}));

  // No results file: no records, which is no error.
  ExportResults(folder.File("none.dat"), csv, Utf8);
  EXPECT_EQ(ReadBytes(csv), "Date,Name,Correct,Attempted,Percent\r\n");
}

TEST(ResultsCsv, AFileTooLargeForTheViewIsExportedWhole) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  WriteBytes(results, "");
  // Sparse: all zeros, each record an empty name with no answers on the dates' first day.
  const std::uint64_t records = storage::ResultsFileCapacity / storage::ResultRecSize + 1;
  std::filesystem::resize_file(PathOf(results), records * storage::ResultRecSize);
  const std::string csv = folder.File("out.csv");
  ExportResults(results, csv, Utf8);
  const std::string line = "1899-12-30 00:00:00,,0,0,\r\n";
  EXPECT_EQ(std::filesystem::file_size(PathOf(csv)), CsvHeader.size() + records * line.size());
}

// Many records are made into text in slices at once: the lines still come in file order, each as a
// line alone would be, and a damaged end still fails the whole export.
TEST(ResultsCsv, ManyRecordsComeOutInFileOrder) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string csv = folder.File("out.csv");
  const char* const names[] = {"Ada", "J\xFCrgen", "Smith, J", "=1+2", "say \"hi\"", ""};
  std::vector<storage::TResultRec> records;
  std::string expected(CsvHeader);
  for (int i = 0; i < 300'000; ++i) {
    records.push_back({names[i % std::size(names)] + std::to_string(i), static_cast<std::uint16_t>(i % 101),
                       static_cast<std::uint16_t>(i % 307), Noon + i * Second});
    expected += LineOf(records.back());
  }
  // Where a text of 13 MB first differs, rather than the whole of it.
  const auto sameText = [&expected](const std::string& text) -> testing::AssertionResult {
    const auto differ = std::mismatch(text.begin(), text.end(), expected.begin(), expected.end());
    if (differ.first == text.end() && differ.second == expected.end()) {
      return testing::AssertionSuccess();
    }
    const auto at = static_cast<std::size_t>(differ.first - text.begin());
    return testing::AssertionFailure() << "differs at byte " << at << ": \"" << text.substr(at, 60) << "\" where \""
                                       << expected.substr(at, 60) << "\" was due";
  };
  WriteBytes(results, Bytes(records));
  EXPECT_TRUE(sameText(ResultsCsv(results, Utf8)));
  ExportResults(results, csv, Utf8);
  EXPECT_TRUE(sameText(ReadBytes(csv)));

  WriteBytes(results, Bytes(records) + "tail");
  EXPECT_THROW(ExportResults(results, csv, Utf8), TExportError);
  EXPECT_TRUE(sameText(ReadBytes(csv)));
}

void ExpectFailure(const std::function<void()>& work, const std::string& path, const std::string& message) {
  try {
    work();
    ADD_FAILURE() << "no error";
  } catch (const TExportError& error) {
    EXPECT_EQ(error.Path(), path);
    EXPECT_STREQ(error.what(), message.c_str());
  }
}

const char* const DamagedEnd = "Read beyond end of file: the results file ends in part of a record, and every whole "
                               "record before it was exported";

TEST(ResultsCsv, ADamagedResultsFileExportsEveryWholeRecordAndThenSaysSo) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string csv = folder.File("out.csv");
  WriteBytes(results, Bytes({{"Ada", 9, 10, Noon}, {"Bo", 1, 10, Noon}}) + "tail");
  WriteBytes(csv, "old");
  const std::string whole =
      std::string(CsvHeader) + "2023-03-15 12:00:00,Ada,9,10,90.00\r\n" + "2023-03-15 12:00:00,Bo,1,10,10.00\r\n";

  const auto damaged = [&](const std::function<void()>& work) {
    try {
      work();
      ADD_FAILURE() << "no word of the damage";
    } catch (const TExportOfDamagedFile& error) {
      EXPECT_EQ(error.Path(), results);
      EXPECT_STREQ(error.what(), DamagedEnd);
    }
  };
  damaged([&] { ExportResults(results, csv, Utf8); });
  EXPECT_EQ(ReadBytes(csv), whole);
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"out.csv", "results.dat"}));
  std::string streamed;
  damaged([&] {
    WriteResultsCsv(results, Utf8, [&](const char* text, std::size_t size) { streamed.append(text, size); });
  });
  EXPECT_EQ(streamed, whole);
}

#ifndef _WIN32
TEST(ResultsCsv, AFailedExportLeavesTheFileItWouldReplaceAndNoTemporaryFile) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string csv = folder.File("out.csv");
  WriteBytes(csv, "old");

  // Over the results file itself, every result would go.
  WriteBytes(results, Bytes({{"Ada", 9, 10, Noon}}));
  ExpectFailure([&] { ExportResults(results, results, Utf8); }, results,
                "The results cannot be exported over the results file");
  EXPECT_EQ(ReadBytes(results), Bytes({{"Ada", 9, 10, Noon}}));

  const std::string nowhere = folder.File("no folder/out.csv");
  // The system's own words for what is wrong with the name.
  ExpectFailure([&] { ExportResults(results, nowhere, Utf8); }, nowhere, "No such file or directory");
  std::filesystem::create_directory(folder.File("a folder"));
  ExpectFailure([&] { ExportResults(results, folder.File("a folder"), Utf8); }, folder.File("a folder"),
                "Is a directory");
  ASSERT_EQ(::mkfifo(folder.File("a pipe").c_str(), 0666), 0);
  ExpectFailure([&] { ExportResults(results, folder.File("a pipe"), Utf8); }, folder.File("a pipe"),
                "Not a regular file");
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"a folder", "a pipe", "out.csv", "results.dat"}));
}

// The export writes under the name it is given: a link planted there (to a learner's shell start-up
// file, say) is replaced by the export, and what it pointed at stays as it was.
TEST(ResultsCsv, AnExportReplacesALinkRatherThanWhatItPointsAt) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  WriteBytes(results, Bytes({{"$(sh x)", 9, 10, Noon}}));
  const std::string bashrc = folder.File("bashrc");
  WriteBytes(bashrc, "alias ls='ls -F'\n");
  ASSERT_EQ(::chmod(bashrc.c_str(), 0600), 0);
  const std::string csv = folder.File("results.csv");
  std::filesystem::create_symlink(bashrc, csv);

  ExportResults(results, csv, Utf8);
  EXPECT_EQ(ReadBytes(bashrc), "alias ls='ls -F'\n");
  EXPECT_FALSE(std::filesystem::is_symlink(csv));
  EXPECT_EQ(ReadBytes(csv), std::string(CsvHeader) + "2023-03-15 12:00:00,$(sh x),9,10,90.00\r\n");

  // A link to the results file is only a name, replaced like any other.
  std::filesystem::remove(csv);
  std::filesystem::create_symlink(results, csv);
  ExportResults(results, csv, Utf8);
  EXPECT_EQ(ReadBytes(results), Bytes({{"$(sh x)", 9, 10, Noon}}));
  EXPECT_FALSE(std::filesystem::is_symlink(csv));
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"bashrc", "results.csv", "results.dat"}));
}
#endif

// The text handed over piece by piece is the whole text, and a small file that cannot be read hands
// over nothing.
TEST(ResultsCsv, TheTextComesInPiecesThatMakeTheWhole) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  std::vector<storage::TResultRec> records;
  for (int i = 0; i < 200'000; ++i) {
    // Appended rather than added to a literal, which GCC 12 at -O3 wrongly takes for an overlapping copy.
    std::string name = "N";
    name += std::to_string(i % 977);
    records.push_back({name, static_cast<std::uint16_t>(i % 11), 10, Noon + i * Second});
  }
  WriteBytes(results, Bytes(records));
  std::string pieces;
  int count = 0;
  WriteResultsCsv(results, Utf8, [&](const char* text, std::size_t size) {
    pieces.append(text, size);
    ++count;
  });
  EXPECT_GT(count, 2);
  EXPECT_TRUE(pieces == ResultsCsv(results, Utf8));
}

#ifndef _WIN32
// A file that may grow no further while the blocks of many records are being written, some of them
// still being made into text on other threads: the export fails with the system's reason, and leaves
// the old file.
TEST(ResultsCsv, AWriteRefusedMidwayEndsTheExportAndKeepsTheOldFile) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string csv = folder.File("out.csv");
  std::vector<storage::TResultRec> records(200'000, {"Ada", 9, 10, Noon});
  WriteBytes(results, Bytes(records));
  WriteBytes(csv, "old");
  EXPECT_EQ(InChild([&] {
              std::signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{3'000'000, 3'000'000};
              ::setrlimit(RLIMIT_FSIZE, &limit);
              try {
                ExportResults(results, csv, Utf8);
              } catch (const TExportError& error) {
                return error.Path() == csv && std::string(error.what()) == std::strerror(EFBIG) ? 0 : 1;
              }
              return 2;
            }),
            0);
  EXPECT_EQ(ReadBytes(csv), "old");
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"out.csv", "results.dat"}));
}

TEST(ResultsCsv, AnExportIntoAnUnwritableFolderIsRefused) {
  if (!PermissionsHold()) {
    GTEST_SKIP() << "root ignores permissions; the unprivileged rerun covers this";
  }
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  WriteBytes(results, Bytes({{"Ada", 9, 10, Noon}}));
  const std::string shut = folder.File("shut");
  std::filesystem::create_directory(shut);
  WriteBytes(shut + "/out.csv", "old");
  ASSERT_EQ(::chmod(shut.c_str(), 0555), 0);
  ExpectFailure([&] { ExportResults(results, shut + "/out.csv", Utf8); }, shut + "/out.csv", "Permission denied");
  EXPECT_EQ(ReadBytes(shut + "/out.csv"), "old");
  EXPECT_EQ(FileNames(shut), (std::vector<std::string>{"out.csv"}));
}
#endif

#ifdef _WIN32
// A spreadsheet that has the last export open shares it for reading only: Windows lets no one replace
// it meanwhile. The export waits a few seconds, then says so, and leaves the file as it was.
TEST(ResultsCsv, AnExportOverAFileASpreadsheetHoldsOpenWaitsThenSaysSo) {
  const TTempFolder folder;
  const std::string results = folder.File("results.dat");
  const std::string csv = folder.File("out.csv");
  WriteBytes(results, Bytes({{"Ada", 9, 10, Noon}}));
  WriteBytes(csv, "old");
  const std::u8string name(csv.begin(), csv.end());
  const HANDLE spreadsheet = ::CreateFileW(std::filesystem::path(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(spreadsheet, INVALID_HANDLE_VALUE);
  ExpectFailure([&] { ExportResults(results, csv, Utf8); }, csv,
                "Another program has " + csv + " open; close it there and try again");
  ::CloseHandle(spreadsheet);
  EXPECT_EQ(ReadBytes(csv), "old");
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"out.csv", "results.dat"}));
  ExportResults(results, csv, Utf8);
  EXPECT_EQ(ReadBytes(csv), ResultsCsv(results, Utf8));
}
#endif

} // namespace
