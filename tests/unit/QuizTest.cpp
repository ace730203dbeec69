// The drill's logic: the element table, the draw, what a question shows, the five options, the
// judging rules and the number texts.

#include "support/ScriptedRandom.h"

#include "quiz/ElementTable.h"
#include "quiz/Judge.h"
#include "quiz/Percent.h"
#include "quiz/Question.h"
#include "quiz/QuizState.h"
#include "quiz/Score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

using namespace quiz;

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

TEST(ElementTable, HoldsTheThirtyThreeElementsInOrder) {
  const char* const expected[][2] = {
      {"Hydrogen", "H"}, {"Helium", "He"},    {"Lithium", "Li"},   {"Beryllium", "Be"}, {"Boron", "B"},
      {"Carbon", "C"},   {"Nitrogen", "N"},   {"Oxygen", "O"},     {"Fluorine", "F"},   {"Neon", "Ne"},
      {"Sodium", "Na"},  {"Magnesium", "Mg"}, {"Aluminium", "Al"}, {"Silicon", "Si"},   {"Phosphorus", "P"},
      {"Sulfur", "S"},   {"Chlorine", "Cl"},  {"Argon", "Ar"},     {"Potassium", "K"},  {"Calcium", "Ca"},
      {"Gold", "Au"},    {"Silver", "Ag"},    {"Tin", "Sn"},       {"Copper", "Cu"},    {"Bromine", "Br"},
      {"Lead", "Pb"},    {"Nickel", "Ni"},    {"Cobalt", "Co"},    {"Iron", "Fe"},      {"Zinc", "Zn"},
      {"Krypton", "Kr"}, {"Iodine", "I"},     {"Mercury", "Hg"}};
  const TElements& table = ElementTable();
  for (int index = 1; index <= ElementCount; ++index) {
    EXPECT_EQ(table[index].Name, expected[index - 1][0]) << index;
    EXPECT_EQ(table[index].Symbol, expected[index - 1][1]) << index;
  }
  EXPECT_THROW((void)table[0], std::out_of_range);
  EXPECT_THROW((void)table[34], std::out_of_range);
}

TEST(ElementTable, NamesAndSymbolsAreDistinctIgnoringCase) {
  std::set<std::string> names;
  std::set<std::string> symbols;
  for (int index = 1; index <= ElementCount; ++index) {
    names.insert(Upper(ElementTable()[index].Name));
    symbols.insert(Upper(ElementTable()[index].Symbol));
    EXPECT_LE(ElementTable()[index].Name.size(), 10U);
    EXPECT_LE(ElementTable()[index].Symbol.size(), 2U);
  }
  EXPECT_EQ(names.size(), 33U);
  EXPECT_EQ(symbols.size(), 33U);
}

TEST(Draw, NeverRepeatsThePreviousElement) {
  TScriptedRandom random;
  // First question: any element, the last one included.
  random.Push({32});
  EXPECT_EQ(DrawElementIndex(random, 0), 33);
  // Draws of the previous element are drawn again.
  random.Push({5, 5, 7});
  EXPECT_EQ(DrawElementIndex(random, 6), 8);
  EXPECT_TRUE(random.Exhausted());
}

TEST(Draw, ClockSeededGeneratorNeverRepeatsAndReachesEveryElement) {
  TClockSeededRandom random(MillisecondsSinceUtcMidnight());
  std::set<int> seen;
  int last = 0;
  for (int question = 0; question < 5000; ++question) {
    const int index = DrawElementIndex(random, last);
    ASSERT_NE(index, last);
    ASSERT_GE(index, 1);
    ASSERT_LE(index, ElementCount);
    seen.insert(index);
    last = index;
  }
  EXPECT_EQ(seen.size(), 33U);
  EXPECT_LT(MillisecondsSinceUtcMidnight(), 86'400'000U);
}

TEST(Question, TestKindMapping) {
  const TElementRec hydrogen = ElementTable()[1];
  const TQuestionText names = MapTestKind(tkNames, hydrogen);
  EXPECT_EQ(names.Shown, "H");
  EXPECT_EQ(names.Answer, "Hydrogen");
  EXPECT_EQ(names.PromptWord, "name");
  const TQuestionText symbols = MapTestKind(tkSymbols, hydrogen);
  EXPECT_EQ(symbols.Shown, "Hydrogen");
  EXPECT_EQ(symbols.Answer, "H");
  EXPECT_EQ(symbols.PromptWord, "symbol");
  // No test selected: what was shown stays, and the prompt gets an empty word.
  const TQuestionText none = MapTestKind(-1, hydrogen);
  EXPECT_FALSE(none.Shown.has_value());
  EXPECT_FALSE(none.Answer.has_value());
  EXPECT_EQ(none.PromptWord, "");
}

TEST(Question, PromptTexts) {
  const struct {
    int Type;
    const char* Word;
    const char* Expected;
  } cases[] = {
      {qtTextBox, "name", "Type in the name of the element and Press Enter"},
      {qtTextBox, "symbol", "Type in the symbol of the element and Press Enter"},
      {qtDropDown, "symbol", "Select the symbol of the element"},
      {qtMultichoice, "name", "Click the name of the element"},
      {qtMultichoice, "", "Click the  of the element"},
      {-1, "name", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PromptText(c.Type, c.Word), c.Expected) << c.Type << " " << c.Word;
  }
}

TEST(Choices, FollowTheDrawsWithTheirRejections) {
  TScriptedRandom random;
  // Answer in slot C; A draws the answer itself (drawn again), then H; B draws H again (discarded),
  // then Li; C is passed over; D takes Be; E draws Li again (discarded), then B.
  random.Push({2, 1, 0, 0, 2, 3, 2, 4});
  const TChoices choices = FillChoices(random, ElementTable(), tkSymbols, "He");
  EXPECT_EQ(choices, (TChoices{"H", "Li", "He", "Be", "B"}));
  EXPECT_TRUE(random.Exhausted());
}

TEST(Choices, OfferTheAskedKind) {
  TScriptedRandom random;
  random.Push({0, 1, 2, 3, 4});
  EXPECT_EQ(FillChoices(random, ElementTable(), tkNames, "Hydrogen"),
            (TChoices{"Hydrogen", "Helium", "Lithium", "Beryllium", "Boron"}));
  // Without a test kind the candidates are symbols, beside whatever answer the last question left.
  random.Push({4, 0, 1, 2, 3});
  EXPECT_EQ(FillChoices(random, ElementTable(), -1, "Neon"), (TChoices{"H", "He", "Li", "Be", "Neon"}));
  // With no answer yet at all, the empty answer slot is filled like the others.
  random.Push({0, 0, 1, 2, 3, 4});
  EXPECT_EQ(FillChoices(random, ElementTable(), -1, ""), (TChoices{"H", "He", "Li", "Be", "B"}));
}

TEST(Choices, AreFiveDistinctTextsWithExactlyOneAnswer) {
  TClockSeededRandom random(7);
  std::set<std::size_t> answerSlots;
  for (int question = 0; question < 2000; ++question) {
    const int testKind = question % 2;
    const TElementRec element = ElementTable()[DrawElementIndex(random, 0)];
    const std::string_view answer = testKind == tkNames ? element.Name : element.Symbol;
    const TChoices choices = FillChoices(random, ElementTable(), testKind, answer);
    ASSERT_EQ(std::set<std::string>(choices.begin(), choices.end()).size(), 5U);
    ASSERT_EQ(std::ranges::count(choices, answer), 1);
    answerSlots.insert(static_cast<std::size_t>(std::ranges::find(choices, answer) - choices.begin()));
    for (const std::string& choice : choices) {
      ASSERT_EQ(choice.size() <= 2, testKind == tkSymbols) << choice;
    }
  }
  EXPECT_EQ(answerSlots.size(), 5U);
}

TEST(Judge, TypedAnswers) {
  const struct {
    int TestKind;
    const char* Typed;
    const char* Correct;
    bool Right;
    bool WrongCase;
  } cases[] = {
      {tkNames, "Hydrogen", "Hydrogen", true, false},
      {tkNames, "hydrogen", "Hydrogen", true, false},
      {tkNames, "HYDROGEN", "Hydrogen", true, false},
      {tkNames, " Hydrogen", "Hydrogen", false, false},
      {tkNames, "Hydrogen ", "Hydrogen", false, false},
      {tkNames, "Hydrogen.", "Hydrogen", false, false},
      {tkNames, "aluminum", "Aluminium", false, false},
      {tkNames, "sulphur", "Sulfur", false, false},
      // Only a to z fold: an accented capital is another byte.
      {tkNames, "caf\xe9", "CAF\xc9", false, false},
      {tkSymbols, "He", "He", true, false},
      {tkSymbols, "he", "He", false, true},
      {tkSymbols, "HE", "He", false, true},
      {tkSymbols, "hE", "He", false, true},
      {tkSymbols, "Hx", "He", false, false},
      {tkSymbols, "h", "H", false, true},
      {tkSymbols, "H", "He", false, false},
      {-1, "Hydrogen", "Hydrogen", false, false},
  };
  for (const auto& c : cases) {
    const TTypedVerdict verdict = JudgeTyped(c.TestKind, c.Typed, c.Correct);
    EXPECT_EQ(verdict.Right, c.Right) << c.TestKind << " '" << c.Typed << "'";
    EXPECT_EQ(verdict.WrongCase, c.WrongCase) << c.TestKind << " '" << c.Typed << "'";
  }
}

TEST(Judge, PickedAndPressedAnswersMatchExactly) {
  EXPECT_TRUE(JudgeExact("He", "He"));
  EXPECT_FALSE(JudgeExact("he", "He"));
  EXPECT_FALSE(JudgeExact("H", "He"));
  EXPECT_FALSE(JudgeExact("", "He"));
}

TEST(Score, CountsOnlyGrowAndWrapInsteadOfOverflowing) {
  TQuizState state;
  state.CountAttempt();
  state.CountAttempt();
  state.CountCorrect();
  EXPECT_EQ(state.AttemptedCount, 2);
  EXPECT_EQ(state.CorrectCount, 1);
  state.AttemptedCount = std::numeric_limits<std::int32_t>::max();
  state.CountAttempt();
  EXPECT_EQ(state.AttemptedCount, std::numeric_limits<std::int32_t>::min());
}

TEST(Score, TextRoundsHalfToEven) {
  const struct {
    std::int32_t Correct;
    std::int32_t Attempted;
    const char* Expected;
  } cases[] = {
      {3, 4, "3 / 4 = 75%"},
      {1, 8, "1 / 8 = 12%"}, // 12.5
      {3, 8, "3 / 8 = 38%"}, // 37.5
      {5, 8, "5 / 8 = 62%"}, // 62.5
      {7, 8, "7 / 8 = 88%"}, // 87.5
      {2, 3, "2 / 3 = 67%"}, // rounded, not truncated
      {1, 3, "1 / 3 = 33%"},
      {0, 1, "0 / 1 = 0%"},
      {1, 1, "1 / 1 = 100%"},
      {1, 200, "1 / 200 = 0%"}, // 0.5
      {3, 200, "3 / 200 = 2%"}, // 1.5
      {0, 0, ""},
      // The product is a 32-bit one and wraps, as it always has.
      {21474837, 21474837, "21474837 / 21474837 = -100%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScoreText(c.Correct, c.Attempted), c.Expected) << c.Correct << "/" << c.Attempted;
  }
}

// The C library's locale, set as Qt sets it from the learner's, for the length of a test: no text
// may follow it.
class CLibraryLocale : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
  void SetUp() override {
    Saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, GetParam().first), nullptr)
        << GetParam().first << " is missing: scripts/install-deps generates it";
  }
  void TearDown() override { std::setlocale(LC_ALL, Saved.c_str()); }
  std::string Separator() const { return GetParam().second; }

private:
  std::string Saved;
};

TEST_P(CLibraryLocale, EveryFlashIntervalIsRoundedOnItsExactDecimal) {
  for (int position = 100; position <= 800; ++position) {
    // position / 1000 is 0.abc exactly; two decimals keep 0.ab, one more when c is 5 or above.
    const int kept = position / 10 + (position % 10 >= 5 ? 1 : 0);
    const std::string expected =
        std::to_string(kept / 100) + Separator() + std::to_string(kept / 10 % 10) + std::to_string(kept % 10);
    ASSERT_EQ(TwoDecimals(position, 1000, Separator()), expected) << position;
  }
}

TEST_P(CLibraryLocale, TrickyFractionsRoundHalfAwayFromZero) {
  const struct {
    std::int32_t Numerator;
    std::int32_t Denominator;
    const char* Expected; // with '.' for the separator
  } cases[] = {
      {TimesHundred(1), 32, "3.13"},   // 3.125
      {TimesHundred(3), 4000, "0.08"}, // 0.075, just below in binary
      {TimesHundred(2), 3, "66.67"},   //
      {105, 1000, "0.11"},             // 0.105, just below in binary
      {125, 1000, "0.13"},             //
      {2675, 1000, "2.68"},            // an exact half in decimal
      {99995, 1000, "100.00"},         //
      {TimesHundred(19), 200, "9.50"}, //
      {TimesHundred(9), 10, "90.00"},  //
      {0, 1, "0.00"},                  //
      {-3, 2, "-1.50"},                //
      {-1, 1000, "0.00"},              // no sign on a zero
      {-5, 1000, "-0.01"},             // away from zero on both sides
      {TimesHundred(7), -8, "-87.50"}, //
      {TimesHundred(65535), 1, "6553500.00"},
      {TimesHundred(21474837), 21474837, "-100.00"}, // the product wraps in 32 bits, as it always has
      {std::numeric_limits<std::int32_t>::min(), 1, "-2147483648.00"},
      {1, std::numeric_limits<std::int32_t>::max(), "0.00"},
      {7, 0, ""},
  };
  for (const auto& c : cases) {
    std::string expected = c.Expected;
    if (const auto point = expected.find('.'); point != std::string::npos) {
      expected.replace(point, 1, Separator());
    }
    EXPECT_EQ(TwoDecimals(c.Numerator, c.Denominator, Separator()), expected) << c.Numerator << "/" << c.Denominator;
  }
  EXPECT_EQ(ScoreText(1, 8), "1 / 8 = 12%");
  EXPECT_EQ(ScoreText(2, 3), "2 / 3 = 67%");
}

INSTANTIATE_TEST_SUITE_P(Locales, CLibraryLocale,
                         ::testing::Values(std::pair{"C", "."}, std::pair{"de_DE.UTF-8", ","},
                                           std::pair{"fr_FR.UTF-8", ","}),
                         [](const auto& info) { return std::string(info.param.first).substr(0, 5); });

TEST(Score, HundredthsOfEveryPercentageAgreeWithExactArithmetic) {
  // The key a percentage sorts by is the number its text shows: 100 c / a rounded half away from zero.
  for (std::int32_t attempted = 1; attempted <= 3000; ++attempted) {
    for (std::int32_t correct = 0; correct <= attempted; ++correct) {
      const std::int64_t exact = (std::int64_t{20000} * correct + attempted) / (std::int64_t{2} * attempted);
      ASSERT_EQ(Hundredths(TimesHundred(correct), attempted), exact) << correct << "/" << attempted;
    }
  }
  // Every count a stored run can hold, at the edges of what its numerator can be, and just past them.
  const auto exactly = [](std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t twice = 200 * numerator + (numerator < 0 ? -denominator : denominator);
    return twice / (2 * denominator);
  };
  for (std::int32_t attempted = 1; attempted <= 65'536; ++attempted) {
    for (const std::int32_t correct : {0, 1, attempted / 2, attempted / 3, attempted - 1, attempted, 65'535, 65'536}) {
      ASSERT_EQ(Hundredths(TimesHundred(correct), attempted), exactly(TimesHundred(correct), attempted))
          << correct << "/" << attempted;
    }
  }
  EXPECT_EQ(Hundredths(-3, 2), -150);
  EXPECT_FALSE(Hundredths(1, 0).has_value());
}

} // namespace
