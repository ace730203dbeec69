#include "QuizAccessible.h"

#include "platform/Accessible.h"
#include "platform/Application.h"

void TQuizAccessible::MakeAccessible() {
  // The controls that show only a picture are named by their hints; every hint is its control's
  // description, as the hint line shows it over the control.
  for (QWidget* picture : std::initializer_list<QWidget*>{Form.btnNext, Form.btnResults, Form.btnInfo, Form.imgTick}) {
    platform::SetAccessible(picture, platform::HintOf(picture));
  }
  platform::SetAccessible(Form.trkFlash, QStringLiteral("Flash Interval"));
  platform::SetAccessible(Form.LV, QStringLiteral("Results"));
  platform::DescribeByHints(Window);
  platform::LeaveOutOfTree(Form.imgTarvin);
  // Orca hears of a caret moving in a box that has the focus by the time it looks, makes that box its
  // focus without a word, and then takes the box's own focus event for old news: the question, which
  // is the text box's name, would go unsaid. So the caret stays at the start of the text box whenever
  // it is emptied just before it takes the focus, and emptying it moves no caret.
  Form.txtResponse->setCursorPosition(0);
  // The two small buttons take no focus: these keys press them, and a reader lists them as theirs.
  // Their texts are never drawn beside the pictures.
  Form.btnResults->setText(QStringLiteral("&Results"));
  Form.btnInfo->setText(QStringLiteral("&Info"));
}

void TQuizAccessible::NameAnswerControls(const QString& question) {
  // A reader hears the whole question from whichever control takes the answer, before it takes the
  // focus.
  for (QWidget* control :
       std::initializer_list<QWidget*>{Form.txtResponse, Form.cboEName, Form.cboESymbol, Form.grpChoices}) {
    control->setAccessibleName(question);
  }
}

void TQuizAccessible::TellVerdict(bool right, const QString& answer) {
  platform::Announce(Form.btnNext, right ? QStringLiteral("You got it Right! The answer is %1.").arg(answer)
                                         : QStringLiteral("Wrong. The answer is %1.").arg(answer));
}

void TQuizAccessible::ForgetVerdict() { platform::DescribeByHints(Form.btnNext); }

void TQuizAccessible::TellScore(const QString& text) {
  // A reader's status bar command reads the bar's name.
  Form.sBar->setAccessibleName(text);
}

void TQuizAccessible::TextBoxAnswered() { Form.txtResponse->setCursorPosition(0); }
