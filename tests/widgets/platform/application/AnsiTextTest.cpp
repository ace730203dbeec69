// The single-byte text of the program's files: Windows-1252 both ways.

#include "support/QtPrinting.h"

#include "platform/application/AnsiText.h"

#include "letters/Windows1252.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QToolTip>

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

// A name typed with letters the code page has not: told at once which, beside the box and to a
// reader, and kept as far as it can be (Ł as L, 李 and Ω dropped).
TEST(AnsiText, LettersThatCannotBeKeptAreToldAsTheyAreTyped) {
  EXPECT_EQ(platform::UnkeptLetters(QStringLiteral("\u0141ukasz \u674e \u03a9mega \u0141")),
            QStringLiteral("\u0141 \u674e \u03a9"));
  EXPECT_EQ(platform::UnkeptLetters(QStringLiteral("J\u00fcrgen \u20ac\t")), QString());

  QWidget window;
  auto* box = new QLineEdit(&window);
  box->setValidator(new platform::AnsiValidator(box));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  box->setFocus();
  QTest::keyClicks(box, QStringLiteral("Jo"));
  QCoreApplication::processEvents();
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("accessibleNotice")), nullptr);
  // Typed as a keyboard of other letters types them: a key of no Qt key with its text.
  const auto notice = [&window] { return window.findChild<QWidget*>(QStringLiteral("accessibleNotice")); };
  for (const QString& letter : {QStringLiteral("\u0141"), QStringLiteral("\u674e")}) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, letter);
    QCoreApplication::sendEvent(box, &press);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice() && notice()->accessibleName().endsWith(letter); }, 5000));
  }
  EXPECT_EQ(notice()->accessibleName(), "These letters cannot be kept in a name: \u674e");
  // Shown beside the box too, as the same words; a Wayland compositor may take a tip away from a
  // window that had no real input, so the tip is looked at elsewhere.
  if (QGuiApplication::platformName() != QLatin1String("wayland")) {
    EXPECT_EQ(QToolTip::text(), notice()->accessibleName());
  }
  EXPECT_EQ(box->text(), "JoL");
  QToolTip::hideText();
}

} // namespace
