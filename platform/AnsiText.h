#pragma once
// The program's own text is single-byte Windows-1252; the window toolkit speaks Unicode. These two
// conversions are the only place where one becomes the other.

#include <QString>
#include <QValidator>

#include <string>
#include <string_view>

namespace platform {

// Characters that Windows-1252 cannot hold become '?'.
std::string ToAnsi(const QString& text);
QString FromAnsi(std::string_view text);

// Whether every character of text has a place in Windows-1252.
bool FitsAnsi(const QString& text);

// Lets an edit box take only text that Windows-1252 can hold.
class AnsiValidator final : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

} // namespace platform
