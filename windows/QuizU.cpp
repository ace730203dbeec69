#include "QuizU.h"

#include "AboutU.h"
#include "AddNameU.h"
#include "ResultsMenu.h"
#include "UtilsU.h"

#include "platform/Accessible.h"
#include "platform/AnsiText.h"
#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/FormFrame.h"
#include "platform/Keys.h"
#include "platform/Looks.h"
#include "platform/Pictures.h"
#include "quiz/Judge.h"
#include "quiz/Question.h"
#include "quiz/Score.h"
#include "resources/PictureNames.h"
#include "storage/IniFile.h"
#include "storage/OleDate.h"
#include "storage/ResultsFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <array>
#include <filesystem>
#include <optional>
#include <utility>

using platform::FromAnsi;
using platform::Guarded;
using platform::ToAnsi;

namespace {

const QColor clNavy(0, 0, 128);
const QColor clMaroon(128, 0, 0);
const QColor clGreen(0, 128, 0);

const QSize DesignClientSize(518, 329);
constexpr int StatusBarHeight = 19;
// The flash interval in milliseconds when the options hold none: the track bar's position and the
// timer's period.
constexpr int DefaultFlashInterval = 300;
// The element label grows to the left: its right edge stays here.
constexpr int ElementLabelRight = 212;
constexpr int ShortPracticeAnswers = 20;
constexpr int FewestAnswersToStore = 10;

const char* const OptionsFile = "tarvin.ini";
const char* const ResultsFile = storage::ResultsFileName;
const char* const OptionsSection = "Options";

const char* const EarlyQuitQuestion = "You haven't had much practice yet.\r\n\r\nAre you sure you want to Quit now?";
const char* const SymbolCaseMessage = "The first letter of a symbol is always UPPERCASE,\r\n"
                                      "if there is a second letter it is always lowercase.";

} // namespace

TfrmMain::TfrmMain(std::unique_ptr<quiz::TRandomSource> random, QWidget* parent)
    : QMainWindow(parent), tmrFlash(new QTimer(this)), Results(new TResultsModel(this)), Random(std::move(random)),
      Layout(DesignClientSize - QSize(0, StatusBarHeight)) {
  // The form's font before its controls exist, so that they take it as they are made rather than each
  // being told of a change afterwards.
  platform::SetLook(this, "Verdana", 11);
  setupUi(this);
  ApplyDesignLook();
  MakeAccessible();
  ConnectEvents();
  FormCreate();
}

TfrmMain::~TfrmMain() = default;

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

  LV->setModel(Results);
  for (int column = 0; column < TResultsModel::ColumnCount; ++column) {
    LV->setColumnWidth(column, TResultsModel::ColumnWidths[column]);
  }
  for (QWidget* hidden : std::initializer_list<QWidget*>{LV, imgTick, txtResponse, grpChoices}) {
    hidden->hide();
  }
  trkFlash->setValue(DefaultFlashInterval);
  tmrFlash->setInterval(DefaultFlashInterval);
  ShowScore(QStringLiteral("None attempted"));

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

void TfrmMain::MakeAccessible() {
  // The controls that show only a picture are named by their hints; every hint is its control's
  // description, as the hint line shows it over the control.
  for (QWidget* picture : std::initializer_list<QWidget*>{btnNext, btnResults, btnInfo, imgTick}) {
    platform::SetAccessible(picture, platform::HintOf(picture));
  }
  platform::SetAccessible(trkFlash, QStringLiteral("Flash Interval"));
  platform::SetAccessible(LV, QStringLiteral("Results"));
  platform::DescribeByHints(this);
  platform::LeaveOutOfTree(imgTarvin);
  // Orca hears of a caret moving in a box that has the focus by the time it looks, makes that box its
  // focus without a word, and then takes the box's own focus event for old news: the question, which
  // is the text box's name, would go unsaid. So the caret stays at the start of the text box whenever
  // it is emptied just before it takes the focus, and emptying it moves no caret.
  txtResponse->setCursorPosition(0);
  // The two small buttons take no focus: these keys press them, and a reader lists them as theirs.
  // Their texts are never drawn beside the pictures.
  btnResults->setText(QStringLiteral("&Results"));
  btnInfo->setText(QStringLiteral("&Info"));
  btnResults->installEventFilter(this);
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
  ResultsMenu = new TResultsMenu(this, LV, Results, [this] { return FilePath(ResultsFile); });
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
  if (watched == btnResults && event->type() == QEvent::Shortcut) {
    ResultsByKey = true;
  }
  if (watched == Client && event->type() == QEvent::Resize) {
    Layout.Apply(Client->size());
    platform::Guard([this] { FormResize(); });
  }
  return QMainWindow::eventFilter(watched, event);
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

void TfrmMain::FormCreate() {
  setWindowTitle(platform::Application::Title());
  setWindowIcon(QApplication::windowIcon());
  ExecutableFolder = QCoreApplication::applicationDirPath();
  AppFolder = ProgramFolder(ExecutableFolder);
  if (!Random) {
    Random = std::make_unique<quiz::TClockSeededRandom>(quiz::MillisecondsSinceUtcMidnight());
  }
  FillElementTable();
  FillElementLists();
}

void TfrmMain::FormShow() {
  LoadSettings();
  btnNextClick(this);
  // The first question may have put the focus into the text box; the learner starts on Next.
  btnNext->setFocus();
}

void TfrmMain::FormResize() {
  const int outerWidth = frameGeometry().width();
  const int top = (radTest->y() + radTest->height() + btnNext->y() - pnlMain->height()) / 2;
  pnlMain->move((outerWidth - pnlMain->width()) / 2, top);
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

void TfrmMain::FillElementTable() { Elements = quiz::ElementTable(); }

void TfrmMain::FillElementLists() {
  cboEName->Clear();
  cboESymbol->Clear();
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    cboEName->AddItem(FromAnsi(Elements[index].Name));
    cboESymbol->AddItem(FromAnsi(Elements[index].Symbol));
  }
}

void TfrmMain::btnNextClick(QObject*) {
  tmrFlash->stop();
  btnResults->setChecked(false);
  LV->hide();
  pnlMain->show();
  if (FlashTarget) {
    FlashTarget->show();
  }
  lblAnswer->clear();
  lblAnswer->hide();
  imgTick->hide();
  // Until the next verdict Next says its hint again.
  platform::DescribeByHints(btnNext);

  const int questionType = radQnType->ItemIndex();
  const int testKind = radTest->ItemIndex();
  txtResponse->setVisible(questionType == quiz::qtTextBox);
  cboEName->setVisible(questionType == quiz::qtDropDown && testKind == quiz::tkNames);
  cboESymbol->setVisible(questionType == quiz::qtDropDown && testKind == quiz::tkSymbols);
  grpChoices->setVisible(questionType == quiz::qtMultichoice);

  const int index = quiz::DrawElementIndex(*Random, Quiz.LastElementIndex);
  Quiz.LastElementIndex = static_cast<std::uint8_t>(index);
  Quiz.CurrentElement = Elements[index];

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
    break;
  }
}

std::string_view TfrmMain::ShowTestKind() {
  const quiz::TQuestionText text = quiz::MapTestKind(radTest->ItemIndex(), Quiz.CurrentElement);
  if (text.Shown) {
    SetElementCaption(FromAnsi(*text.Shown));
  }
  if (text.Answer) {
    Quiz.CorrectAnswer = *text.Answer;
  }
  return text.PromptWord;
}

void TfrmMain::SetElementCaption(const QString& caption) {
  lblQnElement->setText(caption);
  const int width = lblQnElement->fontMetrics().horizontalAdvance(caption);
  lblQnElement->setGeometry(ElementLabelRight - width, lblQnElement->y(), width, lblQnElement->height());
}

void TfrmMain::ShowPrompt(int questionType, std::string_view word) {
  lblQn->setText(FromAnsi(quiz::PromptText(questionType, word)));
  // A reader hears the whole question from whichever control takes the answer, before it takes the
  // focus.
  const QString question = lblQn->text() + QStringLiteral(": ") + lblQnElement->text();
  for (QWidget* control : std::initializer_list<QWidget*>{txtResponse, cboEName, cboESymbol, grpChoices}) {
    control->setAccessibleName(question);
  }
}

void TfrmMain::AskTextBox() {
  const std::string_view word = ShowTestKind();
  ShowPrompt(quiz::qtTextBox, word);
  txtResponse->setEnabled(true);
  txtResponse->clear();
  txtResponse->setFocus();
}

void TfrmMain::AskDropDown() {
  const int testKind = radTest->ItemIndex();
  platform::ComboBox* list = testKind == quiz::tkNames ? cboEName : testKind == quiz::tkSymbols ? cboESymbol : nullptr;
  if (list) {
    list->setCurrentIndex(-1);
    list->setEnabled(true);
  }
  const std::string_view word = ShowTestKind();
  ShowPrompt(quiz::qtDropDown, word);
}

void TfrmMain::AskMultichoice() {
  const std::string_view word = ShowTestKind();
  FillChoices();
  ShowPrompt(quiz::qtMultichoice, word);
}

void TfrmMain::FillChoices() {
  const std::array<platform::DxfCheckBox*, 5> options{chkA, chkB, chkC, chkD, chkE};
  const quiz::TChoices choices = quiz::FillChoices(*Random, Elements, radTest->ItemIndex(), Quiz.CorrectAnswer);
  for (std::size_t slot = 0; slot < options.size(); ++slot) {
    options[slot]->SetChecked(false);
    options[slot]->SetCaption(FromAnsi(choices[slot]));
  }
  grpChoices->setEnabled(true);
}

void TfrmMain::txtResponseKeyPress(QObject* Sender, QChar& Key) {
  if (Key != QChar(13) || txtResponse->text().isEmpty()) {
    return;
  }
  Key = QChar(0);
  const quiz::TTypedVerdict verdict =
      quiz::JudgeTyped(radTest->ItemIndex(), ToAnsi(txtResponse->text()), Quiz.CorrectAnswer);
  if (verdict.WrongCase) {
    platform::ShowMessage(QString::fromLatin1(SymbolCaseMessage));
  }
  TellVerdict(verdict.Right);
  txtResponse->setEnabled(false);
  // Now that the focus has left it (see MakeAccessible).
  txtResponse->setCursorPosition(0);
  ScoreAnswer(Sender, verdict.Right);
}

void TfrmMain::cboESymbolClick(QObject* Sender) {
  auto* list = static_cast<platform::ComboBox*>(Sender);
  const bool right = quiz::JudgeExact(ToAnsi(list->currentText()), Quiz.CorrectAnswer);
  TellVerdict(right);
  list->setEnabled(false);
  ScoreAnswer(Sender, right);
}

void TfrmMain::chkAMouseDown(QObject* Sender) {
  const auto* option = static_cast<platform::DxfCheckBox*>(Sender);
  const bool right = quiz::JudgeExact(ToAnsi(option->Caption()), Quiz.CorrectAnswer);
  TellVerdict(right);
  grpChoices->setEnabled(false);
  ScoreAnswer(Sender, right);
}

void TfrmMain::TellVerdict(bool right) {
  // Before the answering control is disabled: disabling it hands the focus on to Next at once.
  const QString answer = FromAnsi(Quiz.CorrectAnswer);
  platform::Announce(btnNext, right ? QStringLiteral("You got it Right! The answer is %1.").arg(answer)
                                    : QStringLiteral("Wrong. The answer is %1.").arg(answer));
}

void TfrmMain::ShowScore(const QString& text) {
  sBar->SetPanelText(0, text);
  // A reader's status bar command reads the bar's name.
  sBar->setAccessibleName(text);
}

void TfrmMain::ScoreAnswer(QObject* Sender, bool right) {
  Quiz.CountAttempt();
  lblAnswer->setText(FromAnsi(Quiz.CorrectAnswer));
  lblAnswer->show();
  if (right) {
    Quiz.CountCorrect();
    FlashTarget = qobject_cast<QWidget*>(Sender);
    if (chkFlash->Checked()) {
      StartFlash();
    }
  }
  imgTick->setVisible(right);
  if (Quiz.AttemptedCount > 0) {
    ShowScore(FromAnsi(quiz::ScoreText(Quiz.CorrectCount, Quiz.AttemptedCount)));
  }
  btnNext->setFocus();
}

void TfrmMain::StartFlash() { SetFlashEnabled(true); }

void TfrmMain::SetFlashEnabled(bool enabled) {
  // Enabling a running timer leaves its phase alone.
  if (!enabled) {
    tmrFlash->stop();
  } else if (!tmrFlash->isActive()) {
    tmrFlash->start();
  }
}

void TfrmMain::tmrFlashTimer(QObject*) {
  // Visibility is each control's own flag: a flash inside the hidden quiz panel goes on toggling it.
  if (FlashTarget) {
    FlashTarget->setVisible(FlashTarget->isHidden());
  }
  lblAnswer->setVisible(lblAnswer->isHidden());
}

void TfrmMain::chkFlashClick(QObject*) {
  SetFlashEnabled(chkFlash->Checked());
  if (FlashTarget && !tmrFlash->isActive()) {
    FlashTarget->show();
    lblAnswer->show();
  }
}

void TfrmMain::trkFlashChange(QObject*) {
  tmrFlash->setInterval(trkFlash->value());
  platform::SetHint(trkFlash, QStringLiteral("Flash Interval: %1 s").arg(TwoDecimalsText(trkFlash->value(), 1000)));
  platform::DescribeByHints(trkFlash);
}

void TfrmMain::chkTarvinClick(QObject*) { imgTarvin->setVisible(chkTarvin->Checked()); }

void TfrmMain::sBarHint(QObject*) { sBar->SetPanelText(1, platform::Application::Hint()); }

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
  const std::string path = FilePath(ResultsFile);
  {
    TfrmName frmName(this);
    frmName.exec();
  }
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
  const std::string path = FilePath(ResultsFile);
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
