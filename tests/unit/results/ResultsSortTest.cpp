// The order of the results view's rows by each column, with the comparison the main window makes (the
// sort key's sign times the column's first-click order), without a model or a window.

#include "results/ResultsSort.h"

#include "quiz/Percent.h"
#include "storage/OleDate.h"
#include "storage/ResultsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using TRecords = std::vector<storage::TResultRec>;

// prefix and the number, appended rather than added to a literal, which GCC 12 at -O3 wrongly takes
// for an overlapping copy (-Wrestrict).
std::string Numbered(const char* prefix, long long number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}

TRowOrder FileOrder(std::size_t count) {
  TRowOrder order(count);
  std::iota(order.begin(), order.end(), 0U);
  return order;
}

TResultRows RowsOf(const TRecords& records) {
  TResultRows rows;
  for (const storage::TResultRec& record : records) {
    rows.Add(record);
  }
  return rows;
}

// The comparison of a header click: a positive tag asks for the first-click order, a negative one for
// the reverse.
void Sort(const TRecords& records, TRowOrder& order, int tag, std::int64_t datePrecisionMs = 1000) {
  const TResultRows rows = RowsOf(records);
  TResultsSort(rows, datePrecisionMs)
      .Sort(order, static_cast<TResultColumn>(std::abs(tag) - 1),
            [tag](const auto& a, const auto& b) { return tag * CompareKeys(a, b); });
}

std::vector<std::string> Names(const TRecords& records, const TRowOrder& order) {
  std::vector<std::string> names;
  for (const std::uint32_t row : order) {
    names.push_back(records[row].Name);
  }
  return names;
}

TEST(ResultsSort, EachColumnSortsByWhatItsTextShows) {
  // 12:00:00.000 and 12:00:00.400 read the same; 12:00:59 the same minute; a NaN date and an
  // Attempted of 0 have no value and go last on a first click.
  const double noon = 45000.5;
  const double second = 1.0 / 86'400;
  const TRecords rows = {
      {"Noon", 9, 10, noon},
      {"Later", 19, 200, noon + 0.4 * second},
      {"Minute", 20, 20, noon + 59 * second},
      {"Lost", 3, 4, std::nan("")},
      {"Zero", 0, 0, noon - 1},
      {"Tenth", 10, 65535, noon + 1},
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
  const TRecords rows = {{"bob", 1, 2, 1}, {"Al", 2, 2, 2}, {"BOB", 1, 2, 3}, {"Bob", 2, 2, 4}};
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
  // The names agree on eight characters and more, and two of them compare equal.
  const TResultRows rows =
      RowsOf({{"Abcdefghij", 1, 2, 1}, {"Abcdefghi", 2, 2, 2}, {"Abcdefgh", 1, 2, 3}, {"abcdefghi", 2, 3, 4}});
  for (int column = colDate; column < ColumnCount; ++column) {
    // However many comparisons the sort asks for, a failure at any of them changes nothing.
    int asked = 0;
    TRowOrder order = {2, 0, 3, 1};
    TResultsSort(rows, 1000).Sort(order, static_cast<TResultColumn>(column), [&asked](const auto& a, const auto& b) {
      ++asked;
      return CompareKeys(a, b);
    });
    ASSERT_GT(asked, 0) << column;
    for (int failing = 1; failing <= asked; ++failing) {
      int calls = 0;
      const auto failingCompare = [&calls, failing](const auto& a, const auto& b) {
        if (++calls == failing) {
          throw std::runtime_error("stopped");
        }
        return CompareKeys(a, b);
      };
      order = {2, 0, 3, 1};
      EXPECT_THROW(TResultsSort(rows, 1000).Sort(order, static_cast<TResultColumn>(column), failingCompare),
                   std::runtime_error);
      EXPECT_EQ(order, (TRowOrder{2, 0, 3, 1})) << column << ", failing at " << failing;
    }
  }
}

TEST(ResultsSort, NameOrderIsTheOrderOfTheCharacters) {
  // Letters of both cases, bytes above 127, an embedded zero now and then, short and long names.
  std::mt19937 random(7);
  const std::string alphabet = std::string("aAbBzZ09 -\xe9\xc9\xff") + '\0';
  TRecords rows;
  for (int i = 0; i < 3000; ++i) {
    std::string name(random() % 21, ' ');
    for (char& c : name) {
      c = alphabet[random() % alphabet.size()];
    }
    // Many names share their first eight characters.
    if (i % 3 == 0 && name.size() > 8) {
      name.replace(0, 8, "Abcdefgh");
    }
    rows.push_back({name, 0, 1, 45000});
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
  TRecords rows;
  std::vector<int> seconds;
  for (int i = 0; i < 300'000; ++i) {
    // Dates a whole second apart, many of them the same second.
    const int second = static_cast<int>(random() % 50'000);
    const auto attempted = static_cast<std::uint16_t>(random() % 40);
    rows.push_back({names[random() % std::size(names)], static_cast<std::uint16_t>(random() % (attempted + 1U)),
                    attempted, 45000 + second / 86'400.0});
    seconds.push_back(second);
  }
  // Each row's place among the names with a to z as capitals, and its percentage in hundredths (none
  // below all).
  std::map<std::string, int> nameOrder;
  std::vector<std::string> folded;
  for (const storage::TResultRec& row : rows) {
    std::string name = row.Name;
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
    percents.push_back(quiz::PercentOf(rows[i].Correct, rows[i].Attempted).Hundredths().value_or(-1));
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

// Dates to the millisecond across the whole calendar take more bits than one round of the sort holds
// beside a row's number: the rounds together must still give a plain stable sort's order.
TEST(ResultsSort, KeysTooWideForOneRoundSortAsAPlainStableSortWould) {
  std::mt19937 random(5);
  TRecords records;
  std::vector<std::int64_t> moments;
  for (int i = 0; i < 200'000; ++i) {
    // From the year 100 to 9999, now and then the same moment again, or none at all.
    double date = -657'434.0 + std::uniform_real_distribution<double>(0, 3'615'899.0)(random);
    date = i % 10 == 3 ? records[i / 2].Date : i % 97 == 0 ? std::nan("") : date;
    records.push_back({"R", 1, 2, date});
    const auto decoded = storage::DecodeOleDate(date);
    moments.push_back(decoded ? decoded->Day * storage::MsPerDay + decoded->Ms : INT64_MIN);
  }
  TRowOrder order = FileOrder(records.size());
  std::shuffle(order.begin(), order.end(), random);
  for (const int tag : {1, -1}) {
    TRowOrder expected = order;
    std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
      return tag > 0 ? moments[a] > moments[b] : moments[a] < moments[b];
    });
    Sort(records, order, tag, 1);
    ASSERT_EQ(order, expected) << "tag " << tag;
  }
}

TEST(ResultsSort, TheRunInProgressSortsByItsFullCounts) {
  TResultRows rows = RowsOf({{"Ada", 65535, 65535, 45000}, {"Bo", 9, 10, 45001}});
  // 70,000 right of 80,000: more than any stored run holds, at 87.50 %.
  rows.AddRunInProgress(70'000, 80'000, 45002);
  const auto sorted = [&rows](int tag) {
    TRowOrder order = FileOrder(rows.Size());
    TResultsSort(rows, 1000)
        .Sort(order, static_cast<TResultColumn>(std::abs(tag) - 1),
              [tag](const auto& a, const auto& b) { return tag * CompareKeys(a, b); });
    return order;
  };
  EXPECT_EQ(sorted(3), (TRowOrder{2, 0, 1}));
  EXPECT_EQ(sorted(-4), (TRowOrder{1, 0, 2}));
  EXPECT_EQ(sorted(5), (TRowOrder{0, 1, 2}));
  EXPECT_EQ(sorted(2), (TRowOrder{0, 1, 2}));
  EXPECT_EQ(sorted(-2), (TRowOrder{2, 1, 0}));
}

TEST(ResultsSort, AFailureOnAnotherThreadLeavesTheOrderAsItWas) {
  // So many distinct names that they are put in order on several threads (where the machine has them).
  TResultRows rows;
  for (int i = 0; i < 400'000; ++i) {
    rows.Add({Numbered("N", i * 7919LL % 400'000), 1, 2, 45000});
  }
  TRowOrder order = FileOrder(rows.Size());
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
  EXPECT_THROW(TResultsSort(rows, 1000).Sort(order, colName, failing), std::runtime_error);
  EXPECT_EQ(order, before);
}

} // namespace
