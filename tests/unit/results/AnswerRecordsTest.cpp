// A run's answers as the answers file stores them: the run's time as its record has it, the name in
// UTF-8, and the test and question type by their names.

#include "results/AnswerRecords.h"

#include "quiz/Question.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(AnswerRecords, ARunsAnswersAreStoredWithItsTimeAndTheNamesOfTheirKinds) {
  TUtf8OfAnsi utf8;
  // Bytes above ASCII as their numbers, so that the conversion shows.
  for (int byte = 0; byte < 256; ++byte) {
    char text[8] = {static_cast<char>(byte)};
    if (byte >= 0x80) {
      std::snprintf(text, sizeof text, "<%d>", byte);
    }
    utf8[static_cast<std::size_t>(byte)] = text;
  }
  const std::string time = RunTimeText({2024, 3, 5, 9, 7, 3, 45});
  EXPECT_EQ(time, "2024-03-05 09:07:03.045");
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

} // namespace
