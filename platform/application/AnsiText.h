#pragma once
// The program's own text is single-byte Windows-1252; the window toolkit speaks Unicode. These two
// conversions are the only place where one becomes the other.

#include <QString>
#include <QValidator>

#include <array>
#include <string>
#include <string_view>

namespace platform {

// Characters that Windows-1252 cannot hold become '?'.
std::string ToAnsi(const QString& text);
QString FromAnsi(std::string_view text);

// The UTF-8 text of each of the 256 bytes as FromAnsi gives it, for converting many texts at once:
// every byte of Windows-1252 is a character of its own.
std::array<std::string, 256> Utf8OfAnsi();

// Whether every character of text has a place in Windows-1252.
bool FitsAnsi(const QString& text);

// The text with its control characters dropped, and each character that Windows-1252 cannot hold
// turned into the plain letter it is written with where that fits (Ł gives L, ő gives o, ﬁ gives
// fi), or dropped where none does.
QString PlainAnsi(const QString& text);

// Keeps an edit box to one line of text that Windows-1252 can hold, so that a paste is taken as a
// learner means it: its first line, made plain by PlainAnsi, with what followed the cursor kept.
class AnsiValidator final : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

} // namespace platform
