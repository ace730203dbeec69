#pragma once
// The message dialog and the plain message box, with the texts, captions, icons and buttons a caller
// gives. Texts are always shown as plain text; CR LF breaks lines as LF does.

#include <QString>

class QWidget;

namespace platform {

enum class TMsgDlgType { Warning, Error, Information, Confirmation };
enum class TModalResult { None, Ok, Cancel, Yes, No };

// Asks a question with Yes and No; Yes is the default button and No answers Escape. Any way of
// ending the dialog other than Yes counts as No.
TModalResult AskYesNo(QWidget* parent, TMsgDlgType type, const QString& text);

// The plain message box: the text under the application title, with an OK button.
void ShowMessage(const QString& text);

} // namespace platform
