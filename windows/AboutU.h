#pragma once
// The about box: the program's icon, title and version, a credit line, and the maker's name, postal
// address, e-mail address and web address. A click on either address, or on the small picture beside
// it, hands a link to the desktop; Tab reaches the two addresses, and Enter or Space opens them. OK
// (also Enter or Escape) closes it. The box shows its hints as tool tips.

#include "ui_AboutU.h"

#include <QDialog>

class TAboutBox final : public QDialog, public Ui::TAboutBox {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* owner);

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void FormCreate();
  void MakeAccessible();
  void FormShow();
  void lblEmailClick(QObject* Sender);
  void lblWWWClick(QObject* Sender);
};
