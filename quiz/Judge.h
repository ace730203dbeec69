#pragma once
// The rules that decide whether an answer is right. Typed names forgive letter case, folding only the
// letters a to z; symbols and everything picked or pressed must match byte for byte.

#include <string_view>

namespace quiz {

struct TTypedVerdict {
  bool Right = false;
  // A symbol typed with the right letters in the wrong case: the learner is told how symbols are
  // written, and the answer still counts as wrong.
  bool WrongCase = false;
};

TTypedVerdict JudgeTyped(int testKind, std::string_view typed, std::string_view correctAnswer);

// A pick from a list or a press on an option: right only when it is the expected text exactly.
bool JudgeExact(std::string_view given, std::string_view correctAnswer);

} // namespace quiz
