#include "QuizU.h"

#include "AboutU.h"
#include "AddNameU.h"
#include "Flash.h"
#include "PercentText.h"
#include "QuestionCycle.h"
#include "QuizAccessible.h"
#include "ResultsView.h"
#include "ReviewMenu.h"
#include "ui_QuizU.h"

#include "files/ProgramFiles.h"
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

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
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
// After the error box of a run that could not be stored.
const char* const RunLostQuestion = "Your practice run could not be stored, and will be lost if you quit now.\r\n\r\n"
                                    "Quit without storing it?";
const char* const RunWaitsQuestion = "Your practice run is kept in the answers file, and its result will be added to "
                                     "the results file when Element Tarvin next starts.\r\n\r\nQuit now?";

} // namespace

TfrmMain::TfrmMain(const files::TProgramFiles& files, std::unique_ptr<quiz::TRandomSource> random, QWidget* parent)
    : QMainWindow(parent), Form(std::make_unique<Ui::TfrmMain>()), Files(files),
      Layout(DesignClientSize - QSize(0, StatusBarHeight)) {
  // The form's font before its controls exist, so that they take it as they are made rather than each
  // being told of a change afterwards.
  platform::SetLook(this, "Verdana", 11);
  Form->setupUi(this);
  MakeParts(std::move(random));
  ApplyDesignLook();
  Reader->MakeAccessible();
  ConnectEvents();
  FormCreate();
}

// Hidden while still whole: on Wayland a window waits for its last frame as it goes, and the flash
// timer must not fire into a window half taken down.
TfrmMain::~TfrmMain() { hide(); }

const quiz::TQuizState& TfrmMain::QuizState() const { return Cycle->Quiz(); }
const TResultsModel& TfrmMain::ResultRows() const { return Results->Rows(); }
const QWidget* TfrmMain::CurrentFlashTarget() const { return Flash->Remembered(); }
const std::string& TfrmMain::ReviewLearner() const { return QuestionMenu->Learner(); }

void TfrmMain::MakeParts(std::unique_ptr<quiz::TRandomSource> random) {
  const Ui::TfrmMain& f = *Form;
  const std::array<platform::DxfCheckBox*, 5> options{f.chkA, f.chkB, f.chkC, f.chkD, f.chkE};
  tmrFlash = new QTimer(this);
  tmrFlash->setObjectName(QStringLiteral("tmrFlash"));
  Flash = std::make_unique<TFlash>(tmrFlash, f.lblAnswer);
  Reader = new TQuizAccessible({.Window = this,
                                .btnNext = f.btnNext,
                                .btnResults = f.btnResults,
                                .btnInfo = f.btnInfo,
                                .imgTick = f.imgTick,
                                .imgTarvin = f.imgTarvin,
                                .trkFlash = f.trkFlash,
                                .txtResponse = f.txtResponse,
                                .cboEName = f.cboEName,
                                .cboESymbol = f.cboESymbol,
                                .grpChoices = f.grpChoices,
                                .Options = options,
                                .LV = f.LV,
                                .sBar = f.sBar},
                               this);
  Cycle = new TQuestionCycle({.lblQn = f.lblQn,
                              .lblQnElement = f.lblQnElement,
                              .lblAnswer = f.lblAnswer,
                              .imgTick = f.imgTick,
                              .txtResponse = f.txtResponse,
                              .cboEName = f.cboEName,
                              .cboESymbol = f.cboESymbol,
                              .grpChoices = f.grpChoices,
                              .Options = options},
                             std::move(random), this);
  Results = new TResultsView(f.LV, f.btnResults, Files, this);
  QuestionMenu = new TReviewMenu(
      {.Client = f.Client, .pnlMain = f.pnlMain, .grpChoices = f.grpChoices, .txtResponse = f.txtResponse}, Files,
      this);

  connect(Cycle, &TQuestionCycle::Prompted, Reader, &TQuizAccessible::NameAnswerControls);
  connect(Cycle, &TQuestionCycle::Asked, Reader, &TQuizAccessible::TellQuestion);
  connect(Cycle, &TQuestionCycle::Judged, Reader, &TQuizAccessible::TellVerdict);
  connect(Cycle, &TQuestionCycle::Scored, this, &TfrmMain::AnswerScored);
  connect(QuestionMenu, &TReviewMenu::ReviewChanged, Cycle, &TQuestionCycle::SetReview);
  connect(Results, &TResultsView::Toggled, this, [this](bool shown, bool byKey) {
    Form->pnlMain->setVisible(!shown);
    // Opened by its key, the list takes the focus, where a reader reads it and the arrows move; closed
    // by its key, the focus goes back to Next.
    if (byKey) {
      (shown ? static_cast<QWidget*>(Form->LV) : Form->btnNext)->setFocus();
    }
  });
}

void TfrmMain::ApplyDesignLook() {
  Ui::TfrmMain& f = *Form;
  f.sBar->setFont(QApplication::font());
  f.sBar->setFixedHeight(StatusBarHeight);
  // Inner looks first: a control with a look of its own is passed over when its parent's changes, so
  // each control measures itself for its font once.
  platform::SetLook(f.lblQn, "Arial", 13, clMaroon);
  platform::SetLook(f.lblQnElement, "MS Sans Serif", 19, clNavy);
  platform::SetLook(f.lblAnswer, "Verdana", 19, clGreen);
  platform::SetLook(f.grpChoices, "MS Sans Serif", 13, clNavy);
  platform::SetLook(f.pnlMain, "Verdana", 13, clNavy);

  f.imgTarvin->setPixmap(platform::TransparentPicture(QLatin1String(pictures::Tarvin), this));
  f.imgTick->setPixmap(platform::TransparentPicture(QLatin1String(pictures::Tick), this));
  f.btnNext->setIcon(platform::GlyphIcon(QLatin1String(pictures::Next), 2));
  f.btnResults->setIcon(platform::GlyphIcon(QLatin1String(pictures::Results), 1));
  f.btnInfo->setIcon(platform::GlyphIcon(QLatin1String(pictures::Info), 1));

  for (QWidget* hidden : std::initializer_list<QWidget*>{f.LV, f.imgTick, f.txtResponse, f.grpChoices}) {
    hidden->hide();
  }
  const storage::TOptions designed;
  f.trkFlash->setValue(designed.FlashInterval);
  tmrFlash->setInterval(designed.FlashInterval);
  ShowScore(QStringLiteral("None attempted"));

  // The form is 518 x 329 with the status bar along its bottom; the rest is the central widget.
  Layout.Anchor(f.radQnType, {.Left = false, .Top = true, .Right = true, .Bottom = false});
  Layout.Anchor(f.LV, {.Left = true, .Top = true, .Right = true, .Bottom = true});
  Layout.Anchor(f.btnNext, {.Left = false, .Top = false, .Right = true, .Bottom = true});
  Layout.Anchor(f.Panel1, {.Left = true, .Top = false, .Right = false, .Bottom = true});
  f.Client->installEventFilter(this);
  // The panel is centred on the outer width, which the window manager's frame may change late.
  platform::OnFrameChange(this, [this] { platform::Guard([this] { FormResize(); }); });
  platform::PressOnEnter(f.btnNext);
}

void TfrmMain::ConnectEvents() {
  Ui::TfrmMain& f = *Form;
  connect(f.btnNext, &QPushButton::clicked, this, Guarded([this] { btnNextClick(); }));
  connect(f.radTest, &platform::RadioGroup::Click, this, Guarded([this] { btnNextClick(); }));
  connect(f.radQnType, &platform::RadioGroup::Click, this, Guarded([this] { btnNextClick(); }));
  for (platform::ComboBox* list : {f.cboEName, f.cboESymbol}) {
    connect(list, &platform::ComboBox::Click, this, Guarded([this, list] { cboESymbolClick(list); }));
  }
  platform::OnKeyPress(f.txtResponse, [this](QChar& Key) { txtResponseKeyPress(Key); });
  for (platform::DxfCheckBox* option : {f.chkA, f.chkB, f.chkC, f.chkD, f.chkE}) {
    connect(option, &platform::DxfCheckBox::MouseDown, this, Guarded([this, option] { chkAMouseDown(option); }));
    // Space or Enter on a focused option answers as a press of the mouse does.
    connect(option, &platform::DxfCheckBox::KeyDown, this, Guarded([this, option] { chkAMouseDown(option); }));
  }
  connect(f.chkTarvin, &platform::DxfCheckBox::Click, this, Guarded([this] { chkTarvinClick(); }));
  connect(f.chkFlash, &platform::DxfCheckBox::Click, this, Guarded([this] { chkFlashClick(); }));
  connect(f.trkFlash, &QSlider::valueChanged, this, Guarded([this] { trkFlashChange(); }));
  connect(f.btnInfo, &QToolButton::clicked, this, Guarded([this] { btnInfoClick(); }));
  connect(f.btnResults, &QToolButton::clicked, this, Guarded([this] { btnResultsClick(); }));
  connect(f.LV, &platform::ListView::ColumnClick, this,
          [this](int column) { platform::Guard([&] { LVColumnClick(column); }); });
  connect(tmrFlash, &QTimer::timeout, this, Guarded([this] { tmrFlashTimer(); }));
  if (auto* app = qobject_cast<platform::Application*>(QCoreApplication::instance())) {
    connect(app, &platform::Application::HintChanged, this, Guarded([this] { sBarHint(); }));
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
  if (watched == Form->Client && event->type() == QEvent::Resize) {
    Layout.Apply(Form->Client->size());
    platform::Guard([this] { FormResize(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::FormCreate() {
  setWindowTitle(platform::Application::Title());
  setWindowIcon(QApplication::windowIcon());
  Cycle->SeedRandom();
  Cycle->FillElementTable();
  Cycle->FillElementLists();
  Reader->SpellListItems();
}

void TfrmMain::FormShow() {
  LoadSettings();
  btnNextClick();
  // The first question may have put the focus into the text box; the learner starts on Next, and
  // sees it there: Qt draws the focus only once a key has moved it.
  Form->btnNext->setFocus();
  setAttribute(Qt::WA_KeyboardFocusChange);
  // A run that a failure or a kill left waiting for its record gets it, once the window is up. What
  // keeps it waiting is told at the next store, which tries again, rather than to a learner who has
  // only just sat down.
  QTimer::singleShot(0, this, [this] {
    {
      const platform::BusyCursor hourglass;
      try {
        Files.CompleteWaitingRuns();
      } catch (const std::exception&) {
      }
    }
    TellOfUnsharedLocks();
  });
}

void TfrmMain::TellOfUnsharedLocks() {
  const std::string system = Files.FolderWarningDue();
  if (system.empty()) {
    return;
  }
  platform::ShowMessage(
      QStringLiteral("Element Tarvin keeps its results in %1, on a network or shared drive (%2) whose locks may "
                     "not reach the other computers that use it.\r\n\r\nIf learners on two computers finish "
                     "at the same moment, one of the two runs can be lost. To be safe, give each computer a copy "
                     "of the program of its own.")
          .arg(QDir::toNativeSeparators(QDir::cleanPath(Files.Folder())), QString::fromStdString(system)));
  // Told once for the folder; should the note fail to save, the next start tells again.
  try {
    Files.NoteFolderWarningShown();
  } catch (const std::exception&) {
  }
}

void TfrmMain::FormResize() {
  const Ui::TfrmMain& f = *Form;
  const int outerWidth = platform::OuterRect(this).width();
  const int top = (f.radTest->y() + f.radTest->height() + f.btnNext->y() - f.pnlMain->height()) / 2;
  f.pnlMain->move((outerWidth - f.pnlMain->width()) / 2, top);
}

void TfrmMain::btnNextClick() {
  const QWidget* const focusBefore = QApplication::focusWidget();
  Flash->SetEnabled(false);
  Results->Close();
  Form->pnlMain->show();
  Flash->ShowRemembered();
  Reader->ForgetVerdict();
  Cycle->AskNext(Form->radTest->ItemIndex(), Form->radQnType->ItemIndex(), focusBefore);
}

void TfrmMain::txtResponseKeyPress(QChar& Key) { Cycle->AnswerTyped(Key); }

void TfrmMain::cboESymbolClick(platform::ComboBox* Sender) { Cycle->AnswerPicked(Sender); }

void TfrmMain::chkAMouseDown(platform::DxfCheckBox* Sender) { Cycle->AnswerPressed(Sender); }

void TfrmMain::AnswerScored(bool right, QWidget* answeringControl, const QString& score) {
  if (right) {
    Flash->Remember(answeringControl);
    if (Form->chkFlash->Checked()) {
      Flash->SetEnabled(true);
    }
  }
  if (!score.isEmpty()) {
    ShowScore(score);
  }
  Form->btnNext->setFocus();
}

void TfrmMain::ShowScore(const QString& text) {
  Form->sBar->SetPanelText(0, text);
  Reader->TellScore(text);
}

void TfrmMain::tmrFlashTimer() { Flash->Tick(); }

void TfrmMain::chkFlashClick() { Flash->OptionChanged(Form->chkFlash->Checked()); }

void TfrmMain::trkFlashChange() {
  QSlider* trkFlash = Form->trkFlash;
  tmrFlash->setInterval(trkFlash->value());
  platform::SetHint(trkFlash, QStringLiteral("Flash Interval: %1 s").arg(TwoDecimalsText(trkFlash->value(), 1000)));
  platform::DescribeByHints(trkFlash);
}

void TfrmMain::chkTarvinClick() { Form->imgTarvin->setVisible(Form->chkTarvin->Checked()); }

void TfrmMain::sBarHint() { Form->sBar->SetPanelText(1, platform::Application::Hint()); }

void TfrmMain::btnInfoClick() {
  // A fresh box for each click, freed on every way out.
  TAboutBox box(this);
  box.exec();
}

void TfrmMain::btnResultsClick() {
  Results->ButtonToggled(Cycle->Quiz());
  if (Form->LV->hasFocus()) {
    Reader->TellCurrentRow();
  }
}

template <class TKey> int TfrmMain::LVCompare(const TKey& Item1, const TKey& Item2) const {
  return Form->LV->Tag() * CompareKeys(Item1, Item2);
}

void TfrmMain::LVColumnClick(int Column) {
  platform::ListView* LV = Form->LV;
  LV->SetTag(LV->Tag() == Column + 1 ? -(Column + 1) : Column + 1);
  Results->Sort(Column, [this](const auto& Item1, const auto& Item2) { return LVCompare(Item1, Item2); });
  // The first click sorts names from A to Z, and dates and numbers from the newest or highest down.
  const bool firstClickOrder = LV->Tag() > 0;
  LV->ShowSorted(Column, (Column == TResultsModel::colName) == firstClickOrder);
  Reader->TellSort(Column, firstClickOrder);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  bool CanClose = true;
  CloseStep = TCloseStep::Asking;
  const bool completed = platform::Guard([&] { FormCloseQuery(CanClose); });
  // The error box has said what failed. The options are a convenience: failing to write them never
  // keeps a learner who chose to quit from quitting. A run that cannot be stored keeps the window
  // open, so the cause can be mended and the run stored at the next close, unless the learner says
  // to leave without it.
  bool closes = CanClose && completed;
  if (!completed && CloseStep == TCloseStep::SavingSettings) {
    closes = CanClose;
  } else if (!completed && CloseStep == TCloseStep::SavingResult) {
    bool leaves = false;
    platform::Guard([&] { leaves = CanClose && LeaveUnstored(); });
    closes = leaves;
  }
  event->setAccepted(closes);
}

bool TfrmMain::LeaveUnstored() {
  const bool waits = UnstoredRun && Files.RunWaits(*UnstoredRun);
  return platform::WarningYesNo(this, QString::fromLatin1(waits ? RunWaitsQuestion : RunLostQuestion),
                                platform::TModalResult::No) == platform::TModalResult::Yes;
}

void TfrmMain::FormCloseQuery(bool& CanClose) {
  const quiz::TQuizState& quiz = Cycle->Quiz();
  if (quiz.AttemptedCount < ShortPracticeAnswers) {
    CanClose = platform::WarningYesNo(this, QString::fromLatin1(EarlyQuitQuestion)) == platform::TModalResult::Yes;
  }
  if (CanClose && quiz.AttemptedCount > 0) {
    if (quiz.AttemptedCount >= FewestAnswersToStore) {
      CloseStep = TCloseStep::SavingResult;
      SaveResult();
    }
    tmrFlash->stop();
    Flash->Forget();
  }
  CloseStep = TCloseStep::SavingSettings;
  SaveSettings();
}

void TfrmMain::LoadSettings() {
  const storage::TOptions options = Files.ReadOptions();
  const Ui::TfrmMain& f = *Form;
  // Each value goes through its control, which keeps it in range and raises its own event on a change.
  f.radTest->SetItemIndex(options.TestType);
  f.radQnType->SetItemIndex(options.QnType);
  f.chkTarvin->SetChecked(options.Tarvin);
  chkTarvinClick();
  f.chkFlash->SetChecked(options.Flash);
  f.trkFlash->setValue(options.FlashInterval);
  QuestionMenu->Restore(options.Review);
}

void TfrmMain::SaveSettings() {
  // Saving may wait a few seconds for another copy of the program.
  const platform::BusyCursor hourglass;
  const Ui::TfrmMain& f = *Form;
  Files.SaveOptions({.TestType = f.radTest->ItemIndex(),
                     .QnType = f.radQnType->ItemIndex(),
                     .Tarvin = f.chkTarvin->Checked(),
                     .Flash = f.chkFlash->Checked(),
                     .FlashInterval = f.trkFlash->value(),
                     .Review = QuestionMenu->IsOn()});
}

void TfrmMain::SaveResult() {
  // A run that waits in the answers file for its record is that run, stored at last; any other gets
  // the learner's name and is made afresh.
  if (!UnstoredRun || !Files.RunWaits(*UnstoredRun)) {
    {
      TfrmName frmName(this);
      // The learner who said who drills is offered as the name.
      if (QuestionMenu->IsOn()) {
        frmName.txtName->setText(platform::FromAnsi(QuestionMenu->Learner()));
      }
      frmName.exec();
    }
    const quiz::TQuizState& quiz = Cycle->Quiz();
    // The moment just after the dialog closed.
    UnstoredRun = files::NewRun(AddNameU::PlayerName, quiz.CorrectCount, quiz.AttemptedCount,
                                CivilOf(QDateTime::currentDateTime()), Cycle->Answers());
  }
  // Storing may wait a few seconds for another copy of the program.
  const platform::BusyCursor hourglass;
  Files.StoreRun(*UnstoredRun);
  UnstoredRun.reset();
}
