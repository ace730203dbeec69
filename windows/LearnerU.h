#pragma once
// The "Who is drilling?" dialog: asked as the drill starts asking more often what a learner misses,
// so that the draw can weigh the elements by that learner's stored answers. Its box starts with a
// name, Windows-1252 text of at most 20 characters, as the name dialog takes one; OK takes a name
// that is not blank, Cancel or Escape takes none.

#include <QDialog>

#include <optional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TfrmLearner final : public QDialog {
  Q_OBJECT
public:
  TfrmLearner(QWidget* owner, const std::string& name);

  // Shows the dialog modally; the name given, or nothing when the learner cancelled.
  static std::optional<std::string> Ask(QWidget* owner, const std::string& name);

  QLabel* lblName;
  QLineEdit* txtName;
  QDialogButtonBox* Buttons;

private:
  void txtNameChange(QObject* Sender);
};
