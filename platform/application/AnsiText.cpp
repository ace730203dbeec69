/*
 * Converts between QString and single-byte text one character at a time, and makes typed text fit
 * the single-byte set. PlainCharacter() is the shared step: PlainAnsi() joins its results and
 * UnkeptLetters() lists the characters it changes or drops, so what the learner is told agrees
 * with what is done. The validator uses both on each edit, and must gather the unkept letters
 * before it replaces the text, since afterwards none are left to find.
 */
#include "AnsiText.h"

#include "letters/Windows1252.h"
#include "platform/accessibility/Accessible.h"

#include <QList>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <string_view>

namespace platform {

std::string ToAnsi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // By code point, not by QChar: a character stored as a surrogate pair gives one '?' rather than
  // two.
  for (const uint codePoint : text.toUcs4()) {
    bytes += static_cast<char>(letters::ToWindows1252(codePoint).value_or('?'));
  }
  return bytes;
}

QString FromAnsi(std::string_view text) {
  QString unicode;
  unicode.reserve(static_cast<qsizetype>(text.size()));
  for (const char byte : text) {
    unicode += QChar(static_cast<char16_t>(letters::FromWindows1252(static_cast<std::uint8_t>(byte))));
  }
  return unicode;
}

bool FitsAnsi(const QString& text) {
  const QList<uint> codePoints = text.toUcs4();
  return std::all_of(codePoints.begin(), codePoints.end(),
                     [](uint codePoint) { return letters::ToWindows1252(codePoint).has_value(); });
}

namespace {
// Letters drawn with a stroke or without their dot: Unicode gives them no decomposition.
const char16_t* const Stroked = u"ŁłĐđĦħŦŧıĿŀƗɨǤǥɃƀ";
// Runs parallel to Stroked, so both must keep the same length and order: ı stands at index 8
// there, and index 8 here is i.
const char* const Plain = "LlDdHhTtiLlIiGgBb";

QString PlainCharacter(const QString& character) {
  if (FitsAnsi(character)) {
    return character;
  }
  QString plain;
  // The compatibility form splits ligatures as well as accents: ő becomes o and a combining mark,
  // which is skipped, and ﬁ becomes f and i.
  for (const QChar part : character.normalized(QString::NormalizationForm_KD)) {
    if (part.category() != QChar::Mark_NonSpacing && part.category() != QChar::Mark_SpacingCombining &&
        part.category() != QChar::Mark_Enclosing) {
      plain += part;
    }
  }
  // The result is taken whole or not at all. 李 has no decomposition, so it comes out unchanged,
  // fails here, is not in the table below either, and ends as an empty string.
  if (!plain.isEmpty() && plain != character && FitsAnsi(plain)) {
    return plain;
  }
  if (character.size() == 1) {
    const std::u16string_view stroked(Stroked);
    if (const auto at = stroked.find(character[0].unicode()); at != std::u16string_view::npos) {
      return QString(QLatin1Char(Plain[at]));
    }
  }
  return {};
}
} // namespace

QString PlainAnsi(const QString& text) {
  QString plain;
  plain.reserve(text.size());
  const QList<uint> codePoints = text.toUcs4();
  for (const uint codePoint : codePoints) {
    const char32_t one = codePoint;
    const QString character = QString::fromUcs4(&one, 1);
    // Controls are dropped by category before the lookup, so a tab goes whether or not the
    // single-byte set has a place for it.
    if (QChar::category(codePoint) != QChar::Other_Control) {
      plain += PlainCharacter(character);
    }
  }
  return plain;
}

QString UnkeptLetters(const QString& text) {
  QStringList unkept;
  for (const uint codePoint : text.toUcs4()) {
    const char32_t one = codePoint;
    const QString character = QString::fromUcs4(&one, 1);
    // Comparing with the character itself catches both a changed and a dropped one: "ŁaŁő" gives
    // "Ł ő".
    if (QChar::category(codePoint) != QChar::Other_Control && PlainCharacter(character) != character &&
        !unkept.contains(character)) {
      unkept << character;
    }
  }
  return unkept.join(QLatin1Char(' '));
}

QValidator::State AnsiValidator::validate(QString& input, int& position) const {
  // What precedes the cursor holds what was just typed or pasted; the rest was there before.
  QString before = input.left(position);
  const QString after = input.mid(position);
  static const QRegularExpression LineBreak(QStringLiteral("[\\n\\v\\f\\r\\x{85}\\x{2028}\\x{2029}]"));
  if (const auto lineBreak = before.indexOf(LineBreak); lineBreak >= 0) {
    // Only the part before the cursor is cut: with "ab\ncd" before it and "ef" after, the box ends
    // with "abef" and the cursor at 2. Letters in the lines cut off are not reported, as they are
    // gone before the check.
    before.truncate(lineBreak);
  }
  if (const QString unkept = UnkeptLetters(before); !unkept.isEmpty()) {
    if (auto* box = qobject_cast<QWidget*>(parent())) {
      const QString told = QStringLiteral("These letters cannot be kept in a name: %1").arg(unkept);
      // Once the box has its new text, under it.
      QTimer::singleShot(0, box, [box, told] {
        // The box is also the timer's context object, so this does not run if the box is destroyed
        // first.
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), told, box);
        Speak(box, told);
      });
    }
  }
  before = PlainAnsi(before);
  input = before + PlainAnsi(after);
  // Counted from the cleaned text, since a dropped letter shortens it and a split ligature
  // lengthens it.
  position = static_cast<int>(before.size());
  // Input is repaired rather than refused, so no edit is turned down here.
  return Acceptable;
}

} // namespace platform
