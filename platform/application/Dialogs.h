#pragma once
// The message dialog and the plain message box, with the texts, captions, icons and buttons the
// program gives them. Texts are always shown as plain text; CR LF breaks lines as LF does. Both keep
// one size, and draw their own caption bar where Qt would draw one (OwnCaption.h).

#include <QString>

class QMessageBox;
class QWidget;

namespace platform {

enum class TModalResult { Yes, No };

// The warning dialog: caption "Warning", the warning icon, Yes and No; Yes is the default button
// unless No is asked for, and No answers Escape. Any way of ending the dialog other than Yes counts
// as No.
TModalResult WarningYesNo(QWidget* parent, const QString& text, TModalResult defaultButton = TModalResult::Yes);

// The plain message box: the text under the application title, with an OK button.
void ShowMessage(const QString& text);

// Gives a message box's text room enough that the box is as wide as its caption bar's title needs
// (DialogKind.h): a short text would make a box narrower than its title.
void WideEnoughForTitle(QMessageBox& box);

} // namespace platform
