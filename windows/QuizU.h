#pragma once
// The main window: the drill itself. It asks a question in one of three ways, judges the answer,
// keeps the score in the status bar, flashes a right answer, lists the results, and asks before the
// learner quits early; its options are read as it is shown and saved at every close request, and a
// run of ten answers or more is stored as it closes. This class is the form and its events; the
// question cycle, the flash, the results view and what a screen reader is told are each a part of
// their own, to which the handlers hand the work.

#include "Flash.h"
#include "QuestionCycle.h"
#include "QuizAccessible.h"
#include "ResultsModel.h"
#include "ui_QuizU.h"

#include "platform/controls/Anchors.h"
#include "quiz/QuizState.h"
#include "quiz/Random.h"
#include "storage/OleDate.h"

#include <QMainWindow>

#include <memory>

class QTimer;
class TResultsMenu;
class TResultsView;
class TReviewMenu;

class TfrmMain final : public QMainWindow, public Ui::TfrmMain {
  Q_OBJECT
public:
  // random stands in for the run's clock-seeded generator; tests pass a scripted one.
  explicit TfrmMain(std::unique_ptr<quiz::TRandomSource> random = nullptr, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The folder of the program's files, ending with a separator. Tests point it elsewhere between
  // creating and showing the window; executableFolder then stands for the program's own folder, where
  // a read-only portable copy finds its starting options (none by default).
  void SetAppPath(const QString& path, const QString& executableFolder = {}) {
    AppFolder = path;
    ExecutableFolder = executableFolder;
  }

  const quiz::TQuizState& QuizState() const { return Cycle.Quiz(); }
  const TResultsModel& ResultRows() const;
  const QWidget* CurrentFlashTarget() const { return Flash.Remembered(); }

  QTimer* tmrFlash;
  // The results view's menu: a learner's progress and elements, and the export.
  TResultsMenu* ResultsMenu = nullptr;
  // The question panel's menu: asking more often what the learner misses.
  TReviewMenu* QuestionMenu = nullptr;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Event handlers, named after the control and the event.
  void FormCreate();
  void FormShow();
  void FormResize();
  void FormCloseQuery(bool& CanClose);
  void btnNextClick(QObject* Sender);
  void cboESymbolClick(QObject* Sender);
  void txtResponseKeyPress(QObject* Sender, QChar& Key);
  void chkAMouseDown(QObject* Sender);
  void chkTarvinClick(QObject* Sender);
  void sBarHint(QObject* Sender);
  void tmrFlashTimer(QObject* Sender);
  void chkFlashClick(QObject* Sender);
  void trkFlashChange(QObject* Sender);
  void btnResultsClick(QObject* Sender);
  void LVColumnClick(QObject* Sender, int Column);
  void btnInfoClick(QObject* Sender);
  // The comparison of two rows' keys for the sort key Tag: negative when Item1 goes first. A
  // positive Tag asks for the column's first-click order, a negative one for the reverse. It only
  // reads: a sort of many rows calls it from several threads at once.
  template <class TKey> int LVCompare(QObject*, const TKey& Item1, const TKey& Item2) const {
    return LV->Tag() * CompareKeys(Item1, Item2);
  }

  void ApplyDesignLook();
  void ConnectEvents();
  void LoadSettings();
  void SaveSettings();
  void SaveResult();
  // The run's answers after its record, which they never cost: a failure is told in the error box.
  void SaveAnswers(const storage::TCivilMoment& runTime);
  // The full path of one of the program's files, in the file system's encoding.
  std::string FilePath(const char* name) const;

  TQuizAccessible Reader;
  TFlash Flash;
  TQuestionCycle Cycle;
  TResultsView* Results = nullptr;
  QString AppFolder;
  QString ExecutableFolder;
  platform::Anchors Layout;
  bool Shown = false;
  // How far the running close request got: what a failure stopped.
  enum class TCloseStep { Asking, SavingResult, SavingSettings };
  TCloseStep CloseStep = TCloseStep::Asking;
  // Set when a close request could not store the result: the next one that fails so closes anyway.
  bool ResultSaveFailed = false;
};
