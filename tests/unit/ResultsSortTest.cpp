// The order of the results view's rows by each column, with the comparison the main window makes (the
// sort key's sign times the column's first-click order), without a model or a window.

#include "results/ResultsSort.h"

#include "results/Percent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

TRowOrder FileOrder(std::size_t count) {
  TRowOrder order(count);
  std::iota(order.begin(), order.end(), 0U);
  return order;
}

// The comparison of a header click: a positive tag asks for the first-click order, a negative one for
// the reverse.
void Sort(const std::vector<TResultRow>& rows, TRowOrder& order, int tag, std::int64_t datePrecisionMs = 1000) {
  TResultsSort(rows, datePrecisionMs)
      .Sort(order, static_cast<TResultColumn>(std::abs(tag) - 1),
            [tag](const auto& a, const auto& b) { return tag * CompareKeys(a, b); });
}

std::string NameOf(const TResultRow& row) { return {row.Name.data(), row.NameLength}; }

std::vector<std::string> Names(const std::vector<TResultRow>& rows, const TRowOrder& order) {
  std::vector<std::string> names;
  for (const std::uint32_t row : order) {
    names.push_back(NameOf(rows[row]));
  }
  return names;
}

TEST(ResultsSort, EachColumnSortsByWhatItsTextShows) {
  // 12:00:00.000 and 12:00:00.400 read the same; 12:00:59 the same minute; a NaN date and an
  // Attempted of 0 have no value and go last on a first click.
  const double noon = 45000.5;
  const double second = 1.0 / 86'400;
  const std::vector<TResultRow> rows = {
      RowOf({"Noon", 9, 10, noon}),
      RowOf({"Later", 19, 200, noon + 0.4 * second}),
      RowOf({"Minute", 20, 20, noon + 59 * second}),
      RowOf({"Lost", 3, 4, std::nan("")}),
      RowOf({"Zero", 0, 0, noon - 1}),
      RowOf({"Tenth", 10, 65535, noon + 1}),
  };
  const struct {
    int Tag;
    std::int64_t DatePrecisionMs;
    std::vector<std::string> Names;
  } sorts[] = {
      {1, 1000, {"Tenth", "Minute", "Noon", "Later", "Zero", "Lost"}},
      {-1, 1000, {"Lost", "Zero", "Noon", "Later", "Minute", "Tenth"}},
      {1, 60'000, {"Tenth", "Noon", "Later", "Minute", "Zero", "Lost"}},
      {3, 1000, {"Minute", "Later", "Tenth", "Noon", "Lost", "Zero"}},  // 20 before 9: numbers
      {4, 1000, {"Tenth", "Later", "Minute", "Noon", "Lost", "Zero"}},  // 65535 first
      {5, 1000, {"Minute", "Noon", "Lost", "Later", "Tenth", "Zero"}},  // 100, 90, 75, 9.5, 0.02, none
      {-5, 1000, {"Zero", "Tenth", "Later", "Lost", "Noon", "Minute"}}, //
  };
  for (const auto& sort : sorts) {
    TRowOrder order = FileOrder(rows.size());
    Sort(rows, order, sort.Tag, sort.DatePrecisionMs);
    EXPECT_EQ(Names(rows, order), sort.Names) << "tag " << sort.Tag << ", step " << sort.DatePrecisionMs;
  }
}

TEST(ResultsSort, EqualRowsKeepTheOrderTheyHad) {
  const std::vector<TResultRow> rows = {RowOf({"bob", 1, 2, 1}), RowOf({"Al", 2, 2, 2}), RowOf({"BOB", 1, 2, 3}),
                                        RowOf({"Bob", 2, 2, 4})};
  TRowOrder order = FileOrder(rows.size());
  Sort(rows, order, 1);
  EXPECT_EQ(Names(rows, order), (std::vector<std::string>{"Bob", "BOB", "Al", "bob"}));
  // Names that differ only in case are equal; so are the counts here: each sort keeps what the one
  // before it left.
  Sort(rows, order, 2);
  EXPECT_EQ(Names(rows, order), (std::vector<std::string>{"Al", "Bob", "BOB", "bob"}));
  Sort(rows, order, -4);
  EXPECT_EQ(Names(rows, order), (std::vector<std::string>{"Al", "Bob", "BOB", "bob"}));
  Sort(rows, order, 3);
  EXPECT_EQ(Names(rows, order), (std::vector<std::string>{"Al", "Bob", "BOB", "bob"}));
  Sort(rows, order, -3);
  EXPECT_EQ(Names(rows, order), (std::vector<std::string>{"BOB", "bob", "Al", "Bob"}));
}

TEST(ResultsSort, AFailedSortLeavesTheOrderAsItWas) {
  // The names agree on eight characters, so a name sort fails in its second phase, by whole names.
  const std::vector<TResultRow> rows = {RowOf({"Abcdefghij", 1, 2, 1}), RowOf({"Abcdefghi", 2, 2, 2}),
                                        RowOf({"Abcdefgh", 1, 2, 3})};
  const auto failing = [](const auto& a, const auto& b) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, TNamePrefix>) {
      throw std::runtime_error("stopped");
    }
    return CompareKeys(a, b);
  };
  for (const TResultColumn column : {colDate, colName}) {
    TRowOrder order = {2, 0, 1};
    EXPECT_THROW(TResultsSort(rows, 1000).Sort(order, column, failing), std::runtime_error);
    EXPECT_EQ(order, (TRowOrder{2, 0, 1})) << column;
  }
}

TEST(ResultsSort, NameOrderIsTheOrderOfTheCharacters) {
  // Letters of both cases, bytes above 127, an embedded zero now and then, short and long names.
  std::mt19937 random(7);
  const std::string alphabet = std::string("aAbBzZ09 -\xe9\xc9\xff") + '\0';
  std::vector<TResultRow> rows;
  for (int i = 0; i < 3000; ++i) {
    std::string name(random() % 21, ' ');
    for (char& c : name) {
      c = alphabet[random() % alphabet.size()];
    }
    // Many names share their first eight characters.
    if (i % 3 == 0 && name.size() > 8) {
      name.replace(0, 8, "Abcdefgh");
    }
    rows.push_back(RowOf({name, 0, 1, 45000}));
  }
  const auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
  std::vector<std::string> expected = Names(rows, FileOrder(rows.size()));
  std::stable_sort(expected.begin(), expected.end(), [&fold](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&fold](char x, char y) {
      return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
    });
  });
  TRowOrder order = FileOrder(rows.size());
  Sort(rows, order, 2);
  EXPECT_EQ(Names(rows, order), expected);
}

// Many rows are sorted in parts on several threads (where the machine has them): each order must be
// the one a plain stable sort gives, from whatever order the sort before left, ties included.
TEST(ResultsSort, ManyRowsSortAsAPlainStableSortWould) {
  std::mt19937 random(11);
  const char* const names[] = {"Ada", "ada", "ADA LOVELACE", "Ada Lovelace-Byron", "Zed", "b", "", "Grace Hopper"};
  std::vector<TResultRow> rows;
  std::vector<int> seconds;
  for (int i = 0; i < 300'000; ++i) {
    // Dates a whole second apart, many of them the same second.
    const int second = static_cast<int>(random() % 50'000);
    const auto attempted = static_cast<std::uint16_t>(random() % 40);
    rows.push_back(RowOf({names[random() % std::size(names)], static_cast<std::uint16_t>(random() % (attempted + 1U)),
                          attempted, 45000 + second / 86'400.0}));
    seconds.push_back(second);
  }
  // Each row's place among the names with a to z as capitals, and its percentage in hundredths (none
  // below all).
  std::map<std::string, int> nameOrder;
  std::vector<std::string> folded;
  for (const TResultRow& row : rows) {
    std::string name = NameOf(row);
    for (char& c : name) {
      c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    nameOrder[name] = 0;
    folded.push_back(name);
  }
  int place = 0;
  for (auto& [name, itsPlace] : nameOrder) {
    itsPlace = place++;
  }
  std::vector<int> namePlaces;
  std::vector<std::int64_t> percents;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    namePlaces.push_back(nameOrder[folded[i]]);
    percents.push_back(PercentOf(rows[i].Correct, rows[i].Attempted).Hundredths().value_or(-1));
  }
  // The first-click order of two rows by each column, as a comparison of numbers or texts.
  const auto firstClick = [&](int column, std::uint32_t a, std::uint32_t b) {
    const auto larger = [](const auto& x, const auto& y) { return x > y ? -1 : x < y ? 1 : 0; };
    switch (column) {
    case colDate:
      return larger(seconds[a], seconds[b]);
    case colName:
      return -larger(namePlaces[a], namePlaces[b]);
    case colCorrect:
      return larger(rows[a].Correct, rows[b].Correct);
    case colAttempted:
      return larger(rows[a].Attempted, rows[b].Attempted);
    default:
      return larger(percents[a], percents[b]);
    }
  };
  TRowOrder order = FileOrder(rows.size());
  for (const int tag : {1, 2, -2, 3, 5, -1, 4, -5, -3, -4}) {
    TRowOrder expected = order;
    std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
      return (tag > 0 ? 1 : -1) * firstClick(std::abs(tag) - 1, a, b) < 0;
    });
    Sort(rows, order, tag);
    ASSERT_EQ(order, expected) << "tag " << tag;
  }
}

TEST(ResultsSort, AFailureOnAnotherThreadLeavesTheOrderAsItWas) {
  std::vector<TResultRow> rows;
  for (int i = 0; i < 400'000; ++i) {
    rows.push_back(RowOf({"Ada", static_cast<std::uint16_t>(i % 97), 100, 45000}));
  }
  TRowOrder order = FileOrder(rows.size());
  std::reverse(order.begin(), order.end());
  const TRowOrder before = order;
  // Far into the sort, when the parts are being sorted at once, every comparison fails.
  std::atomic<int> comparisons = 0;
  const auto failing = [&comparisons](const auto& a, const auto& b) {
    if (++comparisons > 2'000'000) {
      throw std::runtime_error("stopped");
    }
    return CompareKeys(a, b);
  };
  EXPECT_THROW(TResultsSort(rows, 1000).Sort(order, colCorrect, failing), std::runtime_error);
  EXPECT_EQ(order, before);
}

} // namespace
