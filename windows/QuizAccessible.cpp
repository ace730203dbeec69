#include "QuizAccessible.h"

#include "ResultsModel.h"

#include "platform/accessibility/Accessible.h"
#include "platform/application/Application.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/DxfCheckBox.h"
#include "platform/controls/DxfGroupBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/StatusBar.h"
#include "quiz/Question.h"
#include "quiz/QuizState.h"
#include "quiz/Spoken.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

namespace {

// The key a button's mnemonic gives it, "Alt+R", as a reader is told it.
QString KeyOf(const QAbstractButton* button) {
  return QKeySequence::mnemonic(button->text()).toString(QKeySequence::NativeText);
}

// How each column's first and second click order the rows.
const char* const SortOrders[][2] = {{"newest first", "oldest first"},
                                     {"A to Z", "Z to A"},
                                     {"highest first", "lowest first"},
                                     {"highest first", "lowest first"},
                                     {"highest first", "lowest first"}};
static_assert(std::size(SortOrders) == TResultsModel::ColumnCount);

} // namespace

TQuizAccessible::TQuizAccessible(const TControls& controls, QObject* parent) : QObject(parent), Form(controls) {}

void TQuizAccessible::MakeAccessible() {
  // The controls that show only a picture are named by their hints; every hint is its control's
  // description, as the hint line shows it over the control.
  for (QWidget* picture : std::initializer_list<QWidget*>{Form.btnNext, Form.btnResults, Form.btnInfo, Form.imgTick}) {
    platform::SetAccessible(picture, platform::HintOf(picture));
  }
  platform::SetAccessible(Form.trkFlash, QStringLiteral("Flash Interval"));
  platform::DescribeByHints(Form.Window);
  ForgetVerdict();
  platform::LeaveOutOfTree(Form.imgTarvin);
  // Orca hears of a caret moving in a box that has the focus by the time it looks, makes that box its
  // focus without a word, and then takes the box's own focus event for old news: the question, which
  // is the text box's name, would go unsaid. So the caret stays at the start of the text box whenever
  // it is emptied just before it takes the focus, and emptying it moves no caret.
  // An answered box is disabled, and the caret goes back to the start as it is.
  Form.txtResponse->setCursorPosition(0);
  Form.txtResponse->installEventFilter(this);
  // The two small buttons take no focus: these keys press them, and a reader lists them as theirs.
  // Their texts are never drawn beside the pictures.
  Form.btnResults->setText(QStringLiteral("&Results"));
  Form.btnInfo->setText(QStringLiteral("&Info"));
  // A reader finds them by their descriptions, which say the keys; the hint line does not.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{Form.btnResults, Form.btnInfo}) {
    platform::SetAccessible(button, platform::HintOf(button),
                            QStringLiteral("%1 (%2)").arg(platform::HintOf(button), KeyOf(button)));
  }
  // The hint is for the mouse; the keys that do the same are told after it.
  platform::SetAccessible(Form.LV, QStringLiteral("Results"),
                          platform::HintOf(Form.LV) +
                              QStringLiteral(". From the keyboard: Left and Right choose a column, Space sorts by "
                                             "it; the Menu key opens the row's menu, Ctrl+P the learner's "
                                             "progress, Ctrl+E the learner's elements; Escape or Alt+R goes back "
                                             "to the question"));
  Form.Window->installEventFilter(this);
}

void TQuizAccessible::SpellListItems() {
  for (int index = 0; index < Form.cboESymbol->count(); ++index) {
    Form.cboESymbol->SetSpokenText(index, Heard(Form.cboESymbol->itemText(index), true));
  }
}

QString TQuizAccessible::Heard(const QString& text, bool symbol) {
  return symbol ? QString::fromStdString(quiz::SpokenSymbol(text.toStdString())) : text;
}

void TQuizAccessible::NameAnswerControls(int testKind, const QString& prompt, const QString& shown) {
  // The names test shows a symbol, and the symbols test asks for one.
  Question = prompt + QStringLiteral(": ") + Heard(shown, testKind == quiz::tkNames);
  // A reader hears the whole question from whichever control takes the answer, before it takes the
  // focus.
  for (QWidget* control :
       std::initializer_list<QWidget*>{Form.txtResponse, Form.cboEName, Form.cboESymbol, Form.grpChoices}) {
    control->setAccessibleName(Question);
  }
  for (platform::DxfCheckBox* option : Form.Options) {
    option->setAccessibleName(Heard(option->Caption(), testKind == quiz::tkSymbols));
  }
}

void TQuizAccessible::TellQuestion(const QWidget* focusBefore) {
  QWidget* focus = QApplication::focusWidget();
  const bool intoAnswer = focus != focusBefore && focus && focus->accessibleName() == Question;
  if (intoAnswer) {
    return;
  }
  QuestionWaits = !Form.Window->isActiveWindow();
  if (!QuestionWaits) {
    SayQuestion();
  }
}

void TQuizAccessible::SayQuestion() { platform::Speak(Form.Window, Question); }

bool TQuizAccessible::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Form.txtResponse && event->type() == QEvent::EnabledChange && !Form.txtResponse->isEnabled()) {
    Form.txtResponse->setCursorPosition(0);
  }
  if (watched == Form.Window && event->type() == QEvent::WindowActivate && QuestionWaits) {
    QuestionWaits = false;
    // After the window and the control with the focus, which a reader says as the window activates.
    QTimer::singleShot(0, this, [this] { SayQuestion(); });
  }
  return QObject::eventFilter(watched, event);
}

void TQuizAccessible::TellVerdict(int testKind, bool right, const QString& answer, const quiz::TQuizState& quiz) {
  const QString heard = Heard(answer, testKind == quiz::tkSymbols);
  const QString verdict = right ? QStringLiteral("You got it Right! The answer is %1.").arg(heard)
                                : QStringLiteral("Wrong. The answer is %1.").arg(heard);
  // The score the answer is about to make.
  const std::int32_t correct = right ? quiz::TQuizState::Incremented(quiz.CorrectCount) : quiz.CorrectCount;
  const std::int32_t attempted = quiz::TQuizState::Incremented(quiz.AttemptedCount);
  platform::Announce(Form.btnNext,
                     verdict + QLatin1Char(' ') + QString::fromStdString(quiz::SpokenScore(correct, attempted)));
}

void TQuizAccessible::ForgetVerdict() {
  // The two small buttons take no focus: Next, where the learner starts and comes back after every
  // answer, tells their keys.
  platform::Announce(Form.btnNext,
                     QStringLiteral("%1. %2 shows the results, %3 tells about the program.")
                         .arg(platform::HintOf(Form.btnNext), KeyOf(Form.btnResults), KeyOf(Form.btnInfo)));
}

void TQuizAccessible::TellScore(const QString& text) {
  // A reader's status bar command reads the bar's name.
  Form.sBar->setAccessibleName(text);
}

void TQuizAccessible::TellSort(int column, bool firstClickOrder) {
  if (column < 0 || column >= TResultsModel::ColumnCount) {
    return;
  }
  const QString title = Form.LV->model()->headerData(column, Qt::Horizontal).toString();
  platform::Speak(
      Form.Window,
      QStringLiteral("sorted by %1, %2").arg(title, QLatin1String(SortOrders[column][firstClickOrder ? 0 : 1])));
}

void TQuizAccessible::TellCurrentRow() {
  const QModelIndex current = Form.LV->currentIndex();
  if (!current.isValid()) {
    return;
  }
  const QAbstractItemModel* rows = Form.LV->model();
  QStringList texts;
  for (int column = 0; column < rows->columnCount(); ++column) {
    texts << rows->headerData(column, Qt::Horizontal).toString() + QLatin1Char(' ') +
                 rows->index(current.row(), column).data().toString();
  }
  platform::Speak(Form.Window, texts.join(QStringLiteral(", ")));
}
