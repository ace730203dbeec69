#pragma once
// The main window: the drill itself. It asks a question in one of three ways, judges the answer,
// keeps the score in the status bar, flashes a right answer, lists the results, and asks before the
// learner quits early; its options are read as it is shown and saved at every close request, and a
// run of ten answers or more is stored as it closes. This class is the form and its events, and it
// alone holds the form; the question cycle, the flash, the results panel, the review menu and what a
// screen reader is told are each a part of their own, given only the controls they own, and they
// tell each other what happened through their signals, which the window connects.

#include "files/ProgramFiles.h"
#include "platform/controls/Anchors.h"
#include "quiz/QuizState.h"
#include "quiz/Random.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>

class QTimer;
class TFlash;
class TQuestionCycle;
class TQuizAccessible;
class TResultsModel;
class TResultsView;
class TReviewMenu;

namespace platform {
class ComboBox;
class DxfCheckBox;
} // namespace platform

namespace Ui {
class TfrmMain;
}

class TfrmMain final : public QMainWindow {
  Q_OBJECT
public:
  // The program's files are files'. random stands in for the run's clock-seeded generator; tests pass
  // a scripted one.
  explicit TfrmMain(const files::TProgramFiles& files, std::unique_ptr<quiz::TRandomSource> random = nullptr,
                    QWidget* parent = nullptr);
  ~TfrmMain() override;

  const quiz::TQuizState& QuizState() const;
  const TResultsModel& ResultRows() const;
  const QWidget* CurrentFlashTarget() const;
  // The learner the drill asks more often what they miss, Windows-1252; empty while it does not.
  const std::string& ReviewLearner() const;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Event handlers, named after the control and the event.
  void FormCreate();
  void FormShow();
  // Tells, once for the program's folder, that its file system's locks may not reach other computers.
  void TellOfUnsharedLocks();
  void FormResize();
  void FormCloseQuery(bool& CanClose);
  void btnNextClick();
  void cboESymbolClick(platform::ComboBox* Sender);
  void txtResponseKeyPress(QChar& Key);
  void chkAMouseDown(platform::DxfCheckBox* Sender);
  void chkTarvinClick();
  void sBarHint();
  void tmrFlashTimer();
  void chkFlashClick();
  void trkFlashChange();
  void btnResultsClick();
  void LVColumnClick(int Column);
  void btnInfoClick();
  // The comparison of two rows' keys for the sort key Tag: negative when Item1 goes first. A
  // positive Tag asks for the column's first-click order, a negative one for the reverse. It only
  // reads: a sort of many rows calls it from several threads at once.
  template <class TKey> int LVCompare(const TKey& Item1, const TKey& Item2) const;

  void ApplyDesignLook();
  // Makes the window's parts, each on its own controls, and connects what they tell each other.
  void MakeParts(std::unique_ptr<quiz::TRandomSource> random);
  void ConnectEvents();
  // The answer counted: the flash remembers a right one, the score is shown, and Next takes the focus.
  void AnswerScored(bool right, QWidget* answeringControl, const QString& score);
  void ShowScore(const QString& text);
  void LoadSettings();
  void SaveSettings();
  void SaveResult();

  std::unique_ptr<Ui::TfrmMain> Form;
  const files::TProgramFiles& Files;
  QTimer* tmrFlash = nullptr;
  TQuizAccessible* Reader = nullptr;
  std::unique_ptr<TFlash> Flash;
  TQuestionCycle* Cycle = nullptr;
  TResultsView* Results = nullptr;
  TReviewMenu* QuestionMenu = nullptr;
  platform::Anchors Layout;
  bool Shown = false;
  // How far the running close request got: what a failure stopped.
  enum class TCloseStep { Asking, SavingResult, SavingSettings };
  TCloseStep CloseStep = TCloseStep::Asking;
  // Whether the learner, told that the run could not be stored, leaves all the same.
  bool LeaveUnstored();
  // The run a close request could not store, tried again by the next as it is, never stored twice.
  std::optional<files::TStoredRun> UnstoredRun;
};
