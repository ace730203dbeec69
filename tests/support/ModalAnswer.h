#pragma once
// Answers the next modal dialogs the way a learner would, from inside their own message loops, one
// after another, and keeps what each showed: caption, text, icon and buttons.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

struct TSeenDialog {
  bool Shown = false;
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;
  QString DefaultButton;
  QString EscapeButton;
};

using TAnswer = std::function<void(QWidget*)>;

class TModalAnswers final {
public:
  // Each answer acts on the next dialog that becomes the active modal widget, in order.
  explicit TModalAnswers(std::vector<TAnswer> answers) : Answers(std::move(answers)), Seen(Answers.size()) {
    Poll.setInterval(5);
    QObject::connect(&Poll, &QTimer::timeout, [this] { Look(); });
    Poll.start();
  }
  ~TModalAnswers() { Poll.stop(); }
  TModalAnswers(const TModalAnswers&) = delete;
  TModalAnswers& operator=(const TModalAnswers&) = delete;

  const TSeenDialog& operator[](std::size_t index) const { return Seen.at(index); }

  static TAnswer PressKey(Qt::Key key) {
    return [key](QWidget* dialog) { QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key); };
  }
  static TAnswer Click(const QString& buttonText) {
    return [buttonText](QWidget* dialog) {
      for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == buttonText) {
          QTest::mouseClick(button, Qt::LeftButton);
          return;
        }
      }
      dialog->close();
    };
  }

private:
  void Look() {
    QWidget* dialog = QApplication::activeModalWidget();
    // The dialog just answered may still be on its way out. A dialog is shown, as a learner meets it,
    // once it is also the active window with its focus in place: the platform delivers the
    // activation after the showing, and on a busy machine this poll can come in between.
    if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow() || dialog == Answered) {
      return;
    }
    TSeenDialog& seen = Seen[Next];
    seen.Shown = true;
    seen.Caption = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      seen.Text = box->text();
      seen.Icon = box->icon();
      for (QAbstractButton* button : box->buttons()) {
        seen.Buttons << button->text();
      }
      seen.DefaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      seen.EscapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
    }
    Answered = dialog;
    const TAnswer answer = Answers[Next];
    if (++Next == Answers.size()) {
      Poll.stop();
    }
    answer(dialog);
  }

  std::vector<TAnswer> Answers;
  std::vector<TSeenDialog> Seen;
  std::size_t Next = 0;
  QPointer<QWidget> Answered;
  QTimer Poll;
};

// The common case of one dialog.
class TModalAnswer final {
public:
  explicit TModalAnswer(TAnswer answer) : Answers({std::move(answer)}) {}
  const TSeenDialog* operator->() const { return &Answers[0]; }

  static TAnswer PressKey(Qt::Key key) { return TModalAnswers::PressKey(key); }
  static TAnswer Click(const QString& buttonText) { return TModalAnswers::Click(buttonText); }

private:
  TModalAnswers Answers;
};
