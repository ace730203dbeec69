#include "AnsiText.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>
#include <string_view>

namespace platform {

namespace {
constexpr const char* CodePage = "windows-1252";

QStringEncoder Encoder() {
  QStringEncoder encoder(CodePage, QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) {
    throw std::runtime_error("The Windows-1252 text conversion is not available");
  }
  return encoder;
}
} // namespace

std::string ToAnsi(const QString& text) {
  QStringEncoder encoder = Encoder();
  QByteArray bytes = encoder.encode(text);
  if (FromAnsi(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) != text) {
    // The converter puts its own substitute in place of what the code page lacks; we want '?'.
    bytes.clear();
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
      const char32_t one32 = codePoint;
      const QString character = QString::fromUcs4(&one32, 1);
      const QByteArray one = encoder.encode(character);
      const bool fits = one.size() == 1 && FromAnsi(std::string_view(one.constData(), 1)) == character;
      bytes += fits ? one : QByteArray(1, '?');
    }
  }
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString FromAnsi(std::string_view text) {
  // Opening the converter costs far more than a short text takes to decode, and a stateless one can
  // be used again for every text.
  thread_local QStringDecoder decoder(CodePage, QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) {
    throw std::runtime_error("The Windows-1252 text conversion is not available");
  }
  return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::array<std::string, 256> Utf8OfAnsi() {
  std::array<std::string, 256> utf8;
  for (std::size_t byte = 0; byte < utf8.size(); ++byte) {
    utf8[byte] = FromAnsi(std::string(1, static_cast<char>(byte))).toStdString();
  }
  return utf8;
}

bool FitsAnsi(const QString& text) {
  const QByteArray bytes = Encoder().encode(text);
  return FromAnsi(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) == text;
}

namespace {
// Letters drawn with a stroke or without their dot: Unicode gives them no decomposition.
const char16_t* const Stroked = u"ŁłĐđĦħŦŧıĿŀƗɨǤǥɃƀ";
const char* const Plain = "LlDdHhTtiLlIiGgBb";

QString PlainCharacter(const QString& character) {
  if (FitsAnsi(character)) {
    return character;
  }
  QString plain;
  for (const QChar part : character.normalized(QString::NormalizationForm_KD)) {
    if (part.category() != QChar::Mark_NonSpacing && part.category() != QChar::Mark_SpacingCombining &&
        part.category() != QChar::Mark_Enclosing) {
      plain += part;
    }
  }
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
    if (QChar::category(codePoint) != QChar::Other_Control) {
      plain += PlainCharacter(character);
    }
  }
  return plain;
}

QValidator::State AnsiValidator::validate(QString& input, int& position) const {
  // What precedes the cursor holds what was just typed or pasted; the rest was there before.
  QString before = input.left(position);
  const QString after = input.mid(position);
  static const QRegularExpression LineBreak(QStringLiteral("[\\n\\v\\f\\r\\x{85}\\x{2028}\\x{2029}]"));
  if (const auto lineBreak = before.indexOf(LineBreak); lineBreak >= 0) {
    before.truncate(lineBreak);
  }
  before = PlainAnsi(before);
  input = before + PlainAnsi(after);
  position = static_cast<int>(before.size());
  return Acceptable;
}

} // namespace platform
