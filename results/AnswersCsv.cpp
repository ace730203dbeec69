#include "AnswersCsv.h"

#include "CsvField.h"
#include "threads/InParts.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace {

// Answers read and made into text at once, by one thread of a team (InParts.h): a megabyte or so.
constexpr std::int64_t BlockRows = 16'384;

// The most bytes an answer's line takes: its six texts, the commas, the verdict, the milliseconds
// and the line end.
std::size_t LineRoom(const storage::TAnswerView& answer) {
  return Utf8FieldRoom(answer.RunTime.size()) + Utf8FieldRoom(answer.Learner.size()) +
         Utf8FieldRoom(answer.Test.size()) + Utf8FieldRoom(answer.QuestionType.size()) +
         Utf8FieldRoom(answer.Element.size()) + Utf8FieldRoom(answer.Given.size()) + 7 +
         std::numeric_limits<std::int64_t>::digits10 + 2 + 2;
}

// Writes the answer's line at out, which has room for LineRoom(answer) bytes; returns its end.
char* WriteLine(char* out, const storage::TAnswerView& answer) {
  for (const std::string_view field :
       {answer.RunTime, answer.Learner, answer.Test, answer.QuestionType, answer.Element, answer.Given}) {
    out = WriteUtf8Field(out, field);
    *out++ = ',';
  }
  *out++ = answer.Right ? '1' : '0';
  *out++ = ',';
  out = std::to_chars(out, out + std::numeric_limits<std::int64_t>::digits10 + 2, answer.Ms).ptr;
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

// A block's lines, each written into room made beforehand.
class TLines final {
public:
  void Add(const storage::TAnswerView& answer) {
    const std::size_t room = LineRoom(answer);
    if (Text.size() - Used < room) {
      Text.resize(std::max(2 * Text.size(), Used + room));
    }
    Used = static_cast<std::size_t>(WriteLine(Text.data() + Used, answer) - Text.data());
  }
  std::string_view Lines() const { return {Text.data(), Used}; }
  void Clear() { Used = 0; }

private:
  std::string Text;
  std::size_t Used = 0;
};

// Hands every stored answer's lines to take, a block at a time in the order stored; the answers
// file's failures become the export's.
template <class Take> void CsvOfAnswers(const std::string& answersPath, Take&& take) {
  try {
    storage::TAnswersReading reading(answersPath);
    const std::int64_t first = reading.FirstRow();
    const std::int64_t rows = reading.LastRow() - first + 1;
    struct TBlock {
      storage::TAnswersReading::TPart Part;
      TLines Lines;
    };
    parts::InTurns(
        static_cast<std::uint64_t>(std::max<std::int64_t>(0, (rows + BlockRows - 1) / BlockRows)),
        [&reading] {
          return TBlock{storage::TAnswersReading::TPart(reading), {}};
        },
        [&](TBlock& block, std::uint64_t number) {
          const std::int64_t from = first + static_cast<std::int64_t>(number) * BlockRows;
          block.Lines.Clear();
          block.Part.Read(from, std::min(reading.LastRow(), from + BlockRows - 1),
                          [&block](const storage::TAnswerView& answer) { block.Lines.Add(answer); });
        },
        [&take](TBlock& block, std::uint64_t) { take(block.Lines.Lines()); });
    reading.Finish();
  } catch (const storage::TAnswersError& error) {
    throw TExportError(error.Path(), error.Cause());
  }
}

} // namespace

void AppendAnswerLine(std::string& text, const storage::TAnswerRec& answer) {
  const storage::TAnswerView view{answer.RunTime, answer.Learner, answer.Test,  answer.QuestionType,
                                  answer.Element, answer.Given,   answer.Right, answer.Ms};
  const std::size_t used = text.size();
  text.resize(used + LineRoom(view));
  text.resize(static_cast<std::size_t>(WriteLine(text.data() + used, view) - text.data()));
}

void WriteAnswersCsv(const std::string& answersPath, const TExportPut& put) {
  // The header goes with the first lines, or alone at the end when there are none: an answers file
  // that cannot be read gives nothing at all.
  WithHeaderFirst(AnswersCsvHeader, put, [&](const TExportPut& lines) {
    CsvOfAnswers(answersPath, [&lines](std::string_view text) { lines(text.data(), text.size()); });
  });
}

std::string AnswersCsv(const std::string& answersPath) {
  std::string text;
  WriteAnswersCsv(answersPath, [&text](const char* lines, std::size_t size) { text.append(lines, size); });
  return text;
}

void ExportAnswers(const std::string& answersPath, const std::string& csvPath) {
  // The export would take the place of every stored answer.
  if (ExportWouldReplace(answersPath, csvPath)) {
    throw TExportError(csvPath, "The answers cannot be exported over the answers file");
  }
  WriteExport(csvPath, [&](const TExportPut& put) { WriteAnswersCsv(answersPath, put); });
}
