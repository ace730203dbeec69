#pragma once
// The answers of a run as the answers file stores them: the run's time as its record has it, the
// name in UTF-8, and the test and question type by their names.

#include "ResultsCsv.h"

#include "quiz/RunAnswer.h"
#include "storage/AnswersDb.h"
#include "storage/OleDate.h"

#include <string>
#include <string_view>
#include <vector>

// "YYYY-MM-DD HH:MM:SS.mmm".
std::string RunTimeText(const storage::TCivilMoment& moment);

// "names" or "symbols"; empty for no test selected.
std::string_view TestText(int testKind);
// "text box", "drop down" or "multichoice"; empty for none.
std::string_view QuestionTypeText(int questionType);

// Windows-1252 text in UTF-8, by the table's characters.
std::string Utf8Of(std::string_view ansi, const TUtf8OfAnsi& utf8);

// The run's answers, in the order given, under the learner's name (Windows-1252).
std::vector<storage::TAnswerRec> AnswerRecords(const std::vector<quiz::TRunAnswer>& answers, const std::string& runTime,
                                               std::string_view learner, const TUtf8OfAnsi& utf8);
