// A learner's figures for each element, the periodic table they are drawn on, and a run's answers as
// the answers file stores them.

#include "results/ElementFigures.h"
#include "quiz/PeriodicTable.h"
#include "results/AnswerRecords.h"
#include "results/CsvField.h"

#include "quiz/ElementTable.h"
#include "quiz/Question.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

TEST(ElementFigures, TalliesByElementGiveSharesAndTheMostMissed) {
  // Sodium comes twice and is summed: 9 + 1 asked, 7 + 0 right. "Xx" is no element, so its 100
  // misses must not reach the ranking.
  const std::vector<storage::TElementTally> tallies = {{"Na", 9, 7}, {"K", 8, 2},  {"H", 3, 3},    {"Li", 10, 9},
                                                       {"Au", 8, 2}, {"Cl", 2, 1}, {"Xx", 100, 0}, {"Na", 1, 0}};
  const auto figures = FiguresOf(tallies);
  // Figures start at index 1, so sodium, index 11, is at position 10.
  const TElementFigure& sodium = figures[10];
  EXPECT_EQ(sodium, (TElementFigure{11, 10, 7}));
  EXPECT_EQ(figures[1], (TElementFigure{2, 0, 0}));
  // Shares round to the nearest percent, halves upwards: 1 of 8 is 12.5 and gives 13. An element
  // never asked has no share, which differs from 0.
  const struct {
    TElementFigure Figure;
    std::optional<int> Share;
  } shares[] = {
      {{1, 3, 3}, 100}, {{1, 8, 2}, 25}, {{1, 2, 1}, 50}, {{1, 3, 1}, 33},
      {{1, 3, 2}, 67},  {{1, 8, 1}, 13}, {{1, 0, 0}, {}}, {{1, 1, 0}, 0},
  };
  for (const auto& share : shares) {
    EXPECT_EQ(SharePercent(share.Figure), share.Share) << share.Figure.Right << " of " << share.Figure.Asked;
  }
  // Six misses each for potassium and gold, of eight answers each: in the table's order; then
  // sodium's three.
  const std::vector<TElementFigure> missed = MostMissed(figures, 3);
  ASSERT_EQ(missed.size(), 3U);
  EXPECT_EQ(missed[0].Index, 19);
  EXPECT_EQ(missed[1].Index, 21);
  EXPECT_EQ(missed[2].Index, 11);
  // One miss each for lithium and chlorine: chlorine's is half of its answers, lithium's a tenth.
  const std::vector<TElementFigure> all = MostMissed(figures, 10);
  // The limit of 10 is not filled up: hydrogen, with 3 of 3 right, and elements never asked are
  // left out.
  ASSERT_EQ(all.size(), 5U);
  EXPECT_EQ(all[3].Index, 17);
  EXPECT_EQ(all[4].Index, 3);
  EXPECT_TRUE(MostMissed(FiguresOf({{"H", 5, 5}}), 3).empty());
}

TEST(AnswerRecords, ARunsAnswersAreStoredWithItsTimeAndTheNamesOfTheirKinds) {
  TUtf8OfAnsi utf8;
  // Bytes above ASCII as their numbers, so that the conversion shows.
  for (int byte = 0; byte < 256; ++byte) {
    // The zeroed rest of the array ends the string, and "<255>" still fits.
    char text[8] = {static_cast<char>(byte)};
    if (byte >= 0x80) {
      std::snprintf(text, sizeof text, "<%d>", byte);
    }
    utf8[static_cast<std::size_t>(byte)] = text;
  }
  const std::string time = RunTimeText({2024, 3, 5, 9, 7, 3, 45});
  EXPECT_EQ(time, "2024-03-05 09:07:03.045");
  // The first number is the drill's index, so 33 is mercury and not arsenic. The last answer's
  // kind of -1 is stored as an empty text.
  const std::vector<quiz::TRunAnswer> answers = {
      {11, quiz::tkNames, quiz::qtTextBox, "sodium", true, 4200},
      {19, quiz::tkSymbols, quiz::qtDropDown, "Kr", false, 80},
      {33, quiz::tkNames, quiz::qtMultichoice, "Mercury", true, 1},
      {1, -1, quiz::qtTextBox, "Hydrog\xE9n", false, 7},
  };
  const std::vector<storage::TAnswerRec> records = AnswerRecords(answers, time, "Ren\xE9", utf8);
  const std::vector<storage::TAnswerRec> expected = {
      {time, "Ren<233>", "names", "text box", "Na", "sodium", true, 4200},
      {time, "Ren<233>", "symbols", "drop down", "K", "Kr", false, 80},
      {time, "Ren<233>", "names", "multichoice", "Hg", "Mercury", true, 1},
      {time, "Ren<233>", "", "text box", "H", "Hydrog<233>n", false, 7},
  };
  EXPECT_EQ(records, expected);
  EXPECT_EQ(QuestionTypeText(-1), "");
}

TEST(CsvField, TextsAreQuotedAndGuardedAsASpreadsheetNeeds) {
  // Replacing control characters comes before the guard: a leading tab is already U+FFFD and gets
  // no apostrophe. The apostrophe goes inside the quotes. CR LF gives two replacements, while the
  // two bytes C2 85 are one character and give one.
  const struct {
    const char* Text;
    const char* Field;
  } cases[] = {
      {"Ada", "Ada"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"=1+1", "'=1+1"},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@sum", "'@sum"},
      // Control characters as U+FFFD, which needs neither quotes nor a guard.
      {"\tx", "\xEF\xBF\xBDx"},
      {"\r=1", "\xEF\xBF\xBD=1"},
      {"=a,b", "\"'=a,b\""},
      {"two\nlines", "two\xEF\xBF\xBDlines"},
      {"two\r\n,lines", "\"two\xEF\xBF\xBD\xEF\xBF\xBD,lines\""},
      {"c1 \xC2\x85 next line", "c1 \xEF\xBF\xBD next line"},
      {"a=b", "a=b"},
  };
  for (const auto& field : cases) {
    // Text already in the line shows that the field is appended, and that the guard looks at the
    // field's first character, not the line's.
    std::string line = "x,";
    AppendCsvField(line, field.Text);
    EXPECT_EQ(line, std::string("x,") + field.Field) << field.Text;
  }
}

} // namespace
