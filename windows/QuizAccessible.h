#pragma once
// What a screen reader is told of the drill: the names and descriptions of the main window's
// controls, the whole question as the name of the control that takes the answer, the verdict on the
// Next button as it takes the focus, and the score as the status bar's name. How the window asks and
// judges is the question cycle's business; this says it.

#include "ui_QuizU.h"

#include <QString>

class TQuizAccessible final {
public:
  TQuizAccessible(Ui::TfrmMain& form, QWidget* window) : Form(form), Window(window) {}

  // Names and describes the controls; once, as the window is made.
  void MakeAccessible();
  // The question, "Select the symbol of the element: Helium", as the name of every answer control.
  void NameAnswerControls(const QString& question);
  // The verdict and the right answer, on Next. Call it before the answering control is disabled:
  // disabling it hands the focus on to Next at once.
  void TellVerdict(bool right, const QString& answer);
  // Until the next verdict Next says its hint again.
  void ForgetVerdict();
  void TellScore(const QString& text);
  // Once the focus has left the text box (see MakeAccessible).
  void TextBoxAnswered();

private:
  Ui::TfrmMain& Form;
  QWidget* Window;
};
