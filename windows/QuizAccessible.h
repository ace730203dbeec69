#pragma once
// What a screen reader is told of the drill: the names and descriptions of the main window's
// controls (with the keys that press them), the whole question as the name of the control that takes
// the answer and said as each question comes, the verdict and the score on the Next button as it
// takes the focus, every symbol spelled as it is heard, the score as the status bar's name, and what
// a sort of the results did. How the window asks and judges is the question cycle's business, which
// it tells in its signals; this says it, through the controls it is given.

#include <QObject>
#include <QString>

#include <array>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

namespace platform {
class ComboBox;
class DxfCheckBox;
class DxfGroupBox;
class ListView;
class StatusBar;
} // namespace platform

namespace quiz {
struct TQuizState;
}

class TQuizAccessible final : public QObject {
  Q_OBJECT
public:
  // The controls a reader is told of, and through which it is told.
  struct TControls {
    QWidget* Window;
    QAbstractButton* btnNext;
    QAbstractButton* btnResults;
    QAbstractButton* btnInfo;
    QLabel* imgTick;
    QLabel* imgTarvin;
    QSlider* trkFlash;
    QLineEdit* txtResponse;
    platform::ComboBox* cboEName;
    platform::ComboBox* cboESymbol;
    platform::DxfGroupBox* grpChoices;
    std::array<platform::DxfCheckBox*, 5> Options;
    platform::ListView* LV;
    platform::StatusBar* sBar;
  };

  TQuizAccessible(const TControls& controls, QObject* parent);

  // Names and describes the controls; once, as the window is made.
  void MakeAccessible();
  // The symbols list's items spelled to a reader; once its items are in.
  void SpellListItems();
  // The question, "Select the symbol of the element: Helium", as the name of every answer control,
  // the symbol in it spelled; the five choices named as they are to be heard in the test kind.
  void NameAnswerControls(int testKind, const QString& prompt, const QString& shown);
  // Has the question said, unless the focus has just gone from focusBefore into the control that
  // takes the answer, which a reader then reads by the question. A question asked before the window
  // is active is said once it is, after the window and its focus.
  void TellQuestion(const QWidget* focusBefore);
  // The verdict, the right answer and the score with this answer counted (quiz is the state before
  // it), on Next. Called before the answering control is disabled: disabling it hands the focus on
  // to Next at once.
  void TellVerdict(int testKind, bool right, const QString& answer, const quiz::TQuizState& quiz);
  // Until the next verdict Next says its hint again, and the keys of the results and the information.
  void ForgetVerdict();
  void TellScore(const QString& text);
  // The results' current row, each text after its column's title: once the list has opened into the
  // focus, where a reader says only that it is a table.
  void TellCurrentRow();
  // What a sort of the results did: by which column, and which way round.
  void TellSort(int column, bool firstClickOrder);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // text as a reader is to say it: spelled when it is a symbol.
  static QString Heard(const QString& text, bool symbol);
  // Says the question now.
  void SayQuestion();

  TControls Form;
  QString Question;
  // Set while a question waits for the window to become active.
  bool QuestionWaits = false;
};
