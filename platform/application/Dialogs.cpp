/*
 * Builds each message box on the stack and runs it modally, so a call returns only once its box is
 * closed. Both boxes get their plain text format, their width and their caption before exec()
 * shows them.
 */
#include "Dialogs.h"

#include "Application.h"
#include "platform/windowing/DialogKind.h"
#include "platform/windowing/OwnCaption.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {
// Takes a copy, because replace() works in place; a CR without an LF stays.
QString Lines(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }
} // namespace

void WideEnoughForTitle(QMessageBox& box) {
  // The text alone as wide as the title needs: the box has its margins, buttons and icon besides.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    // The label is found by the name Qt gives it inside the box; with no such label the width
    // stays as it was.
    label->setMinimumWidth(TitleWidth(box.windowTitle()));
  }
}

TModalResult WarningYesNo(QWidget* parent, const QString& text, TModalResult defaultButton) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), Lines(text), QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
  box.setDefaultButton(defaultButton == TModalResult::Yes ? yes : no);
  box.setEscapeButton(no);
  WideEnoughForTitle(box);
  CaptionFixedDialog(&box);
  box.exec();
  // The pressed button is compared by pointer, because exec() returns no standard button code for
  // buttons added by role.
  return box.clickedButton() == yes ? TModalResult::Yes : TModalResult::No;
}

void ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, Application::Title(), Lines(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  WideEnoughForTitle(box);
  CaptionFixedDialog(&box);
  box.exec();
}

} // namespace platform
