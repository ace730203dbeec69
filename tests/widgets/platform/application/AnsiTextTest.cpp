// The single-byte text of the program's files: Windows-1252 both ways.

#include "support/QtPrinting.h"

#include "platform/application/AnsiText.h"

#include "letters/Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

TEST(AnsiText, ConvertsWindows1252BothWays) {
  const QString text = QStringLiteral("Gr\u00fc\u00dfe \u20ac\u2019");
  const std::string bytes = platform::ToAnsi(text);
  EXPECT_EQ(bytes, "Gr\xfc\xdf"
                   "e \x80\x92");
  EXPECT_EQ(platform::FromAnsi(bytes), text);
  EXPECT_TRUE(platform::FitsAnsi(text));
  EXPECT_FALSE(platform::FitsAnsi(QStringLiteral("\u65e5\u672c")));
  EXPECT_EQ(platform::ToAnsi(QStringLiteral("a\u65e5b")), "a?b");
}

// The program's own table of the code page against ICU's, as Debian's Qt has it: every byte read the
// same, and every character of the Basic Multilingual Plane written the same or known not to fit.
TEST(AnsiText, TheCodePageIsICUsWindows1252) {
  QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
  QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
  if (!decoder.isValid() || !encoder.isValid()) {
    GTEST_SKIP() << "this Qt has no converter of its own for Windows-1252";
  }
  for (int byte = 0; byte < 256; ++byte) {
    const char one = static_cast<char>(byte);
    const QString read = decoder.decode(QByteArrayView(&one, 1));
    ASSERT_EQ(read.size(), 1) << byte;
    EXPECT_EQ(read[0].unicode(), letters::FromWindows1252(static_cast<std::uint8_t>(byte))) << byte;
  }
  for (char32_t character = 0; character < 0x10000; ++character) {
    if (character >= 0xD800 && character < 0xE000) {
      continue;
    }
    const QString text(QChar(static_cast<char16_t>(character)));
    const QByteArray written = encoder.encode(text);
    const bool fits = written.size() == 1 && decoder.decode(written) == text;
    const std::optional<std::uint8_t> own = letters::ToWindows1252(character);
    ASSERT_EQ(own.has_value(), fits) << std::hex << static_cast<std::uint32_t>(character);
    if (fits) {
      EXPECT_EQ(*own, static_cast<std::uint8_t>(written[0])) << std::hex << static_cast<std::uint32_t>(character);
    }
  }
}

} // namespace
