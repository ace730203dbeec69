#pragma once
// The name dialog: a small shield-shaped window, cut to its picture's outline and dragged by it, that
// asks for the learner's name when a result is stored. Enter or the small close button closes it;
// Escape does nothing. However it closes, the text typed so far becomes PlayerName.

#include <QDialog>

#include <memory>
#include <string>

class QLineEdit;
class QToolButton;
class TZKShapedForm;

namespace Ui {
class TfrmName;
}

namespace AddNameU {
// The name the dialog last took: Windows-1252 text of at most 20 characters, empty at start.
inline std::string PlayerName;
} // namespace AddNameU

class TfrmName final : public QDialog {
  Q_OBJECT
public:
  explicit TfrmName(QWidget* owner);
  ~TfrmName() override;

  // The dialog's controls, as its form names them; they are the dialog's children.
  TZKShapedForm* ZKShapedForm1;
  QToolButton* SpeedButton1;
  QLineEdit* txtName;

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void txtNameKeyPress(QObject* Sender, QChar& Key);
  void SpeedButton1Click(QObject* Sender);
  void FormCloseQuery(bool& CanClose);

  std::unique_ptr<Ui::TfrmName> Form;
};
