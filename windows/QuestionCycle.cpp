/*
 * Runs one question at a time through the panel's controls. AskNext shows the controls for the
 * question type, draws an element and writes the question, leaving the right answer in State for
 * the Answer methods to judge against. Each of those logs the answer, tells the verdict, disables
 * its control and then has ScoreAnswer count and show the result. SeedRandom and FillElementTable
 * must have run before the first question, and the table must be filled before the lists are.
 */
#include "QuestionCycle.h"

#include "platform/application/AnsiText.h"
#include "platform/application/Dialogs.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/DxfCheckBox.h"
#include "platform/controls/DxfGroupBox.h"
#include "platform/controls/Keys.h"
#include "quiz/Judge.h"
#include "quiz/Question.h"
#include "quiz/Score.h"

#include <QLabel>
#include <QLineEdit>

using platform::FromAnsi;
using platform::ToAnsi;

namespace {

// The element label grows to the left: its right edge stays here.
constexpr int ElementLabelRight = 212;

const char* const SymbolCaseMessage = "The first letter of a symbol is always UPPERCASE,\r\n"
                                      "if there is a second letter it is always lowercase.";

} // namespace

TQuestionCycle::TQuestionCycle(const TControls& controls, std::unique_ptr<quiz::TRandomSource> random, QObject* parent)
    : QObject(parent), Form(controls), Random(std::move(random)) {}

void TQuestionCycle::SeedRandom() {
  // A generator given to the constructor is kept, which makes the draws repeatable. Without one,
  // this must run before any draw, since DrawElement and FillChoices dereference Random.
  if (!Random) {
    Random = std::make_unique<quiz::TClockSeededRandom>(quiz::MillisecondsSinceUtcMidnight());
  }
}

void TQuestionCycle::FillElementTable() { Elements = quiz::ElementTable(); }

void TQuestionCycle::FillElementLists() {
  Form.cboEName->Clear();
  Form.cboESymbol->Clear();
  // Elements are numbered from 1 while list rows start at 0, so element 1 sits in row 0 of both
  // lists.
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    Form.cboEName->AddItem(FromAnsi(Elements[index].Name));
    Form.cboESymbol->AddItem(FromAnsi(Elements[index].Symbol));
  }
}

void TQuestionCycle::AskNext(int testKind, int questionType, const QWidget* focusBefore) {
  TestKind = testKind;
  Form.lblAnswer->clear();
  Form.lblAnswer->hide();
  Form.imgTick->hide();

  Form.txtResponse->setVisible(questionType == quiz::qtTextBox);
  Form.cboEName->setVisible(questionType == quiz::qtDropDown && testKind == quiz::tkNames);
  Form.cboESymbol->setVisible(questionType == quiz::qtDropDown && testKind == quiz::tkSymbols);
  Form.grpChoices->setVisible(questionType == quiz::qtMultichoice);

  // The draw reads State.LastElementIndex as the previous question's element, so the new index is
  // stored only afterwards.
  const int index = DrawElement(testKind);
  State.LastElementIndex = static_cast<std::uint8_t>(index);
  State.CurrentElement = Elements[index];

  switch (questionType) {
  case quiz::qtTextBox:
    AskTextBox();
    break;
  case quiz::qtDropDown:
    AskDropDown();
    break;
  case quiz::qtMultichoice:
    AskMultichoice();
    break;
  default:
    return;
  }
  emit Asked(focusBefore);
  AskedTestKind = testKind;
  AskedQuestionType = questionType;
  // The clock starts last, so time spent showing the question, and in slots called directly by
  // Asked, does not count towards the learner's answer time.
  AskedAt.start();
}

int TQuestionCycle::DrawElement(int testKind) {
  if (!Review) {
    return quiz::DrawElementIndex(*Random, State.LastElementIndex);
  }
  // The stored answers' boxes for the test, moved on by this run's answers in it.
  quiz::TLeitnerBoxes boxes = testKind == quiz::tkNames || testKind == quiz::tkSymbols
                                  ? (*Review)[static_cast<std::size_t>(testKind)]
                                  : quiz::TLeitnerBoxes();
  // The boxes are a copy, and the whole log is replayed onto it at every draw. The stored boxes
  // stay as they were given, so no answer of this run is counted twice: after three answers in
  // this test, each draw applies those three to the stored boxes afresh.
  for (const quiz::TRunAnswer& answer : Log) {
    if (answer.TestKind == testKind) {
      boxes.Answer(answer.ElementIndex, answer.Right);
    }
  }
  return quiz::DrawReviewIndex(*Random, State.LastElementIndex, boxes);
}

std::string_view TQuestionCycle::ShowTestKind() {
  const quiz::TQuestionText text = quiz::MapTestKind(TestKind, State.CurrentElement);
  // Either text may be absent, and then the caption or the right answer already in place stays.
  if (text.Shown) {
    SetElementCaption(FromAnsi(*text.Shown));
  }
  if (text.Answer) {
    State.CorrectAnswer = *text.Answer;
  }
  return text.PromptWord;
}

void TQuestionCycle::SetElementCaption(const QString& caption) {
  QLabel* label = Form.lblQnElement;
  label->setText(caption);
  const int width = label->fontMetrics().horizontalAdvance(caption);
  // The left edge is worked back from the fixed right one: a caption 40 pixels wide starts at 172
  // and ends at 212.
  label->setGeometry(ElementLabelRight - width, label->y(), width, label->height());
}

void TQuestionCycle::ShowPrompt(int questionType, std::string_view word) {
  Form.lblQn->setText(FromAnsi(quiz::PromptText(questionType, word)));
  emit Prompted(TestKind, Form.lblQn->text(), Form.lblQnElement->text());
}

void TQuestionCycle::AskTextBox() {
  const std::string_view word = ShowTestKind();
  // ShowPrompt emits Prompted, whose listeners name the answer controls, so it comes before the
  // box takes the focus; otherwise a screen reader could meet the box under the last question's
  // name.
  ShowPrompt(quiz::qtTextBox, word);
  Form.txtResponse->setEnabled(true);
  Form.txtResponse->clear();
  Form.txtResponse->setFocus();
}

void TQuestionCycle::AskDropDown() {
  platform::ComboBox* list = TestKind == quiz::tkNames     ? Form.cboEName
                             : TestKind == quiz::tkSymbols ? Form.cboESymbol
                                                           : nullptr;
  if (list) {
    // No row is selected at first, so the list does not show the answer picked last time.
    list->setCurrentIndex(-1);
    list->setEnabled(true);
  }
  const std::string_view word = ShowTestKind();
  ShowPrompt(quiz::qtDropDown, word);
}

void TQuestionCycle::AskMultichoice() {
  const std::string_view word = ShowTestKind();
  // The choices are built around State.CorrectAnswer, which ShowTestKind has just set, and their
  // captions must be in place before ShowPrompt lets listeners read them.
  FillChoices();
  ShowPrompt(quiz::qtMultichoice, word);
}

void TQuestionCycle::FillChoices() {
  const quiz::TChoices choices = quiz::FillChoices(*Random, Elements, TestKind, State.CorrectAnswer);
  for (std::size_t slot = 0; slot < Form.Options.size(); ++slot) {
    Form.Options[slot]->SetChecked(false);
    Form.Options[slot]->SetCaption(FromAnsi(choices[slot]));
  }
  Form.grpChoices->setEnabled(true);
}

void TQuestionCycle::LogAnswer(std::string given, bool right) {
  // The element, test kind and question type come from the question on show, so an answer must be
  // logged before the next AskNext replaces them. The time is in milliseconds.
  Log.push_back({State.LastElementIndex, AskedTestKind, AskedQuestionType, std::move(given), right, AskedAt.elapsed()});
}

void TQuestionCycle::TellVerdict(bool right) {
  emit Judged(AskedTestKind, right, FromAnsi(State.CorrectAnswer), State);
}

void TQuestionCycle::AnswerTyped(QChar& key) {
  // Any other key, or Enter in an empty box, returns with key unchanged, and nothing is logged or
  // counted.
  if (key != platform::EnterCharacter || Form.txtResponse->text().isEmpty()) {
    return;
  }
  key = platform::NoCharacter;
  std::string typed = ToAnsi(Form.txtResponse->text());
  const quiz::TTypedVerdict verdict = quiz::JudgeTyped(AskedTestKind, typed, State.CorrectAnswer);
  // The answer is logged before the message below can appear, so time spent reading that message
  // is not in the answer time. The typed text is moved away here, so judging it has to come first.
  LogAnswer(std::move(typed), verdict.Right);
  if (verdict.WrongCase) {
    platform::ShowMessage(QString::fromLatin1(SymbolCaseMessage));
  }
  TellVerdict(verdict.Right);
  Form.txtResponse->setEnabled(false);
  ScoreAnswer(Form.txtResponse, verdict.Right);
}

void TQuestionCycle::AnswerPicked(platform::ComboBox* list) {
  std::string picked = ToAnsi(list->currentText());
  const bool right = quiz::JudgeExact(picked, State.CorrectAnswer);
  LogAnswer(std::move(picked), right);
  // The verdict is told while the list still has the focus; disabling it first would move the
  // focus before the verdict was out.
  TellVerdict(right);
  list->setEnabled(false);
  ScoreAnswer(list, right);
}

void TQuestionCycle::AnswerPressed(platform::DxfCheckBox* option) {
  std::string pressed = ToAnsi(option->Caption());
  const bool right = quiz::JudgeExact(pressed, State.CorrectAnswer);
  LogAnswer(std::move(pressed), right);
  TellVerdict(right);
  Form.grpChoices->setEnabled(false);
  ScoreAnswer(option, right);
}

void TQuestionCycle::ScoreAnswer(QWidget* Sender, bool right) {
  // Every answer counts as an attempt and only a right one as correct, both before the score text
  // is made: 3 right of 4 becomes 4 of 5 after a right answer, or 3 of 5 after a wrong one.
  State.CountAttempt();
  Form.lblAnswer->setText(FromAnsi(State.CorrectAnswer));
  Form.lblAnswer->show();
  if (right) {
    State.CountCorrect();
  }
  Form.imgTick->setVisible(right);
  const QString score =
      State.AttemptedCount > 0 ? FromAnsi(quiz::ScoreText(State.CorrectCount, State.AttemptedCount)) : QString();
  emit Scored(right, Sender, score);
}
