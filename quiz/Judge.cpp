/*
 * Judges an answer by comparing bytes, forgiving case for typed names alone.
 */
#include "Judge.h"

#include "Question.h"

#include "letters/FoldAZ.h"

namespace quiz {

using letters::SameTextAZ;

TTypedVerdict JudgeTyped(int testKind, std::string_view typed, std::string_view correctAnswer) {
  switch (testKind) {
  case tkNames:
    return {SameTextAZ(typed, correctAnswer), false};
  case tkSymbols: {
    // Against "Na", a typed "na" is wrong with WrongCase set; "Ni" is wrong without it.
    const bool right = typed == correctAnswer;
    return {right, !right && SameTextAZ(typed, correctAnswer)};
  }
  default:
    // Any other kind counts as wrong, with no case hint.
    return {};
  }
}

bool JudgeExact(std::string_view given, std::string_view correctAnswer) { return given == correctAnswer; }

} // namespace quiz
