#pragma once
// The program's own text is single-byte Windows-1252 (letters/Windows1252.h); the window toolkit
// speaks Unicode. These conversions are the only place where one becomes the other.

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

// The text with its control characters dropped, and each character that Windows-1252 cannot hold
// turned into the plain letter it is written with where that fits (Ł gives L, ő gives o, ﬁ gives
// fi), or dropped where none does.
QString PlainAnsi(const QString& text);

// The letters of text that Windows-1252 cannot hold as they are, each once, in their order: what
// PlainAnsi changes or drops, control characters aside.
QString UnkeptLetters(const QString& text);

// Keeps an edit box to one line of text that Windows-1252 can hold, so that a paste is taken as a
// learner means it: its first line, made plain by PlainAnsi, with what followed the cursor kept.
// Letters that cannot be kept as typed are told at once, beside the box and to a reader: "These
// letters cannot be kept in a name: Ł 李".
class AnsiValidator final : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

} // namespace platform
