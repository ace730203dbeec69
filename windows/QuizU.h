#pragma once
// The main window: the drill itself. It asks a question in one of three ways, judges the answer,
// keeps the score in the status bar, flashes a right answer, and asks before the learner quits early.
// The logic of questions and answers lives in quiz/; this class puts it on the controls of the form.
// QuizU.cpp holds the form and the question cycle; QuizFiles.cpp the options and results it reads
// and writes, the results view and the about box.

#include "ui_QuizU.h"

#include "ResultsModel.h"

#include "platform/Anchors.h"
#include "quiz/ElementTable.h"
#include "quiz/QuizState.h"
#include "quiz/Random.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QTimer;
class TResultsMenu;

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

  const quiz::TQuizState& QuizState() const { return Quiz; }
  const TResultsModel& ResultRows() const { return *Results; }
  const QWidget* CurrentFlashTarget() const { return FlashTarget; }

  QTimer* tmrFlash;
  // The results view's menu: a learner's progress and the export.
  TResultsMenu* ResultsMenu;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The flash interval in milliseconds when the options hold none: the track bar's position and the
  // timer's period.
  static constexpr int DefaultFlashInterval = 300;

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
  void MakeAccessible();
  void ConnectEvents();
  void FillElementTable();
  void FillElementLists();
  void AskTextBox();
  void AskDropDown();
  void AskMultichoice();
  void FillChoices();
  // Shows what the test kind asks about the current element and returns the prompt word.
  std::string_view ShowTestKind();
  void SetElementCaption(const QString& caption);
  // Writes the question line, and names the answer controls by it and the shown name or symbol.
  void ShowPrompt(int questionType, std::string_view word);
  // Puts the verdict where a screen reader hears it: in what Next says as it takes the focus.
  void TellVerdict(bool right);
  void ShowScore(const QString& text);
  void ScoreAnswer(QObject* Sender, bool right);
  void StartFlash();
  void SetFlashEnabled(bool enabled);
  void LoadSettings();
  void SaveSettings();
  void SaveResult();
  void ShowResults();
  // The full path of one of the program's files, in the file system's encoding.
  std::string FilePath(const char* name) const;

  TResultsModel* Results;
  std::unique_ptr<quiz::TRandomSource> Random;
  quiz::TElements Elements;
  quiz::TQuizState Quiz;
  QPointer<QWidget> FlashTarget;
  QString AppFolder;
  QString ExecutableFolder;
  platform::Anchors Layout;
  bool Shown = false;
  // Set while the results button is pressed by its key: the list then takes the focus.
  bool ResultsByKey = false;
  // How far the running close request got: what a failure stopped.
  enum class TCloseStep { Asking, SavingResult, SavingSettings };
  TCloseStep CloseStep = TCloseStep::Asking;
  // Set when a close request could not store the result: the next one that fails so closes anyway.
  bool ResultSaveFailed = false;
};
