// The rules that decide whether an answer is right: typed names forgive the case of a to z alone,
// symbols and everything picked or pressed match byte for byte.

#include "quiz/Judge.h"
#include "quiz/Question.h"

#include <gtest/gtest.h>

using namespace quiz;

namespace {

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

} // namespace
