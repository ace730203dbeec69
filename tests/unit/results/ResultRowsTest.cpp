// The results view's rows as read from a results file: each stored run's counts, date and name as
// the codec decodes them, the names kept once each, a damaged tail, and a refill.

#include "support/TempFolder.h"

#include "results/ResultRows.h"
#include "storage/ResultsFile.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using storage::TResultBytes;
using storage::TResultRec;

// prefix and the number, appended rather than added to a literal, which GCC 12 at -O3 wrongly takes
// for an overlapping copy (-Wrestrict).
std::string Numbered(const char* prefix, long long number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}

std::string BytesOf(const std::vector<TResultBytes>& records) {
  std::string bytes;
  for (const TResultBytes& record : records) {
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

void ExpectRowsAre(const TResultRows& rows, const std::vector<TResultRec>& records) {
  ASSERT_EQ(rows.Size(), records.size());
  for (std::size_t row = 0; row < records.size(); ++row) {
    const TResultRec& record = records[row];
    ASSERT_EQ(rows.Name(row), record.Name) << row;
    ASSERT_EQ(rows.Correct(row), record.Correct) << row;
    ASSERT_EQ(rows.Attempted(row), record.Attempted) << row;
    // Bit for bit, so that a NaN compares too.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(rows.Date(row)), std::bit_cast<std::uint64_t>(record.Date)) << row;
    ASSERT_FALSE(rows.IsRunInProgress(row));
  }
}

std::vector<TResultRec> ReadAll(const std::string& path) {
  std::vector<TResultRec> records;
  storage::ReadResults(path, [&records](const TResultRec& record) { records.push_back(record); });
  return records;
}

// Records of every name length, names that differ only past their length or in case, length bytes
// above 20, bytes above 127 and zeros inside names, and many names more than a table first holds.
std::vector<TResultBytes> OddRecords() {
  std::mt19937 random(3);
  std::vector<TResultBytes> records;
  for (int i = 0; i < 20'000; ++i) {
    std::string name(static_cast<std::size_t>(random() % 21), 'a');
    for (char& c : name) {
      c = "aAbB\xe9\xff\x01 "[random() % 8];
    }
    if (i % 5 == 0) {
      name = Numbered("N", i % 3000);
    }
    if (i % 11 == 0) {
      name[0] = '\0';
    }
    TResultBytes bytes = storage::EncodeResult(
        {name, static_cast<std::uint16_t>(random()), static_cast<std::uint16_t>(random()), 40000.0 + i / 7.0});
    // Bytes past the name's length, which the codec never takes.
    if (i % 3 == 0 && bytes[0] < 20) {
      bytes[bytes[0] + 1 + random() % (20 - bytes[0])] = static_cast<std::uint8_t>(random());
    }
    bytes[21] = static_cast<std::uint8_t>(random());
    if (i % 13 == 0) {
      bytes[0] = static_cast<std::uint8_t>(21 + random() % 235);
    }
    if (i % 17 == 0) {
      const double odd[] = {std::nan(""), -1e300, 1e300, -0.0};
      const std::uint64_t date = std::bit_cast<std::uint64_t>(odd[random() % 4]);
      for (std::size_t b = 0; b < 8; ++b) {
        bytes[storage::DateOffset + b] = static_cast<std::uint8_t>(date >> (8 * b));
      }
    }
    records.push_back(bytes);
  }
  return records;
}

TEST(ResultRows, AFileGivesEachRecordAsTheCodecDecodesIt) {
  const TTempFolder folder;
  const std::string path = folder.File("results.dat");
  WriteBytes(path, BytesOf(OddRecords()));
  const std::vector<TResultRec> records = ReadAll(path);
  TResultRows rows;
  rows.AddFile(path);
  ExpectRowsAre(rows, records);
  // Each name is kept once, however often it comes.
  std::set<std::string> names;
  for (const TResultRec& record : records) {
    names.insert(record.Name);
  }
  EXPECT_EQ(rows.NameTable().Size(), names.size());

  // Filled again, the rows are the file's again, and the run in progress comes after them.
  rows.Clear();
  rows.AddFile(path);
  ExpectRowsAre(rows, records);
  rows.AddRunInProgress(70'000, -3, 45000.5);
  ASSERT_EQ(rows.Size(), records.size() + 1);
  EXPECT_TRUE(rows.IsRunInProgress(records.size()));
  EXPECT_EQ(rows.Name(records.size()), "You");
  EXPECT_EQ(rows.Correct(records.size()), 70'000);
  EXPECT_EQ(rows.Attempted(records.size()), -3);
}

TEST(ResultRows, ADamagedTailKeepsTheRowsBeforeIt) {
  const TTempFolder folder;
  const std::string path = folder.File("results.dat");
  // More records than one block holds, then part of one.
  std::vector<TResultBytes> records = OddRecords();
  WriteBytes(path, BytesOf(records).substr(0, 9000 * storage::ResultRecSize + 17));
  TResultRows rows;
  rows.Add({"Before", 1, 2, 3});
  try {
    rows.AddFile(path);
    ADD_FAILURE() << "a damaged tail was read";
  } catch (const storage::TInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), 100);
    EXPECT_STREQ(error.what(), "Read beyond end of file");
  }
  std::vector<TResultRec> expected{{"Before", 1, 2, 3}};
  for (std::size_t i = 0; i < 9000; ++i) {
    expected.push_back(storage::DecodeResult(records[i]));
  }
  ExpectRowsAre(rows, expected);
}

TEST(ResultRows, NoFileAndAnOversizedFileGiveNoRows) {
  const TTempFolder folder;
  const std::string path = folder.File("results.dat");
  TResultRows rows;
  rows.AddFile(path);
  EXPECT_EQ(rows.Size(), 0U);
  WriteBytes(path, "");
  std::filesystem::resize_file(path, storage::ResultsFileCapacity + storage::ResultRecSize);
  rows.AddFile(path);
  EXPECT_EQ(rows.Size(), 0U);
}

} // namespace
