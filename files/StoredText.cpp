#include "StoredText.h"

#include <QStringDecoder>

#include <stdexcept>

namespace files {

TUtf8OfAnsi Utf8OfAnsi() {
  QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) {
    throw std::runtime_error("The Windows-1252 text conversion is not available");
  }
  TUtf8OfAnsi utf8;
  for (std::size_t byte = 0; byte < utf8.size(); ++byte) {
    const char one = static_cast<char>(byte);
    utf8[byte] = QString(decoder.decode(QByteArrayView(&one, 1))).toStdString();
  }
  return utf8;
}

} // namespace files
