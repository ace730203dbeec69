#pragma once
// Answers the next modal dialog the way a learner would, from inside its own message loop, and keeps
// what it showed: caption, text, icon and buttons.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

struct TSeenDialog {
  bool Shown = false;
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;
  QString DefaultButton;
  QString EscapeButton;
};

class TModalAnswer final {
public:
  // answer acts on the dialog once it is the active modal widget.
  explicit TModalAnswer(std::function<void(QWidget*)> answer) : Seen(std::make_shared<TSeenDialog>()) {
    Poll.setInterval(5);
    QObject::connect(&Poll, &QTimer::timeout, [this, answer = std::move(answer)] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || !dialog->isVisible()) {
        return;
      }
      Poll.stop();
      Record(dialog);
      answer(dialog);
    });
    Poll.start();
  }
  ~TModalAnswer() { Poll.stop(); }
  TModalAnswer(const TModalAnswer&) = delete;
  TModalAnswer& operator=(const TModalAnswer&) = delete;

  const TSeenDialog* operator->() const { return Seen.get(); }

  static std::function<void(QWidget*)> PressKey(Qt::Key key) {
    return [key](QWidget* dialog) { QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key); };
  }
  static std::function<void(QWidget*)> Click(const QString& buttonText) {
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
  void Record(QWidget* dialog) {
    Seen->Shown = true;
    Seen->Caption = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      Seen->Text = box->text();
      Seen->Icon = box->icon();
      for (QAbstractButton* button : box->buttons()) {
        Seen->Buttons << button->text();
      }
      Seen->DefaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      Seen->EscapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
    }
  }

  std::shared_ptr<TSeenDialog> Seen;
  QTimer Poll;
};
