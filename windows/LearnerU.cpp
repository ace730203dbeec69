/*
 * Asks for the learner's name in a modal dialog and returns it as ANSI text. Ask builds the dialog
 * on the stack, runs it and reads the box only after OK; any other ending gives nullopt, which
 * callers must tell from a name. While the dialog is open, each change of the text decides whether
 * OK can be pressed.
 */
#include "LearnerU.h"

#include "files/StoredText.h"
#include "platform/accessibility/Accessible.h"
#include "platform/application/AnsiText.h"
#include "platform/application/Application.h"
#include "platform/controls/Looks.h"
#include "platform/windowing/DialogKind.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLearner::TfrmLearner(QWidget* owner, const std::string& name)
    : QDialog(owner), lblName(new QLabel(QStringLiteral("Your &name:"), this)), txtName(new QLineEdit(this)),
      Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Who is drilling?"));
  platform::SetLook(this, "Verdana", 11);
  lblName->setBuddy(txtName);
  // Escape presses it too: the learner sees what it does.
  Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Drill &without review"));
  txtName->setMaxLength(static_cast<int>(files::NameCapacity));
  txtName->setValidator(new platform::AnsiValidator(txtName));
  txtName->setText(platform::FromAnsi(name));
  // With the whole name selected, typing replaces it and Enter keeps it.
  txtName->selectAll();
  platform::SetAccessible(txtName, QStringLiteral("Your name"),
                          QStringLiteral("The drill asks more often what this learner misses."));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblName);
  layout->addWidget(txtName);
  layout->addWidget(Buttons);
  // As wide as its caption bar's title needs.
  layout->addItem(new QSpacerItem(platform::TitleWidth(windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
  // Holds the dialog at its layout's size hint, so the spacer above sets a least width and the
  // user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(txtName, &QLineEdit::textChanged, this, platform::Guarded([this] { txtNameChange(txtName); }));
  // The box was filled before the signal was connected, so the check is run once by hand; an empty
  // starting name then opens with OK disabled.
  txtNameChange(txtName);
  txtName->setFocus();
}

void TfrmLearner::txtNameChange(QObject*) {
  // A blank name is no learner's.
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(!txtName->text().trimmed().isEmpty());
}

std::optional<std::string> TfrmLearner::Ask(QWidget* owner, const std::string& name) {
  TfrmLearner dialog(owner, name);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return platform::ToAnsi(dialog.txtName->text()).substr(0, files::NameCapacity);
}
