/*
 * Turns a run's answers into records for storage: codes become words, element indexes become
 * symbols and single-byte text becomes UTF-8. AnswerRecords uses the smaller converters for this,
 * while the run's time comes in as finished text and is repeated in every record.
 */
#include "AnswerRecords.h"

#include "quiz/ElementTable.h"
#include "quiz/Question.h"

#include <cstdio>

std::string RunTimeText(const storage::TCivilMoment& moment) {
  // A four-digit year gives 23 characters and the closing zero; snprintf cuts anything longer at
  // the array's size.
  char text[32];
  // Integers only: no locale takes part.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", moment.Year, moment.Month, moment.Day,
                moment.Hour, moment.Minute, moment.Second, moment.Millisecond);
  return text;
}

std::string_view TestText(int testKind) {
  switch (testKind) {
  case quiz::tkNames:
    return "names";
  case quiz::tkSymbols:
    return "symbols";
  default:
    return {};
  }
}

std::string_view QuestionTypeText(int questionType) {
  switch (questionType) {
  case quiz::qtTextBox:
    return "text box";
  case quiz::qtDropDown:
    return "drop down";
  case quiz::qtMultichoice:
    return "multichoice";
  default:
    return {};
  }
}

std::string Utf8Of(std::string_view ansi, const TUtf8OfAnsi& utf8) {
  std::string text;
  for (const char c : ansi) {
    // A char may be signed, so without the cast a byte from 0x80 up could index below the table.
    text += utf8[static_cast<unsigned char>(c)];
  }
  return text;
}

std::vector<storage::TAnswerRec> AnswerRecords(const std::vector<quiz::TRunAnswer>& answers, const std::string& runTime,
                                               std::string_view learner, const TUtf8OfAnsi& utf8) {
  // Converted once, as every record carries the same name.
  const std::string name = Utf8Of(learner, utf8);
  std::vector<storage::TAnswerRec> records;
  records.reserve(answers.size());
  for (const quiz::TRunAnswer& answer : answers) {
    records.push_back({runTime, name, std::string(TestText(answer.TestKind)),
                       std::string(QuestionTypeText(answer.QuestionType)),
                       std::string(quiz::ElementTable()[answer.ElementIndex].Symbol), Utf8Of(answer.Given, utf8),
                       answer.Right, answer.Ms});
  }
  return records;
}
