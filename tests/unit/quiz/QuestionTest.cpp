// Turning the drill to a new question: the draw of an element other than the last, what each test
// kind shows and expects, the prompt line, and the five options of a multiple-choice question.

#include "support/ScriptedRandom.h"

#include "quiz/ElementTable.h"
#include "quiz/Question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

using namespace quiz;

namespace {

TEST(Question, DrawNeverRepeatsThePreviousElement) {
  TScriptedRandom random;
  // First question: any element, the last one included.
  random.Push({32});
  EXPECT_EQ(DrawElementIndex(random, 0), 33);
  // Draws of the previous element are drawn again.
  random.Push({5, 5, 7});
  EXPECT_EQ(DrawElementIndex(random, 6), 8);
  EXPECT_TRUE(random.Exhausted());
}

TEST(Question, DrawWithTheClockSeededGeneratorNeverRepeatsAndReachesEveryElement) {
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

TEST(Question, ChoicesFollowTheDrawsWithTheirRejections) {
  TScriptedRandom random;
  // Answer in slot C; A draws the answer itself (drawn again), then H; B draws H again (discarded),
  // then Li; C is passed over; D takes Be; E draws Li again (discarded), then B.
  random.Push({2, 1, 0, 0, 2, 3, 2, 4});
  const TChoices choices = FillChoices(random, ElementTable(), tkSymbols, "He");
  EXPECT_EQ(choices, (TChoices{"H", "Li", "He", "Be", "B"}));
  EXPECT_TRUE(random.Exhausted());
}

TEST(Question, ChoicesOfferTheAskedKind) {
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

TEST(Question, ChoicesAreFiveDistinctTextsWithExactlyOneAnswer) {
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

} // namespace
