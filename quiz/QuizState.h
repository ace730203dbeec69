#pragma once
// The state of one run of the drill: the question on show and the two counts. It lives as long as the
// main window; the window changes it only through the draw and the scoring of answers.

#include "ElementTable.h"

#include <cstdint>
#include <string>

namespace quiz {

struct TQuizState {
  TElementRec CurrentElement{};
  // 0 until the first question: no element asked yet.
  std::uint8_t LastElementIndex = 0;
  std::string CorrectAnswer;
  // Only ever increased by one, never reset during a run; they wrap at 32 bits rather than overflow.
  std::int32_t AttemptedCount = 0;
  std::int32_t CorrectCount = 0;

  void CountAttempt() { AttemptedCount = Incremented(AttemptedCount); }
  void CountCorrect() { CorrectCount = Incremented(CorrectCount); }

  // A count one more, as the counts go.
  static std::int32_t Incremented(std::int32_t count) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1U);
  }
};

} // namespace quiz
