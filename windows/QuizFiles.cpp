// The main window's side that reaches beyond the drill: the options read at start and saved at the
// close request, the result stored after the name dialog, the results view and the about box.

#include "QuizU.h"

#include "AboutU.h"
#include "AddNameU.h"
#include "UtilsU.h"

#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/StoredDates.h"
#include "storage/IniFile.h"
#include "storage/OleDate.h"
#include "storage/ResultsFile.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// A run shorter than this asks before the learner quits; one of at least the other is stored.
constexpr int ShortPracticeAnswers = 20;
constexpr int FewestAnswersToStore = 10;

const char* const OptionsFile = "tarvin.ini";
const char* const OptionsSection = "Options";

const char* const EarlyQuitQuestion = "You haven't had much practice yet.\r\n\r\nAre you sure you want to Quit now?";

} // namespace

void TfrmMain::closeEvent(QCloseEvent* event) {
  bool CanClose = true;
  CloseStep = TCloseStep::Asking;
  const bool completed = platform::Guard([&] { FormCloseQuery(CanClose); });
  // The error box has said what failed. The options are a convenience: failing to write them never
  // keeps a learner who chose to quit from quitting. A result that cannot be stored keeps the window
  // open once, so the cause can be mended and the result saved; the second such failure in a row
  // lets the learner go.
  bool closes = CanClose && completed;
  if (!completed && CloseStep == TCloseStep::SavingSettings) {
    closes = CanClose;
  } else if (!completed && CloseStep == TCloseStep::SavingResult) {
    closes = CanClose && ResultSaveFailed;
    ResultSaveFailed = true;
  }
  event->setAccepted(closes);
}

void TfrmMain::FormCloseQuery(bool& CanClose) {
  if (Quiz.AttemptedCount < ShortPracticeAnswers) {
    CanClose = platform::WarningYesNo(this, QString::fromLatin1(EarlyQuitQuestion)) == platform::TModalResult::Yes;
  }
  if (CanClose && Quiz.AttemptedCount > 0) {
    if (Quiz.AttemptedCount >= FewestAnswersToStore) {
      CloseStep = TCloseStep::SavingResult;
      SaveResult();
    }
    tmrFlash->stop();
    FlashTarget = nullptr;
  }
  CloseStep = TCloseStep::SavingSettings;
  SaveSettings();
}

std::string TfrmMain::FilePath(const char* name) const {
  return QFile::encodeName(QDir::toNativeSeparators(AppFolder + QLatin1String(name))).toStdString();
}

void TfrmMain::LoadSettings() {
  const storage::TIniFile ini(
      QFile::encodeName(StartingOptionsFile(AppFolder, ExecutableFolder, QLatin1String(OptionsFile))).toStdString());
  // Each value goes through its control, which keeps it in range and raises its own event on a change.
  radTest->SetItemIndex(ini.ReadInteger(OptionsSection, "Test Type", 1));
  radQnType->SetItemIndex(ini.ReadInteger(OptionsSection, "Qn Type", 1));
  chkTarvin->SetChecked(ini.ReadBool(OptionsSection, "Tarvin", true));
  chkTarvinClick(this);
  chkFlash->SetChecked(ini.ReadBool(OptionsSection, "Flash", true));
  trkFlash->setValue(ini.ReadInteger(OptionsSection, "Flash Interval", DefaultFlashInterval));
}

void TfrmMain::SaveSettings() {
  const platform::BusyCursor hourglass;
  storage::TIniFile ini(FilePath(OptionsFile));
  // The five writes in their order, in one save: two copies closing at once never mix their options.
  storage::TIniWrites writes;
  writes.WriteInteger(OptionsSection, "Test Type", radTest->ItemIndex());
  writes.WriteInteger(OptionsSection, "Qn Type", radQnType->ItemIndex());
  writes.WriteBool(OptionsSection, "Tarvin", chkTarvin->Checked());
  writes.WriteBool(OptionsSection, "Flash", chkFlash->Checked());
  writes.WriteInteger(OptionsSection, "Flash Interval", trkFlash->value());
  ini.Save(writes);
}

void TfrmMain::SaveResult() {
  const std::string path = FilePath(storage::ResultsFileName);
  {
    TfrmName frmName(this);
    frmName.exec();
  }
  // Storing may wait a few seconds for another copy of the program.
  const platform::BusyCursor hourglass;
  // The moment just after the dialog closed.
  const storage::TResultRec record = storage::ResultOfRun(AddNameU::PlayerName, Quiz.CorrectCount, Quiz.AttemptedCount,
                                                          storage::OleDateOf(CivilOf(QDateTime::currentDateTime())));
  if (storage::ResultsFileExists(path)) {
    storage::AppendResult(path, record);
  } else {
    storage::CreateResultsFile(record, path);
  }
}

void TfrmMain::btnInfoClick(QObject*) {
  // A fresh box for each click, freed on every way out.
  TAboutBox box(this);
  box.exec();
}

void TfrmMain::btnResultsClick(QObject*) {
  const bool byKey = std::exchange(ResultsByKey, false);
  if (btnResults->isChecked()) {
    ShowResults();
  }
  LV->setVisible(btnResults->isChecked());
  pnlMain->setVisible(LV->isHidden());
  // Opened by its key, the list takes the focus, where a reader reads it and the arrows move; closed
  // by its key, the focus goes back to Next.
  if (byKey) {
    (LV->isVisible() ? static_cast<QWidget*>(LV) : btnNext)->setFocus();
  }
}

void TfrmMain::ShowResults() {
  const platform::BusyCursor hourglass;
  const std::string path = FilePath(storage::ResultsFileName);
  std::error_code unknown;
  const auto size = std::filesystem::file_size(path, unknown);
  TResultsModel::TRefill refill(*Results, unknown ? 0 : static_cast<std::size_t>(size / storage::ResultRecSize) + 1);
  storage::ReadResults(path, [&refill](const storage::TResultRec& record) { refill.Add(RowOf(record)); });
  if (Quiz.AttemptedCount > 0) {
    refill.AddRunInProgress(RunRow(Quiz.CorrectCount, Quiz.AttemptedCount, QDateTime::currentDateTime()));
  }
}

void TfrmMain::LVColumnClick(QObject*, int Column) {
  LV->SetTag(LV->Tag() == Column + 1 ? -(Column + 1) : Column + 1);
  const platform::BusyCursor hourglass;
  Results->Sort(Column, [this](const auto& Item1, const auto& Item2) { return LVCompare(LV, Item1, Item2); });
}
