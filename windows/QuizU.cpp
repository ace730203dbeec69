#include "QuizU.h"

#include "AboutU.h"
#include "AddNameU.h"
#include "PercentText.h"
#include "ResultsView.h"
#include "ReviewMenu.h"

#include "files/ProgramFolder.h"
#include "files/StoredDates.h"
#include "platform/accessibility/Accessible.h"
#include "platform/application/AnsiText.h"
#include "platform/application/Application.h"
#include "platform/application/BusyCursor.h"
#include "platform/application/Dialogs.h"
#include "platform/controls/Bitmaps.h"
#include "platform/controls/Keys.h"
#include "platform/controls/Looks.h"
#include "platform/windowing/FormBorder.h"
#include "platform/windowing/WindowManagerFrame.h"
#include "resources/PictureNames.h"
#include "results/AnswerRecords.h"
#include "storage/AnswersDb.h"
#include "storage/OleDate.h"
#include "storage/Options.h"
#include "storage/ResultsFile.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>

using platform::Guarded;

namespace {

const QColor clNavy(0, 0, 128);
const QColor clMaroon(128, 0, 0);
const QColor clGreen(0, 128, 0);

const QSize DesignClientSize(518, 329);
constexpr int StatusBarHeight = 19;

// A run shorter than this asks before the learner quits; one of at least the other is stored.
constexpr int ShortPracticeAnswers = 20;
constexpr int FewestAnswersToStore = 10;

const char* const EarlyQuitQuestion = "You haven't had much practice yet.\r\n\r\nAre you sure you want to Quit now?";

} // namespace

TfrmMain::TfrmMain(std::unique_ptr<quiz::TRandomSource> random, QWidget* parent)
    : QMainWindow(parent), tmrFlash(new QTimer(this)), Reader(*this, this), Flash(tmrFlash, *this),
      Cycle(*this, Flash, Reader, std::move(random)), Layout(DesignClientSize - QSize(0, StatusBarHeight)) {
  // The form's font before its controls exist, so that they take it as they are made rather than each
  // being told of a change afterwards.
  platform::SetLook(this, "Verdana", 11);
  setupUi(this);
  ApplyDesignLook();
  Reader.MakeAccessible();
  ConnectEvents();
  FormCreate();
}

// Hidden while still whole: on Wayland a window waits for its last frame as it goes, and the flash
// timer must not fire into a window half taken down.
TfrmMain::~TfrmMain() { hide(); }

const TResultsModel& TfrmMain::ResultRows() const { return Results->Rows(); }

void TfrmMain::ApplyDesignLook() {
  sBar->setFont(QApplication::font());
  sBar->setFixedHeight(StatusBarHeight);
  // Inner looks first: a control with a look of its own is passed over when its parent's changes, so
  // each control measures itself for its font once.
  platform::SetLook(lblQn, "Arial", 13, clMaroon);
  platform::SetLook(lblQnElement, "MS Sans Serif", 19, clNavy);
  platform::SetLook(lblAnswer, "Verdana", 19, clGreen);
  platform::SetLook(grpChoices, "MS Sans Serif", 13, clNavy);
  platform::SetLook(pnlMain, "Verdana", 13, clNavy);

  imgTarvin->setPixmap(platform::TransparentPicture(QLatin1String(pictures::Tarvin), this));
  imgTick->setPixmap(platform::TransparentPicture(QLatin1String(pictures::Tick), this));
  btnNext->setIcon(platform::GlyphIcon(QLatin1String(pictures::Next), 2));
  btnResults->setIcon(platform::GlyphIcon(QLatin1String(pictures::Results), 1));
  btnInfo->setIcon(platform::GlyphIcon(QLatin1String(pictures::Info), 1));

  Results = new TResultsView(*this, this, [this](const char* name) { return FilePath(name); });
  ResultsMenu = Results->Menu();
  QuestionMenu = new TReviewMenu(*this, this, Cycle, [this](const char* name) { return FilePath(name); });
  for (QWidget* hidden : std::initializer_list<QWidget*>{LV, imgTick, txtResponse, grpChoices}) {
    hidden->hide();
  }
  const storage::TOptions designed;
  trkFlash->setValue(designed.FlashInterval);
  tmrFlash->setInterval(designed.FlashInterval);
  Cycle.ShowScore(QStringLiteral("None attempted"));

  // The form is 518 x 329 with the status bar along its bottom; the rest is the central widget.
  Layout.Anchor(radQnType, {.Left = false, .Top = true, .Right = true, .Bottom = false});
  Layout.Anchor(LV, {.Left = true, .Top = true, .Right = true, .Bottom = true});
  Layout.Anchor(btnNext, {.Left = false, .Top = false, .Right = true, .Bottom = true});
  Layout.Anchor(Panel1, {.Left = true, .Top = false, .Right = false, .Bottom = true});
  Client->installEventFilter(this);
  // The panel is centred on the outer width, which the window manager's frame may change late.
  platform::OnFrameChange(this, [this] { platform::Guard([this] { FormResize(); }); });
  platform::PressOnEnter(btnNext);
}

void TfrmMain::ConnectEvents() {
  connect(btnNext, &QPushButton::clicked, this, Guarded([this] { btnNextClick(btnNext); }));
  connect(radTest, &platform::RadioGroup::Click, this, Guarded([this] { btnNextClick(radTest); }));
  connect(radQnType, &platform::RadioGroup::Click, this, Guarded([this] { btnNextClick(radQnType); }));
  for (platform::ComboBox* list : {cboEName, cboESymbol}) {
    connect(list, &platform::ComboBox::Click, this, Guarded([this, list] { cboESymbolClick(list); }));
  }
  platform::OnKeyPress(txtResponse, [this](QChar& Key) { txtResponseKeyPress(txtResponse, Key); });
  for (platform::DxfCheckBox* option : {chkA, chkB, chkC, chkD, chkE}) {
    connect(option, &platform::DxfCheckBox::MouseDown, this, Guarded([this, option] { chkAMouseDown(option); }));
    // Space or Enter on a focused option answers as a press of the mouse does.
    connect(option, &platform::DxfCheckBox::KeyDown, this, Guarded([this, option] { chkAMouseDown(option); }));
  }
  connect(chkTarvin, &platform::DxfCheckBox::Click, this, Guarded([this] { chkTarvinClick(chkTarvin); }));
  connect(chkFlash, &platform::DxfCheckBox::Click, this, Guarded([this] { chkFlashClick(chkFlash); }));
  connect(trkFlash, &QSlider::valueChanged, this, Guarded([this] { trkFlashChange(trkFlash); }));
  connect(btnInfo, &QToolButton::clicked, this, Guarded([this] { btnInfoClick(btnInfo); }));
  connect(btnResults, &QToolButton::clicked, this, Guarded([this] { btnResultsClick(btnResults); }));
  connect(LV, &platform::ListView::ColumnClick, this,
          [this](int column) { platform::Guard([&] { LVColumnClick(LV, column); }); });
  connect(tmrFlash, &QTimer::timeout, this, Guarded([this] { tmrFlashTimer(tmrFlash); }));
  if (auto* app = qobject_cast<platform::Application*>(QCoreApplication::instance())) {
    connect(app, &platform::Application::HintChanged, this, Guarded([this] { sBarHint(sBar); }));
  }
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (Shown || event->spontaneous()) {
    return;
  }
  Shown = true;
  platform::CentreOnDesktop(this);
  platform::Guard([this] { FormShow(); });
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Client && event->type() == QEvent::Resize) {
    Layout.Apply(Client->size());
    platform::Guard([this] { FormResize(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::FormCreate() {
  setWindowTitle(platform::Application::Title());
  setWindowIcon(QApplication::windowIcon());
  ExecutableFolder = QCoreApplication::applicationDirPath();
  AppFolder = ProgramFolder(ExecutableFolder);
  Cycle.SeedRandom();
  Cycle.FillElementTable();
  Cycle.FillElementLists();
}

void TfrmMain::FormShow() {
  LoadSettings();
  btnNextClick(this);
  // The first question may have put the focus into the text box; the learner starts on Next.
  btnNext->setFocus();
}

void TfrmMain::FormResize() {
  const int outerWidth = platform::OuterRect(this).width();
  const int top = (radTest->y() + radTest->height() + btnNext->y() - pnlMain->height()) / 2;
  pnlMain->move((outerWidth - pnlMain->width()) / 2, top);
}

void TfrmMain::btnNextClick(QObject*) { Cycle.AskNext(); }

void TfrmMain::txtResponseKeyPress(QObject* Sender, QChar& Key) { Cycle.AnswerTyped(Sender, Key); }

void TfrmMain::cboESymbolClick(QObject* Sender) { Cycle.AnswerPicked(static_cast<platform::ComboBox*>(Sender)); }

void TfrmMain::chkAMouseDown(QObject* Sender) { Cycle.AnswerPressed(static_cast<platform::DxfCheckBox*>(Sender)); }

void TfrmMain::tmrFlashTimer(QObject*) { Flash.Tick(); }

void TfrmMain::chkFlashClick(QObject*) { Flash.OptionChanged(chkFlash->Checked()); }

void TfrmMain::trkFlashChange(QObject*) {
  tmrFlash->setInterval(trkFlash->value());
  platform::SetHint(trkFlash, QStringLiteral("Flash Interval: %1 s").arg(TwoDecimalsText(trkFlash->value(), 1000)));
  platform::DescribeByHints(trkFlash);
}

void TfrmMain::chkTarvinClick(QObject*) { imgTarvin->setVisible(chkTarvin->Checked()); }

void TfrmMain::sBarHint(QObject*) { sBar->SetPanelText(1, platform::Application::Hint()); }

void TfrmMain::btnInfoClick(QObject*) {
  // A fresh box for each click, freed on every way out.
  TAboutBox box(this);
  box.exec();
}

void TfrmMain::btnResultsClick(QObject*) {
  Results->ButtonToggled(Cycle.Quiz());
  if (LV->hasFocus()) {
    Reader.TellCurrentRow();
  }
}

void TfrmMain::LVColumnClick(QObject*, int Column) {
  LV->SetTag(LV->Tag() == Column + 1 ? -(Column + 1) : Column + 1);
  Results->Sort(Column, [this](const auto& Item1, const auto& Item2) { return LVCompare(LV, Item1, Item2); });
  Reader.TellSort(Column, LV->Tag() > 0);
}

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
  const quiz::TQuizState& quiz = Cycle.Quiz();
  if (quiz.AttemptedCount < ShortPracticeAnswers) {
    CanClose = platform::WarningYesNo(this, QString::fromLatin1(EarlyQuitQuestion)) == platform::TModalResult::Yes;
  }
  if (CanClose && quiz.AttemptedCount > 0) {
    if (quiz.AttemptedCount >= FewestAnswersToStore) {
      CloseStep = TCloseStep::SavingResult;
      SaveResult();
    }
    tmrFlash->stop();
    Flash.Forget();
  }
  CloseStep = TCloseStep::SavingSettings;
  SaveSettings();
}

std::string TfrmMain::FilePath(const char* name) const {
  return QFile::encodeName(QDir::toNativeSeparators(AppFolder + QLatin1String(name))).toStdString();
}

void TfrmMain::LoadSettings() {
  const storage::TOptions options = storage::ReadOptions(
      QFile::encodeName(StartingOptionsFile(AppFolder, ExecutableFolder, QLatin1String(storage::OptionsFileName)))
          .toStdString());
  // Each value goes through its control, which keeps it in range and raises its own event on a change.
  radTest->SetItemIndex(options.TestType);
  radQnType->SetItemIndex(options.QnType);
  chkTarvin->SetChecked(options.Tarvin);
  chkTarvinClick(this);
  chkFlash->SetChecked(options.Flash);
  trkFlash->setValue(options.FlashInterval);
  QuestionMenu->Restore(options.Review);
}

void TfrmMain::SaveSettings() {
  // Saving may wait a few seconds for another copy of the program.
  const platform::BusyCursor hourglass;
  storage::SaveOptions(FilePath(storage::OptionsFileName), {.TestType = radTest->ItemIndex(),
                                                            .QnType = radQnType->ItemIndex(),
                                                            .Tarvin = chkTarvin->Checked(),
                                                            .Flash = chkFlash->Checked(),
                                                            .FlashInterval = trkFlash->value(),
                                                            .Review = QuestionMenu->IsOn()});
}

void TfrmMain::SaveResult() {
  const std::string path = FilePath(storage::ResultsFileName);
  {
    TfrmName frmName(this);
    // The learner who said who drills is offered as the name.
    if (QuestionMenu->IsOn()) {
      frmName.txtName->setText(platform::FromAnsi(QuestionMenu->Learner()));
    }
    frmName.exec();
  }
  // Storing may wait a few seconds for another copy of the program.
  const platform::BusyCursor hourglass;
  const quiz::TQuizState& quiz = Cycle.Quiz();
  // The moment just after the dialog closed.
  const storage::TCivilMoment now = CivilOf(QDateTime::currentDateTime());
  const storage::TResultRec record =
      storage::ResultOfRun(AddNameU::PlayerName, quiz.CorrectCount, quiz.AttemptedCount, storage::OleDateOf(now));
  if (storage::ResultsFileExists(path)) {
    storage::AppendResult(path, record);
  } else {
    storage::CreateResultsFile(record, path);
  }
  SaveAnswers(now);
}

void TfrmMain::SaveAnswers(const storage::TCivilMoment& runTime) {
  // Past this point the run is stored: a failure must not keep the window open for a second save.
  platform::Guard([&] {
    storage::StoreAnswers(
        FilePath(storage::AnswersFileName),
        AnswerRecords(Cycle.Answers(), RunTimeText(runTime), AddNameU::PlayerName, platform::Utf8OfAnsi()));
  });
}
