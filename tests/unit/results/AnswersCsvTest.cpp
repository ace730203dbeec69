// The answers export: each stored answer a line of CSV, texts quoted and guarded as the results
// export's are, and the export's target replaced only once every answer is in it.

#include "support/TempFolder.h"

#include "results/AnswersCsv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// prefix and the number, appended rather than added to a literal, which GCC 12 at -O3 wrongly takes
// for an overlapping copy (-Wrestrict).
std::string Numbered(const char* prefix, long long number) {
  std::string text = prefix;
  text += std::to_string(number);
  return text;
}

std::string Failure(const std::function<void()>& call) {
  try {
    call();
  } catch (const TExportError& error) {
    return error.Path() + ": " + error.what();
  }
  return {};
}

TEST(AnswersCsv, EachAnswerIsALineWithItsTextsQuotedAndGuarded) {
  const TTempFolder folder;
  const std::string answers = folder.File("answers.db");
  EXPECT_EQ(AnswersCsv(answers), "Time,Name,Test,Question type,Element,Given,Right,Milliseconds\r\n");
  storage::StoreAnswers(
      answers, {
                   {"2024-03-15 10:00:01.250", "J\xC3\xBCrgen", "names", "text box", "Na", "sodium", true, 4200},
                   {"2024-03-15 10:00:01.250", "J\xC3\xBCrgen", "names", "text box", "K", "=1+1", false, 17},
                   {"2024-03-15 10:00:01.250", "J\xC3\xBCrgen", "names", "drop down", "Au", "Gold, \"Au\"", true, 0},
               });
  const std::string expected = "Time,Name,Test,Question type,Element,Given,Right,Milliseconds\r\n"
                               "2024-03-15 10:00:01.250,J\xC3\xBCrgen,names,text box,Na,sodium,1,4200\r\n"
                               "2024-03-15 10:00:01.250,J\xC3\xBCrgen,names,text box,K,'=1+1,0,17\r\n"
                               "2024-03-15 10:00:01.250,J\xC3\xBCrgen,names,drop down,Au,\"Gold, \"\"Au\"\"\",1,0\r\n";
  EXPECT_EQ(AnswersCsv(answers), expected);
  const std::string csv = folder.File("answers.csv");
  ExportAnswers(answers, csv);
  EXPECT_EQ(ReadBytes(csv), expected);
}

// Many answers are read and made into text in blocks at once, on several threads where the machine
// has them: the lines still come in the order stored, each as a line alone would be.
TEST(AnswersCsv, ManyAnswersComeOutInTheOrderStored) {
  const TTempFolder folder;
  const std::string answers = folder.File("answers.db");
  std::vector<storage::TAnswerRec> stored;
  std::string expected(AnswersCsvHeader);
  for (int i = 0; i < 70'000; ++i) {
    const std::string name = Numbered("Learner ", i % 37);
    stored.push_back({"2024-03-15 10:00:01.250", name, i % 2 ? "names" : "symbols", "drop down", "Na",
                      i % 1000 == 0 ? "tab\there" : Numbered("N", i), i % 3 == 0, i});
    AppendAnswerLine(expected, stored.back());
  }
  storage::StoreAnswers(answers, stored);
  EXPECT_TRUE(AnswersCsv(answers) == expected);
  const std::string csv = folder.File("answers.csv");
  ExportAnswers(answers, csv);
  EXPECT_TRUE(ReadBytes(csv) == expected);
  std::string pieces;
  int count = 0;
  WriteAnswersCsv(answers, [&](const char* text, std::size_t size) {
    pieces.append(text, size);
    ++count;
  });
  EXPECT_GT(count, 2);
  EXPECT_TRUE(pieces == expected);
}

TEST(AnswersCsv, AFailedExportLeavesItsTargetAsItWas) {
  const TTempFolder folder;
  const std::string answers = folder.File("answers.db");
  const std::string csv = folder.File("answers.csv");
  WriteBytes(csv, "the export before\r\n");
  WriteBytes(answers, std::string(2048, 'x'));
  EXPECT_EQ(Failure([&] { ExportAnswers(answers, csv); }), answers + ": it is not an answers database");
  EXPECT_EQ(Failure([&] { AnswersCsv(answers); }), answers + ": it is not an answers database");
  EXPECT_EQ(ReadBytes(csv), "the export before\r\n");
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"answers.csv", "answers.db"}));
  // Never over the answers themselves.
  storage::StoreAnswers(folder.File("kept.db"), {{"t", "Ada", "names", "text box", "H", "x", false, 1}});
  EXPECT_EQ(Failure([&] { ExportAnswers(folder.File("kept.db"), folder.File("kept.db")); }),
            folder.File("kept.db") + ": The answers cannot be exported over the answers file");
}

} // namespace
