/*
 * Builds modal message boxes and waits in exec() until the user has answered. Both entry points
 * pass their text through Lines; the question also takes its icon and caption from LookOf.
 */
#include "Dialogs.h"

#include "Application.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {
QString Lines(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

struct TDialogLook {
  QMessageBox::Icon Icon;
  QString Caption;
};

TDialogLook LookOf(TMsgDlgType type) {
  switch (type) {
  case TMsgDlgType::Warning:
    return {QMessageBox::Warning, QStringLiteral("Warning")};
  case TMsgDlgType::Error:
    return {QMessageBox::Critical, QStringLiteral("Error")};
  case TMsgDlgType::Information:
    return {QMessageBox::Information, QStringLiteral("Information")};
  case TMsgDlgType::Confirmation:
    break;
  }
  // Confirmation breaks out of the switch to here, so the function returns a look on every path.
  return {QMessageBox::Question, QStringLiteral("Confirm")};
}
} // namespace

TModalResult AskYesNo(QWidget* parent, TMsgDlgType type, const QString& text) {
  const TDialogLook look = LookOf(type);
  QMessageBox box(look.Icon, look.Caption, Lines(text), QMessageBox::NoButton, parent);
  // Left to detect the format itself, the box could take text containing tags for rich text.
  box.setTextFormat(Qt::PlainText);
  QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  box.exec();
  // The buttons were added by text and role, so the clicked button is compared rather than a
  // standard result from exec().
  return box.clickedButton() == yes ? TModalResult::Yes : TModalResult::No;
}

void ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, Application::Title(), Lines(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

} // namespace platform
