#pragma once
// The drill's question cycle on the main window's controls: a new question drawn and shown in the
// way the question type asks it, an answer taken from the control that gave it and judged, and the
// score counted and shown. The logic of questions and answers is quiz/'s; this puts it on the form,
// starts the flash of a right answer and has the reader told what happened. It is the one place a
// question is drawn and an answer scored, so it also keeps the run's answers for the answers file,
// and, while review is on, draws by the boxes of the learner's stored answers and this run's.

#include "ui_QuizU.h"

#include "quiz/ElementTable.h"
#include "quiz/QuizState.h"
#include "quiz/Random.h"
#include "quiz/ReviewDraw.h"
#include "quiz/RunAnswer.h"

#include <QElapsedTimer>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QChar;
class QObject;
class TFlash;
class TQuizAccessible;

namespace platform {
class ComboBox;
class DxfCheckBox;
} // namespace platform

class TQuestionCycle final {
public:
  // random stands in for the run's clock-seeded generator; none means the clock's.
  TQuestionCycle(Ui::TfrmMain& form, TFlash& flash, TQuizAccessible& reader,
                 std::unique_ptr<quiz::TRandomSource> random);

  const quiz::TQuizState& Quiz() const { return State; }
  // Seeds the run's generator from the clock, unless another was given; once, as the window is made.
  void SeedRandom();
  void FillElementTable();
  void FillElementLists();

  // The window back to its question state and a new question, in the way the question type asks.
  void AskNext();
  // An answer typed: Enter in a box that is not empty is taken and judged; key is then swallowed.
  void AnswerTyped(QObject* sender, QChar& key);
  void AnswerPicked(platform::ComboBox* list);
  void AnswerPressed(platform::DxfCheckBox* option);
  void ShowScore(const QString& text);

  // The run's answers so far, in the order given.
  const std::vector<quiz::TRunAnswer>& Answers() const { return Log; }
  // The boxes of a learner's stored answers in each test (names, symbols): from the next question
  // on, the draw asks more often what the learner misses, this run's answers counted too. None
  // brings the described draw back.
  using TStoredBoxes = std::array<quiz::TLeitnerBoxes, 2>;
  void SetReview(std::optional<TStoredBoxes> stored) { Review = std::move(stored); }
  bool Reviewing() const { return Review.has_value(); }

private:
  void AskTextBox();
  void AskDropDown();
  void AskMultichoice();
  void FillChoices();
  // Shows what the test kind asks about the current element and returns the prompt word.
  std::string_view ShowTestKind();
  void SetElementCaption(const QString& caption);
  // Writes the question line, and names the answer controls by it and the shown name or symbol.
  void ShowPrompt(int questionType, std::string_view word);
  void ScoreAnswer(QObject* Sender, bool right);
  // Keeps the answer to the question on show.
  void LogAnswer(std::string given, bool right);
  // The element of the next question: the described draw, or review's.
  int DrawElement(int testKind);

  Ui::TfrmMain& Form;
  TFlash& Flash;
  TQuizAccessible& Reader;
  std::unique_ptr<quiz::TRandomSource> Random;
  quiz::TElements Elements;
  quiz::TQuizState State;
  std::vector<quiz::TRunAnswer> Log;
  // Since the question on show was asked, and the test kind and question type it was asked in.
  QElapsedTimer Asked;
  int AskedTestKind = -1;
  int AskedQuestionType = -1;
  std::optional<TStoredBoxes> Review;
};
