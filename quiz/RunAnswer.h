#pragma once
// One answer of the run in progress, as the question cycle keeps it until the run is stored: which
// element was asked, in which test and way, what was given, the verdict and how long it took.

#include <cstdint>
#include <string>

namespace quiz {

struct TRunAnswer {
  // The element's place in the table, 1 to ElementCount.
  int ElementIndex = 0;
  // The test kind and question type as they were when the question was asked.
  int TestKind = 0;
  int QuestionType = 0;
  // The answer as typed, picked or pressed: Windows-1252 text.
  std::string Given;
  bool Right = false;
  // From the question being shown to the answer.
  std::int64_t Ms = 0;

  bool operator==(const TRunAnswer&) const = default;
};

} // namespace quiz
