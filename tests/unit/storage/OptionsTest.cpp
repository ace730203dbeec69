// The options as one record: read with their defaults, saved as the five described keys, and the
// review option written only once it has been on or the file has it.

#include "NativeLines.h"

#include "support/TempFolder.h"

#include "storage/Options.h"

#include <gtest/gtest.h>

using namespace storage;

namespace {

TEST(Options, TheFirstSaveWritesTheFiveKeysAndReviewOnlyWhenOn) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  EXPECT_EQ(ReadOptions(path), TOptions());
  SaveOptions(path, TOptions());
  EXPECT_EQ(ReadBytes(path), NativeLines("[Options]\nTest Type=1\nQn Type=1\nTarvin=1\nFlash=1\nFlash Interval=300\n"));

  TOptions review;
  review.Review = true;
  SaveOptions(path, review);
  EXPECT_EQ(ReadBytes(path),
            NativeLines("[Options]\nTest Type=1\nQn Type=1\nTarvin=1\nFlash=1\nFlash Interval=300\nReview=1\n"));
  EXPECT_TRUE(ReadOptions(path).Review);
  // Once in the file the key stays, off.
  SaveOptions(path, TOptions());
  EXPECT_EQ(ReadBytes(path),
            NativeLines("[Options]\nTest Type=1\nQn Type=1\nTarvin=1\nFlash=1\nFlash Interval=300\nReview=0\n"));
  EXPECT_EQ(ReadOptions(path), TOptions());
}

TEST(Options, ReviewIsReadAsEverySwitchIs) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const struct {
    const char* Text;
    bool Review;
  } cases[] = {
      {"[Options]\r\nReview=1\r\n", true},    {"[options]\nreview = 2\n", true},  {"[Options]\r\nReview=0\r\n", false},
      {"[Options]\r\nReview=yes\r\n", false}, {"[Other]\r\nReview=1\r\n", false}, {"", false},
  };
  for (const auto& file : cases) {
    WriteBytes(path, file.Text);
    EXPECT_EQ(ReadOptions(path).Review, file.Review) << file.Text;
  }
}

} // namespace
