#include "QuizU.h"

#include "ResultsMenu.h"
#include "UtilsU.h"

#include "platform/Accessible.h"
#include "platform/AnsiText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FormFrame.h"
#include "platform/FrameExtents.h"
#include "platform/Keys.h"
#include "platform/Looks.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"
#include "quiz/Judge.h"
#include "quiz/Question.h"
#include "quiz/Score.h"
#include "resources/PictureNames.h"
#include "storage/ResultsFile.h"

#include <QTimer>

#include <array>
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
// The element label grows to the left: its right edge stays here.
constexpr int ElementLabelRight = 212;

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

// Hidden while still whole: on Wayland a window waits for its last frame as it goes, and the flash
// timer must not fire into a window half taken down.
TfrmMain::~TfrmMain() { hide(); }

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
  ResultsMenu = new TResultsMenu(this, LV, Results, [this] { return FilePath(storage::ResultsFileName); });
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
  const int outerWidth = platform::OuterRect(this).width();
  const int top = (radTest->y() + radTest->height() + btnNext->y() - pnlMain->height()) / 2;
  pnlMain->move((outerWidth - pnlMain->width()) / 2, top);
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
