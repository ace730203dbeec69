#pragma once
// The about box: the program's icon, title and version, a credit line, and the maker's name, postal
// address, e-mail address and web address. A click on either address, or on the small picture beside
// it, hands a link to the desktop; Tab reaches the two addresses, and Enter or Space opens them. OK
// (also Enter or Escape) closes it. The box shows its hints as tool tips.

#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Link;
}

namespace Ui {
class TAboutBox;
}

class TAboutBox final : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* owner);
  ~TAboutBox() override;

  // The box's controls, as its form names them; they are the box's children.
  QLabel* lblShadow;
  QLabel* lblProduct;
  QLabel* ProgramIcon;
  QLabel* lblVer;
  QLabel* lblBy;
  QGroupBox* gpBox;
  QLabel* imgEmail;
  QLabel* imgWWW;
  platform::Link* lblEmail;
  platform::Link* lblWWW;
  QPlainTextEdit* memCredits;
  QPushButton* btnOk;

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void FormCreate();
  void MakeAccessible();
  void FormShow();
  void lblEmailClick(QObject* Sender);
  void lblWWWClick(QObject* Sender);

  std::unique_ptr<Ui::TAboutBox> Form;
};
