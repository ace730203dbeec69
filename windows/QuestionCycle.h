#pragma once
// The drill's question cycle on the question panel: a new question drawn and shown in the way the
// question type asks it, an answer taken from the control that gave it and judged, and the score
// counted. The logic of questions and answers is quiz/'s; this puts it on the panel's controls,
// which it alone changes, and says what happened through its signals: the window shows the score
// and moves the focus, the flash remembers a right answer, and the reader tells it all. It is the one
// place a question is drawn and an answer scored, so it also keeps the run's answers for the answers
// file, and, while review is on, draws by the boxes of the learner's stored answers and this run's.

#include "quiz/ElementTable.h"
#include "quiz/QuizState.h"
#include "quiz/Random.h"
#include "quiz/ReviewDraw.h"
#include "quiz/RunAnswer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QChar;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class ComboBox;
class DxfCheckBox;
class DxfGroupBox;
} // namespace platform

class TQuestionCycle final : public QObject {
  Q_OBJECT
public:
  // The question panel's controls that show a question and take its answer.
  struct TControls {
    QLabel* lblQn;
    QLabel* lblQnElement;
    QLabel* lblAnswer;
    QLabel* imgTick;
    QLineEdit* txtResponse;
    platform::ComboBox* cboEName;
    platform::ComboBox* cboESymbol;
    platform::DxfGroupBox* grpChoices;
    std::array<platform::DxfCheckBox*, 5> Options;
  };

  // random stands in for the run's clock-seeded generator; none means the clock's.
  TQuestionCycle(const TControls& controls, std::unique_ptr<quiz::TRandomSource> random, QObject* parent);

  const quiz::TQuizState& Quiz() const { return State; }
  // Seeds the run's generator from the clock, unless another was given; once, as the window is made.
  void SeedRandom();
  void FillElementTable();
  void FillElementLists();

  // A new question of the test kind, in the way the question type asks; focusBefore had the focus
  // when the learner asked for it.
  void AskNext(int testKind, int questionType, const QWidget* focusBefore);
  // An answer typed: Enter in a box that is not empty is taken and judged; key is then swallowed.
  void AnswerTyped(QChar& key);
  void AnswerPicked(platform::ComboBox* list);
  void AnswerPressed(platform::DxfCheckBox* option);

  // The run's answers so far, in the order given.
  const std::vector<quiz::TRunAnswer>& Answers() const { return Log; }
  // The boxes of a learner's stored answers in each test: from the next question on, the draw asks
  // more often what the learner misses, this run's answers counted too. None brings the described
  // draw back.
  void SetReview(std::optional<quiz::TTestBoxes> stored) { Review = std::move(stored); }

signals:
  // The question line is written, in the test kind, about the name or symbol shown; the answer
  // controls are about to take the focus.
  void Prompted(int testKind, const QString& prompt, const QString& shown);
  // The question is on show; focusBefore had the focus when it was asked for.
  void Asked(const QWidget* focusBefore);
  // An answer was judged (quiz is the state before it is counted); the control that gave it still
  // has the focus, which disabling it is about to hand on.
  void Judged(int testKind, bool right, const QString& answer, const quiz::TQuizState& quiz);
  // The answer is counted and shown, with the score after it.
  void Scored(bool right, QWidget* answeringControl, const QString& score);

private:
  void AskTextBox();
  void AskDropDown();
  void AskMultichoice();
  void FillChoices();
  // Shows what the test kind asks about the current element and returns the prompt word.
  std::string_view ShowTestKind();
  void SetElementCaption(const QString& caption);
  // Writes the question line for the question type.
  void ShowPrompt(int questionType, std::string_view word);
  // Keeps the answer to the question on show.
  void LogAnswer(std::string given, bool right);
  // Has the verdict told, before the answering control is disabled.
  void TellVerdict(bool right);
  void ScoreAnswer(QWidget* Sender, bool right);
  // The element of the next question: the described draw, or review's.
  int DrawElement(int testKind);

  TControls Form;
  std::unique_ptr<quiz::TRandomSource> Random;
  quiz::TElements Elements;
  quiz::TQuizState State;
  std::vector<quiz::TRunAnswer> Log;
  // The test kind of the question being asked.
  int TestKind = -1;
  // Since the question on show was asked, and the test kind and question type it was asked in.
  QElapsedTimer AskedAt;
  int AskedTestKind = -1;
  int AskedQuestionType = -1;
  std::optional<quiz::TTestBoxes> Review;
};
