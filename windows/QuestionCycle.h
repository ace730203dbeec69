#pragma once
// The drill's question cycle on the main window's controls: a new question drawn and shown in the
// way the question type asks it, an answer taken from the control that gave it and judged, and the
// score counted and shown. The logic of questions and answers is quiz/'s; this puts it on the form,
// starts the flash of a right answer and has the reader told what happened.

#include "ui_QuizU.h"

#include "quiz/ElementTable.h"
#include "quiz/QuizState.h"
#include "quiz/Random.h"

#include <QString>

#include <memory>
#include <string_view>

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

  Ui::TfrmMain& Form;
  TFlash& Flash;
  TQuizAccessible& Reader;
  std::unique_ptr<quiz::TRandomSource> Random;
  quiz::TElements Elements;
  quiz::TQuizState State;
};
