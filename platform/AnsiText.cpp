#include "AnsiText.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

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
    // Whole code points, so that a character stored as a surrogate pair gives one '?' and not two.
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

bool FitsAnsi(const QString& text) {
  const QByteArray bytes = Encoder().encode(text);
  return FromAnsi(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) == text;
}

QValidator::State AnsiValidator::validate(QString& input, int&) const { return FitsAnsi(input) ? Acceptable : Invalid; }

} // namespace platform
