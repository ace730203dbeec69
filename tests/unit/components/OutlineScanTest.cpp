// The outline scan: runs of non-key pixels become one-pixel-high rectangles, moved by the offset,
// in storage that is never written past.

#include "components/OutlineScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using components::ScanOutline;
using components::TOutlineRect;
using components::TOutlineStore;

namespace {

// Rows of a picture written as letters: '.' is the key colour when it is the top-left pixel.
std::vector<TOutlineRect> Scan(const std::vector<std::string>& rows, int offsetX = 0, int offsetY = 0,
                               std::size_t capacity = TOutlineStore::DefaultCapacity) {
  TOutlineStore store(capacity);
  ScanOutline(
      static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
      [&rows](int x, int y) { return static_cast<std::uint32_t>(rows[y][x]); }, offsetX, offsetY, store);
  return {store.Stored().begin(), store.Stored().end()};
}

TEST(OutlineScan, RowsBecomeRuns) {
  const struct {
    std::vector<std::string> Rows;
    std::vector<TOutlineRect> Expected;
  } cases[] = {
      {{".AA.B."}, {{1, 0, 3, 1}, {4, 0, 5, 1}}},
      {{".AB."}, {{1, 0, 3, 1}}},
      {{"...", "..."}, {}},
      // A run open at the end of its row reaches the right edge.
      {{".AA"}, {{1, 0, 3, 1}}},
      {{"....", ".AB.", "A..A"}, {{1, 1, 3, 2}, {0, 2, 1, 3}, {3, 2, 4, 3}}},
      // The key is the top-left pixel, whatever colour it is.
      {{"A..A"}, {{1, 0, 3, 1}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scan(c.Rows), c.Expected) << c.Rows.front();
  }
}

TEST(OutlineScan, OffsetMovesEveryRectangle) {
  EXPECT_EQ(Scan({".AA.B."}, 15, 25), (std::vector<TOutlineRect>{{16, 25, 18, 26}, {19, 25, 20, 26}}));
}

TEST(OutlineScan, StorageIsNeverWrittenPast) {
  TOutlineStore small(3);
  ScanOutline(
      10, 1, [](int x, int) { return static_cast<std::uint32_t>(x % 2); }, 0, 0, small);
  EXPECT_EQ(small.Stored().size(), 3U);
  EXPECT_TRUE(small.Overflowed());
  EXPECT_EQ(small.Stored().back(), (TOutlineRect{5, 0, 6, 1}));

  // 500 runs in each of 60 rows is 30,000 rectangles: the first 25,000 are held, no more.
  TOutlineStore store;
  ScanOutline(
      1000, 60, [](int x, int) { return static_cast<std::uint32_t>(x % 2); }, 0, 0, store);
  EXPECT_EQ(store.Stored().size(), 25'000U);
  EXPECT_TRUE(store.Overflowed());
  EXPECT_EQ(store.Stored().back(), (TOutlineRect{999, 49, 1000, 50}));

  TOutlineStore exact(2);
  ScanOutline(
      4, 1, [](int x, int) { return static_cast<std::uint32_t>(x % 2); }, 0, 0, exact);
  EXPECT_EQ(exact.Stored().size(), 2U);
  EXPECT_FALSE(exact.Overflowed());
}

} // namespace
