#pragma once
// The message dialog and the plain message box, with the texts, captions, icons and buttons the
// program gives them. Texts are always shown as plain text; CR LF breaks lines as LF does. Both keep
// one size, and draw their own caption bar where Qt would draw one (OwnCaption.h).

#include <QString>

class QWidget;

namespace platform {

enum class TModalResult { Yes, No };

// The warning dialog: caption "Warning", the warning icon, Yes and No; Yes is the default button
// unless No is asked for, and No answers Escape. Any way of ending the dialog other than Yes counts
// as No.
TModalResult WarningYesNo(QWidget* parent, const QString& text, TModalResult defaultButton = TModalResult::Yes);

// The plain message box: the text under the application title, with an OK button.
void ShowMessage(const QString& text);

} // namespace platform
