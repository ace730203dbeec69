#pragma once
// The answers file as text a spreadsheet reads, as the results export writes the results file: a
// header line and then one line per stored answer in the order stored, every line ending in CR LF,
// UTF-8 without a byte-order mark, every text written as CsvField.h writes it.

#include "ResultsCsv.h"

#include "storage/AnswersDb.h"

#include <string>
#include <string_view>

inline constexpr std::string_view AnswersCsvHeader =
    "Time,Name,Test,Question type,Element,Given,Right,Milliseconds\r\n";

// Appends the answer's line, CR LF included.
void AppendAnswerLine(std::string& text, const storage::TAnswerRec& answer);

// Every stored answer as CSV text, handed to put a piece at a time as it is made, each piece the
// lines of a block of answers, made on the threads that pay while the pieces before go out: the
// header alone when there is no answers file. A file that cannot be read raises TExportError naming
// it; only one of more than a megabyte of text can have given put some before.
void WriteAnswersCsv(const std::string& answersPath, const TExportPut& put);

// The same text gathered whole.
std::string AnswersCsv(const std::string& answersPath);

// Writes the CSV text of every stored answer to csvPath, in the way and with the failures of
// ExportResults: csvPath is replaced only once every answer is in it.
void ExportAnswers(const std::string& answersPath, const std::string& csvPath);
